#pragma once
#include "AppContext.h"
#include "LinkProtocol.h"
#include "LinkTimer.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class SerialPort;
class TransferDriver;

// What the send and receive commands ask of the windows around them.
struct TransferWindows {
    std::function<void()> closeEditors;
    // Shows the progress window with its caption and the bar at 0.
    std::function<void(const QString& caption)> showProgress;
    std::function<void(int value)> setProgress;
    std::function<void()> closeProgress;
    // The command is over: port closed, messages shown. Not called after an abort.
    std::function<void()> ended;
};

inline const QString CablePrompt =
    QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On ZEV-200");
inline const QString SendingCaption = QStringLiteral("Sending Data to ZEV-200");
inline const QString ReceivingCaption = QStringLiteral("Receiving Data from ZEV-200");
// Told after a good receive whose copy could not be kept in the history: the received data is then
// only in the program until it is saved.
inline const QString UnkeptReceiveText =
    QStringLiteral("The received data could not be kept in the transfer history. Save it to keep it.");

// Asked when the unsaved edits that a receive replaces could not be kept in the history.
inline const QString UnkeptEditsQuestion =
    QStringLiteral("The unsaved data could not be kept in the transfer history.\r\n"
                   "Replace it with the received data anyway?");

// The send command: opens the port, closes the editors, asks about the cable, stores the
// checksum and starts the transfer. Returns the running transfer (owned by parent), or null when
// the command ended before the line was used (port error, cancel). The rest happens as the
// repeater answers; windows.ended() is called at the end.
TransferDriver* StartSend(AppContext& ctx, SerialPort& port, TransferWindows windows, QObject* parent,
                          std::unique_ptr<LinkTimer> timer = nullptr);
// The receive command, the same way.
TransferDriver* StartReceive(AppContext& ctx, SerialPort& port, TransferWindows windows, QObject* parent,
                             std::unique_ptr<LinkTimer> timer = nullptr);

// The closing report of a send: the message box of its result. True when the repeater confirmed
// the image.
bool ReportSend(Prompts& prompts, LinkResult result);
// The end of a receive: the message of its result, and for 128 received bytes the image (and,
// when the checksum holds and the image names a band, the state derived from it). True only for
// the success message: 128 bytes, a good checksum and a band. Unsaved edits that cannot be kept
// in the history go only when the user says so; otherwise nothing changes.
bool FinishReceive(AppContext& ctx, LinkResult result, const MemoryImage::Bytes& received);
