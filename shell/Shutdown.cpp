#include "Shutdown.h"

namespace {
Answer askDataNotSaved(Prompts& prompts) {
    Message m;
    m.text = QStringLiteral("Current data not saved!\r\nQuit program anyway?");
    m.title = QStringLiteral("Data Not Saved");
    m.buttons = Buttons::YesNo;
    m.icon = Icon::Exclamation;
    return prompts.message(m);
}
} // namespace

bool ConfirmClose(Prompts& prompts, const ProgramState& state) {
    if (!state.DataSaved && askDataNotSaved(prompts) != Answer::Yes) return false;
    Message m;
    m.text = QStringLiteral("  Are you sure you want to Quit?  ");
    m.buttons = Buttons::YesNo;
    return prompts.message(m) == Answer::Yes;
}

bool ConfirmExit(Prompts& prompts, const ProgramState& state) {
    if (!state.DataSaved) return askDataNotSaved(prompts) == Answer::Yes;
    Message m;
    m.text = QStringLiteral("Quit program?");
    m.buttons = Buttons::YesNo;
    m.icon = Icon::Exclamation;
    return prompts.message(m) == Answer::Yes;
}
