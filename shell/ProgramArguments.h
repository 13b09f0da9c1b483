#pragma once
#include <QString>
#include <QStringList>

// What the program is started with: at most one data file to open once the main window is up.
struct ProgramArguments {
    QString file; // absolute, or empty for none
};

// Reads the command line. --help and --version, and a command line the program does not take, are
// answered on the terminal and end the program there (exit status 0, or 1 for a bad command
// line), before it looks for another copy or needs a display.
ProgramArguments ReadProgramArguments(int argc, char** argv);

// The command line without the toolkit's own start options (-platform NAME, -style=NAME, -reverse
// and the others every Qt program takes), which QApplication reads for itself; everything after
// "--" stays.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// "4.0.11": the version of this build.
QString ProgramVersionNumber();
