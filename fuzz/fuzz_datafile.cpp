// A data file of any length and any bytes, opened as the program opens it and shown as its
// windows and the hexdump show it.
#include "DataFile.h"
#include "FileName.h"
#include "Frequency.h"
#include "Hexdump.h"
#include "OpenedImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The folder lives for the whole run, so every input is written to the same file with the data
    // file's extension, emptied first by the Truncate open below.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ZE2"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    MemoryImage::Bytes bytes{};
    QString reason;
    const ReadOutcome outcome = ReadDataFile(path, bytes, reason);
    // Opening must succeed exactly when the file holds at least 128 bytes: a 127-byte input is
    // refused, while a 200-byte one opens with its first 128.
    if ((outcome == ReadOutcome::Ok) != (size >= 128)) __builtin_trap();
    if (outcome != ReadOutcome::Ok) return 0;

    for (const VariantKind variant : {VariantKind::Normal, VariantKind::RDX, VariantKind::Westmark}) {
        MemoryImage image;
        ProgramState state;
        state.Variant = variant;
        // The same opened bytes are taken once for each variant, and the state's channel count
        // must then equal the image's count byte.
        TakeOpenedImage(image, state, bytes);
        if (state.NumChannels != image.byte(mm::ChanCount)) __builtin_trap();
        for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
            // Each channel's receive and transmit text is 9 characters, whatever the bytes hold.
            if (RxText(image, ch, state).size() != 9 || TxText(image, ch, state).size() != 9)
                __builtin_trap();
        }
        // The hexdump has one fixed length for any image.
        if (HexdumpText(image).size() != 520) __builtin_trap();
        (void)ReadFileName(image);
        (void)DataFileName(image);
    }
    return 0;
}
