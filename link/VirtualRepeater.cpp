#include "VirtualRepeater.h"

#include "CheckSum.h"
#include "LinkProtocol.h"

#include <algorithm>

VirtualRepeater::VirtualRepeater(const RepeaterOptions& options, const MemoryImage::Bytes& image)
    : opt_(options), image_(image) {}

void VirtualRepeater::fromProgram(std::uint8_t b, double nowMs) {
    // The byte has reached the repeater once it has been clocked out behind the ones before it;
    // the echo comes back on the program's own receive line at that moment.
    const double heardMs = std::max(nowMs, lineFreeMs_) + opt_.byteMs;
    lineFreeMs_ = heardMs;
    if (state_ == State::Receiving && heardMs - lastHeardMs_ > RepeaterIdleResetMs) state_ = State::Idle;
    lastHeardMs_ = heardMs;
    // Every command starts afresh, also after a transfer that was cut off.
    if (state_ == State::Idle && (b == CmdProgram || b == CmdRead)) {
        stopped_ = false;
        imageBytesDone_ = 0;
    }
    if (opt_.echo) toProgram(b, heardMs);
    heard(b, heardMs);
}

void VirtualRepeater::toProgram(std::uint8_t b, double atMs) {
    out_.emplace(atMs, b);
}

void VirtualRepeater::answer(std::uint8_t b, double heardMs) {
    if (opt_.silent || stopped_) return;
    const double at = std::max(heardMs, answerFreeMs_) + opt_.delayMs + opt_.byteMs;
    answerFreeMs_ = at;
    toProgram(b, at);
}

bool VirtualRepeater::limitReached() const {
    return opt_.stopAfter >= 0 && imageBytesDone_ >= opt_.stopAfter;
}

void VirtualRepeater::heard(std::uint8_t b, double heardMs) {
    if (state_ == State::Idle) {
        if (b != CmdProgram && b != CmdRead) return;
        answer(opt_.nak ? LinkNak : LinkAck, heardMs);
        if (opt_.nak || opt_.silent) return;
        stopped_ = limitReached();
        if (b == CmdProgram) {
            state_ = State::Receiving;
            count_ = 0;
        } else {
            sendImage(heardMs);
        }
        return;
    }

    // Receiving a send: 8 rows of 16 bytes, each row acknowledged, two closing bytes at the end.
    if (stopped_) return;
    incoming_[static_cast<std::size_t>(count_++)] = b;
    ++imageBytesDone_;
    if (count_ % RowSize == 0) {
        const int row = count_ / RowSize - 1;
        answer(row == opt_.nakRow ? LinkNak : LinkAck, heardMs);
    }
    if (count_ == mm::ImageSize) {
        state_ = State::Idle;
        image_ = incoming_;
        // A memory that keeps one byte wrong, though the line carried it right.
        if (opt_.changeByte >= 0 && opt_.changeByte < mm::ImageSize) {
            auto& kept = image_[static_cast<std::size_t>(opt_.changeByte)];
            kept = static_cast<std::uint8_t>(kept + 1);
        }
        ++imagesReceived_;
        MemoryImage got;
        got.setBytes(incoming_);
        std::uint8_t sum = CalcCheckSum(got);
        if (opt_.badChecksum) sum = static_cast<std::uint8_t>(sum + 1);
        // The byte that reaches the limit is still answered as usual; the closing bytes are not.
        stopped_ = limitReached();
        answer(LinkAck, heardMs);
        answer(sum, heardMs);
    }
    stopped_ = limitReached();
}

void VirtualRepeater::sendImage(double heardMs) {
    MemoryImage::Bytes bytes = image_;
    if (opt_.badChecksum) bytes[mm::CheckSum] = static_cast<std::uint8_t>(bytes[mm::CheckSum] + 1);
    for (std::uint8_t b : bytes) {
        answer(b, heardMs);
        ++imageBytesDone_;
        stopped_ = limitReached();
    }
}

double VirtualRepeater::nextDueMs() const {
    return out_.empty() ? -1.0 : out_.begin()->first;
}

std::vector<std::uint8_t> VirtualRepeater::takeDue(double nowMs) {
    std::vector<std::uint8_t> due;
    while (!out_.empty() && out_.begin()->first <= nowMs) {
        due.push_back(out_.begin()->second);
        out_.erase(out_.begin());
    }
    return due;
}
