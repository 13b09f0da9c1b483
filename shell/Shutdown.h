#pragma once
#include "AppContext.h"
#include "ProgramState.h"
#include "Prompts.h"

#include <QObject>

#include <cstdio>

class QSessionManager;
struct ShellState;

// The questions asked before the program ends. True when the user confirmed.
bool ConfirmClose(Prompts& prompts, const ProgramState& state);
// The Exit command's own question; on true the caller closes the main window, which asks
// ConfirmClose in turn.
bool ConfirmExit(Prompts& prompts, const ProgramState& state);

// The system ends the program with no one to ask (a logout or shutdown that sends SIGTERM, the
// terminal gone): unsaved data is kept in the transfer history first, as before a receive
// replaces it. False when there was unsaved data and it could not be kept.
bool KeepUnsavedAtTheEnd(const AppContext& ctx);
// The end by a stop signal: keeps unsaved data as above and gives the program's exit status, 0,
// or 1 after a line on `err` when unsaved data could not be kept (no one is there to be asked).
int EndByStopSignal(const AppContext& ctx, std::FILE* err);
// Qt may end the program with exit() rather than through main's return: it does so when the
// connection to the display breaks (the X server gone, as at a logout without a session manager).
// While a guard lives, such an end keeps unsaved data as a stop signal does, with the same line
// where it cannot. The guard goes before main returns, where the user's answers have decided. Its
// making prunes the history's old entries.
class KeepUnsavedAtExit {
  public:
    explicit KeepUnsavedAtExit(const AppContext& ctx);
    ~KeepUnsavedAtExit();
    KeepUnsavedAtExit(const KeepUnsavedAtExit&) = delete;
    KeepUnsavedAtExit& operator=(const KeepUnsavedAtExit&) = delete;
};

// The desktop's session is ending (or saving itself: Qt does not tell the two apart): the user is
// asked as at the close box where the session lets the program ask, and a No keeps the session
// from ending.
void AnswerSessionEnd(QSessionManager& session, AppContext& ctx);
// The answer to a session's end: where the user may be asked, the closing questions (true on
// Yes); where not, unsaved data is kept as above (true). A Yes, or data kept, stands for the end
// that the session brings next (ShellState::QuitConfirmed), so that it asks nothing more.
bool SessionMayEnd(AppContext& ctx, bool mayAsk);

// Keeps a Yes given at a session's end for the application's end that the session brings (Qt's
// Quit, which closes the windows) and forgets it at any other close (the window frame's close
// box, Exit) and at the user's next key or click in the program: the session may only have saved
// itself, another program may have stopped the logout, and what the user does next may be new
// work to ask about.
class ForgetQuitAnswer : public QObject {
  public:
    explicit ForgetQuitAnswer(ShellState& shell) : shell_(shell) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ShellState& shell_;
    bool quitting_ = false;
};
