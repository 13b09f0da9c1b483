#pragma once
#include <QString>

// The help text file: beside the program in a build tree or a copied folder, in share/zev200/ once
// installed. Its name is "ZEV200.HLP"; on a file system that tells case apart any spelling of that
// name is found.
QString FindHelpFile(const QString& programFolder);
