#pragma once
#include "Prompts.h"

#include <QStringList>

// The program's boxes for a terminal: every message is kept (text, then its detail) so the
// command prints them where they belong once it knows how it ended. Questions are answered with
// their first button, since a command line has already said what it wants; nothing is ever chosen
// from a dialog.
class TerminalPrompts : public Prompts {
  public:
    Answer message(const Message& m) override;
    std::optional<QString> inputBox(const QString&, const QString&, InputEcho) override { return {}; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    bool choosePrinter(QPrinter&, int) override { return false; }

    // The messages so far as lines, and forgets them.
    QString takeText();

  private:
    QStringList lines_;
};
