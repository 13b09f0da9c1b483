#pragma once
// The repeater's side of the programming line, played in software: for the practice repeater
// zev200-sim and for tests. No I/O of its own: it is told each byte the program writes and when,
// and says which bytes reach the program and when, on a line that may be paced at 300 baud.
#include "LinkProtocol.h"
#include "MemoryImage.h"

#include <cstdint>
#include <map>
#include <vector>

struct RepeaterOptions {
    bool echo = true;         // the cable returns every byte the program sends
    bool nak = false;         // answer both handshakes with 0x15
    int nakRow = -1;          // answer this send row (0..7) with 0x15
    bool silent = false;      // answer nothing (the echo still comes back)
    bool badChecksum = false; // a wrong checksum: in a send's verdict, and in the image sent
    int stopAfter = -1;       // fall silent after this many image bytes, sent or received (echo goes on)
    double delayMs = 0;       // extra time before each byte the repeater itself sends
    double byteMs = 0;        // line time per byte; 0 delivers at once
    int changeByte = -1;      // keep a send with this byte (0..127) one more than it came
};

// 10 bits per byte at the line's speed.
inline constexpr double PacedByteMs = 10.0 * 1000.0 / LineBaud;
// A send that stalls this long is given up and the repeater waits for a command again.
inline constexpr double RepeaterIdleResetMs = 3000;

class VirtualRepeater {
  public:
    VirtualRepeater(const RepeaterOptions& options, const MemoryImage::Bytes& image);

    // A byte the program wrote at nowMs.
    void fromProgram(std::uint8_t b, double nowMs);
    // When the next byte reaches the program; negative when none is on its way.
    double nextDueMs() const;
    // The bytes that have reached the program by nowMs, in order.
    std::vector<std::uint8_t> takeDue(double nowMs);

    // The image the repeater holds: its start image, or the last one a send delivered.
    const MemoryImage::Bytes& image() const { return image_; }
    int imagesReceived() const { return imagesReceived_; }

  private:
    enum class State { Idle, Receiving };
    void toProgram(std::uint8_t b, double atMs);
    void answer(std::uint8_t b, double heardMs);
    void heard(std::uint8_t b, double heardMs);
    void sendImage(double heardMs);
    bool limitReached() const;

    RepeaterOptions opt_;
    MemoryImage::Bytes image_;
    MemoryImage::Bytes incoming_{};
    State state_ = State::Idle;
    int count_ = 0;
    int imageBytesDone_ = 0; // counted for stopAfter
    bool stopped_ = false;
    int imagesReceived_ = 0;
    double lineFreeMs_ = -1e18;   // when the program's last byte has finished on the line
    double answerFreeMs_ = -1e18; // when the repeater's last byte has gone out
    double lastHeardMs_ = -1e18;
    std::multimap<double, std::uint8_t> out_;
};
