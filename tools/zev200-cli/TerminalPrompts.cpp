#include "TerminalPrompts.h"

Answer TerminalPrompts::message(const Message& m) {
    // Boxes may break lines with CR LF; a terminal wants LF.
    lines_ << QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!m.detail.isEmpty()) lines_ << m.detail;
    switch (m.buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    }
    return Answer::Ok;
}

QString TerminalPrompts::takeText() {
    QString text;
    for (const QString& line : lines_) text += line + QLatin1Char('\n');
    lines_.clear();
    return text;
}
