#include "LinkEngine.h"

#include "CheckSum.h"

namespace {
LinkAction act(LinkAction::Kind kind, int value = 0) {
    LinkAction a{kind, {}, value};
    return a;
}
} // namespace

LinkEngine::LinkEngine(bool sending, const MemoryImage::Bytes& image)
    : sending_(sending), cmd_(sending ? CmdProgram : CmdRead), image_(image) {}

LinkEngine LinkEngine::Send(const MemoryImage::Bytes& image) {
    return LinkEngine(true, image);
}

LinkEngine LinkEngine::Receive() {
    return LinkEngine(false, MemoryImage::Bytes{});
}

LinkActions LinkEngine::start() {
    LinkActions out;
    if (step_ != Step::NotStarted) return out;
    waiting_.clear();
    out.push_back(act(LinkAction::Kind::Discard));
    LinkAction w = act(LinkAction::Kind::Write);
    w.bytes = {cmd_};
    out.push_back(w);
    out.push_back(act(LinkAction::Kind::StartTimeOut, HandshakeLimitMs));
    step_ = Step::LinkHandshake;
    return out;
}

LinkActions LinkEngine::byteArrived(std::uint8_t b) {
    return bytesArrived({b});
}

LinkActions LinkEngine::bytesArrived(const std::vector<std::uint8_t>& bytes) {
    LinkActions out;
    if (step_ == Step::Done || step_ == Step::NotStarted) return out;
    waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
    advance(out);
    // No step waits for more than a row's echo and its reply; what comes beyond that while no
    // step takes it (a flood during a row's pause) goes at once.
    if (waiting_.size() > MaxWaiting) waiting_.resize(MaxWaiting);
    return out;
}

LinkActions LinkEngine::timedOut() {
    LinkActions out;
    switch (step_) {
    case Step::LinkHandshake:
        finish(out, LinkResult::HandshakeTimedOut);
        break;
    case Step::SendImageRows:
        if (!rowPause_) {
            finish(out, LinkResult::RowTimedOut);
            break;
        }
        out.push_back(act(LinkAction::Kind::Progress, 2 * row_ + 2));
        writeHalf(out, 1);
        out.push_back(act(LinkAction::Kind::StartTimeOut, RowReplyLimitMs));
        rowPause_ = false;
        // The echo of the first half came during the pause and is counted now.
        advance(out);
        break;
    case Step::ReadSendVerdict:
        finish(out, LinkResult::VerdictTimedOut);
        break;
    case Step::ReceiveImageBytes:
        finish(out, LinkResult::ReceiveTimedOut);
        break;
    case Step::NotStarted:
    case Step::Done:
        break;
    }
    return out;
}

LinkActions LinkEngine::portFailed() {
    LinkActions out;
    if (step_ != Step::Done && step_ != Step::NotStarted) finish(out, LinkResult::PortFailed);
    return out;
}

std::uint8_t LinkEngine::take() {
    const std::uint8_t b = waiting_.front();
    waiting_.pop_front();
    return b;
}

void LinkEngine::advance(LinkActions& out) {
    for (;;) {
        switch (step_) {
        case Step::LinkHandshake:
            if (waiting_.empty()) return;
            if (const std::uint8_t b = take(); b == cmd_) {
                // Our own byte coming back. An answer that came with it must be the acknowledge;
                // when none is there yet the next read is looked at afresh, so a later second
                // echo counts like the first.
                if (waiting_.empty()) return;
                if (take() == LinkAck)
                    accept(out);
                else
                    finish(out, LinkResult::NotResponding);
            } else if (b == LinkAck) {
                accept(out);
            } else {
                finish(out, LinkResult::NotResponding);
            }
            break;
        case Step::SendImageRows: {
            // The row's 16 echo bytes and the repeater's reply after them, once both halves are out.
            if (rowPause_ || waiting_.size() < RowSize + 1) return;
            for (int i = 0; i < RowSize; ++i) take();
            if (take() != LinkAck) {
                finish(out, LinkResult::BadReply);
                return;
            }
            if (++row_ < RowCount) {
                beginRow(out);
                return;
            }
            out.push_back(act(LinkAction::Kind::RowsDone));
            out.push_back(act(LinkAction::Kind::StartTimeOut, VerdictLimitMs));
            step_ = Step::ReadSendVerdict;
            break;
        }
        case Step::ReadSendVerdict: {
            if (waiting_.size() < 2) return;
            take(); // the first closing byte carries nothing the program uses
            const std::uint8_t sum = take();
            finish(out,
                   sum == image_[mm::CheckSum] ? LinkResult::ChecksumConfirmed : LinkResult::ChecksumError);
            return;
        }
        case Step::ReceiveImageBytes: {
            if (waiting_.empty()) return;
            image_[static_cast<std::size_t>(count_)] = take();
            out.push_back(act(LinkAction::Kind::Progress, count_ / 8 + 1));
            if (++count_ == mm::ImageSize) {
                MemoryImage got;
                got.setBytes(image_);
                finish(out, CalcCheckSum(got) == image_[mm::CheckSum] ? LinkResult::Received
                                                                      : LinkResult::ReceivedChecksumError);
                return;
            }
            out.push_back(act(LinkAction::Kind::StartTimeOut, ByteLimitMs));
            break;
        }
        case Step::NotStarted:
        case Step::Done:
            return;
        }
    }
}

void LinkEngine::accept(LinkActions& out) {
    out.push_back(act(LinkAction::Kind::Accepted));
    if (sending_) {
        row_ = 0;
        beginRow(out);
    } else {
        count_ = 0;
        out.push_back(act(LinkAction::Kind::StartTimeOut, ByteLimitMs));
        step_ = Step::ReceiveImageBytes;
    }
}

void LinkEngine::beginRow(LinkActions& out) {
    out.push_back(act(LinkAction::Kind::Progress, 2 * row_ + 1));
    writeHalf(out, 0);
    // The pause starts while the half is still going out; the port queues the writes.
    out.push_back(act(LinkAction::Kind::StartTimeOut, RowPauseMs));
    step_ = Step::SendImageRows;
    rowPause_ = true;
}

void LinkEngine::writeHalf(LinkActions& out, int half) {
    LinkAction w = act(LinkAction::Kind::Write);
    const auto first = image_.begin() + row_ * RowSize + half * HalfRow;
    w.bytes.assign(first, first + HalfRow);
    out.push_back(w);
}

void LinkEngine::finish(LinkActions& out, LinkResult r) {
    step_ = Step::Done;
    result_ = r;
    waiting_.clear();
    LinkAction f = act(LinkAction::Kind::Finished);
    f.result = r;
    out.push_back(f);
}
