/*
 * Reads the values of single configuration fields as the editor windows take them, and words the
 * refusals. Each *Value reader accepts either the text a window shows or the number "show --json"
 * prints, and returns the stored form. On refusal it leaves a message in `why` that quotes the
 * value through ValueText. The lists and ranges in those messages come from marks that
 * WithListFacts fills in from the shared tables. The SameAs* functions decide whether an asked
 * value already names what "show" prints now, comparing texts, numbers and box states across
 * forms.
 */
#include "FieldValues.h"

#include "BandTable.h"
#include "CommonDataLogic.h"
#include "FileName.h"
#include "NumberText.h"
#include "SpecialsLogic.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// Quotes strings so that a blank or empty value shows in a message; arrays, objects and undefined
// values get a neutral phrase.
QString ValueText(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return QStringLiteral("\"%1\"").arg(v.toString());
    case QJsonValue::Double:
        // The shortest text that reads back as the same number: 75.0000000000001 is not "75".
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    default:
        return QStringLiteral("that value");
    }
}

namespace {
// A whole number from a JSON number or a text of digits.
std::optional<long long> wholeNumber(const QJsonValue& v) {
    // A double counts only when it is finite, integral and under 1e9 in size, so 2.0 gives 2 and
    // 2.5 gives nothing. A string is trimmed and read as base-10 digits, so " 14 " gives 14 but
    // "14.0" gives nothing.
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e9) return static_cast<long long>(d);
        return std::nullopt;
    }
    if (v.isString()) {
        bool ok = false;
        const long long n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

// The item of a list whose text (blanks around it aside) is the value.
template <typename Items> std::optional<int> itemNamed(const QJsonValue& v, const Items& items) {
    // Only strings can name an item; the comparison is exact apart from blanks around either text,
    // case included, and the first matching index wins.
    if (!v.isString()) return std::nullopt;
    const QString text = v.toString().trimmed();
    int i = 0;
    for (const auto& item : items) {
        if (QString::fromStdString(std::string(item)).trimmed() == text) return i;
        ++i;
    }
    return std::nullopt;
}
} // namespace

QString WithListFacts(QString text) {
    const auto quoted = [](const char* item) {
        return QStringLiteral("\"%1\"").arg(QString::fromLatin1(item).trimmed());
    };
    const auto range = [](auto low, auto high) { return QStringLiteral("%1 to %2").arg(low).arg(high); };
    const auto& intervals = IntervalItems();
    const auto& timeOuts = TimeOutItems();
    // The marks that stand for others first.
    const std::pair<const char*, QString> facts[] = {
        {"{intervals}", QStringLiteral("{intervalItems} or {intervalStored}")},
        {"{timeOuts}", QStringLiteral("{timeOutItems} or {timeOutStored}")},
        {"{lastBand}", QString::number(NumBands - 1)},
        {"{lastTone}", QString::number(NumTones)},
        {"{channels}", QString::number(mm::NumChanRecs)},
        {"{nameCodes}", range(FileNameLowestCode, FileNameHighestCode)},
        {"{lockTones}",
         QStringLiteral("%1, %2 or %3")
             .arg(quoted(LockToneItems[0]), quoted(LockToneItems[1]), quoted(LockToneItems[2]))},
        {"{intervalItems}", range(quoted(intervals.front()), quoted(intervals.back()))},
        {"{intervalStored}", range(SampleTimeOf(0), SampleTimeOf(static_cast<int>(intervals.size()) - 1))},
        {"{intervalStep}", QString::number(SampleTimeOf(0))},
        {"{timeOutItems}", range(quoted(timeOuts.front()), quoted(timeOuts.back()))},
        {"{timeOutStored}", range(mm::TimeOutLow, mm::TimeOutHigh)},
        {"{timeOutStep}", QString::number(mm::TimeOutPerItem)},
    };
    // Marks are replaced in array order. "{intervals}" first becomes "{intervalItems} or
    // {intervalStored}", and later entries then replace those marks; a composite placed after its
    // parts would stay half filled. Callers apply .arg only after this, so a mark typed inside a
    // value is never expanded.
    for (const auto& [mark, fact] : facts) text.replace(QLatin1String(mark), fact);
    return text;
}

std::optional<bool> FlagValue(const QJsonValue& v, QString& why) {
    // JSON booleans are taken as they are, and the strings on, true, off and false in any case
    // with blanks around them; numbers such as 1 are refused.
    if (v.isBool()) return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    if (v.isString() && (t == QLatin1String("on") || t == QLatin1String("true"))) return true;
    if (v.isString() && (t == QLatin1String("off") || t == QLatin1String("false"))) return false;
    why = QStringLiteral("%1 is not a box state: on or off (true or false)").arg(ValueText(v));
    return std::nullopt;
}

std::optional<int> ModelValue(const QJsonValue& v, QString& why) {
    const auto n = wholeNumber(v);
    // Through wholeNumber, 14, 14.0 and "14" all give 14; every other value is refused.
    if (n && (*n == 1 || *n == 14)) return static_cast<int>(*n);
    why =
        WithListFacts(QStringLiteral("%1 is not a model: 1 (the single-channel ZEV-200) or {channels} (%2)"))
            .arg(ValueText(v), QLatin1String(ModelCaption214));
    return std::nullopt;
}

std::optional<int> BandValue(const QJsonValue& v, QString& why) {
    // A number or digits from 0 to NumBands - 1 give the band directly; otherwise the text must
    // equal one band's label.
    if (const auto n = wholeNumber(v); n && *n >= 0 && *n < NumBands) return static_cast<int>(*n);
    std::array<const char*, NumBands> labels{};
    for (int b = 0; b < NumBands; ++b)
        labels[static_cast<std::size_t>(b)] = BandTable()[static_cast<std::size_t>(b)].label;
    if (const auto item = itemNamed(v, labels)) return *item;
    why = WithListFacts(
              QStringLiteral(
                  "%1 is not in the band list: a band from 0 to {lastBand} or its text, such as \"%2\""))
              .arg(ValueText(v), QLatin1String(labels[3]));
    return std::nullopt;
}

std::optional<int> FirstIfValue(const QJsonValue& v, QString& why) {
    static constexpr std::array<int, 2> ifs{mm::FirstIfLow, mm::FirstIfHigh};
    // Unlike the list readers, this returns the IF itself, not a list position: a caption maps to
    // the value at its own index in ifs.
    if (const auto n = wholeNumber(v); n && std::find(ifs.begin(), ifs.end(), *n) != ifs.end())
        return static_cast<int>(*n);
    if (const auto item = itemNamed(v, FirstIfCaptions)) return ifs[static_cast<std::size_t>(*item)];
    why = QStringLiteral("%1 is not a 1st IF: %2 or %3 (\"%4\" or \"%5\")")
              .arg(ValueText(v))
              .arg(ifs[0])
              .arg(ifs[1])
              .arg(QLatin1String(FirstIfCaptions[0]), QLatin1String(FirstIfCaptions[1]));
    return std::nullopt;
}

std::optional<std::string> NameValue(const QJsonValue& v, QString& why) {
    if (!v.isString()) {
        why = QStringLiteral("%1 is not a name: a text is needed").arg(ValueText(v));
        return std::nullopt;
    }
    // One character at a time, as the box takes a typed one: a letter whose capital is two
    // letters ("ß") stays as it is and is refused.
    QString text;
    // QChar::toUpper maps one UTF-16 unit to exactly one, so the length check below counts the
    // text as typed.
    for (const QChar c : v.toString()) text += c.toUpper();
    if (text.size() > NameBoxLength) {
        why = QStringLiteral("%1 is longer than the %2 characters of the name box")
                  .arg(ValueText(v))
                  .arg(NameBoxLength);
        return std::nullopt;
    }
    // Each upper-cased character must be one the box takes; an empty text passes both checks and
    // is returned empty, without padding.
    for (const QChar c : text)
        if (!NameBoxTakes(c.unicode())) {
            why = WithListFacts(
                      QStringLiteral("the name box does not take '%1': it takes blanks, digits, "
                                     "upper-case letters and the signs among them (codes {nameCodes})"))
                      .arg(c);
            return std::nullopt;
        }
    return text.toStdString();
}

std::optional<int> LockToneValue(const QJsonValue& v, QString& why) {
    // Only strings are taken, so a JSON number is refused even when its digits match an item's
    // text; a string given without its unit is tried again with " Hz" appended.
    if (const auto item = itemNamed(v, LockToneItems)) return *item;
    if (v.isString())
        if (const auto item =
                itemNamed(QJsonValue(v.toString().trimmed() + QStringLiteral(" Hz")), LockToneItems))
            return *item;
    why = WithListFacts(QStringLiteral("%1 is not in the lock tone list: {lockTones}")).arg(ValueText(v));
    return std::nullopt;
}

std::optional<int> IntervalValue(const QJsonValue& v, QString& why) {
    if (const auto item = itemNamed(v, IntervalItems())) return *item;
    if (v.isString() && v.toString().trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return NoInterval;
    if (const auto n = wholeNumber(v)) {
        // Only the hundredths an item (or none) stores.
        const auto item = IntervalItemFor(static_cast<int>(*n));
        // The count must come back unchanged from the item it maps to, so a number between two
        // stored values is refused rather than taken as a nearby item.
        if (*n == SampleTimeOf(item)) return item ? *item : NoInterval;
    }
    why = WithListFacts(QStringLiteral("%1 is not in the interval list: {intervalItems} ({intervalStored} "
                                       "hundredths in steps of {intervalStep}), or none (0)"))
              .arg(ValueText(v));
    return std::nullopt;
}

std::optional<int> TimeOutValue(const QJsonValue& v, QString& why) {
    if (const auto item = itemNamed(v, TimeOutItems())) return *item;
    if (const auto n = wholeNumber(v)) {
        // Only the counts of 2.5 s an item stores.
        const int item = TimeOutItemFor(static_cast<int>(*n));
        // The same round trip: only a count that the chosen item stores exactly is taken.
        if (*n == TimeOutOf(item)) return item;
    }
    why = WithListFacts(QStringLiteral("%1 is not in the time-out list: {timeOutItems} in steps of 5 "
                                       "({timeOutStored} in steps of {timeOutStep} as stored)"))
              .arg(ValueText(v));
    return std::nullopt;
}

std::optional<int> TonePosition(const QJsonValue& v, ToneSelectorKind kind, const std::string& list,
                                QString& why) {
    const std::vector<std::string> items = ToneListItems(kind);
    if (const auto item = itemNamed(v, items)) return *item;
    // Codes from 0 to 255 are mapped to a list position; a negative result from PositionOfCode
    // means the code has no place in this list.
    if (const auto n = wholeNumber(v); n && *n >= 0 && *n <= 255) {
        const int position = PositionOfCode(kind, static_cast<int>(*n));
        if (position >= 0) return position;
    }
    // The message depends on the list kind: with the none entry, the first tone is items[1] and
    // codes start at 0; without it, the first tone is items[0] and codes start at 1.
    const bool withNone = kind == ToneSelectorKind::WithNone;
    why = WithListFacts(
              QStringLiteral("%1 is not in the %2 list: %3a tone from %4 to %5 by its text or its code "
                             "(%6 to {lastTone})"))
              .arg(ValueText(v), QString::fromStdString(list),
                   withNone ? QStringLiteral("\"----\" (code 0) or ") : QString(),
                   QString::fromStdString(items[withNone ? 1 : 0]), QString::fromStdString(items.back()),
                   QString::number(withNone ? 0 : 1));
    return std::nullopt;
}

std::optional<std::string> FreqBoxValue(const QJsonValue& v, QString& why) {
    QString text;
    // Only finite numbers from 0 up to below 1000 are written out; any other number, a boolean or
    // null leaves the text empty, and the pattern then refuses it.
    if (v.isDouble() && std::isfinite(v.toDouble()) && v.toDouble() >= 0 && v.toDouble() < 1000) {
        // Nine decimals first, so that 146.52 (146.51999999999998 as a double) stays 146.52.
        text = QString::number(v.toDouble(), 'f', 9);
        // Dropping four of the nine decimals truncates rather than rounds at the fifth: 146.520009
        // prints as "146.520009000" and becomes "146.52000".
        text.chop(4);
    } else if (v.isString())
        text = v.toString().trimmed();
    // One to three digits, then optionally a point with up to five decimals: "146." passes, but
    // ".5", "-1" and "1000" do not.
    static const QRegularExpression box(QStringLiteral("^\\d{1,3}(\\.\\d{0,5})?$"));
    if (!box.match(text).hasMatch()) {
        why =
            QStringLiteral("%1 is not a frequency the box takes: MHz with up to three digits, a point and up "
                           "to five decimals, such as \"146.52000\"")
                .arg(ValueText(v));
        return std::nullopt;
    }
    return text.toStdString();
}

std::optional<double> HiddenFreqValue(const QJsonValue& v, QString& why) {
    // When the box refuses the value, `why` keeps the box's message, and that message stands if
    // the wider form below fails too.
    if (const auto text = FreqBoxValue(v, why)) return TextToNumber(*text);
    // The box's nine characters hold what another band's words give: below zero ("000-11.87",
    // "000-.5000") or from 1000 MHz ("1001.6000").
    static const QRegularExpression shown(QStringLiteral("^0*(-?(\\d+(\\.\\d*)?|\\.\\d+))$"));
    // Leading zeros are dropped up to an optional minus, so "000-11.87" reads as "-11.87" and
    // "1001.6000" as written. Only strings take this path, so a JSON number of 1000 or more is
    // refused.
    if (v.isString())
        if (const auto m = shown.match(v.toString().trimmed()); m.hasMatch())
            return TextToNumber(m.captured(1).toStdString());
    return std::nullopt;
}

bool SameNameAsShown(const QJsonValue& asked, const QJsonValue& shown) {
    // Upper-cased as the box would, but not refused as the box would refuse a typed character:
    // a name the file already holds (codes 30 and 31 show back, eight blanks too) is no edit.
    if (!asked.isString() || !shown.isString()) return false;
    QString text;
    // Unlike NameValue, no character is refused here, so a held name with characters the box would
    // not take can still compare equal.
    for (const QChar c : asked.toString()) text += c.toUpper();
    // Filled with blanks as the box stores it. Blanks alone are the name asked only where the
    // file holds them already: the editors store the default name for them.
    return text.size() <= NameBoxLength && text.leftJustified(NameBoxLength) == shown.toString();
}

bool SameFieldAsShown(const QString& field, const QJsonValue& asked, const QJsonValue& shown) {
    // The name is compared padded to the box length; every other field goes through SameAsShown.
    return field == QLatin1String("name") ? SameNameAsShown(asked, shown) : SameAsShown(asked, shown);
}

bool SameAsShown(const QJsonValue& asked, const QJsonValue& now) {
    // Equal JSON values match at once; beyond that, only an asked string can match a value of
    // another form.
    if (asked == now) return true;
    if (!asked.isString()) return false;
    const QString text = asked.toString().trimmed();
    if (now.isDouble()) {
        bool ok = false;
        // A text matches a number by value: "67.0" and "67" both match 67.
        const double d = text.toDouble(&ok);
        return ok && d == now.toDouble();
    }
    if (now.isBool()) {
        QString ignored;
        // A text matches a box state as FlagValue reads it, so "On" matches true.
        const auto b = FlagValue(asked, ignored);
        return b && *b == now.toBool();
    }
    // Strings match with blanks at either end ignored; an asked number never matches a shown
    // string.
    return now.isString() && text == now.toString().trimmed();
}
