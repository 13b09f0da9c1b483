#pragma once
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

// Everything the program asks or tells the user in a modal box goes through here, so that tests
// can answer from a script and see every box exactly as shown.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Exclamation, Critical };
enum class Answer { Ok, Cancel, Yes, No };
// How an input box shows what is typed: as typed, or masked (a password).
enum class InputEcho { Normal, Masked };

inline const QString AppTitle = QStringLiteral("ZEV200");

struct Message {
    QString text = {};
    QString title = AppTitle;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The button that Enter presses; by default the first one.
    std::optional<Answer> defaultButton = {};
    // Further text shown below the main text (the reason of a failure), empty for none.
    QString detail = {};
};

struct FileDialogRequest {
    QString title;
    QString initialPath; // folder and file name proposed
    QString filter;      // "description|pattern"
    QString defaultSuffix;
};

class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual Answer message(const Message& m) = 0;
    // Nothing when the user cancelled (an empty text is an answer).
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, InputEcho echo) = 0;
    // An empty result means the dialog was cancelled.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // Lets the user choose and set up a printer for a job of pageCount pages (a range may be asked
    // for within them); false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, int pageCount) = 0;
};

// A box with its buttons and icon, titled with the program's name unless another title is given;
// returns the answer. Boxes with a further text or another default button give their Message.
inline Answer Ask(Prompts& prompts, const QString& text, Buttons buttons, Icon icon = Icon::None,
                  const QString& title = AppTitle) {
    return prompts.message({.text = text, .title = title, .buttons = buttons, .icon = icon});
}

// One-button box, the program's usual report.
inline Answer Tell(Prompts& prompts, const QString& text, Icon icon = Icon::None,
                   const QString& title = AppTitle) {
    return Ask(prompts, text, Buttons::Ok, icon, title);
}

// The question before unsaved data goes (quitting, loading, receiving): true for Yes. Where the
// data is kept nowhere else, Enter may be made to answer No.
inline bool ConfirmDataNotSaved(Prompts& prompts, const QString& text, Answer enterGives = Answer::Yes) {
    return prompts.message({.text = text,
                            .title = QStringLiteral("Data Not Saved"),
                            .buttons = Buttons::YesNo,
                            .icon = Icon::Exclamation,
                            .defaultButton = enterGives}) == Answer::Yes;
}

// The one message of every failure to open the programming port; the reason, when known, is
// shown as further text below it.
inline void ShowPortError(Prompts& prompts, const QString& reason = QString()) {
    prompts.message({.text = QStringLiteral("Error Opening Com Port"), .detail = reason});
}
