#pragma once
#include <QString>

#include <functional>

class Prompts;

// Starts a program as an independent process; false when it could not be started.
using ProgramLauncher = std::function<bool(const QString& program)>;

// The remote-support program under the program folder: "remhelp/remhelp.exe", or "remhelp/remhelp"
// where that is what exists. Empty when neither is there to run.
QString RemoteSupportProgram(const QString& programFolder);

// The remote-support command: asks for the access code; the right one starts the remote-support
// program (a missing or failing program is passed over in silence), any other answer, an empty
// one included, tells the user to call technical support. The code is typed masked; Cancel counts
// as an empty answer.
void RemoteSupport(Prompts& prompts, const QString& programFolder, const ProgramLauncher& launch);

// Starts `program` detached from this one, in its own folder, minimised with the focus where the
// desktop lets a program ask for that.
bool LaunchDetachedMinimised(const QString& program);
