#pragma once
#include <QString>

// "Version " and the version numbers, the major one written as a signed number: a blank stands in
// front of a number that is not negative, so 4.0.11 reads "Version  4.0.11".
QString VersionText(int major, int minor, int revision);

// The text for this build's own version (the project version of the build).
QString ProgramVersionText();
