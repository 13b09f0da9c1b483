// The send and receive commands over a port in memory and a timer driven by hand.
#include "FakeSerialPort.h"
#include "LinkPort.h"
#include "LinkTestSupport.h"
#include "TransferDriver.h"
#include "VirtualRepeater.h"

#include <gtest/gtest.h>

namespace {
// Plays the repeater at the far end of the fake port until the command ends.
void Pump(FakeSerialPort& port, ManualTimer& timer, VirtualRepeater& repeater, const WindowLog& log) {
    // `fed` counts how many bytes of `port.written` the repeater has already been given, and `now`
    // is a simulated clock in milliseconds shared by the repeater and the hand-driven timer.
    qsizetype fed = 0;
    double now = 0;
    // The loop stops after 10000 steps, so a command that never ends cannot hang the test.
    for (int guard = 0; guard < 10000 && !log.ended; ++guard) {
        // Everything the program wrote since the last step is handed to the repeater, byte by byte
        // and stamped with the current simulated time.
        while (fed < port.written.size())
            repeater.fromProgram(static_cast<std::uint8_t>(port.written[fed++]), now);
        // Repeater output is delivered first if it falls due no later than the timer would fire
        // (or at any time when no timer is armed, using 1e9 ms as the limit); for example, with
        // the timer armed for 500 ms at now 0 and repeater output due at 20, the clock moves to 20
        // and the bytes arrive before the timeout.
        if (repeater.nextDueMs() >= 0 &&
            repeater.nextDueMs() <= now + (timer.armedMs < 0 ? 1e9 : timer.armedMs)) {
            // max keeps the clock from running backwards when the repeater's due time has already
            // passed.
            now = std::max(now, repeater.nextDueMs());
            const auto due = repeater.takeDue(now);
            port.arrive(
                QByteArray(reinterpret_cast<const char*>(due.data()), static_cast<qsizetype>(due.size())));
        } else if (timer.armedMs >= 0) {
            // Otherwise the clock jumps ahead by the armed interval and the timer fires, which is
            // how timeouts happen in these tests.
            now += timer.armedMs;
            timer.fire();
        } else {
            // With nothing due and no timer armed, nothing more can happen, so the loop ends.
            break;
        }
    }
}

struct CommandRun {
    TestContext t;
    FakeSerialPort port;
    WindowLog log;
    // The raw pointer is kept so the test can drive the timer by hand after send or receive has
    // passed ownership of it to the command.
    ManualTimer* timer = new ManualTimer;
    QObject owner;

    // Watching the prompts puts each message box into the window log as "box:" with its text, next
    // to the window events.
    explicit CommandRun() { log.watch(t.prompts); }
    TransferDriver* send() {
        return StartSend(t.ctx, port, log.windows(), &owner, std::unique_ptr<LinkTimer>(timer));
    }
    TransferDriver* receive() {
        return StartReceive(t.ctx, port, log.windows(), &owner, std::unique_ptr<LinkTimer>(timer));
    }
};

// One "progress:N" entry for each value from 1 to ProgressMax.
QStringList progressSteps() {
    QStringList l;
    for (int v = 1; v <= ProgressMax; ++v) l << QStringLiteral("progress:%1").arg(v);
    return l;
}
} // namespace

TEST(SendCommand, WritesTheImageWithItsChecksumAndReportsSuccess) {
    CommandRun r;
    // Puts a wrong checksum in on purpose, to show that the send writes the correct one before
    // sending.
    r.t.data.image.setByte(mm::CheckSum, 0x00); // stale: the send puts the right one in
    // Makes the program's image differ from a default one, so the repeater's copy proves the bytes
    // were really transferred.
    r.t.data.image.setByte(mm::SampleTime, 0x99);
    ASSERT_NE(r.send(), nullptr);
    // The repeater starts with an empty image; after the send it must hold exactly the program's
    // bytes.
    VirtualRepeater repeater(RepeaterOptions{}, MemoryImage::Bytes{});
    Pump(r.port, *r.timer, repeater, r.log);

    EXPECT_EQ(r.t.data.image.byte(mm::CheckSum), CalcCheckSum(r.t.data.image));
    EXPECT_EQ(repeater.image(), r.t.data.image.bytes());
    EXPECT_FALSE(r.port.isOpen());
    // Editors close, the cable prompt is shown, the progress window opens, each step is reported
    // once, the progress window is closed before and again after the success box, and then the
    // command ends.
    QStringList expected{QStringLiteral("closeEditors"), QStringLiteral("box:") + CablePrompt,
                         QStringLiteral("show:Sending Data to ZEV-200")};
    expected << progressSteps() << QStringLiteral("closeProgress")
             << QStringLiteral("box:Send Data Successful") << QStringLiteral("closeProgress")
             << QStringLiteral("ended");
    EXPECT_EQ(r.log.log, expected);

    // Exactly two messages: the cable prompt and the success box.
    ASSERT_EQ(r.t.prompts.messages.size(), 2u);
    const Message& prompt = r.t.prompts.messages[0];
    EXPECT_EQ(prompt.title, QStringLiteral("Send Data To ZEV-200"));
    EXPECT_EQ(prompt.buttons, Buttons::OkCancel);
    EXPECT_EQ(prompt.icon, Icon::None);
    const Message& done = r.t.prompts.messages[1];
    EXPECT_EQ(done.title, QStringLiteral("Send Data"));
    EXPECT_EQ(done.buttons, Buttons::Ok);
    EXPECT_EQ(done.icon, Icon::None);
}

struct FailureCase {
    const char* name;
    bool sending;
    RepeaterOptions options;
    QString text;
    Icon icon;
    // Whether the progress window had opened before the failure: it had not for failures during
    // the handshake, and it had for failures later in the transfer.
    bool progressShown;
};

// Lets each case set a single option on a default RepeaterOptions inside its initializer.
RepeaterOptions opts(void (*set)(RepeaterOptions&)) {
    RepeaterOptions o;
    set(o);
    return o;
}

class CommandFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CommandFails, ShowsItsMessageAndClosesEverything) {
    const FailureCase& c = GetParam();
    CommandRun r;
    // Snapshots taken before the run, so the receive cases can show that a failure leaves the
    // program's data as it was.
    const MemoryImage before = r.t.data.image;
    const ProgramState stateBefore = r.t.data.state;
    ASSERT_NE(c.sending ? r.send() : r.receive(), nullptr);
    // The repeater always has a full image, so a receive fails only through the option that the
    // case sets.
    VirtualRepeater repeater(c.options, Band5Image());
    Pump(r.port, *r.timer, repeater, r.log);

    ASSERT_TRUE(r.log.ended);
    EXPECT_FALSE(r.port.isOpen());
    // The cable prompt and the failure message, nothing else.
    ASSERT_EQ(r.t.prompts.messages.size(), 2u);
    const Message& m = r.t.prompts.messages[1];
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.title, AppTitle);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.icon, c.icon);
    // The progress window appears in the log exactly when the case says it was shown.
    EXPECT_EQ(r.log.log.contains(QStringLiteral("show:") + (c.sending ? SendingCaption : ReceivingCaption)),
              c.progressShown);
    // The message comes first; the progress window goes after it, then the command ends.
    EXPECT_EQ(r.log.log.mid(r.log.log.size() - 3),
              (QStringList{QStringLiteral("box:") + c.text, QStringLiteral("closeProgress"),
                           QStringLiteral("ended")}));
    if (!c.sending) {
        // Nothing came in full: the image and the state are as they were.
        EXPECT_EQ(r.t.data.image.bytes(), before.bytes());
        EXPECT_EQ(r.t.data.state.FreqBand, stateBefore.FreqBand);
        EXPECT_EQ(r.t.data.state.NumChannels, stateBefore.NumChannels);
    }
}

// Each case's `name` becomes the test name, for example Link/CommandFails.sendNak.
INSTANTIATE_TEST_SUITE_P(
    Link, CommandFails,
    ::testing::Values(FailureCase{"sendNak", true, opts([](RepeaterOptions& o) { o.nak = true; }),
                                  QStringLiteral("ZEV-200 Not Responding!"), Icon::None, false},
                      FailureCase{"sendSilent", true, opts([](RepeaterOptions& o) { o.silent = true; }),
                                  QStringLiteral("ZEV-200 Time Out!"), Icon::None, false},
                      FailureCase{"sendNoEcho", true, opts([](RepeaterOptions& o) { o.echo = false; }),
                                  QStringLiteral("ZEV-200 Time Out!"), Icon::None, true},
                      FailureCase{"sendNakRow", true, opts([](RepeaterOptions& o) { o.nakRow = 5; }),
                                  QStringLiteral("Error Sending Data To ZEV-200!"), Icon::None, true},
                      FailureCase{"sendNoClosingBytes", true,
                                  opts([](RepeaterOptions& o) { o.stopAfter = 128; }),
                                  QStringLiteral("ZEV-200 Time Out!"), Icon::None, true},
                      FailureCase{"sendBadChecksum", true,
                                  opts([](RepeaterOptions& o) { o.badChecksum = true; }),
                                  QStringLiteral("Check Sum Error!"), Icon::Critical, true},
                      FailureCase{"receiveNak", false, opts([](RepeaterOptions& o) { o.nak = true; }),
                                  QStringLiteral("ZEV-200 Not Responding!"), Icon::None, false},
                      FailureCase{"receiveSilent", false, opts([](RepeaterOptions& o) { o.silent = true; }),
                                  QStringLiteral("ZEV-200 Time Out!"), Icon::None, false},
                      FailureCase{"receiveCutOff", false, opts([](RepeaterOptions& o) { o.stopAfter = 100; }),
                                  QStringLiteral("Error Receiving Data From ZEV-200!"), Icon::None, true}),
    [](const auto& c) { return std::string(c.param.name); });

// Band5Image is an image that yields 14 channels and band 5.
TEST(ReceiveCommand, FillsTheImageAndDerivesTheBand) {
    CommandRun r;
    r.t.data.state.DataSaved = false;
    ASSERT_NE(r.receive(), nullptr);
    const auto image = Band5Image();
    VirtualRepeater repeater(RepeaterOptions{}, image);
    Pump(r.port, *r.timer, repeater, r.log);

    EXPECT_EQ(r.t.data.image.bytes(), image);
    EXPECT_EQ(r.t.data.state.NumChannels, 14);
    EXPECT_EQ(r.t.data.state.FreqBand, 5);
    // The band is also written to the settings under FreqBand/Band.
    EXPECT_EQ(r.t.settings.ReadSetting(AppName, "FreqBand", "Band", ""), "5");
    EXPECT_FALSE(r.t.data.state.DataSaved) << "a receive leaves the saved mark alone";
    EXPECT_FALSE(r.port.isOpen());
    // The receive writes one byte, the read command, and nothing else.
    EXPECT_EQ(r.port.written, QByteArray(1, static_cast<char>(CmdRead)));
    QStringList expected{QStringLiteral("closeEditors"), QStringLiteral("box:") + CablePrompt,
                         QStringLiteral("show:Receiving Data from ZEV-200")};
    // A receive reports each progress value eight times, while a send reports each one once.
    for (int v = 1; v <= ProgressMax; ++v)
        for (int i = 0; i < 8; ++i) expected << QStringLiteral("progress:%1").arg(v);
    expected << QStringLiteral("closeProgress") << QStringLiteral("box:Receive Data Successful")
             << QStringLiteral("closeProgress") << QStringLiteral("ended");
    EXPECT_EQ(r.log.log, expected);
    // The cable prompt of a receive is titled "Receive Data" and offers OK and Cancel, and the
    // success box carries the same title.
    EXPECT_EQ(r.t.prompts.messages[0].title, QStringLiteral("Receive Data"));
    EXPECT_EQ(r.t.prompts.messages[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(r.t.prompts.messages[1].title, QStringLiteral("Receive Data"));
}

// ---- The end of a receive, result by result.

TEST(FinishReceive, TheSuccessBoxComesBeforeTheChannelsAndTheBandAreTaken) {
    TestContext t;
    t.data.state.FreqBand = 2;
    t.data.state.NumChannels = 1;
    bool seen = false;
    // Checks the state at the moment the success box is shown: the channels, band and stored band
    // must still be the old ones then.
    t.prompts.onMessage = [&t, &seen](const Message& m) {
        if (m.text != QStringLiteral("Receive Data Successful")) return;
        seen = true;
        EXPECT_EQ(t.data.state.NumChannels, 1);
        EXPECT_EQ(t.data.state.FreqBand, 2);
        EXPECT_FALSE(t.settings.has("FreqBand", "Band"));
    };
    EXPECT_TRUE(FinishReceive(t.ctx, LinkResult::Received, Band5Image()));
    EXPECT_TRUE(seen);
    EXPECT_EQ(t.data.state.NumChannels, 14);
    EXPECT_EQ(t.data.state.FreqBand, 5);
    EXPECT_EQ(t.settings.ReadSetting(AppName, "FreqBand", "Band", ""), "5");
}

TEST(FinishReceive, ChecksumErrorKeepsTheBytesButDerivesNothing) {
    TestContext t;
    auto got = Band5Image();
    // Flipping every bit of the checksum byte makes it disagree with the rest of the image.
    got[mm::CheckSum] ^= 0xFF;
    const ProgramState before = t.data.state;
    FinishReceive(t.ctx, LinkResult::ReceivedChecksumError, got);
    EXPECT_EQ(t.data.image.bytes(), got);
    EXPECT_EQ(t.data.state.NumChannels, before.NumChannels);
    EXPECT_EQ(t.data.state.FreqBand, before.FreqBand);
    // No setting is written, because nothing is derived from an image with a bad checksum.
    EXPECT_EQ(t.settings.writes(), 0);
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].text, QStringLiteral("Check Sum Error!"));
    EXPECT_EQ(t.prompts.messages[0].icon, Icon::Critical);
    EXPECT_EQ(t.prompts.messages[0].title, AppTitle);
}

TEST(FinishReceive, ACorruptImageCountsAsNotSaved) {
    // Saved data replaced by bytes with a bad checksum is no longer the saved data: quitting or
    // opening asks first, and nothing takes the corrupt image for a saved one.
    struct Case {
        LinkResult result;
        bool savedAfter;
    };
    // Only a checksum error clears DataSaved; a good receive and a timeout leave it as it was.
    for (const Case& c : {Case{LinkResult::ReceivedChecksumError, false}, Case{LinkResult::Received, true},
                          Case{LinkResult::ReceiveTimedOut, true}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        TestContext t;
        t.data.state.DataSaved = true;
        auto got = Band5Image();
        // Only the checksum-error case gets corrupted bytes, so the other results carry a valid
        // image.
        if (c.result == LinkResult::ReceivedChecksumError) got[mm::CheckSum] ^= 0xFF;
        FinishReceive(t.ctx, c.result, got);
        EXPECT_EQ(t.data.state.DataSaved, c.savedAfter);
    }
}

TEST(FinishReceive, ImageWithoutBandIsNoSuccess) {
    // Each divider here gives no band, so the receive counts as failed even though the checksum is
    // valid.
    for (std::uint16_t divider : {std::uint16_t{0}, std::uint16_t{0x8000}, std::uint16_t{0xFFFF}}) {
        TestContext t;
        t.data.state.FreqBand = 2;
        t.data.state.FirstIF = 45;
        MemoryImage got;
        got.setBytes(Band5Image());
        got.setDivider(divider);
        // Sets the IF48 flag so the test can show that the first IF is still taken from the image,
        // moving 45 to 48.
        got.setSysFlag2(mm::IF48, true);
        // The checksum is recomputed after the edits, so the failure comes from the band alone and
        // not from the checksum.
        UpdateCheckSum(got);
        FinishReceive(t.ctx, LinkResult::Received, got.bytes());
        // The bytes, channel count and IF are taken, but the band stays at 2 and is not stored.
        EXPECT_EQ(t.data.image.bytes(), got.bytes());
        EXPECT_EQ(t.data.state.NumChannels, 14);
        EXPECT_EQ(t.data.state.FirstIF, 48);
        EXPECT_EQ(t.data.state.FreqBand, 2);
        EXPECT_FALSE(t.settings.has("FreqBand", "Band"));
        ASSERT_EQ(t.prompts.texts(), QStringList{QStringLiteral("Error Receiving Data From ZEV-200!")})
            << divider;
    }
}

TEST(FinishReceive, PortFailureReadsAsReceiveError) {
    TestContext t;
    const MemoryImage before = t.data.image;
    // A port failure does not take the bytes it was given, even though they form a valid image.
    FinishReceive(t.ctx, LinkResult::PortFailed, Band5Image());
    EXPECT_EQ(t.data.image.bytes(), before.bytes());
    EXPECT_EQ(t.prompts.texts(), QStringList{QStringLiteral("Error Receiving Data From ZEV-200!")});
    ScriptedPrompts p;
    // A port failure during a send gives the send's own error text.
    ReportSend(p, LinkResult::PortFailed);
    EXPECT_EQ(p.texts(), QStringList{QStringLiteral("Error Sending Data To ZEV-200!")});
}

// ---- Before the line is used.

TEST(TransferCommands, PortErrorEndsBeforeAnythingElse) {
    for (bool sending : {true, false}) {
        CommandRun r;
        // Opening the port fails, so both commands must stop before anything else happens.
        r.port.opens = false;
        r.t.data.image.setByte(mm::CheckSum, 0x00);
        EXPECT_EQ(sending ? r.send() : r.receive(), nullptr);
        ASSERT_EQ(r.t.prompts.messages.size(), 1u);
        EXPECT_EQ(r.t.prompts.messages[0].text, QStringLiteral("Error Opening Com Port"));
        // The port's own error text goes into the message's detail.
        EXPECT_EQ(r.t.prompts.messages[0].detail, r.port.error);
        EXPECT_EQ(r.log.log, QStringList{QStringLiteral("box:Error Opening Com Port")})
            << "editors stay open";
        EXPECT_TRUE(r.port.written.isEmpty());
        // The checksum is not fixed when the port cannot be opened.
        EXPECT_EQ(r.t.data.image.byte(mm::CheckSum), 0x00);
        // The port was tried with the stored port text, here "1".
        EXPECT_EQ(r.port.lastPortText, QStringLiteral("1"));
    }
}

TEST(TransferCommands, CancelClosesThePortAndSendsNothing) {
    for (bool sending : {true, false}) {
        CommandRun r;
        // Cancel is the answer to the cable prompt, after the editors have already been closed.
        r.t.prompts.answers.push_back(Answer::Cancel);
        r.t.data.image.setByte(mm::CheckSum, 0x00);
        EXPECT_EQ(sending ? r.send() : r.receive(), nullptr);
        EXPECT_EQ(r.log.log,
                  (QStringList{QStringLiteral("closeEditors"), QStringLiteral("box:") + CablePrompt}));
        EXPECT_FALSE(r.port.isOpen());
        EXPECT_TRUE(r.port.written.isEmpty());
        EXPECT_EQ(r.t.data.image.byte(mm::CheckSum), 0x00)
            << "the checksum is stored only once the user goes on";
    }
}

TEST(TransferCommands, AbortStopsWithoutAWord) {
    CommandRun r;
    TransferDriver* d = r.send();
    ASSERT_NE(d, nullptr);
    // Some bytes arrive so that the send is partway through when it is aborted.
    r.port.arrive(QByteArray("\x01\x06", 2));
    ASSERT_TRUE(d->running());
    const qsizetype written = r.port.written.size();
    d->abort();
    EXPECT_FALSE(d->running());
    // Aborting disarms the timer, shown by -1.
    EXPECT_EQ(r.timer->armedMs, -1);
    // A timeout and more incoming bytes after the abort must cause no new writes and no end event.
    r.timer->fire();
    r.port.arrive(QByteArray(17, LinkAck));
    EXPECT_EQ(r.port.written.size(), written);
    EXPECT_FALSE(r.log.ended);
    // The only message is the cable prompt; an abort shows nothing of its own.
    EXPECT_EQ(r.t.prompts.messages.size(), 1u);
}

TEST(TransferCommands, PortFailingUnderATransferEndsIt) {
    CommandRun r;
    ASSERT_NE(r.receive(), nullptr);
    // Part of a reply is already in when the port reports a failure.
    r.port.arrive(QByteArray("\x16\x06\x01\x02", 4));
    emit r.port.failed();
    EXPECT_TRUE(r.log.ended);
    EXPECT_EQ(r.t.prompts.messages.back().text, QStringLiteral("Error Receiving Data From ZEV-200!"));
    EXPECT_FALSE(r.port.isOpen());
}

// ---- The port window's routine.

TEST(ChoosePort, StoresTheTrimmedChoiceAndTriesIt) {
    TestContext t;
    FakeSerialPort port;
    // The text is trimmed before it is stored in the shell and in the settings and before the port
    // is tried, so "  3 " becomes "3".
    EXPECT_TRUE(ChoosePort(t.ctx, port, QStringLiteral("  3 ")));
    EXPECT_EQ(t.ctx.shell.PortNumber, "3");
    EXPECT_EQ(t.settings.ReadSetting(AppName, "ComPort", "Port", ""), "3");
    EXPECT_EQ(port.lastPortText, QStringLiteral("3"));
    // The port is opened only as a test and is closed again afterwards.
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(t.prompts.messages.empty());

    port.opens = false;
    // A path is accepted as a port name as well as a number.
    EXPECT_FALSE(ChoosePort(t.ctx, port, QStringLiteral("/dev/ttyUSB7")));
    EXPECT_EQ(t.settings.ReadSetting(AppName, "ComPort", "Port", ""), "/dev/ttyUSB7")
        << "stored before the test";
    // When opening fails, the choice is still stored, no port stays open, and a single OK box
    // reports the error.
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].text, QStringLiteral("Error Opening Com Port"));
    EXPECT_EQ(t.prompts.messages[0].buttons, Buttons::Ok);
}
