#pragma once
#include "MemoryImage.h"

#include <QDateTime>
#include <QString>

// A copy of the image at each transfer, kept per user as a data file named by date, time and
// direction, so that a configuration written into or read out of a repeater is never lost.
enum class HistoryKind {
    Send,    // the image as it went to a repeater
    Receive, // the image as it came from a repeater
    Unsaved, // unsaved edits that a receive was about to replace, or that the system ended
};

// The per-user folder: ~/.local/share/ZEV200/history (or under $XDG_DATA_HOME).
QString DefaultHistoryFolder();

// File name of one entry, e.g. 2026-12-12_134455_send.ZE2.
QString HistoryFileName(HistoryKind kind, const QDateTime& when);

// Writes one entry with the checked save (never an empty or partial file) and removes the
// history's own entries older than a year. Never throws and never asks; returns false when the
// entry could not be written (an empty folder keeps no history).
bool RecordHistory(const QString& folder, const MemoryImage::Bytes& image, HistoryKind kind,
                   const QDateTime& when = QDateTime::currentDateTime());

// Removes this user's entries whose time, as their name gives it, lies more than a year before
// now; files of other names, and other users' files, are left alone. Returns how many went.
int PruneHistory(const QString& folder, const QDateTime& now);
