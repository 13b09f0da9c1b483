#pragma once
#include <QStringList>

// The subcommands; each takes the arguments after its name and gives the exit status.
int RunNew(const QStringList& args);
int RunShow(const QStringList& args);
int RunHexdump(const QStringList& args);
int RunDiff(const QStringList& args);
int RunSend(const QStringList& args);
int RunReceive(const QStringList& args);
