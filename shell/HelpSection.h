#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The help text is plain single-byte text of sections, each introduced by a key line that begins
// with "~" and the topic's name. A section's text runs up to the next line beginning with "~" or
// the end of the file; empty lines belong to it.

// The lines of the section for `topic`: the first line that begins with `topic` (compared exactly,
// case and all) is its key line. Reads `file` from its first byte on every call and leaves it open.
// A topic that no key line carries, or a key line on the last line, gives an empty list. Lines may
// end in CR LF or in LF alone.
QStringList LoadHelpSection(QIODevice& file, const QByteArray& topic);

// The help window's caption for a topic: "ZEV-200 Help:   " and the topic without its "~".
QString HelpCaption(const QByteArray& topic);
