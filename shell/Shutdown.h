#pragma once
#include "ProgramState.h"
#include "Prompts.h"

// The questions asked before the program ends. True when the user confirmed.
bool ConfirmClose(Prompts& prompts, const ProgramState& state);
// The Exit command's own question; on true the caller closes the main window, which asks
// ConfirmClose in turn.
bool ConfirmExit(Prompts& prompts, const ProgramState& state);
