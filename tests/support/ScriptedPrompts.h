#pragma once
#include "Prompts.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Boxes answered from a script; every box and dialog is recorded in order. A box with no scripted
// answer gets its default button.
class ScriptedPrompts : public Prompts {
  public:
    Answer message(const Message& m) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, InputEcho echo) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;

    std::deque<Answer> answers;
    // An empty entry (std::nullopt) is Cancel; so is a box with no scripted answer.
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> openNames;
    std::deque<QString> saveNames;
    // Called with the printer when a printer is asked for; returns whether to go on.
    std::function<bool(QPrinter&)> printer;
    // Called when a box is shown (to look at the program's state in the middle of a command).
    std::function<void(const Message&)> onMessage;

    std::vector<Message> messages;
    std::vector<QString> inputPrompts;
    std::vector<InputEcho> inputEchoes;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    int printerRequests = 0;
    int offeredPages = 0; // the page count the last print dialog was given

    QStringList texts() const;
};
