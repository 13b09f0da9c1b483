#pragma once
#include "AppContext.h"
#include "RegularFile.h"

#include <QString>

#include <functional>

// The ".ZE2" data file: the 128 image bytes and nothing else, recognised by its extension alone.
inline const QString DataFileSuffix = QStringLiteral("ZE2");
inline const QString OpenFilter = QStringLiteral("ZEV200 Files (*.ZE2)|*.ZE2");
inline const QString SaveFilter = QStringLiteral("ZEV-200 Files (*.ZE2)|*.ZE2");

// The name the save dialog proposes: the image's 8 name bytes, one character each, trimmed of
// blanks. Control characters (the zero bytes of a blank name among them) count as blanks and a
// "/" becomes "_", since no file name may hold them; an empty name becomes the default name.
QString DataFileName(const MemoryImage& image);

// Whether a chosen name has the data file's extension (compared in upper case).
bool HasDataFileExtension(const QString& path);

// Reads the first 128 bytes of a regular file, without waiting; a longer file is cut, a shorter
// one refused, anything but a regular file fails. The image bytes arrive in `bytes` only on
// success; `reason` tells why not otherwise.
ReadOutcome ReadDataFile(const QString& path, MemoryImage::Bytes& bytes, QString& reason);

// Writes exactly the 128 bytes with the checked save (CheckedSave.h): only over a regular file,
// never leaving a damaged one. False with `reason` on failure.
bool WriteDataFile(const QString& path, const MemoryImage& image, QString& reason);

// Where the open and save dialogs start: the folder of the file last opened or saved in this run;
// before that the program's own folder where the user may write there (a build tree, a copied
// folder), otherwise the user's documents folder.
QString DialogStartFolder(const AppContext& ctx);

// The Open and Save commands. Both close the editors first (their unconfirmed edits are dropped),
// ask through the context's prompts and end with the help topic "~ABOUT".
void OpenDataFile(AppContext& ctx, const std::function<void()>& closeEditors);
void SaveDataFile(AppContext& ctx, const std::function<void()>& closeEditors);
// Open for a file named from outside the program (its command line, a second copy): every step of
// the Open command but the dialog, with the same checks and boxes.
void OpenNamedDataFile(AppContext& ctx, const std::function<void()>& closeEditors, const QString& path);
