#include "TransferProcedures.h"

#include "Band.h"
#include "CheckSum.h"
#include "LinkEngine.h"
#include "LinkPort.h"
#include "SerialPort.h"
#include "TransferDriver.h"
#include "TransferHistory.h"

namespace {
const QString TimeOutText = QStringLiteral("ZEV-200 Time Out!");
const QString NotRespondingText = QStringLiteral("ZEV-200 Not Responding!");
const QString SendErrorText = QStringLiteral("Error Sending Data To ZEV-200!");
const QString ReceiveErrorText = QStringLiteral("Error Receiving Data From ZEV-200!");
const QString CheckSumErrorText = QStringLiteral("Check Sum Error!");

bool cableConnected(Prompts& prompts, const QString& title) {
    return Ask(prompts, CablePrompt, Buttons::OkCancel, Icon::None, title) == Answer::Ok;
}

// The handshake's failures read the same for both directions.
bool reportHandshake(Prompts& prompts, LinkResult result) {
    if (result == LinkResult::NotResponding)
        Tell(prompts, NotRespondingText);
    else if (result == LinkResult::HandshakeTimedOut)
        Tell(prompts, TimeOutText);
    else
        return false;
    return true;
}

void call(const std::function<void()>& f) {
    if (f) f();
}
} // namespace

bool ReportSend(Prompts& prompts, LinkResult result) {
    if (reportHandshake(prompts, result)) return false;
    switch (result) {
    case LinkResult::ChecksumConfirmed:
        Tell(prompts, QStringLiteral("Send Data Successful"), Icon::None, QStringLiteral("Send Data"));
        return true;
    case LinkResult::ChecksumError:
        Tell(prompts, CheckSumErrorText, Icon::Critical);
        break;
    case LinkResult::RowTimedOut:
    case LinkResult::VerdictTimedOut:
        Tell(prompts, TimeOutText);
        break;
    default: // a bad reply to a row, the port failing, anything unforeseen
        Tell(prompts, SendErrorText);
        break;
    }
    return false;
}

bool FinishReceive(AppContext& ctx, LinkResult result, const MemoryImage::Bytes& received) {
    if (reportHandshake(ctx.prompts, result)) return false;
    const bool complete = result == LinkResult::Received || result == LinkResult::ReceivedChecksumError;
    // Unsaved edits about to be replaced are kept in the history first; when they cannot be, the
    // user decides whether they go, and Enter keeps them.
    if (complete && !ctx.state.DataSaved && !ctx.historyFolder.isEmpty() &&
        !RecordHistory(ctx.historyFolder, ctx.image.bytes(), HistoryKind::Unsaved) &&
        !ConfirmDataNotSaved(ctx.prompts, UnkeptEditsQuestion, Answer::No))
        return false;
    if (result == LinkResult::ReceivedChecksumError) {
        // Kept so that the hexdump shows what came; nothing is derived from it. It is no saved
        // data: it differs from every file, and leaving or opening another without a question
        // would lose the only copy of what the repeater sent. (A send recomputes byte 7 of
        // whatever it sends, these bytes too.)
        ctx.image.setBytes(received);
        ctx.state.DataSaved = false;
        Tell(ctx.prompts, CheckSumErrorText, Icon::Critical);
        return false;
    }
    if (result != LinkResult::Received) {
        // Cut off before the last byte: the image stays exactly as it was.
        Tell(ctx.prompts, ReceiveErrorText);
        return false;
    }
    ctx.image.setBytes(received);
    const bool kept =
        ctx.historyFolder.isEmpty() || RecordHistory(ctx.historyFolder, received, HistoryKind::Receive);
    const auto takeState = [&ctx] {
        ctx.state.NumChannels = ctx.image.byte(mm::ChanCount);
        return DeriveBandFromImage(ctx.image, ctx.state);
    };
    // An image that names no band is no success, although its bytes are kept and what was found
    // before the band stays.
    ProgramState probe = ctx.state;
    if (!DeriveBandFromImage(ctx.image, probe)) {
        takeState();
        Tell(ctx.prompts, ReceiveErrorText);
        return false;
    }
    // The user hears of the success first; the channels and the band follow, and the band is
    // stored.
    Tell(ctx.prompts, QStringLiteral("Receive Data Successful"), Icon::None, QStringLiteral("Receive Data"));
    if (takeState()) SaveBandSetting(ctx.settings, ctx.state);
    if (!kept) Tell(ctx.prompts, UnkeptReceiveText, Icon::Exclamation);
    return true;
}

namespace {
// What happens between the user's command and the line: the port, the editors, the cable
// question; then `prepare` gives the engine and the transfer runs. `finish` tells the result;
// the progress window, the port and the windows' `ended` follow it the same way for both.
TransferDriver* startTransfer(AppContext& ctx, SerialPort& port, const TransferWindows& windows,
                              QObject* parent, std::unique_ptr<LinkTimer> timer, const QString& cableTitle,
                              const QString& caption, const std::function<LinkEngine()>& prepare,
                              const std::function<void(LinkResult, const MemoryImage::Bytes&)>& finish) {
    if (!OpenLinkPort(ctx, port)) return nullptr;
    call(windows.closeEditors);
    if (!cableConnected(ctx.prompts, cableTitle)) {
        CloseLinkPort(port);
        return nullptr;
    }

    TransferDriver::Events ev;
    ev.accepted = [windows, caption] {
        if (windows.showProgress) windows.showProgress(caption);
    };
    ev.progress = windows.setProgress;
    // Only a send has rows that the repeater acknowledges; its progress window goes after the last.
    ev.rowsDone = windows.closeProgress;
    ev.finished = [&port, windows, finish](LinkResult result, const MemoryImage::Bytes& received) {
        finish(result, received);
        call(windows.closeProgress);
        CloseLinkPort(port);
        call(windows.ended);
    };
    auto* driver = new TransferDriver(port, prepare(), ev, std::move(timer), parent);
    driver->start();
    return driver;
}
} // namespace

TransferDriver* StartSend(AppContext& ctx, SerialPort& port, TransferWindows windows, QObject* parent,
                          std::unique_ptr<LinkTimer> timer) {
    return startTransfer(
        ctx, port, windows, parent, std::move(timer), QStringLiteral("Send Data To ZEV-200"), SendingCaption,
        [&ctx] {
            UpdateCheckSum(ctx.image);
            RecordHistory(ctx.historyFolder, ctx.image.bytes(), HistoryKind::Send);
            return LinkEngine::Send(ctx.image.bytes());
        },
        [&ctx](LinkResult result, const MemoryImage::Bytes&) { ReportSend(ctx.prompts, result); });
}

TransferDriver* StartReceive(AppContext& ctx, SerialPort& port, TransferWindows windows, QObject* parent,
                             std::unique_ptr<LinkTimer> timer) {
    return startTransfer(
        ctx, port, windows, parent, std::move(timer), QStringLiteral("Receive Data"), ReceivingCaption,
        [] { return LinkEngine::Receive(); },
        [&ctx, windows](LinkResult result, const MemoryImage::Bytes& received) {
            // After the last byte the progress window goes before the verdict; after a failure it
            // stays up behind its message.
            if (result == LinkResult::Received || result == LinkResult::ReceivedChecksumError)
                call(windows.closeProgress);
            FinishReceive(ctx, result, received);
        });
}
