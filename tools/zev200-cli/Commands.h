#pragma once
#include "ConfigJson.h"

#include <QStringList>

#include <vector>

// The subcommands; each takes the arguments after its name and gives the exit status.
int RunNew(const QStringList& args);
int RunShow(const QStringList& args);
int RunHexdump(const QStringList& args);
int RunDiff(const QStringList& args);
int RunSend(const QStringList& args);
int RunReceive(const QStringList& args);
int RunSet(const QStringList& args);
int RunApply(const QStringList& args);

// Reads CONFIG.json ("-": standard input) for apply and new --from; tells why not on standard
// error (as `cmd`) and returns false when the text is refused.
bool ReadConfigFile(const QString& cmd, const QString& source, std::vector<FieldValue>& fields);
