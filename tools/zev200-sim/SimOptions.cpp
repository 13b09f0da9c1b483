/*
 * Turns the simulator's command line into SimOptions and holds its help text. Arguments are read
 * left to right: a flag sets its field at once, and an option that needs a value consumes the next
 * argument, a file name as it stands or a number that must fill the whole text and lie within a
 * bound. The first argument that makes no sense stops the parse with a message. Help and version
 * are only recorded here, for the caller to act on.
 */
#include "SimOptions.h"

#include <charconv>
#include <string_view>
#include <system_error>

const char* const SimHelpText =
    R"(Usage: zev200-sim [options]

A practice ZEV-200 repeater on a pseudo-terminal. It prints the device path of its end of the
line (for example /dev/pts/5) and then answers the programmer as a repeater would: it echoes
every byte, accepts a send (0x01) or a receive (0x16) with 0x06, acknowledges each 16-byte row,
closes a send with two bytes of which the second is the checksum of what it got, and answers a
receive with the 128 bytes of its image. Choose the printed path as the port in Transfer > Comm
Port. It runs until interrupted (Ctrl+C).

Options:
  --image FILE      start from this 128-byte data file (default: the program's default image)
  --save FILE       write every image a send delivers to FILE
  --pace            time every byte as a 300-baud cable does (10 bits, 33.3 ms per byte)
  --delay-ms N      wait N ms more before each byte the repeater sends itself
  --no-echo         do not echo the programmer's bytes
  --nak             answer both handshakes with 0x15 instead of 0x06
  --nak-row R       answer send row R (0 to 7) with 0x15
  --silent          answer nothing (the echo still comes back)
  --bad-checksum    give a wrong checksum: in a send's closing bytes and in the image it sends
  --stop-after N    fall silent after N image bytes of a transfer (received or sent; the
                    echo still comes back)
  --change-byte N   keep every image a send delivers with byte N (0 to 127) one more than it
                    came, though the send itself succeeds: what a later receive gives differs
  --help            show this text
  --version         show the program's version

Exit status: 0 when interrupted, 1 when the pseudo-terminal cannot be made, 2 bad usage or an
image file that cannot be used.
)";

namespace {
// The longest delay that makes sense before a byte: far beyond every time limit of the link.
constexpr double MaxDelayMs = 600000;

// The whole text as a number from 0 to `most`: a whole one for a count or a position, a finite
// one for a time.
template <typename Number> bool number(const char* text, Number most, Number& value) {
    // A null text means the option was the last argument; an empty one is refused before parsing.
    if (!text || !*text) return false;
    const std::string_view t(text);
    // For a double, "nan" fails both comparisons and "inf" exceeds `most`; "12x" stops early and
    // so fails the end test; "-1" parses but fails the test against 0.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size() && value >= 0 && value <= most;
}
} // namespace

bool ParseSimOptions(int argc, char** argv, SimOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        // `most` and `into` must have the same type for `number` to deduce one, so each numeric
        // field has the type of its bound. On success the value is consumed, so the loop skips it.
        auto needNumber = [&](const char* what, auto most, auto& into) {
            if (!number(next, most, into)) {
                error = std::string(a) + " needs " + what;
                return false;
            }
            ++i;
            return true;
        };
        // Any following argument is taken as the name, so "--image --pace" takes "--pace" as the
        // file name.
        auto needText = [&](std::string& into) {
            if (!next) {
                error = std::string(a) + " needs a file name";
                return false;
            }
            into = next;
            ++i;
            return true;
        };
        // An option given twice just sets its field again; the last value given wins.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--pace")
            o.repeater.byteMs = PacedByteMs;
        else if (a == "--no-echo")
            o.repeater.echo = false;
        else if (a == "--nak")
            o.repeater.nak = true;
        else if (a == "--silent")
            o.repeater.silent = true;
        else if (a == "--bad-checksum")
            o.repeater.badChecksum = true;
        else if (a == "--image") {
            if (!needText(o.imageFile)) return false;
        } else if (a == "--save") {
            if (!needText(o.saveFile)) return false;
        } else if (a == "--delay-ms") {
            if (!needNumber("a number of milliseconds up to 600000", MaxDelayMs, o.repeater.delayMs))
                return false;
        } else if (a == "--stop-after") {
            // The bound of 1000000 bytes allows far more than one transfer of image bytes.
            if (!needNumber("a whole number of bytes", 1000000, o.repeater.stopAfter)) return false;
        } else if (a == "--change-byte") {
            // 127 is the last byte of the 128-byte image.
            if (!needNumber("a byte from 0 to 127", 127, o.repeater.changeByte)) return false;
        } else if (a == "--nak-row") {
            if (!needNumber("a row from 0 to 7", 7, o.repeater.nakRow)) return false;
        } else {
            // Options read before the bad argument stay set in `o`, but the caller gets false.
            error = "unknown option " + std::string(a) + " (see --help)";
            return false;
        }
    }
    // Reached only when every argument was understood, including none at all, which leaves every
    // default.
    return true;
}
