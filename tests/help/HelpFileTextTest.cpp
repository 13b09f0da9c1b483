// The help text delivered with the program: every topic the windows can ask for has its own
// section, and the file is in the form the program reads.
#include "HelpFile.h"
#include "HelpSection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every key a window or command sets as the help topic.
const char* const kTopics[] = {
    "~ABOUT",       "~LOAD FILE",  "~SAVE FILE",      "~PRINT",       "~FILE NAME",       "~MODEL",
    "~ZEV-900",     "~MOBILE COR", "~MOBILE TYPE",    "~ON-AIR POL",  "~TRANSMIT AUDIO",  "~RECEIVE AUDIO",
    "~SYSTEM LOCK", "~LOCAL MIC",  "~COURTESY",       "~DUAL SAMPLE", "~PRIORITY SAMPLE", "~DUAL TONE",
    "~INTERVAL",    "~BAND",       "~TIME OUT TIMER", "~FREQUENCIES", "~RX CHANNEL DATA", "~TX CHANNEL DATA",
    "~Encode",      "~Decode",     "~C TONE",         "~EMG TONE",    "~ENCODE",          "~S TONE",
    "~DECODE",
};

QByteArray helpText() {
    QFile file(QStringLiteral(ZEV_SOURCE_DIR "/assets/ZEV200.HLP"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(HelpFileText, EveryTopicFindsItsOwnSection) {
    QFile file(QStringLiteral(ZEV_SOURCE_DIR "/assets/ZEV200.HLP"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const char* topic : kTopics) {
        SCOPED_TRACE(topic);
        // The first line that the topic matches by its beginning must be its own key line, and
        // not a longer key that happens to start the same way.
        QByteArray keyLine;
        for (const QByteArray& line : lines)
            if (line.startsWith(topic)) {
                keyLine = line;
                break;
            }
        EXPECT_EQ(keyLine, QByteArray(topic) + "\r");
        const QStringList text = LoadHelpSection(file, topic);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.first().trimmed().isEmpty());
        EXPECT_GE(text.join(QLatin1Char(' ')).simplified().size(), 80) << "a section says something useful";
    }
}

TEST(HelpFileText, EveryLineEndsInCrLfAndFitsTheWindow) {
    const QByteArray text = helpText();
    ASSERT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // after the last line end
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(lines[i].endsWith('\r'));
        // The help window is about 64 characters wide; no line needs sideways scrolling.
        EXPECT_LE(lines[i].size() - 1, 64);
        // Plain single-byte text.
        for (char c : lines[i]) EXPECT_TRUE(c == '\r' || (c >= 0x20 && c < 0x7f));
    }
}

TEST(HelpFileText, FoundBesideTheProgramOrInItsInstalledDataFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/share/zev200")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("opt/copy")));
    auto put = [&root](const char* where) {
        QFile f(root.filePath(QString::fromLatin1(where)));
        return f.open(QIODevice::WriteOnly) && f.write("~ABOUT\r\n") > 0;
    };
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    EXPECT_TRUE(FindHelpFile(bin).isEmpty());
    ASSERT_TRUE(put("usr/share/zev200/ZEV200.HLP"));
    EXPECT_EQ(FindHelpFile(bin), root.filePath(QStringLiteral("usr/share/zev200/ZEV200.HLP")));
    // A folder that is not bin/ has no installed data folder.
    EXPECT_TRUE(FindHelpFile(root.filePath(QStringLiteral("opt/copy"))).isEmpty());
    // A file beside the program comes first.
    ASSERT_TRUE(put("usr/bin/zev200.hlp"));
    EXPECT_EQ(FindHelpFile(bin), root.filePath(QStringLiteral("usr/bin/zev200.hlp")));
}

TEST(HelpFileText, InstalledBesideTheProgram) {
    const QString installed = FindHelpFile(QStringLiteral(ZEV_BINARY_DIR "/shell"));
    ASSERT_FALSE(installed.isEmpty());
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), helpText());
}
} // namespace
