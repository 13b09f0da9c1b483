#pragma once
#include "ChannelEditorLogic.h"
#include "Prompts.h"

#include <vector>

class QLineEdit;

// How the tone checks of an OK ended: go on storing, or stop (with the encode list of `focusRow`
// to take the focus after an error; -1 leaves the focus where it is).
struct ToneOutcome {
    bool goOn = true;
    int focusRow = -1;
};

// Shows the issues in order: an error with the stop icon and "Programming Error", a warning with
// OK and Cancel and the information icon.
ToneOutcome ShowToneIssues(Prompts& prompts, const std::vector<ToneIssue>& issues);

// The frequency check of one box as the user sees it: the snapped text goes into the box at once,
// and a refused value shows the range message. True when the box may be left.
bool CheckFreqBoxShown(Prompts& prompts, QLineEdit* box, const ProgramState& state);

// Runs the check of every box before an OK stores anything; the first refused box gets the range
// message. Returns that box, or null when all pass.
QLineEdit* CheckAllFreqBoxes(Prompts& prompts, const std::vector<QLineEdit*>& boxes,
                             const ProgramState& state);
