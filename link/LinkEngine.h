#pragma once
#include "LinkProtocol.h"
#include "MemoryImage.h"

#include <cstdint>
#include <deque>
#include <vector>

// One step the engine asks of whoever drives it, in the order given.
struct LinkAction {
    enum class Kind {
        Discard,      // throw away every byte waiting on the port
        Write,        // queue bytes for the line
        StartTimeOut, // (re)start the one timer: value ms; a new arming replaces the old one
        Progress,     // the progress bar's new value
        Accepted,     // the handshake passed: the progress window shows now
        RowsDone,     // the last row is acknowledged: the progress window closes now
        Finished,     // the transfer is over with result
    };
    Kind kind;
    std::vector<std::uint8_t> bytes;
    int value = 0;
    LinkResult result = LinkResult::NotResponding;
};
using LinkActions = std::vector<LinkAction>;

// The program's side of one transfer, without any I/O of its own: it is told of each byte read
// from the port (one at a time) and of each expiry of its timer, and answers with actions. Bytes
// that arrive while it is not looking for them (during a row's pause, say) wait in its own copy
// of the port's receive buffer, as they would on the port, up to what a step can take.
class LinkEngine {
  public:
    static LinkEngine Send(const MemoryImage::Bytes& image);
    static LinkEngine Receive();

    LinkActions start();
    LinkActions byteArrived(std::uint8_t b);
    // Bytes that were waiting together when the port was read: the handshake looks at what
    // came with the echo.
    LinkActions bytesArrived(const std::vector<std::uint8_t>& bytes);
    LinkActions timedOut();
    // The port broke down under the transfer (a USB cable pulled out).
    LinkActions portFailed();

    bool finished() const { return step_ == Step::Done; }
    LinkResult result() const { return result_; }
    // The bytes of a receive; complete only after a result of Received or ReceivedChecksumError.
    const MemoryImage::Bytes& received() const { return image_; }
    int bytesWaiting() const { return static_cast<int>(waiting_.size()); }
    // The most bytes kept waiting: the 16 echo bytes of a row and the reply after them.
    static constexpr std::size_t MaxWaiting = RowSize + 1;

  private:
    // The link's operations in their order; SendImageRows pauses between a row's two halves.
    enum class Step { NotStarted, LinkHandshake, SendImageRows, ReadSendVerdict, ReceiveImageBytes, Done };

    LinkEngine(bool sending, const MemoryImage::Bytes& image);
    void advance(LinkActions& out);
    void accept(LinkActions& out);
    void beginRow(LinkActions& out);
    void finish(LinkActions& out, LinkResult r);
    std::uint8_t take();
    void writeHalf(LinkActions& out, int half);

    bool sending_;
    std::uint8_t cmd_;
    Step step_ = Step::NotStarted;
    bool rowPause_ = false; // in SendImageRows: the first half is out, the pause runs
    MemoryImage::Bytes image_;
    int row_ = 0;
    int count_ = 0; // bytes received so far
    std::deque<std::uint8_t> waiting_;
    LinkResult result_ = LinkResult::NotResponding;
};
