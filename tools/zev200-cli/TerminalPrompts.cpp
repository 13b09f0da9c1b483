#include "TerminalPrompts.h"

#include "CliCommon.h"
#include "DefaultAnswer.h"

Answer TerminalPrompts::message(const Message& m) {
    // Boxes may break lines with CR LF; a terminal wants LF.
    lines_ << QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The detail may quote what the user gave (a port's name): control characters as their codes.
    if (!m.detail.isEmpty()) lines_ << OneLine(m.detail);
    return DefaultAnswer(m);
}

QString TerminalPrompts::takeText() {
    QString text;
    for (const QString& line : lines_) text += line + QLatin1Char('\n');
    lines_.clear();
    return text;
}
