#pragma once
#include <QFont>

// The fonts whose characters all have one width, chosen in this one place.

// The system's fixed-pitch font: the editors' boxes, whose masks line digits up.
QFont FixedPitchFont();

// Courier where the desktop has it (or a font standing in for it), else another typewriter font,
// else the system's fixed-pitch font: the help text and the hexdump line up columns with blanks.
QFont CourierFont();
