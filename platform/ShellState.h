#pragma once
#include <string>

// The help topic while no control with help of its own is in use: what the editors, Open, Save
// and Print put back when they end.
inline constexpr const char* RestingHelpTopic = "~ABOUT";

// What the windows and the link keep while the program runs: never read from the image and
// never written into it.
struct ShellState {
    // The help key of the control or routine in use; the help window opens at it.
    std::string HelpTopic;
    // The help file was found and opened at start-up.
    bool HelpFileOpen = false;
    // The programming port as chosen in the port window: a number 1 to 8 or a device path.
    std::string PortNumber = "1";
    // The closing questions were answered Yes as a desktop session ends: the close that the
    // session's end brings next asks nothing more.
    bool QuitConfirmed = false;
};
