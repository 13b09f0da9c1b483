#pragma once
#include "Prompts.h"

// The answer Enter gives in a box: the button the message names, else its first one.
inline Answer DefaultAnswer(const Message& m) {
    if (m.defaultButton) return *m.defaultButton;
    return (m.buttons == Buttons::YesNo || m.buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}
