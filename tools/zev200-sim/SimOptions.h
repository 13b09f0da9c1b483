#pragma once
#include "VirtualRepeater.h"

#include <string>

struct SimOptions {
    RepeaterOptions repeater;
    std::string imageFile; // start image; empty for the default image
    std::string saveFile;  // where each received image goes; empty for nowhere
    bool help = false;
    bool version = false;
};

// Reads the command line; false with a message in error when it makes no sense.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);

extern const char* const SimHelpText;
