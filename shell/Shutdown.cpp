#include "Shutdown.h"

namespace {
bool quitUnsaved(Prompts& prompts) {
    return ConfirmDataNotSaved(prompts, QStringLiteral("Current data not saved!\r\nQuit program anyway?"));
}
} // namespace

bool ConfirmClose(Prompts& prompts, const ProgramState& state) {
    if (!state.DataSaved && !quitUnsaved(prompts)) return false;
    return Ask(prompts, QStringLiteral("  Are you sure you want to Quit?  "), Buttons::YesNo) == Answer::Yes;
}

bool ConfirmExit(Prompts& prompts, const ProgramState& state) {
    if (!state.DataSaved) return quitUnsaved(prompts);
    return Ask(prompts, QStringLiteral("Quit program?"), Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
}
