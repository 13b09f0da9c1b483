// The send and receive commands on the real serial layer, against a repeater on a pseudo-terminal.
#include "LinkProtocol.h"
#include "LinkTestSupport.h"
#include "PtyRepeater.h"
#include "QtSerialPort.h"
#include "TransferDriver.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>

namespace {
// Bundles what one transfer needs against a device path: the test context, a real serial port at
// LineBaud, the window log the transfer reports to, and an owner object for whatever the start
// call creates. The constructor stores the path as the shell's port number, so the start calls
// open that device.
struct PtyRun {
    TestContext t;
    QtSerialPort port{LineBaud};
    WindowLog log;
    QObject owner;

    explicit PtyRun(const QString& path) { t.ctx.shell.PortNumber = path.toStdString(); }
    // Runs one command to its end; false when it never started or never ended.
    bool send() {
        // StartSend gives null when the transfer does not start (the missing-port test shows
        // this), and the && then skips the wait. Otherwise the call waits up to 10 seconds for the
        // log to record the end.
        return StartSend(t.ctx, port, log.windows(), &owner) && WaitFor([this] { return log.ended; }, 10000);
    }
    bool receive() {
        return StartReceive(t.ctx, port, log.windows(), &owner) &&
               WaitFor([this] { return log.ended; }, 10000);
    }
    // An empty string when no message was shown yet, so a comparison fails plainly instead of
    // reading the back of an empty list.
    QString lastText() const {
        return t.prompts.messages.empty() ? QString() : t.prompts.messages.back().text;
    }
};
} // namespace

// The repeater starts with no image of its own, so what it holds afterwards can only have come
// from this send.
TEST(EndToEnd, SendDeliversTheImageWithItsChecksum) {
    PtyRepeater far(RepeaterOptions{}, MemoryImage::Bytes{});
    ASSERT_FALSE(far.path().isEmpty());
    PtyRun r(far.path());
    // A checksum of 0x5A is planted first. The later check that the byte equals CalcCheckSum of
    // the image then shows the send wrote the computed checksum into the image itself, and the
    // repeater's copy must match it byte for byte.
    r.t.data.image.setByte(mm::CheckSum, 0x5A);
    r.t.data.image.setByte(mm::FileNameOffset, 0xFF);
    ASSERT_TRUE(r.send());
    EXPECT_EQ(r.lastText(), QStringLiteral("Send Data Successful"));
    EXPECT_EQ(r.t.prompts.messages.back().title, QStringLiteral("Send Data"));
    EXPECT_EQ(r.t.data.image.byte(mm::CheckSum), CalcCheckSum(r.t.data.image));
    EXPECT_EQ(far.repeater().imagesReceived(), 1);
    EXPECT_EQ(far.repeater().image(), r.t.data.image.bytes());
    EXPECT_FALSE(r.port.isOpen());
}

// The repeater serves the band-5 image. After the receive, the band and channel count in the state
// must be derived from those bytes: band 5 with 14 channels.
TEST(EndToEnd, ReceiveFillsTheImageAndDerivesTheBand) {
    const auto image = Band5Image();
    PtyRepeater far(RepeaterOptions{}, image);
    PtyRun r(far.path());
    ASSERT_TRUE(r.receive());
    EXPECT_EQ(r.lastText(), QStringLiteral("Receive Data Successful"));
    EXPECT_EQ(r.t.data.image.bytes(), image);
    EXPECT_EQ(r.t.data.state.FreqBand, 5);
    EXPECT_EQ(r.t.data.state.NumChannels, 14);
    EXPECT_FALSE(r.port.isOpen());
}

// One failing transfer: a name for the test suffix, the direction, a function that sets one
// repeater option, and the message expected last.
struct PtyFailure {
    const char* name;
    bool sending;
    void (*set)(RepeaterOptions&);
    const char* text;
};

class EndToEndFails : public ::testing::TestWithParam<PtyFailure> {};

// For a receive that ends in a checksum error, the image that arrived is kept and the band stays
// 0. For a receive cut off partway, the image must still equal the copy taken before the start.
TEST_P(EndToEndFails, ShowsItsMessageAndClosesThePort) {
    const PtyFailure& c = GetParam();
    RepeaterOptions o;
    c.set(o);
    auto image = Band5Image();
    PtyRepeater far(o, image);
    PtyRun r(far.path());
    const MemoryImage before = r.t.data.image;
    ASSERT_TRUE(c.sending ? r.send() : r.receive());
    EXPECT_EQ(r.lastText(), QString::fromLatin1(c.text));
    EXPECT_FALSE(r.port.isOpen());
    if (!c.sending && o.badChecksum) {
        // The expected image is the served one with its checksum byte one higher. The cast wraps
        // it, so 0xFF would become 0x00.
        image[mm::CheckSum] = static_cast<std::uint8_t>(image[mm::CheckSum] + 1);
        EXPECT_EQ(r.t.data.image.bytes(), image) << "what came is kept";
        EXPECT_EQ(r.t.data.state.FreqBand, 0);
    } else if (!c.sending) {
        EXPECT_EQ(r.t.data.image.bytes(), before.bytes()) << "a receive cut off leaves the image as it was";
    }
}

// The lambdas capture nothing, so each converts to the plain function pointer in PtyFailure. The
// last lambda makes each case's name its test suffix. A stop after 128 bytes lets the image
// through but withholds the closing bytes, while a stop after 64 cuts a receive short.
INSTANTIATE_TEST_SUITE_P(
    Link, EndToEndFails,
    ::testing::Values(
        PtyFailure{"sendNak", true, [](RepeaterOptions& o) { o.nak = true; }, "ZEV-200 Not Responding!"},
        PtyFailure{"sendSilent", true, [](RepeaterOptions& o) { o.silent = true; }, "ZEV-200 Time Out!"},
        PtyFailure{"sendNoEcho", true, [](RepeaterOptions& o) { o.echo = false; }, "ZEV-200 Time Out!"},
        PtyFailure{"sendNakRow", true, [](RepeaterOptions& o) { o.nakRow = 2; },
                   "Error Sending Data To ZEV-200!"},
        PtyFailure{"sendBadChecksum", true, [](RepeaterOptions& o) { o.badChecksum = true; },
                   "Check Sum Error!"},
        PtyFailure{"sendNoClosingBytes", true, [](RepeaterOptions& o) { o.stopAfter = 128; },
                   "ZEV-200 Time Out!"},
        PtyFailure{"receiveCutOff", false, [](RepeaterOptions& o) { o.stopAfter = 64; },
                   "Error Receiving Data From ZEV-200!"},
        PtyFailure{"receiveBadChecksum", false, [](RepeaterOptions& o) { o.badChecksum = true; },
                   "Check Sum Error!"}),
    [](const auto& c) { return std::string(c.param.name); });

// StartSend fails at once here: no transfer object, the open-error message with a non-empty
// detail, and the port left closed.
TEST(EndToEnd, MissingPortIsAnOpenError) {
    PtyRun r(QStringLiteral("/dev/no-such-zev-port"));
    EXPECT_EQ(StartSend(r.t.ctx, r.port, r.log.windows(), &r.owner), nullptr);
    EXPECT_EQ(r.lastText(), QStringLiteral("Error Opening Com Port"));
    EXPECT_FALSE(r.t.prompts.messages.back().detail.isEmpty());
    EXPECT_FALSE(r.port.isOpen());
}

// ---- The practice repeater program itself.

namespace {
// The macro and the literal join into one path at compile time.
const QString SimProgram = QStringLiteral(ZEV_BINARY_DIR "/tools/zev200-sim/zev200-sim");

// Gives the simulator's first line of output, trimmed, which the tests expect to be the device
// path under /dev/. Gives an empty string if the program does not start within 5 seconds or prints
// no line within 5 seconds.
QString StartSim(QProcess& sim, const QStringList& args) {
    sim.start(SimProgram, args);
    if (!sim.waitForStarted(5000)) return QString();
    if (!WaitFor([&sim] { return sim.canReadLine(); }, 5000)) return QString();
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}
} // namespace

// A second PtyRun on the same path receives what the first sent, so the simulator must keep the
// image between the two connections as well as save it to the file.
TEST(PracticeRepeater, KeepsWhatWasSentAndGivesItBack) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("got.ZE2"));
    QProcess sim;
    const QString path = StartSim(sim, {QStringLiteral("--save"), saved});
    ASSERT_TRUE(path.startsWith(QStringLiteral("/dev/"))) << path.toStdString();

    PtyRun sender(path);
    sender.t.data.image.setBytes(Band5Image());
    // Changing one byte away from the band-5 image shows that what is saved and given back is the
    // sent image, not a default.
    sender.t.data.image.setByte(mm::SampleTime, 0xA5);
    ASSERT_TRUE(sender.send());
    EXPECT_EQ(sender.lastText(), QStringLiteral("Send Data Successful"));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    // The saved file must hold exactly the 128 image bytes, nothing before or after.
    EXPECT_EQ(file, QByteArray(reinterpret_cast<const char*>(sender.t.data.image.bytes().data()), 128));

    PtyRun receiver(path);
    ASSERT_TRUE(receiver.receive());
    EXPECT_EQ(receiver.lastText(), QStringLiteral("Receive Data Successful"));
    EXPECT_EQ(receiver.t.data.image.bytes(), sender.t.data.image.bytes());
    EXPECT_EQ(receiver.t.data.state.FreqBand, 5);
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(3000));
    EXPECT_EQ(sim.exitCode(), 0);
}

// A count is a whole number and a time a finite one: "2.5" bytes or an endless delay would
// otherwise be taken as something else, or hold the line for good.
TEST(PracticeRepeater, RefusesNumbersItCannotUse) {
    // Each set must make the program exit with code 2 and an error naming the option. Counts
    // refuse fractions, infinity, huge and negative values, a row of 8 and a byte index of 128.
    // Delays refuse infinity, NaN, a huge value and an empty string.
    const std::vector<QStringList> refused{
        {QStringLiteral("--stop-after"), QStringLiteral("2.5")},
        {QStringLiteral("--stop-after"), QStringLiteral("inf")},
        {QStringLiteral("--stop-after"), QStringLiteral("1e20")},
        {QStringLiteral("--stop-after"), QStringLiteral("-1")},
        {QStringLiteral("--nak-row"), QStringLiteral("2.5")},
        {QStringLiteral("--nak-row"), QStringLiteral("8")},
        {QStringLiteral("--change-byte"), QStringLiteral("128")},
        {QStringLiteral("--delay-ms"), QStringLiteral("inf")},
        {QStringLiteral("--delay-ms"), QStringLiteral("nan")},
        {QStringLiteral("--delay-ms"), QStringLiteral("1e300")},
        {QStringLiteral("--delay-ms"), QString()},
    };
    for (const QStringList& args : refused) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        QProcess sim;
        sim.start(SimProgram, args);
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardError().startsWith("zev200-sim: " + args[0].toLatin1() + " needs "));
    }
    // The accepted values are 64, a row of 7, and a fractional delay of 2.5.
    QProcess sim; // whole numbers in range start the repeater
    const QString path =
        StartSim(sim, {QStringLiteral("--stop-after"), QStringLiteral("64"), QStringLiteral("--nak-row"),
                       QStringLiteral("7"), QStringLiteral("--delay-ms"), QStringLiteral("2.5")});
    EXPECT_TRUE(path.startsWith(QStringLiteral("/dev/"))) << path.toStdString();
    sim.terminate();
    sim.waitForFinished(3000);
}

// A programmer that ends without closing the line (killed, Ctrl+C) left it taken for good: every
// later opening was told the port was in use by another program.
TEST(PracticeRepeater, ALineLeftTakenByAProgramGoneIsFreeAgain) {
    // With no options, the simulator runs with default behaviour and only its path is needed.
    QProcess sim;
    const QString path = StartSim(sim, {});
    ASSERT_FALSE(path.isEmpty());
    const QByteArray name = path.toLocal8Bit();
    // Taken for exclusive use, as the programmer does, and never given back.
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // Exclusive use is set and the descriptor closed without clearing it, so the line stays marked
    // as taken after its opener is gone.
    ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
    ::close(fd);
    // Root may open a line in exclusive use; it asks the line instead.
    const auto taken = [&name] {
        const int probe = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (probe < 0) return errno == EBUSY;
        int exclusive = 0;
        ::ioctl(probe, TIOCGEXCL, &exclusive);
        ::close(probe);
        return exclusive != 0;
    };
    EXPECT_TRUE(taken());
    EXPECT_TRUE(WaitFor([&] { return !taken(); }, 5000)) << "the quiet line is free again";
    sim.terminate();
    sim.waitForFinished(3000);
}

// If each byte takes ten bit times at 300 baud, about 33 ms, then the ten bytes take about 333 ms.
// That fits the lower bound of 320 ms, while the upper bound of 600 ms allows for scheduling.
TEST(PracticeRepeater, PacesAtThreeHundredBaud) {
    QProcess sim;
    const QString path =
        StartSim(sim, {QStringLiteral("--pace"), QStringLiteral("--stop-after"), QStringLiteral("8")});
    ASSERT_FALSE(path.isEmpty());
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios tio{};
    tcgetattr(fd, &tio);
    // Raw mode keeps the terminal layer from translating or holding back any byte.
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    QElapsedTimer clock;
    clock.start();
    const unsigned char cmd = CmdRead;
    ASSERT_EQ(::write(fd, &cmd, 1), 1);
    QByteArray got;
    while (got.size() < 10 && clock.elapsed() < 3000) {
        // The 100 ms poll timeout keeps the loop checking the 3-second limit even when nothing
        // arrives.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[64];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A read may return fewer bytes than wanted, or none, so only positive counts are
            // appended.
            if (n > 0) got.append(buf, n);
        }
    }
    const qint64 took = clock.elapsed();
    ::close(fd);
    // The command goes out, comes back with the acknowledge, and 8 bytes follow: 10 byte times.
    ASSERT_EQ(got.size(), 10);
    EXPECT_EQ(static_cast<unsigned char>(got[0]), CmdRead);
    EXPECT_EQ(static_cast<unsigned char>(got[1]), LinkAck);
    EXPECT_GE(took, 320);
    EXPECT_LT(took, 600);
    sim.terminate();
    sim.waitForFinished(3000);
}
