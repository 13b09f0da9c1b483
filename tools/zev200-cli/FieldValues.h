#pragma once
// Values of the fields as "set" and "apply" take them: the texts the windows show, or the
// numbers "show --json" prints. Each reader gives the list item or code a window would hold, or
// nothing with the reason in `why`.
#include "ToneTable.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <string>

// A value as messages quote it: "text", a number, true, null.
QString ValueText(const QJsonValue& v);

std::optional<bool> FlagValue(const QJsonValue& v, QString& why);
std::optional<int> ModelValue(const QJsonValue& v, QString& why);
std::optional<int> BandValue(const QJsonValue& v, QString& why);
// The 1st IF in MHz, 45 or 48, as a number or as the specials window's option ("48 MHz").
std::optional<int> FirstIfValue(const QJsonValue& v, QString& why);
// The box text after the box's upper-casing.
std::optional<std::string> NameValue(const QJsonValue& v, QString& why);
std::optional<int> LockToneValue(const QJsonValue& v, QString& why);
// The interval list's item; NoInterval for none (stored as 0).
inline constexpr int NoInterval = -1;
std::optional<int> IntervalValue(const QJsonValue& v, QString& why);
std::optional<int> TimeOutValue(const QJsonValue& v, QString& why);
// A position of a tone list of the given kind; `list` names the list in messages.
std::optional<int> TonePosition(const QJsonValue& v, ToneSelectorKind kind, const std::string& list,
                                QString& why);
// A frequency box text, as the box's mask lets it be typed (up to three digits, a point, up to
// five digits); a number is cut after its fifth decimal, as the box cuts what goes beyond.
std::optional<std::string> FreqBoxValue(const QJsonValue& v, QString& why);
// A frequency of a channel no window shows: what a box takes, or the text "show" prints for a
// frequency below zero or from 1000 MHz (words of another band read in this one), such as
// "000-11.87" or "1001.6000".
std::optional<double> HiddenFreqValue(const QJsonValue& v, QString& why);

// `text` with the lists' facts put in for their marks, so that a help text tells the tables as they
// are, and a message the lists as they are: {lastBand}, {lastTone}, {channels}, {nameCodes},
// {lockTones}, {intervals} ({intervalItems} or {intervalStored}, in steps of {intervalStep}) and
// {timeOuts} ({timeOutItems} or {timeOutStored}, in steps of {timeOutStep}).
QString WithListFacts(QString text);

// Whether a value asked for is the one "show --json" prints now ("40" for 40, "on" for true).
bool SameAsShown(const QJsonValue& asked, const QJsonValue& shown);

// The same for the name, as the box stores it: blanks at its start count, blanks at its end do
// not (the box fills the name up with them).
bool SameNameAsShown(const QJsonValue& asked, const QJsonValue& shown);

// Whether the value asked for the named field is the one shown: the name by its own rule, every
// other field as above.
bool SameFieldAsShown(const QString& field, const QJsonValue& asked, const QJsonValue& shown);
