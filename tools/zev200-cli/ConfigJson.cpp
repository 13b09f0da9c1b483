/*
 * Turns configuration text into a flat list of field names and JSON values, or refuses it with a
 * reason in `why`. ReadConfigJson checks the length, then emptiness, JSON validity and a single
 * top-level object, in that order. It then runs DuplicateKeys over the raw bytes, because the
 * parsed document no longer shows a repeated key. Last it walks the top-level keys: "channels"
 * goes through readChannels, "flags" is flattened to "flags.NAME", "checksum" becomes null, and
 * every other key must hold a single value. Apart from channel numbers, values are judged only by
 * where they sit, not by what they hold.
 */
#include "ConfigJson.h"

#include "FieldValues.h"
#include "MemoryMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <set>

namespace {
// QJsonDocument keeps one of two equal keys without a word; a configuration that says two things
// of one field is refused instead. A walk over the text, already known to be valid JSON.
class DuplicateKeys {
  public:
    // A byte order mark before the object (as some editors write it) is passed over, as the JSON
    // reader passes over it.
    explicit DuplicateKeys(const QByteArray& text)
        : text_(text), pos_(text.startsWith("\xEF\xBB\xBF") ? 3 : 0) {}
    // The first key met twice in one object, named by its path ("flags.Courtesy",
    // "channels[0].tx"), or an empty text.
    QString find() {
        value(QString());
        return duplicate_;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    // A string from its opening quote; its raw text, escapes as written.
    QByteArray string() {
        // pos_ sits on the opening quote; a backslash also skips the byte after it, so an escaped
        // quote does not end the string. On return pos_ is past the closing quote.
        const qsizetype start = ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
        return text_.mid(start, pos_++ - start);
    }
    // A key as JSON reads it, so that "n\u0061me" is the key name.
    QByteArray key() {
        const QByteArray raw = string();
        // Without a backslash the raw bytes already are the key; otherwise the JSON reader itself
        // decodes it, so two spellings of one key count as the same key.
        if (!raw.contains('\\')) return raw;
        const QJsonDocument read = QJsonDocument::fromJson("[\"" + raw + "\"]");
        return read.isArray() ? read.array().at(0).toString().toUtf8() : raw;
    }
    void value(const QString& at) {
        skipBlanks();
        // Once a duplicate is found, every open level returns at once, so the first one met is the
        // one reported.
        if (pos_ >= text_.size() || !duplicate_.isEmpty()) return;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            // Keys are compared per object: "tx" in two different channel objects is no duplicate.
            std::set<QByteArray> keys;
            for (;;) {
                skipBlanks();
                if (pos_ >= text_.size() || text_[pos_] == '}') break;
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                const QByteArray name = key();
                const QString path =
                    (at.isEmpty() ? QString() : at + QLatin1Char('.')) + QString::fromUtf8(name);
                if (!keys.insert(name).second) duplicate_ = path;
                skipBlanks();
                // In text already known to be valid JSON, only blanks and the colon stand between
                // a key and its value, so one step passes the colon.
                ++pos_; // the colon
                value(path);
                if (!duplicate_.isEmpty()) return;
            }
            ++pos_;
        } else if (c == '[') {
            ++pos_;
            int item = 0;
            for (;;) {
                skipBlanks();
                if (pos_ >= text_.size() || text_[pos_] == ']') break;
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                // Array items get their index in the path, counted without the commas: the first
                // entry of "channels" is "channels[0]".
                value(QStringLiteral("%1[%2]").arg(at).arg(item++));
                if (!duplicate_.isEmpty()) return;
            }
            ++pos_;
        } else if (c == '"') {
            // A string value is skipped whole, so braces or quotes inside it are never taken for
            // structure; numbers, true, false and null are skipped up to the next delimiter or
            // blank.
            string();
        } else {
            while (pos_ < text_.size() && !QByteArrayView(",}] \n\r\t").contains(text_[pos_])) ++pos_;
        }
    }

    // A reference, so the text must outlive the walker; ReadConfigJson uses the walker only as a
    // temporary.
    const QByteArray& text_;
    qsizetype pos_;
    QString duplicate_;
};

// Names the kind of a value for messages; null, booleans, numbers and strings are all "a single
// value".
QString kindOf(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    default:
        return QStringLiteral("a single value");
    }
}

bool plain(const QJsonValue& v) {
    return !v.isObject() && !v.isArray();
}

// The channels array: objects that name their channel, each channel once.
bool readChannels(const QJsonValue& value, std::vector<FieldValue>& fields, QString& why) {
    if (!value.isArray()) {
        why = QStringLiteral("channels: an array of channel objects is needed, not %1").arg(kindOf(value));
        return false;
    }
    // Channel numbers already met in this array, so two entries for one channel are refused even
    // when their fields differ.
    std::set<int> seen;
    const QJsonArray channels = value.toArray();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const QJsonValue entry = channels.at(i);
        const QString at = QStringLiteral("channels[%1]").arg(i);
        if (!entry.isObject()) {
            why = QStringLiteral("%1: a channel object is needed, not %2").arg(at, kindOf(entry));
            return false;
        }
        const QJsonObject ch = entry.toObject();
        const QJsonValue number = ch.value(QStringLiteral("channel"));
        const double n = number.toDouble(-1);
        // The range first: a number far outside it has no int to compare with.
        if (!number.isDouble() || !(n >= 1 && n <= mm::NumChanRecs) || n != std::floor(n)) {
            why = WithListFacts(QStringLiteral("%1.channel: a channel number from 1 to {channels} is needed"))
                      .arg(at);
            return false;
        }
        const int channel = static_cast<int>(n);
        if (!seen.insert(channel).second) {
            why = QStringLiteral("%1: channel %2 is given twice").arg(at).arg(channel);
            return false;
        }
        // Every key but "channel" becomes a field named by the channel number, not the array
        // position: {"channel": 3, "tx": ...} gives "channels.3.tx". Whether the key is a real
        // channel field is not checked here.
        for (auto it = ch.begin(); it != ch.end(); ++it) {
            if (it.key() == QLatin1String("channel")) continue;
            const QString field = QStringLiteral("channels.%1.%2").arg(channel).arg(it.key());
            if (!plain(it.value())) {
                why = QStringLiteral("%1: a single value is needed, not %2").arg(field, kindOf(it.value()));
                return false;
            }
            fields.push_back({field, it.value()});
        }
    }
    return true;
}
} // namespace

bool ReadConfigJson(const QByteArray& text, std::vector<FieldValue>& fields, QString& why) {
    // On refusal the list may still hold fields of keys read before the failing one, so callers go
    // by the return value.
    fields.clear();
    // The length is checked before parsing, so overlong text is never parsed.
    if (text.size() > MaxConfigBytes) {
        why = QStringLiteral("the configuration is longer than %1 bytes; \"show --json\" prints far less")
                  .arg(MaxConfigBytes);
        return false;
    }
    if (text.trimmed().isEmpty()) {
        why = QStringLiteral("the configuration is empty; \"show --json\" prints one");
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        why = QStringLiteral("the configuration is not valid JSON: %1 at byte %2")
                  .arg(error.errorString())
                  .arg(error.offset);
        return false;
    }
    if (!doc.isObject()) {
        why = QStringLiteral("the configuration must be one JSON object, as \"show --json\" prints");
        return false;
    }
    // Run only once the text is known to be valid JSON and one object, which the byte walk relies
    // on.
    if (const QString key = DuplicateKeys(text).find(); !key.isEmpty()) {
        why = QStringLiteral("%1: the key is given twice in one object").arg(key);
        return false;
    }
    const QJsonObject top = doc.object();
    for (auto it = top.begin(); it != top.end(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (key == QLatin1String("channels")) {
            if (!readChannels(value, fields, why)) return false;
        } else if (key == QLatin1String("flags")) {
            if (!value.isObject()) {
                why = QStringLiteral("flags: an object of named bits is needed, not %1").arg(kindOf(value));
                return false;
            }
            const QJsonObject flags = value.toObject();
            for (auto f = flags.begin(); f != flags.end(); ++f) {
                const QString field = QStringLiteral("flags.") + f.key();
                if (!plain(f.value())) {
                    why = QStringLiteral("%1: true or false is needed, not %2").arg(field, kindOf(f.value()));
                    return false;
                }
                fields.push_back({field, f.value()});
            }
        } else if (key == QLatin1String("checksum")) {
            // What "show" reports of the stored checksum; it is renewed, never taken from here.
            fields.push_back({key, QJsonValue(QJsonValue::Null)});
        } else {
            // Any other key, including one that names no field, passes here when it holds a single
            // value.
            if (!plain(value)) {
                why = QStringLiteral("%1: a single value is needed, not %2").arg(key, kindOf(value));
                return false;
            }
            fields.push_back({key, value});
        }
    }
    return true;
}
