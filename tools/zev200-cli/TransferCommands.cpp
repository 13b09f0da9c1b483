// send and receive: one transfer through the link engine on a real port.
#include "CliCommon.h"
#include "Commands.h"
#include "ImageDiff.h"
#include "TerminalPrompts.h"
#include "TracingPort.h"

#include "Band.h"
#include "CheckSum.h"
#include "CheckedSave.h"
#include "FileEditLock.h"
#include "Hexdump.h"
#include "LinkEngine.h"
#include "LinkPort.h"
#include "LinkProtocol.h"
#include "OpenedImage.h"
#include "QtSerialPort.h"
#include "StartUp.h"
#include "StopSignals.h"
#include "TransferDriver.h"
#include "TransferProcedures.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <csignal>

#include <unistd.h>

namespace {
const char* const SendHelp = R"(Usage: zev200-cli send FILE --port PORT [--verify] [--force] [--trace]

Writes the image in FILE into the repeater on PORT, as Send does in the program: the checksum is
brought up to date, the repeater is told to take an image, the rows go out one by one and the
repeater's checksum is compared. The result is the program's own message ("Send Data
Successful", "ZEV-200 Time Out!", ...). FILE itself is not changed.

FILE is taken as File > Open takes it: a regular ".ZE2" file of at least 128 bytes. An image
whose stored checksum is wrong, or that gives no band, is not sent unless --force is given.

PORT is 1 to 8 (/dev/ttyS0 to /dev/ttyS7) or a device path (/dev/ttyUSB0, a pseudo-terminal);
anything else is bad usage. A port that cannot be opened (no such device, no serial device, in
use, no rights) fails the transfer, as in the program ("Error Opening Com Port").

Options:
  --port PORT    the programming port (required)
  --verify       after a good send, read the image back as Receive does and compare it byte for
                 byte with what was sent (the checksum byte as sent; the firmware revision is
                 the repeater's own and is not compared); a difference is told in the words of
                 "diff" (sent -> read back) and the exit status is 1
  --force        send an image with a wrong checksum or no band all the same
  --trace        print every byte written and read, with its time, on standard error
  --help         show this text
  --version      show the program's version

Exit status: 0 sent and confirmed (and with --verify read back the same), 1 the transfer or
the verification failed, 2 bad usage, FILE unreadable or refused, or output that cannot be
written (the message then says whether the image was sent).
)";

const char* const ReceiveHelp = R"(Usage: zev200-cli receive FILE --port PORT [--force] [--trace]

Reads the image out of the repeater on PORT, as Receive does in the program, and writes it to
FILE, but only after all 128 bytes have come with a good checksum and a divider that the
program takes (as the window's Receive takes it; a first frequency that lies in no band leaves
the band as it was, band 0 here).
FILE ends in ".ZE2", as the program's data files do.
An existing FILE is left alone unless --force is given, and only a regular file (or a link to
one) is ever replaced. Whether FILE can be written is made sure of before the line is used; a
failed transfer leaves no file behind and FILE as it was.

PORT is 1 to 8 (/dev/ttyS0 to /dev/ttyS7) or a device path (/dev/ttyUSB0, a pseudo-terminal);
anything else is bad usage. A port that cannot be opened (no such device, no serial device, in
use, no rights) fails the transfer, as in the program ("Error Opening Com Port").

Options:
  --port PORT    the programming port (required)
  --force        replace FILE when it exists
  --trace        print every byte written and read, with its time, on standard error
  --help         show this text
  --version      show the program's version

Exit status: 0 received and written, 1 the transfer failed, 2 bad usage, FILE cannot be written,
or output that cannot be written (the message then says whether FILE was written).
)";

// The progress window for a terminal: a bar on standard error, redrawn in place.
class TerminalProgress {
  public:
    explicit TerminalProgress(bool enabled) : enabled_(enabled) {}
    void show(const QString& caption) {
        caption_ = caption;
        shown_ = true;
        set(0);
    }
    void set(int value) {
        if (!enabled_ || !shown_) return;
        const int done = std::clamp(value, 0, ProgressMax);
        Err(QStringLiteral("\r%1 [%2%3] %4%")
                .arg(caption_, QString(done, QLatin1Char('#')), QString(ProgressMax - done, QLatin1Char('.')))
                .arg(done * 100 / ProgressMax, 3));
    }
    void close() {
        if (enabled_ && shown_) Err(QStringLiteral("\n"));
        shown_ = false;
    }

  private:
    bool enabled_;
    bool shown_ = false;
    QString caption_;
};

struct TransferArgs {
    QString path;
    QString port;
    bool trace = false;
    bool force = false;
    bool verify = false;
};

int parseTransfer(const QString& cmd, const QStringList& args, const char* help, bool withVerify,
                  TransferArgs& out) {
    std::vector<OptionSpec> options{
        {QStringLiteral("--port"), true}, {QStringLiteral("--trace")}, {QStringLiteral("--force")}};
    if (withVerify) options.push_back({QStringLiteral("--verify")});
    const ParsedArgs p = ParseArgs(args, options, 1);
    if (const std::optional<int> settled = SettledByOptions(cmd, p, QString::fromLatin1(help)))
        return *settled;
    if (!p.has(QStringLiteral("--port"))) return UsageError(cmd, QStringLiteral("--port PORT is required"));
    out.path = p.positionals.at(0);
    out.port = p.value(QStringLiteral("--port"));
    // A device path is a file name too: never open another device than the one named. Both are
    // refused before the line is used: a transfer must never cost a file, nor run for nothing.
    if (!NameKept(cmd, out.port) || !NameKept(cmd, out.path)) return ExitUsage;
    // A port that names no port at all is a mistake in the command, not a failed transfer.
    if (!IsChosenPort(out.port))
        return UsageError(
            cmd, QStringLiteral("--port %1 is not a port number (1 to 8) or a device path").arg(out.port));
    out.trace = p.has(QStringLiteral("--trace"));
    out.force = p.has(QStringLiteral("--force"));
    out.verify = p.has(QStringLiteral("--verify"));
    return -1;
}

// The start of the program: an empty store, so the Normal variant and band 0.
struct Session {
    ProgramData data;
    MemorySettingsStore settings;
    TerminalPrompts prompts;
    AppContext ctx{data.image, data.state, settings, prompts, QString()};
    Session() { StartUpImage(data.image, data.state, settings); }
};

// Runs one transfer to its end. `finish` tells the result as the program does and says whether
// it was a success; the port is closed afterwards either way.
bool runTransfer(Session& s, const TransferArgs& a, LinkEngine engine,
                 const std::function<bool(LinkResult, const MemoryImage::Bytes&)>& finish,
                 const QString& caption) {
    QtSerialPort serial(LineBaud);
    TracingPort tracing(serial, [](const QString& line) { Err(line + QLatin1Char('\n')); });
    SerialPort& port = a.trace ? static_cast<SerialPort&>(tracing) : serial;
    // With --trace the byte lines take standard error; the bar would only break them up.
    TerminalProgress progress(!a.trace && isatty(STDERR_FILENO));

    // A stop signal (Ctrl+C, the terminal gone, a script's time limit) ends the tool by that
    // signal, as ever, but closes the line first: the lock on it that a killed tool leaves keeps
    // every other user off the line until someone removes it. Taken before the line is opened,
    // so that none comes between; one the tool was started to ignore (nohup) stays ignored.
    StopSignals stops;
    QObject::connect(&stops, &StopSignals::stopRequested, &stops, [&](int signalNumber) {
        progress.close();
        CloseLinkPort(port);
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
    });

    s.ctx.shell.PortNumber = a.port.toStdString();
    if (!OpenLinkPort(s.ctx, port)) return false;

    QEventLoop loop;
    bool done = false;
    bool ok = false;
    TransferDriver::Events ev;
    ev.accepted = [&] { progress.show(caption); };
    ev.progress = [&](int v) { progress.set(v); };
    ev.rowsDone = [&] { progress.close(); };
    ev.finished = [&](LinkResult result, const MemoryImage::Bytes& received) {
        progress.close();
        ok = finish(result, received);
        CloseLinkPort(port);
        done = true;
        loop.quit();
    };
    TransferDriver driver(port, std::move(engine), ev);
    driver.start();
    if (!done) loop.exec();
    // One that came while the transfer finished still ends the tool (before a --verify reads back).
    QCoreApplication::processEvents();
    return ok;
}
// Reads the repeater's image back as Receive does and compares it with what was sent.
int verifySent(const TransferArgs& a, const MemoryImage::Bytes& sent) {
    Session s;
    LinkResult result = LinkResult::Received;
    MemoryImage::Bytes back{};
    runTransfer(
        s, a, LinkEngine::Receive(),
        [&](LinkResult r, const MemoryImage::Bytes& received) {
            result = r;
            back = received;
            return FinishReceive(s.ctx, r, received);
        },
        ReceivingCaption);
    const QString text = s.prompts.takeText();
    // A read-back cut short proves nothing; one with a wrong checksum is still compared.
    if (result != LinkResult::Received && result != LinkResult::ReceivedChecksumError) {
        Err(QStringLiteral("verify: the image could not be read back: %1").arg(text));
        return ExitFailed;
    }
    // The firmware revision is the repeater's own: it comes back whatever the file held.
    back[mm::FirmwareRev] = sent[mm::FirmwareRev];
    if (back == sent) {
        Out(QStringLiteral("Verify: the repeater holds the image sent\n"));
        return ExitOk;
    }
    Err(QStringLiteral("verify: the repeater holds another image than the one sent (sent -> read back):\n") +
        DiffLines(sent, back));
    return ExitFailed;
}

// Why an image is not fit to be sent as it is; empty when it is.
QString unfitToSend(const MemoryImage::Bytes& bytes) {
    MemoryImage image;
    image.setBytes(bytes);
    const std::uint8_t computed = CalcCheckSum(image);
    if (!StoredCheckSumHolds(image))
        return QStringLiteral("its stored checksum %1 is wrong (the image gives %2)")
            .arg(QString::fromStdString(ByteToHex(bytes[mm::CheckSum])),
                 QString::fromStdString(ByteToHex(computed)));
    ProgramState state;
    if (!TakeOpenedImage(image, state, bytes) || !ImageGivesBand(image))
        return QStringLiteral("it gives no band");
    return {};
}
} // namespace

int RunSend(const QStringList& args) {
    const QString cmd = QStringLiteral("send");
    TransferArgs a;
    if (const int status = parseTransfer(cmd, args, SendHelp, true, a); status >= 0) return status;
    // Taken as File > Open takes a file.
    if (!DataFileNamed(cmd, a.path, QStringLiteral("not sent"))) return ExitUsage;
    MemoryImage::Bytes bytes{};
    if (!ReadImageFile(cmd, a.path, bytes)) return ExitUsage;
    if (const QString why = unfitToSend(bytes); !why.isEmpty() && !a.force)
        return Fail(cmd,
                    QStringLiteral("%1: %2; not sent (use --force to send it all the same)").arg(a.path, why),
                    ExitUsage);

    Session s;
    TakeOpenedImage(s.data.image, s.data.state, bytes);
    // The repeater always gets a consistent checksum.
    UpdateCheckSum(s.data.image);
    const bool ok = runTransfer(
        s, a, LinkEngine::Send(s.data.image.bytes()),
        [&s](LinkResult r, const MemoryImage::Bytes&) { return ReportSend(s.prompts, r); }, SendingCaption);
    const QString text = s.prompts.takeText();
    if (!ok) {
        Err(text);
        return ExitFailed;
    }
    DoneBeyondOutput(QStringLiteral("the image was sent"));
    Out(text);
    return a.verify ? verifySent(a, s.data.image.bytes()) : ExitOk;
}

int RunReceive(const QStringList& args) {
    const QString cmd = QStringLiteral("receive");
    TransferArgs a;
    if (const int status = parseTransfer(cmd, args, ReceiveHelp, false, a); status >= 0) return status;
    if (!DataFileNamed(cmd, a.path, QStringLiteral("nothing received"))) return ExitUsage;

    // Refused before the line is used: a receive must never replace a file unasked.
    if (PathTaken(a.path) && !a.force)
        return Fail(cmd, QStringLiteral("%1 exists; not replaced (use --force to replace it)").arg(a.path),
                    ExitUsage);
    // The file is made ready (room for all its bytes included) before the repeater is asked.
    CheckedSave target;
    QString reason;
    if (!target.prepare(a.path, mm::ImageSize, reason))
        return Fail(cmd, QStringLiteral("cannot write %1: %2").arg(a.path, reason), ExitUsage);

    Session s;
    const bool ok = runTransfer(
        s, a, LinkEngine::Receive(),
        [&s](LinkResult r, const MemoryImage::Bytes& received) { return FinishReceive(s.ctx, r, received); },
        ReceivingCaption);
    const QString text = s.prompts.takeText();
    if (!ok) {
        Err(text);
        return ExitFailed;
    }
    // A file replaced takes its turn with the edits of that file.
    const FileEditLock lock(a.path);
    // A file that appeared while the line was busy is not replaced either.
    if (!a.force && PathTaken(a.path))
        return Fail(
            cmd,
            QStringLiteral("%1 appeared during the transfer; not replaced (use --force); the received "
                           "image is not kept")
                .arg(a.path),
            ExitUsage);
    const auto& image = s.data.image.bytes();
    if (!target.commit(QByteArray(reinterpret_cast<const char*>(image.data()), mm::ImageSize), reason))
        return Fail(cmd,
                    QStringLiteral("cannot write %1: %2; the received image is not kept").arg(a.path, reason),
                    ExitUsage);
    // Success is told only once the file holds the image.
    DoneBeyondOutput(QStringLiteral("the image was received and %1 written").arg(a.path));
    Out(text);
    return ExitOk;
}
