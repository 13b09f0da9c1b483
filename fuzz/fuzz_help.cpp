// Any help text file, looked up with any topic.
#include "HelpSection.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first line of the input is the topic, the rest the file.
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nl = all.indexOf('\n');
    const QByteArray topic = nl < 0 ? QByteArray("~ABOUT") : all.left(nl);
    QByteArray text = nl < 0 ? all : all.mid(nl + 1);
    QBuffer file(&text);
    file.open(QIODevice::ReadOnly);
    const QStringList first = LoadHelpSection(file, topic);
    // Read from the start every time: the same answer twice.
    if (LoadHelpSection(file, topic) != first) __builtin_trap();
    for (const QString& line : first)
        if (line.startsWith(QLatin1Char('~')) || line.contains(QLatin1Char('\n'))) __builtin_trap();
    (void)HelpCaption(topic);
    return 0;
}
