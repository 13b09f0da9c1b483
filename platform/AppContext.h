#pragma once
#include "ProgramState.h"
#include "Prompts.h"
#include "SettingsStore.h"
#include "ShellState.h"

#include <QString>

// What every window and command works on: the one image and state of the program, the settings
// store, the boxes, the program's own folder (help file, data files, remote support), the
// transfer history and the windows' own state.
struct AppContext {
    MemoryImage& image;
    ProgramState& state;
    SettingsStore& settings;
    Prompts& prompts;
    QString programFolder;
    // Where each transfer leaves a copy of the image (empty: no history is kept).
    QString historyFolder = {};
    // The folder of the data file last opened or saved in this run (empty: none yet); the next
    // file dialog starts there.
    QString lastFileFolder = {};
    ShellState shell = {};
};
