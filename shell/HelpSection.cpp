/*
 * Pulls one topic's lines out of the help text and makes the help window's caption.
 */
#include "HelpSection.h"

#include <QIODevice>

namespace {
// One line without its line end; the carriage return of a CR LF pair goes too.
QByteArray chopLineEnd(QByteArray line) {
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}
} // namespace

QStringList LoadHelpSection(QIODevice& file, const QByteArray& topic) {
    QStringList lines;
    if (!file.isOpen() || !file.seek(0)) return lines;
    bool found = false;
    while (!file.atEnd()) {
        const QByteArray line = chopLineEnd(file.readLine());
        if (!found) {
            // The key line is itself never returned, and the match is a prefix one: topic "~AB"
            // would take a line "~ABOUT".
            found = line.startsWith(topic);
            continue;
        }
        if (line.startsWith('~')) break;
        // Latin-1 turns each byte into the character of the same value.
        lines << QString::fromLatin1(line);
    }
    return lines;
}

QString HelpCaption(const QByteArray& topic) {
    const QByteArray name = topic.startsWith('~') ? topic.mid(1) : topic;
    return QStringLiteral("ZEV-200 Help:   ") + QString::fromLatin1(name);
}
