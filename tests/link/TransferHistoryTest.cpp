// The copies of the image that every transfer leaves in the history folder.
#include "TransferHistory.h"
#include "CheckSum.h"
#include "ScriptedPrompts.h"
#include "TransferProcedures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray asBytes(const MemoryImage::Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

MemoryImage::Bytes goodImage(std::uint8_t fill) {
    MemoryImage image;
    image.setByte(mm::SysFlags2, 0x21);
    image.setDivider(2560);
    for (int i = 8; i < 120; ++i) image.setByte(i, fill);
    UpdateCheckSum(image);
    return image.bytes();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList({"*.ZE2"}, QDir::Files, QDir::Name);
}

struct Fixture {
    QTemporaryDir dir;
    ProgramData data;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    AppContext ctx{data.image, data.state, settings, prompts, dir.path(), dir.filePath("history")};
};
} // namespace

TEST(TransferHistory, ReceiveOverUnsavedEditsKeepsBothImages) {
    Fixture f;
    f.data.image.setBytes(goodImage(0x11));
    f.data.state.DataSaved = false;
    const MemoryImage::Bytes received = goodImage(0x22);
    FinishReceive(f.ctx, LinkResult::Received, received);
    const QStringList names = entries(f.ctx.historyFolder);
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    QString unsaved, receive;
    for (const QString& n : names) (n.contains("unsaved") ? unsaved : receive) = n;
    EXPECT_TRUE(receive.endsWith("_receive.ZE2"));
    EXPECT_EQ(fileBytes(QDir(f.ctx.historyFolder).filePath(unsaved)), asBytes(goodImage(0x11)));
    EXPECT_EQ(fileBytes(QDir(f.ctx.historyFolder).filePath(receive)), asBytes(received));
}

TEST(TransferHistory, OnlyWhatATransferReallyMoved) {
    struct Case {
        const char* what;
        bool saved;
        LinkResult result;
        int entries;
    };
    const std::vector<Case> cases{
        {"good receive, saved data", true, LinkResult::Received, 1},
        {"cut off receive keeps nothing", false, LinkResult::ReceiveTimedOut, 0},
        {"checksum error over unsaved edits keeps the edits", false, LinkResult::ReceivedChecksumError, 1},
        {"handshake failure", false, LinkResult::NotResponding, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.data.state.DataSaved = c.saved;
        FinishReceive(f.ctx, c.result, goodImage(0x33));
        EXPECT_EQ(entries(f.ctx.historyFolder).size(), c.entries);
    }
}

TEST(TransferHistory, NamesPruningAndFailures) {
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 12), QTime(13, 44, 55));
    EXPECT_EQ(HistoryFileName(HistoryKind::Send, now), "2026-12-12_134455_send.ZE2");
    const auto image = goodImage(0x44);
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Send, now));
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Send, now)); // same second: both kept
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addDays(-366)));
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addDays(-300)));
    EXPECT_EQ(entries(dir.path()).size(), 4);
    EXPECT_EQ(PruneHistory(dir.path(), now), 1);
    EXPECT_EQ(entries(dir.path()),
              (QStringList{"2026-02-15_134455_receive.ZE2", "2026-12-12_134455_send-2.ZE2",
                           "2026-12-12_134455_send.ZE2"}));
    EXPECT_EQ(fileBytes(dir.filePath("2026-12-12_134455_send.ZE2")).size(), 128);

    // A folder that cannot be made fails quietly.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(RecordHistory(dir.filePath("file/history"), image, HistoryKind::Send, now));
    EXPECT_FALSE(RecordHistory(QString(), image, HistoryKind::Send, now));
}
