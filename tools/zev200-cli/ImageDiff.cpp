#include "ImageDiff.h"

#include "ShownImage.h"

#include "Hexdump.h"

namespace {
// Every line "show" prints of an image: its settings, then every channel's fields.
std::vector<ShownField> shownFields(const MemoryImage::Bytes& bytes) {
    const ShownImage shown = ShowImage(bytes, VariantKind::Normal);
    std::vector<ShownField> fields = SettingFields(shown);
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch)
        for (const ShownField& f : ChannelFields(shown, ch)) fields.push_back(f);
    return fields;
}

// Whether flipping BIT of byte OFFSET in FROM, alone, changes a line that is printed. The
// checksum line accounts for the checksum byte only: the checksum it computes follows every byte.
bool changesAPrintedLine(const MemoryImage::Bytes& from, const std::vector<ShownField>& fromFields,
                         const std::vector<bool>& printed, int offset, std::uint8_t bit) {
    MemoryImage::Bytes flipped = from;
    flipped[static_cast<std::size_t>(offset)] ^= bit;
    const std::vector<ShownField> fields = shownFields(flipped);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (printed[i] && fields[i].value != fromFields[i].value &&
            (fields[i].label != "checksum" || offset == mm::CheckSum))
            return true;
    return false;
}
} // namespace

QString DiffLines(const MemoryImage::Bytes& a, const MemoryImage::Bytes& b) {
    const std::vector<ShownField> fa = shownFields(a), fb = shownFields(b);
    QString lines;
    std::vector<bool> printed(fa.size(), false);
    for (std::size_t i = 0; i < fa.size(); ++i)
        if (fa[i].value != fb[i].value) {
            printed[i] = true;
            lines += QString::fromStdString(fa[i].label + ": " + fa[i].value + " -> " + fb[i].value + "\n");
        }
    // Bytes no printed line accounts for (unused bits, records' spare bytes) are listed too: a
    // differing bit is accounted for when it alone changes a printed line, taken from either side.
    for (int i = 0; i < mm::ImageSize; ++i) {
        const std::uint8_t byteA = a[static_cast<std::size_t>(i)], byteB = b[static_cast<std::size_t>(i)];
        bool unaccounted = false;
        for (int n = 0; n < 8 && !unaccounted; ++n) {
            const auto bit = static_cast<std::uint8_t>(1u << n);
            if (((byteA ^ byteB) & bit) != 0)
                unaccounted = !changesAPrintedLine(a, fa, printed, i, bit) &&
                              !changesAPrintedLine(b, fb, printed, i, bit);
        }
        if (unaccounted)
            lines +=
                QStringLiteral("byte %1: %2 -> %3\n")
                    .arg(i)
                    .arg(QString::fromStdString(ByteToHex(byteA)), QString::fromStdString(ByteToHex(byteB)));
    }
    return lines;
}
