// Faults on a real line: the cable pulled in the middle of a transfer, a repeater that floods the
// line, a repeater that answers late but within every limit. Each transfer ends with its message,
// the port closed, the image as a transfer leaves it, and no hang.
#include "LinkEngine.h"
#include "LinkProtocol.h"
#include "LinkTestSupport.h"
#include "PtyRepeater.h"
#include "QtSerialPort.h"
#include "RawPty.h"
#include "TransferDriver.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace {
// A far end that pours bytes onto the line as fast as it can and listens to nothing.
class Flood : public QObject {
  public:
    explicit Flood(std::uint8_t value) : value_(value) {
        if (pty_.path.isEmpty()) return;
        connect(&pour_, &QTimer::timeout, this, [this] {
            unsigned char drain[512];
            while (::read(pty_.master, drain, sizeof drain) > 0) {
            }
            const std::vector<std::uint8_t> burst(256, value_);
            if (::write(pty_.master, burst.data(), burst.size()) < 0) return;
        });
        pour_.start(1);
    }
    ~Flood() override { pour_.stop(); }
    QString path() const { return pty_.path; }

  private:
    std::uint8_t value_;
    RawPty pty_{true};
    QTimer pour_;
};

struct FaultRun {
    TestContext t;
    QtSerialPort port{LineBaud};
    WindowLog log;
    QObject owner;
    explicit FaultRun(const QString& path) { t.ctx.shell.PortNumber = path.toStdString(); }
    TransferDriver* start(bool sending) {
        return sending ? StartSend(t.ctx, port, log.windows(), &owner)
                       : StartReceive(t.ctx, port, log.windows(), &owner);
    }
    QString lastText() const {
        return t.prompts.messages.empty() ? QString() : t.prompts.messages.back().text;
    }
};
} // namespace

namespace {
// CPU time of this process so far, in milliseconds.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
} // namespace

TEST(LineFaults, CablePulledMidTransfer) {
    // The far end hangs up: the line keeps saying it can be read and every read gives nothing. The
    // transfer ends at once with the message of its step, at no cost in CPU, rather than spinning
    // on empty reads until a time limit notices.
    struct Case {
        const char* what;
        bool sending;
        QString text;
    };
    const std::vector<Case> cases{
        {"mid-send", true, "Error Sending Data To ZEV-200!"},
        {"mid-receive", false, "Error Receiving Data From ZEV-200!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterOptions o;
        o.byteMs = PacedByteMs; // the 300-baud line: the cable goes in the middle
        PtyRepeater far(o, Band5Image());
        FaultRun r(far.path());
        const MemoryImage before = r.t.data.image;
        const double cpuBefore = CpuMs();
        ASSERT_NE(r.start(c.sending), nullptr);
        QElapsedTimer sincePulled;
        QTimer::singleShot(1500, &far, [&far, &sincePulled] {
            far.pullCable();
            sincePulled.start();
        });
        ASSERT_TRUE(WaitFor([&r] { return r.log.ended; }, 8000)) << "the transfer hangs";
        const double cpu = CpuMs() - cpuBefore;
        ASSERT_TRUE(sincePulled.isValid()) << "the transfer ended before the cable went";
        EXPECT_LT(sincePulled.elapsed(), 500) << "ended by a time limit, not by the hang-up";
        EXPECT_LT(cpu, 100.0) << "CPU time of the whole transfer, in ms";
        EXPECT_EQ(r.lastText().toStdString(), c.text.toStdString());
        EXPECT_EQ(r.t.prompts.messages.size(), 2u) << "the cable prompt and one result";
        EXPECT_FALSE(r.port.isOpen());
        EXPECT_TRUE(r.log.log.contains("show:" + (c.sending ? SendingCaption : ReceivingCaption)))
            << "the cable went before the data moved: " << r.log.log.join(',').toStdString();
        if (!c.sending) {
            EXPECT_EQ(r.t.data.image.bytes(), before.bytes());
        }
    }
}

TEST(LineFaults, AHangUpWhileTheCablePromptIsOpenEndsTheTransferAtItsStart) {
    for (bool sending : {true, false}) {
        SCOPED_TRACE(sending ? "send" : "receive");
        PtyRepeater far(RepeaterOptions{}, Band5Image());
        FaultRun r(far.path());
        double cpuDuringPrompt = 0;
        r.t.prompts.onMessage = [&](const Message& m) {
            if (m.text != CablePrompt) return;
            far.pullCable();
            // The prompt stays open a while with the line gone.
            const double cpu = CpuMs();
            WaitFor([] { return false; }, 300);
            cpuDuringPrompt = CpuMs() - cpu;
        };
        QElapsedTimer clock;
        clock.start();
        r.start(sending);
        ASSERT_TRUE(WaitFor([&r] { return r.log.ended; }, 8000)) << "the transfer hangs";
        EXPECT_LT(clock.elapsed(), 1000) << "ended by a time limit, not by the hang-up";
        EXPECT_LT(cpuDuringPrompt, 50.0) << "in ms, over 300 ms of an open prompt";
        EXPECT_EQ(r.lastText().toStdString(),
                  sending ? "Error Sending Data To ZEV-200!" : "Error Receiving Data From ZEV-200!");
        EXPECT_FALSE(r.port.isOpen());
    }
}

TEST(LineFaults, FloodedLine) {
    struct Case {
        const char* what;
        bool sending;
        std::uint8_t value;
        QString text;
    };
    const std::vector<Case> cases{
        {"send, garbage", true, 0x55, "ZEV-200 Not Responding!"},
        {"receive, garbage", false, 0x55, "ZEV-200 Not Responding!"},
        // Acknowledges everywhere: the send runs through and the verdict byte is wrong.
        {"send, acknowledges", true, 0x06, "Check Sum Error!"},
        {"receive, acknowledges", false, 0x06, "Check Sum Error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flood flood(c.value);
        FaultRun r(flood.path());
        ASSERT_NE(r.start(c.sending), nullptr);
        ASSERT_TRUE(WaitFor([&r] { return r.log.ended; }, 8000)) << "the transfer hangs";
        EXPECT_EQ(r.lastText(), c.text);
        EXPECT_FALSE(r.port.isOpen());
    }
}

TEST(LineFaults, LateButWithinEveryLimit) {
    for (bool sending : {true, false}) {
        SCOPED_TRACE(sending ? "send" : "receive");
        RepeaterOptions o;
        o.delayMs = 25; // each of the repeater's own bytes comes late
        const auto image = Band5Image();
        PtyRepeater far(o, image);
        FaultRun r(far.path());
        ASSERT_NE(r.start(sending), nullptr);
        ASSERT_TRUE(WaitFor([&r] { return r.log.ended; }, 15000));
        EXPECT_EQ(r.lastText(), sending ? QStringLiteral("Send Data Successful")
                                        : QStringLiteral("Receive Data Successful"));
        if (!sending) {
            EXPECT_EQ(r.t.data.image.bytes(), image);
        }
        EXPECT_FALSE(r.port.isOpen());
    }
}

TEST(LineFaults, AFloodWhileTheCablePromptIsOpenKeepsMemoryFlat) {
    // The far end pours bytes onto the line for as long as the prompt is open; nothing reads them
    // for a transfer yet.
    RawPty pty(true);
    ASSERT_FALSE(pty.path.isEmpty());
    FaultRun r(pty.path);
    qint64 poured = 0;
    qint64 mostHeld = 0;
    r.t.prompts.onMessage = [&](const Message& m) {
        if (m.text != CablePrompt) return;
        const QByteArray burst(64 * 1024, '\x55');
        QElapsedTimer clock;
        clock.start();
        while (poured < 8 * 1024 * 1024 && clock.elapsed() < 3000) {
            const ssize_t n = ::write(pty.master, burst.constData(), static_cast<size_t>(burst.size()));
            if (n > 0) poured += n;
            QCoreApplication::processEvents();
            mostHeld = std::max(mostHeld, r.port.bytesAvailable());
        }
    };
    r.t.prompts.answers = {Answer::Cancel};
    EXPECT_EQ(r.start(false), nullptr);
    EXPECT_GT(poured, 1024 * 1024) << "the line really was flooded: the port kept draining it";
    EXPECT_LE(mostHeld, QtSerialPort::ReadBufferBytes);
    EXPECT_FALSE(r.port.isOpen());
}

TEST(LinkEngineFlood, BytesNoStepWaitsForAreNotHeld) {
    // A flood during a row's pause: the engine keeps no more than a step can take.
    LinkEngine e = LinkEngine::Send(Band5Image());
    e.start();
    e.bytesArrived({CmdProgram, LinkAck});
    ASSERT_EQ(e.bytesWaiting(), 0);
    for (int i = 0; i < 1000; ++i) e.bytesArrived(std::vector<std::uint8_t>(4096, 0x55));
    EXPECT_LE(static_cast<std::size_t>(e.bytesWaiting()), LinkEngine::MaxWaiting);
}
