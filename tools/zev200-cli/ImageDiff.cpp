#include "ImageDiff.h"

#include "ShownImage.h"

#include "Hexdump.h"

QString DiffLines(const MemoryImage::Bytes& a, const MemoryImage::Bytes& b) {
    const ShownImage sa = ShowImage(a, VariantKind::Normal);
    const ShownImage sb = ShowImage(b, VariantKind::Normal);
    std::vector<ShownField> fa = SettingFields(sa), fb = SettingFields(sb);
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
        for (const ShownField& f : ChannelFields(sa, ch)) fa.push_back(f);
        for (const ShownField& f : ChannelFields(sb, ch)) fb.push_back(f);
    }
    QString lines;
    for (std::size_t i = 0; i < fa.size(); ++i)
        if (fa[i].value != fb[i].value)
            lines += QString::fromStdString(fa[i].label + ": " + fa[i].value + " -> " + fb[i].value + "\n");
    // Bytes no setting shows (unused bits, records' spare bytes) still make the files differ.
    if (lines.isEmpty())
        for (int i = 0; i < mm::ImageSize; ++i)
            if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)])
                lines += QStringLiteral("byte %1: %2 -> %3\n")
                             .arg(i)
                             .arg(QString::fromStdString(ByteToHex(a[static_cast<std::size_t>(i)])),
                                  QString::fromStdString(ByteToHex(b[static_cast<std::size_t>(i)])));
    return lines;
}
