#pragma once
#include "Prompts.h"

class QFontMetrics;
class QWidget;

// The real boxes and dialogs, parented to the main window.
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const Message& m) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, InputEcho echo) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;

  private:
    QWidget* parent_;
};

// A box's text as shown: each line break (LF, CR, or either pair of them) one break, whichever
// way the program's texts split their lines.
QString ShownLineBreaks(const QString& text);

// Text with each word (what lies between blanks and line breaks) wider than `widest` pixels shown
// with its middle left out, its start and end kept.
QString ShownWords(const QString& text, const QFontMetrics& metrics, int widest);

// "description|pattern" as a Qt name filter "description" (the pattern is already inside it).
QString QtNameFilter(const QString& filter);
