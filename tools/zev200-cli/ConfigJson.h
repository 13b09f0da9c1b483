#pragma once
#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <vector>

// One field of a configuration and the value asked for it: "name", "flags.Courtesy",
// "channels.3.tx", ... as "show --json" names them.
struct FieldValue {
    QString field;
    QJsonValue value;
};

// The largest configuration text read: "show --json" prints under 4 KiB.
inline constexpr qsizetype MaxConfigBytes = 64 * 1024;

// Reads configuration text of the form "show --json" prints, any subset of its keys, into its
// fields. Refuses text that is not one JSON object, is longer than
// MaxConfigBytes, repeats a key within an object, or nests where "show" does not; `why` then
// says which key and what is wrong.
bool ReadConfigJson(const QByteArray& text, std::vector<FieldValue>& fields, QString& why);
