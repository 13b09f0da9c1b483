#include "TerminalPrompts.h"

#include "DefaultAnswer.h"

Answer TerminalPrompts::message(const Message& m) {
    // Boxes may break lines with CR LF; a terminal wants LF.
    lines_ << QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!m.detail.isEmpty()) lines_ << m.detail;
    return DefaultAnswer(m);
}

QString TerminalPrompts::takeText() {
    QString text;
    for (const QString& line : lines_) text += line + QLatin1Char('\n');
    lines_.clear();
    return text;
}
