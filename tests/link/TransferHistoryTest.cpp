// The copies of the image that every transfer leaves in the history folder.
#include "TransferHistory.h"
#include "CheckSum.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "TransferProcedures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {
// Returns an empty array when the file cannot be opened, so a missing entry compares unequal to
// any image instead of stopping the test.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Views the image bytes as a QByteArray so they can be compared directly with what fileBytes reads
// back from disk.
QByteArray asBytes(const MemoryImage::Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Builds a valid image whose bytes 8 to 119 all hold `fill`, so two different fills give two
// images that can be told apart in the history folder.
MemoryImage::Bytes goodImage(std::uint8_t fill) {
    MemoryImage image;
    image.setByte(mm::SysFlags2, 0x21);
    image.setDivider(2560);
    for (int i = 8; i < 120; ++i) image.setByte(i, fill);
    // The checksum is computed last because it must cover every byte set above; setting a byte
    // after it would leave the image with a stale checksum.
    UpdateCheckSum(image);
    return image.bytes();
}

// Only plain files matching *.ZE2 are counted, sorted by name, so the expected lists below are in
// name order.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList({"*.ZE2"}, QDir::Files, QDir::Name);
}

// The members are built in the order declared, which is why `ctx` comes last: it takes references
// to `data`, `settings` and `prompts` and paths from `dir`, and the history folder is a "history"
// folder inside the temporary one.
struct Fixture {
    QTemporaryDir dir;
    ProgramData data;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    AppContext ctx{data.image, data.state, settings, prompts, dir.path(), dir.filePath("history")};
};
} // namespace

// Two different images are used so each entry can be checked against the one it should hold: 0x11
// for the unsaved edits and 0x22 for the received data.
TEST(TransferHistory, ReceiveOverUnsavedEditsKeepsBothImages) {
    Fixture f;
    f.data.image.setBytes(goodImage(0x11));
    f.data.state.DataSaved = false;
    const MemoryImage::Bytes received = goodImage(0x22);
    FinishReceive(f.ctx, LinkResult::Received, received);
    const QStringList names = entries(f.ctx.historyFolder);
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    QString unsaved, receive;
    // Each name goes into one of two slots by whether it contains "unsaved"; if both names did,
    // `receive` would stay empty and the checks below would fail.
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
    // Each case names the saved mark before the receive, the result of the link and how many
    // entries the history folder should hold afterwards.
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
        // The same valid image is passed for every result, so the entry count depends only on the
        // result and the saved mark.
        FinishReceive(f.ctx, c.result, goodImage(0x33));
        EXPECT_EQ(entries(f.ctx.historyFolder).size(), c.entries);
    }
}

TEST(TransferHistory, NamesPruningAndFailures) {
    QTemporaryDir dir;
    // A fixed time makes the file names predictable; the entries below are dated relative to it.
    const QDateTime now(QDate(2026, 12, 12), QTime(13, 44, 55));
    EXPECT_EQ(HistoryFileName(HistoryKind::Send, now), "2026-12-12_134455_send.ZE2");
    const auto image = goodImage(0x44);
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Send, now));
    // A second entry in the same second gets "-2" before the extension rather than overwriting the
    // first, as the expected list shows.
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Send, now)); // same second: both kept
    // 366 days before 2026-12-12 is 2025-12-11 and 300 days before is 2026-02-15; only the older
    // one is pruned, so the cut lies somewhere between those two ages.
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addDays(-366)));
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addDays(-300)));
    EXPECT_EQ(entries(dir.path()).size(), 4);
    // PruneHistory returns how many entries it removed: here the single 2025-12-11 receive.
    EXPECT_EQ(PruneHistory(dir.path(), now), 1);
    EXPECT_EQ(entries(dir.path()),
              (QStringList{"2026-02-15_134455_receive.ZE2", "2026-12-12_134455_send-2.ZE2",
                           "2026-12-12_134455_send.ZE2"}));
    // The whole image goes into the entry: 128 bytes.
    EXPECT_EQ(fileBytes(dir.filePath("2026-12-12_134455_send.ZE2")).size(), 128);

    // A folder that cannot be made fails quietly.
    QFile blocker(dir.filePath("file"));
    // A plain file named "file" sits where the folder would be made, so "file/history" cannot be
    // created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(RecordHistory(dir.filePath("file/history"), image, HistoryKind::Send, now));
    // An empty folder path is refused as well, not taken as the current folder.
    EXPECT_FALSE(RecordHistory(QString(), image, HistoryKind::Send, now));
}

namespace {
// A history folder that takes no entry, each way a disk can refuse one.
struct FailingFolder {
    // Names the case in the trace output.
    const char* what;
    // Prepares the refusing folder inside the given temporary folder and returns its path.
    std::function<QString(QTemporaryDir&)> make; // gives the history folder
    // When set, the call runs under underSizeLimit, so a write stops partway instead of being
    // refused at once.
    bool sizeLimit = false;                      // files stop at 64 bytes while it runs
};

std::vector<FailingFolder> failingFolders() {
    std::vector<FailingFolder> cases{
        {"a folder that cannot be made",
         [](QTemporaryDir& d) {
             // A plain file "plain" is written first so that "plain/history" can never be made as
             // a folder.
             QFile f(d.filePath("plain"));
             if (f.open(QIODevice::WriteOnly)) f.write("x");
             return d.filePath("plain/history");
         }},
        {"a disk that fills up", [](QTemporaryDir& d) { return d.filePath("history"); }, true},
    };
    // Rights do not hold back the superuser.
    if (::geteuid() != 0)
        cases.push_back({"a read-only folder", [](QTemporaryDir& d) {
                             QDir(d.path()).mkdir("history");
                             // Owner may list and enter the folder but not create files in it.
                             QFile::setPermissions(d.filePath("history"), QFile::ReadOwner | QFile::ExeOwner);
                             return d.filePath("history");
                         }});
    return cases;
}

// Runs `f` with files limited to 64 bytes when `on`.
template <typename F> void underSizeLimit(bool on, F f) {
    // With the limit off, `f` runs as it is.
    if (!on) {
        f();
        return;
    }
    // The limit object is scoped to this block, so only the call to `f` runs under it.
    const FileSizeLimit limit(64);
    f();
}
} // namespace

TEST(TransferHistory, AFailingFolderLeavesNoEntryAndReportsIt) {
    for (const FailingFolder& c : failingFolders()) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = c.make(dir);
        // Starts true, so if the lambda never ran, EXPECT_FALSE below fails instead of passing
        // silently.
        bool written = true;
        underSizeLimit(c.sizeLimit,
                       [&] { written = RecordHistory(folder, goodImage(0x55), HistoryKind::Send); });
        EXPECT_FALSE(written);
        // Hidden files count too, so a half-written temporary file left behind under a dot name
        // would also fail the test.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << "no empty or partial entry";
    }
}

TEST(TransferHistory, UnsavedEditsThatCannotBeKeptGoOnlyOnYes) {
    for (const FailingFolder& c : failingFolders()) {
        // Every failing folder is tried with both answers to the question about edits that cannot
        // be kept.
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Yes" : ", No"));
            Fixture f;
            f.ctx.historyFolder = c.make(f.dir);
            f.data.image.setBytes(goodImage(0x11));
            f.data.state.DataSaved = false;
            const ProgramState before = f.data.state;
            // The scripted answer goes to the first question asked, which is the unkept-edits
            // question.
            f.prompts.answers = {answer};
            bool told = false;
            underSizeLimit(c.sizeLimit,
                           [&] { told = FinishReceive(f.ctx, LinkResult::Received, goodImage(0x22)); });

            ASSERT_FALSE(f.prompts.messages.empty());
            const Message& q = f.prompts.messages[0];
            EXPECT_EQ(q.text, UnkeptEditsQuestion);
            EXPECT_EQ(q.title, QStringLiteral("Data Not Saved"));
            EXPECT_EQ(q.buttons, Buttons::YesNo);
            EXPECT_EQ(q.icon, Icon::Exclamation);
            // No is the default, so pressing Enter keeps the unsaved edits rather than dropping
            // them.
            EXPECT_EQ(q.defaultButton, Answer::No); // Enter keeps the edits
            if (answer == Answer::Yes) {
                EXPECT_TRUE(told);
                EXPECT_EQ(f.data.image.bytes(), goodImage(0x22));
                // The received data could not be kept either, which is told after the success.
                EXPECT_EQ(f.prompts.texts(),
                          (QStringList{UnkeptEditsQuestion, QStringLiteral("Receive Data Successful"),
                                       UnkeptReceiveText}));
            } else {
                // On No the receive is refused: FinishReceive returns false and only the question
                // was shown.
                EXPECT_FALSE(told);
                EXPECT_EQ(f.data.image.bytes(), goodImage(0x11)) << "nothing changed";
                EXPECT_EQ(f.data.state.FreqBand, before.FreqBand);
                EXPECT_FALSE(f.data.state.DataSaved);
                EXPECT_EQ(f.prompts.messages.size(), 1u);
            }
        }
    }
}

// Saved data replaced by a receive whose copy cannot be kept: the received data is only in the
// program, and the user hears so after the success.
TEST(TransferHistory, AReceiveThatCannotBeKeptSaysSo) {
    // Each way the disk can refuse an entry is tried with saved data.
    for (const FailingFolder& c : failingFolders()) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.ctx.historyFolder = c.make(f.dir);
        f.data.state.DataSaved = true;
        bool told = false;
        underSizeLimit(c.sizeLimit,
                       [&] { told = FinishReceive(f.ctx, LinkResult::Received, goodImage(0x22)); });
        EXPECT_TRUE(told);
        EXPECT_EQ(f.data.image.bytes(), goodImage(0x22));
        // A successful receive does not touch DataSaved, so saved data stays marked saved even
        // though the new data lives only in the program.
        EXPECT_TRUE(f.data.state.DataSaved) << "a receive leaves the saved mark alone";
        ASSERT_EQ(f.prompts.texts(),
                  (QStringList{QStringLiteral("Receive Data Successful"), UnkeptReceiveText}));
        // The second message, the one about the copy that could not be kept, is a warning.
        EXPECT_EQ(f.prompts.messages[1].icon, Icon::Exclamation);
    }
}

TEST(TransferHistory, PruningLeavesFilesTheHistoryDidNotName) {
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 12), QTime(12, 0, 0));
    const auto image = goodImage(0x66);
    // Two entries, two years old, in the same second: the second gets "-2", and both are old
    // enough to be pruned.
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addYears(-2)));
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addYears(-2)));
    // The user's own files, old as they are, some named almost like entries.
    const QStringList foreign{"MYREPEATER.ZE2", "2020-01-01_000000_mine.ZE2",
                              "copy of 2020-01-01_000000_send.ZE2", "2020-01-01_000000_send.ZE2.bak"};
    const QDateTime old = now.addYears(-3);
    for (const QString& name : foreign) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(asBytes(image));
        // Their modification time is set three years back, older than the entries, so if age alone
        // decided they would be removed; they must be kept by name.
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Only the two entries the history wrote are removed.
    EXPECT_EQ(PruneHistory(dir.path(), now), 2);
    // No name filter here, so the .bak file is listed and checked as well.
    QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QStringList expected = foreign;
    expected.sort();
    EXPECT_EQ(left, expected);
}

// A history folder that is a link into a folder others write: another user's old entry there
// stays, this user's own goes. (Only root can give a file away.)
TEST(TransferHistory, PruningLeavesOtherUsersEntries) {
    // Giving a file to another owner needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 12), QTime(12, 0, 0));
    const auto image = goodImage(0x66);
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Send, now.addYears(-2)));
    ASSERT_TRUE(RecordHistory(dir.path(), image, HistoryKind::Receive, now.addYears(-2)));
    const QString theirs = dir.filePath(QStringLiteral("2024-12-12_120000_receive.ZE2"));
    // The receive entry is handed to a different owner and group; pruning must leave it even
    // though it is as old as the send entry.
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 4321, 4321), 0);
    // Only this user's send entry is removed, so the receive entry is all that is left.
    EXPECT_EQ(PruneHistory(dir.path(), now), 1);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("2024-12-12_120000_receive.ZE2")});
}
