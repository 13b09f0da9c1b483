// The link protocol on a virtual clock: every wait, limit and result of a transfer.
#include "CheckSum.h"
#include "VirtualLine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// An image full of awkward values: 0x80..0xFF, NUL, XON/XOFF and the control bytes themselves.
MemoryImage::Bytes awkwardImage() {
    MemoryImage image;
    for (int i = 0; i < mm::ImageSize; ++i) image.setByte(i, static_cast<std::uint8_t>(0x80 + i));
    image.setByte(9, 0x00);
    image.setByte(20, 0x11);
    image.setByte(21, 0x13);
    image.setByte(30, LinkAck);
    image.setByte(31, CmdProgram);
    image.setByte(32, CmdRead);
    image.setByte(mm::FirmwareRev, 0x42);
    UpdateCheckSum(image);
    return image.bytes();
}

std::vector<std::uint8_t> commandAndImage(std::uint8_t cmd, const MemoryImage::Bytes& image) {
    std::vector<std::uint8_t> v{cmd};
    v.insert(v.end(), image.begin(), image.end());
    return v;
}
} // namespace

// ---- The handshake, for both commands: what arrives when, and how it ends.

struct HandshakeCase {
    const char* name;
    std::vector<std::pair<double, int>> arrivals; // -1 stands for the echo of the command byte
    bool accepted;
    LinkResult failure; // when not accepted
    double atMs;        // when it was accepted or ended
};

class Handshake : public ::testing::TestWithParam<std::tuple<HandshakeCase, bool>> {};

TEST_P(Handshake, EndsAsTheLineSays) {
    const auto& [c, sending] = GetParam();
    const std::uint8_t cmd = sending ? CmdProgram : CmdRead;
    VirtualLine line(sending ? LinkEngine::Send(awkwardImage()) : LinkEngine::Receive());
    for (const auto& [t, b] : c.arrivals) line.arrive(t, b < 0 ? cmd : static_cast<std::uint8_t>(b));
    line.run();
    ASSERT_FALSE(line.writes().empty());
    EXPECT_EQ(line.writes().front().second, std::vector<std::uint8_t>{cmd});
    EXPECT_EQ(line.writes().front().first, 0);
    if (c.accepted) {
        EXPECT_EQ(line.timeOf("accepted"), c.atMs) << c.name;
    } else {
        EXPECT_EQ(line.timeOf("accepted"), -1) << c.name;
        EXPECT_EQ(line.result(), c.failure) << c.name;
        EXPECT_EQ(line.finishedAt(), c.atMs) << c.name;
        // Nothing but the command byte went out.
        EXPECT_EQ(line.written().size(), 1u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LinkEngine, Handshake,
    ::testing::Combine(
        ::testing::Values(
            HandshakeCase{"ack without echo", {{40, LinkAck}}, true, {}, 40},
            HandshakeCase{"echo and ack in one read", {{5, -1}, {5, LinkAck}}, true, {}, 5},
            HandshakeCase{"echo, ack later", {{5, -1}, {900, LinkAck}}, true, {}, 900},
            HandshakeCase{"ack at the last moment", {{2000, LinkAck}}, true, {}, 2000},
            HandshakeCase{"nothing", {}, false, LinkResult::HandshakeTimedOut, 2000},
            HandshakeCase{"echo then silence: counted from the command",
                          {{1500, -1}},
                          false,
                          LinkResult::HandshakeTimedOut,
                          2000},
            HandshakeCase{"ack too late", {{2001, LinkAck}}, false, LinkResult::HandshakeTimedOut, 2000},
            HandshakeCase{"0x15", {{30, 0x15}}, false, LinkResult::NotResponding, 30},
            HandshakeCase{"echo then 0x15", {{5, -1}, {30, 0x15}}, false, LinkResult::NotResponding, 30},
            HandshakeCase{"echo twice in one read", {{5, -1}, {5, -1}}, false, LinkResult::NotResponding, 5},
            HandshakeCase{"a later second echo counts like the first",
                          {{5, -1}, {40, -1}, {90, LinkAck}},
                          true,
                          {},
                          90},
            HandshakeCase{"garbage", {{10, 0xFF}, {11, LinkAck}}, false, LinkResult::NotResponding, 10}),
        ::testing::Bool()),
    [](const auto& c) {
        std::string n =
            std::string(std::get<0>(c.param).name) + (std::get<1>(c.param) ? "_send" : "_receive");
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// ---- Send.

TEST(LinkEngine, SendWritesTheImageInRowsAndIsConfirmed) {
    const auto image = awkwardImage();
    for (double byteMs : {0.0, PacedByteMs}) {
        RepeaterOptions o;
        o.byteMs = byteMs;
        VirtualRepeater repeater(o, MemoryImage::Bytes{});
        VirtualLine line(LinkEngine::Send(image), &repeater);
        line.run();
        EXPECT_EQ(line.result(), LinkResult::ChecksumConfirmed) << byteMs;
        EXPECT_EQ(line.written(), commandAndImage(CmdProgram, image));
        EXPECT_EQ(repeater.image(), image) << "every byte arrives unchanged";
        std::vector<int> expected;
        for (int v = 1; v <= ProgressMax; ++v) expected.push_back(v);
        EXPECT_EQ(line.progress(), expected);
        // The command byte, then two halves of 8 per row.
        ASSERT_EQ(line.writes().size(), 1u + 2 * RowCount);
        for (int r = 0; r < RowCount; ++r) {
            const auto& first = line.writes()[static_cast<std::size_t>(1 + 2 * r)];
            const auto& second = line.writes()[static_cast<std::size_t>(2 + 2 * r)];
            EXPECT_EQ(first.second.size(), 8u);
            EXPECT_DOUBLE_EQ(second.first - first.first, RowPauseMs) << "row " << r;
        }
        // The verdict's limit is armed once the progress window has gone.
        const auto& ev = line.events();
        auto done =
            std::find_if(ev.begin(), ev.end(), [](const LineEvent& e) { return e.what == "rowsDone"; });
        ASSERT_NE(done, ev.end());
        ASSERT_NE(done + 1, ev.end());
        EXPECT_EQ((done + 1)->what, "arm");
        EXPECT_EQ((done + 1)->value, VerdictLimitMs);
    }
}

TEST(LinkEngine, PacedSendTakesTheLineTime) {
    RepeaterOptions o;
    o.byteMs = PacedByteMs;
    VirtualRepeater repeater(o, MemoryImage::Bytes{});
    VirtualLine line(LinkEngine::Send(awkwardImage()), &repeater);
    line.run();
    // Command and ack, 8 rows of 16 echo bytes plus an ack, two closing bytes: 140 byte times.
    // The 200 ms pause hides inside the 267 ms the first half needs.
    EXPECT_EQ(line.result(), LinkResult::ChecksumConfirmed);
    EXPECT_NEAR(line.finishedAt(), 140 * PacedByteMs, 1.0);
}

// A repeater that falls silent mid-transfer answers nothing more, but the line still echoes what
// the program sends, as with a repeater that answers nothing at all.
TEST(LinkEngine, ARepeaterFallenSilentStillEchoes) {
    RepeaterOptions o;
    o.stopAfter = 20;
    VirtualRepeater repeater(o, MemoryImage::Bytes{});
    std::vector<std::uint8_t> sent{CmdProgram};
    for (int i = 0; i < 30; ++i) sent.push_back(static_cast<std::uint8_t>(0x40 + i));
    double t = 0;
    for (std::uint8_t b : sent) repeater.fromProgram(b, t += 10);
    std::vector<std::uint8_t> echoes;
    for (std::uint8_t b : repeater.takeDue(1e9))
        if (b != LinkAck) echoes.push_back(b);
    EXPECT_EQ(echoes, sent);
}

struct SendFailure {
    const char* name;
    RepeaterOptions options;
    LinkResult result;
    int rowsWritten; // whole rows that went out
};

class SendFails : public ::testing::TestWithParam<SendFailure> {};

TEST_P(SendFails, EndsWithItsResult) {
    const SendFailure& c = GetParam();
    const auto image = awkwardImage();
    VirtualRepeater repeater(c.options, MemoryImage::Bytes{});
    VirtualLine line(LinkEngine::Send(image), &repeater);
    line.run();
    EXPECT_EQ(line.result(), c.result);
    const auto written = line.written();
    EXPECT_EQ(written.size(), 1u + RowSize * static_cast<std::size_t>(c.rowsWritten));
}

RepeaterOptions with(void (*set)(RepeaterOptions&)) {
    RepeaterOptions o;
    set(o);
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    LinkEngine, SendFails,
    ::testing::Values(
        // Without the echo only the acknowledge comes back: 17 bytes never wait.
        SendFailure{"noEcho", with([](RepeaterOptions& o) { o.echo = false; }), LinkResult::RowTimedOut, 1},
        SendFailure{"nakHandshake", with([](RepeaterOptions& o) { o.nak = true; }), LinkResult::NotResponding,
                    0},
        SendFailure{"silent", with([](RepeaterOptions& o) { o.silent = true; }),
                    LinkResult::HandshakeTimedOut, 0},
        SendFailure{"nakRow3", with([](RepeaterOptions& o) { o.nakRow = 3; }), LinkResult::BadReply, 4},
        SendFailure{"stopsInRow7", with([](RepeaterOptions& o) { o.stopAfter = 120; }),
                    LinkResult::RowTimedOut, 8},
        SendFailure{"noClosingBytes", with([](RepeaterOptions& o) { o.stopAfter = 128; }),
                    LinkResult::VerdictTimedOut, 8},
        SendFailure{"wrongChecksum", with([](RepeaterOptions& o) { o.badChecksum = true; }),
                    LinkResult::ChecksumError, 8},
        SendFailure{"slowButInTime", with([](RepeaterOptions& o) { o.delayMs = 900; }),
                    LinkResult::ChecksumConfirmed, 8},
        // Each answer just in time, but the two closing bytes together take longer than their limit.
        SendFailure{"slowClosingBytes", with([](RepeaterOptions& o) { o.delayMs = 1900; }),
                    LinkResult::VerdictTimedOut, 8},
        SendFailure{"tooSlow", with([](RepeaterOptions& o) { o.delayMs = 2100; }),
                    LinkResult::HandshakeTimedOut, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(LinkEngine, RowLimitRunsFromTheSecondHalf) {
    RepeaterOptions o;
    o.echo = false;
    VirtualRepeater repeater(o, MemoryImage::Bytes{});
    VirtualLine line(LinkEngine::Send(awkwardImage()), &repeater);
    line.run();
    // Accepted at once, second half 200 ms later, then 2000 ms for the row's reply.
    EXPECT_EQ(line.result(), LinkResult::RowTimedOut);
    EXPECT_DOUBLE_EQ(line.finishedAt(), line.timeOf("accepted") + RowPauseMs + RowReplyLimitMs);
    EXPECT_EQ(line.progress(), (std::vector<int>{1, 2}));
}

TEST(LinkEngine, VerdictLooksOnlyAtTheSecondClosingByte) {
    const auto image = awkwardImage();
    for (std::uint8_t first : {std::uint8_t{0x00}, std::uint8_t{0x15}, image[mm::CheckSum]}) {
        for (int delta : {0, 1}) {
            VirtualLine line(LinkEngine::Send(image));
            // A line that echoes and accepts everything, then closes with the two bytes.
            line.arrive(1, LinkAck);
            const std::uint8_t second = static_cast<std::uint8_t>(image[mm::CheckSum] + delta);
            // Rows: the 17 bytes of each row wait by the time the second half went out.
            for (int r = 0; r < RowCount; ++r)
                for (int i = 0; i <= RowSize; ++i) line.arrive(2 + r * 250.0, i == RowSize ? LinkAck : 0xEE);
            // The last row is done at 1752 ms; its verdict limit runs to 3752 ms.
            line.arrive(3000, first);
            line.arrive(3001, second);
            line.run();
            EXPECT_EQ(line.result(), delta == 0 ? LinkResult::ChecksumConfirmed : LinkResult::ChecksumError);
            EXPECT_EQ(line.finishedAt(), 3001);
        }
    }
}

TEST(LinkEngine, FirmwareByteAloneNeverUpsetsTheChecksum) {
    MemoryImage image;
    image.setBytes(awkwardImage());
    image.setByte(mm::FirmwareRev, 0x99);
    VirtualRepeater repeater(RepeaterOptions{}, MemoryImage::Bytes{});
    VirtualLine line(LinkEngine::Send(image.bytes()), &repeater);
    line.run();
    EXPECT_EQ(line.result(), LinkResult::ChecksumConfirmed);
}

// ---- Receive.

TEST(LinkEngine, ReceiveTakesAllBytesUnchanged) {
    const auto image = awkwardImage();
    for (double byteMs : {0.0, PacedByteMs}) {
        RepeaterOptions o;
        o.byteMs = byteMs;
        VirtualRepeater repeater(o, image);
        VirtualLine line(LinkEngine::Receive(), &repeater);
        line.run();
        EXPECT_EQ(line.result(), LinkResult::Received);
        EXPECT_EQ(line.engine().received(), image);
        EXPECT_EQ(line.written(), std::vector<std::uint8_t>{CmdRead}) << "nothing is sent back";
        const auto p = line.progress();
        ASSERT_EQ(p.size(), 128u);
        for (int i = 0; i < 128; ++i) EXPECT_EQ(p[static_cast<std::size_t>(i)], i / 8 + 1);
    }
    RepeaterOptions paced;
    paced.byteMs = PacedByteMs;
    VirtualRepeater repeater(paced, image);
    VirtualLine line(LinkEngine::Receive(), &repeater);
    line.run();
    EXPECT_NEAR(line.finishedAt(), 130 * PacedByteMs, 1.0);
}

TEST(LinkEngine, SlowButSteadyReceiveSucceeds) {
    RepeaterOptions o;
    o.delayMs = 1990; // each byte just inside its own limit: more than four minutes in all
    const auto image = awkwardImage();
    VirtualRepeater repeater(o, image);
    VirtualLine line(LinkEngine::Receive(), &repeater);
    line.run();
    EXPECT_EQ(line.result(), LinkResult::Received);
    EXPECT_EQ(line.engine().received(), image);
    EXPECT_GT(line.finishedAt(), 128 * 1990.0);
}

TEST(LinkEngine, ReceiveLimitIsFreshForEveryByte) {
    RepeaterOptions o;
    o.stopAfter = 64;
    VirtualRepeater repeater(o, awkwardImage());
    VirtualLine line(LinkEngine::Receive(), &repeater);
    line.run();
    EXPECT_EQ(line.result(), LinkResult::ReceiveTimedOut);
    ASSERT_EQ(line.progress().size(), 64u);
    // The last byte came at once; the limit ran from it.
    EXPECT_DOUBLE_EQ(line.finishedAt(), line.timeOf("accepted") + ByteLimitMs);

    // One byte 2001 ms after the one before fails.
    VirtualLine late(LinkEngine::Receive());
    late.arrive(0, LinkAck);
    for (int i = 0; i < 10; ++i) late.arrive(1000.0 * (i + 1), 0x55);
    late.arrive(10000 + 2001, 0x55);
    late.run();
    EXPECT_EQ(late.result(), LinkResult::ReceiveTimedOut);
    EXPECT_EQ(late.finishedAt(), 12000);
}

TEST(LinkEngine, ReceiveWithWrongChecksumKeepsTheBytes) {
    RepeaterOptions o;
    o.badChecksum = true;
    const auto image = awkwardImage();
    VirtualRepeater repeater(o, image);
    VirtualLine line(LinkEngine::Receive(), &repeater);
    line.run();
    EXPECT_EQ(line.result(), LinkResult::ReceivedChecksumError);
    auto expected = image;
    expected[mm::CheckSum] = static_cast<std::uint8_t>(expected[mm::CheckSum] + 1);
    EXPECT_EQ(line.engine().received(), expected);
}

TEST(LinkEngine, PortFailureEndsTheTransfer) {
    LinkEngine e = LinkEngine::Receive();
    EXPECT_TRUE(e.portFailed().empty()) << "nothing to end before the start";
    e.start();
    const LinkActions a = e.portFailed();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, LinkAction::Kind::Finished);
    EXPECT_EQ(a[0].result, LinkResult::PortFailed);
    EXPECT_TRUE(e.byteArrived(LinkAck).empty()) << "a finished transfer takes no more bytes";
    EXPECT_TRUE(e.timedOut().empty());
}
