#pragma once
#include <QString>

// The help text file in the program's folder. Its name is "ZEV200.HLP"; on a file system that
// tells case apart any spelling of that name is found.
QString FindHelpFile(const QString& programFolder);
