// Any 128 bytes as they may arrive from a repeater or a file, shown in any band.
#include "Band.h"
#include "FileName.h"
#include "Frequency.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryImage::Bytes bytes{};
    // A short input leaves the remaining bytes zero and a longer one is cut, so 5 input bytes give
    // 5 set bytes and 123 zeros.
    std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
    MemoryImage image;
    image.setBytes(bytes);

    ProgramState state;
    const bool derived = DeriveBandFromImage(image, state);
    // A band taken from the image must carry a positive reference divider.
    if (derived && (state.RefDivider <= 0)) __builtin_trap();
    // The text of every channel is made in each band from -1 to 9, whether or not one was derived.
    for (int band = -1; band <= 9; ++band) {
        ProgramState s = state;
        s.FreqBand = static_cast<std::int16_t>(band);
        for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
            (void)RxText(image, ch, s);
            (void)TxText(image, ch, s);
        }
    }
    // The file name always has 8 characters.
    if (ReadFileName(image).size() != 8) __builtin_trap();
    return 0;
}
