#pragma once
// Data files are ordinary files and nothing else. A device node, named pipe, socket or folder given
// as a data file is refused before anything opens it: opening a named pipe blocks until a writer
// comes, a device may never end, and a save would put an ordinary file in place of either.
// Plain C++ on the system's own calls, so that the practice repeater uses the same rules.
#include <cstddef>
#include <cstdint>
#include <string>

// Reads at most `limit` bytes from the start of the regular file at `path` (a link to one counts as
// one) without ever waiting. False with `reason` when the path names anything else or the read
// fails.
bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& reason);

// The image a data file holds: its first `size` bytes, into `image`. A longer file is taken (Open
// has always taken one); a shorter one is no data file. Failed, with `reason`, as ReadRegularFile.
enum class ReadOutcome { Ok, TooShort, Failed };
ReadOutcome ReadImageBytes(const std::string& path, std::uint8_t* image, std::size_t size,
                           std::string& reason);

// Where a write to `path` must go: `path` itself when nothing is there yet or a regular file is,
// the file a link names when it names a regular file (the link stays a link). Empty, with
// `reason`, when something else is there or the link names nothing.
std::string WriteTarget(const std::string& path, std::string& reason);

// Whether a new file may take the place of `target` (WriteTarget's answer): nothing is there yet, or
// this user may write what is. A file the user may only read is not replaced behind its rights,
// though its folder would let the rename through. False with `reason` otherwise.
bool MayReplace(const std::string& target, std::string& reason);

// Replaces the file at `path` (by WriteTarget's rules) with `bytes` as a whole or not at all, where
// MayReplace lets it: they go into a new file beside it, which takes the name only once every byte is on the
// disk. False with `reason` when anything fails; the old file is then as it was.
bool WriteRegularFile(const std::string& path, const std::string& bytes, std::string& reason);

// A new file written to take the place of the one at `oldPath` (a regular file) takes over its
// rights: its owner and group as far as this user may give them, its mode, its access list and
// other extended attributes. Nothing when `oldPath` names nothing.
void TakeOverFileRights(int newFile, const std::string& oldPath);

// A write beyond the file-size limit of the process fails with an error the saves report; left
// to its default, the system's signal for it ends the program on the spot, unsaved data and all.
void LetWritesBeyondTheSizeLimitFail();
