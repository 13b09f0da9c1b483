#pragma once
#include <QString>

// Where the program finds its read-only data and where it may put the user's files. A build tree
// or a copied folder keeps the data beside the program; an installed program lives in bin/ with
// its data in share/zev200/ beside it, and neither folder is the user's to write.

// The data folder of an installed program (bin/../share/zev200), or empty when there is none.
QString InstalledDataFolder(const QString& programFolder);

// The folder of an installed program's own helper programs (bin/../lib/zev200), or empty when
// the program is not installed.
QString InstalledHelpersFolder(const QString& programFolder);

// Where the help file and other read-only data are looked for, in this order: beside the program,
// then the installed data folder.
QStringList DataFolders(const QString& programFolder);

// Qt finds the user's folders (settings, documents, the runtime folder) through HOME and the XDG
// variables. Without HOME (a service, `env -i`) every user's settings would be looked for under
// "/", and a relative XDG folder would move them with the current folder, where the XDG rules
// call it invalid. Called first thing: an unset or relative HOME becomes the user's home folder
// from the system's user list, and a relative XDG folder is dropped for its default.
void SettleUserFolders();

// The user's documents folder, made if missing; the home folder when it cannot be made.
QString UserDocumentsFolder();

// Whether the user may write in the program's folder: not where the program is installed, and
// only where the system grants it.
bool ProgramFolderTakesFiles(const QString& programFolder);
