// The link engine fed any bytes at any times, as a send and as a receive.
#include "LinkEngine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
// `written` and `finished` carry over from one engine call to the next, so a write or action after
// the end traps even when it comes in a later call.
void check(const LinkActions& actions, std::size_t& written, bool& finished) {
    for (const LinkAction& a : actions) {
        if (finished) __builtin_trap(); // nothing may follow the end
        switch (a.kind) {
        case LinkAction::Kind::Write:
            written += a.bytes.size();
            break;
        case LinkAction::Kind::Progress:
            if (a.value < 1 || a.value > 16) __builtin_trap();
            break;
        case LinkAction::Kind::StartTimeOut:
            if (a.value != 200 && a.value != 2000) __builtin_trap();
            break;
        case LinkAction::Kind::Finished:
            finished = true;
            break;
        default:
            break;
        }
    }
    // The command byte and at most the 128 image bytes ever go out.
    if (written > 129) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    MemoryImage::Bytes image{};
    // A fixed pattern to send: for example, byte 3 is 21.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    // The first input byte's lowest bit chooses a send or a receive.
    LinkEngine engine = (data[0] & 1) ? LinkEngine::Send(image) : LinkEngine::Receive();
    std::size_t written = 0;
    bool finished = false;
    check(engine.start(), written, finished);
    std::size_t i = 1;
    while (i < size) {
        const std::uint8_t op = data[i++];
        // Each further byte is one step. A multiple of 4 is a time-out, 0xFF a port failure, and
        // any other value a chunk of op % 8 + 1 following input bytes; op 0x05 takes the next 6
        // bytes, or fewer where the input ends.
        if (op % 4 == 0) {
            check(engine.timedOut(), written, finished);
        } else if (op == 0xFF) {
            check(engine.portFailed(), written, finished);
        } else {
            const std::size_t n = op % 8 + 1;
            std::vector<std::uint8_t> chunk;
            while (chunk.size() < n && i < size) chunk.push_back(data[i++]);
            check(n == 1 && !chunk.empty() ? engine.byteArrived(chunk[0]) : engine.bytesArrived(chunk),
                  written, finished);
        }
    }
    // The engine's own finished state must agree with whether a Finished action was seen.
    if (finished != engine.finished()) __builtin_trap();
    return 0;
}
