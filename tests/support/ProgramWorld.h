#pragma once
// The program's data with test doubles around it and a folder of its own: what a test needs to
// build the main window.
#include "AppContext.h"
#include "FakeSerialPort.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QTemporaryDir>

struct ProgramWorld {
    QTemporaryDir folder;
    ProgramData data;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    FakeSerialPort port;
    AppContext ctx{data.image, data.state, settings, prompts, folder.path()};
};
