#pragma once
// What crosses the programming cable: the control bytes, the grouping of the image on a send, the
// time limits of every wait, and the ways a transfer can end.
#include <cstdint>

inline constexpr std::uint8_t CmdProgram = 0x01; // start a send
inline constexpr std::uint8_t CmdRead = 0x16;    // start a receive
inline constexpr std::uint8_t LinkAck = 0x06;    // transfer accepted; row accepted
inline constexpr std::uint8_t LinkNak = 0x15;    // what a repeater that refuses answers instead

// 300 baud, no parity, 8 data bits, 1 stop bit: 10 bits a byte.
inline constexpr int LineBaud = 300;

inline constexpr int RowCount = 8;
inline constexpr int RowSize = 16;
inline constexpr int HalfRow = RowSize / 2;

inline constexpr int HandshakeLimitMs = 2000; // armed once the command byte is written
inline constexpr int RowPauseMs = 200;        // after the first half of a row is queued
inline constexpr int RowReplyLimitMs = 2000;  // after the second half of a row is queued
inline constexpr int VerdictLimitMs = 2000;   // after the progress window has closed
inline constexpr int ByteLimitMs = 2000;      // afresh before every received byte

// Progress runs 0..16: two steps per send row, one step per 8 received bytes.
inline constexpr int ProgressMax = 16;

enum class LinkResult {
    NotResponding,         // the handshake got a wrong answer
    HandshakeTimedOut,     // no acceptance within the limit
    RowTimedOut,           // a row's echo and reply did not all come
    BadReply,              // a row was answered with something other than the acknowledge
    VerdictTimedOut,       // the two closing bytes of a send did not come
    ChecksumConfirmed,     // send: the repeater's checksum matches
    ChecksumError,         // send: the repeater's checksum differs
    ReceiveTimedOut,       // receive: a byte did not come within its limit
    Received,              // receive: 128 bytes with a good checksum
    ReceivedChecksumError, // receive: 128 bytes whose checksum does not match byte 7
    PortFailed,            // the port itself failed while the transfer ran
};
