// Data files over every kind of target: only regular files (and the files links name) are read or
// replaced; anything else is refused at once with its reason and stays what it was.
#include "TargetKinds.h"
#include "FilesFixture.h"

#include "CheckedSave.h"
#include "DataFile.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {
// Fills size bytes with seed, seed+3, seed+6 and so on, wrapping modulo 256 through the char cast;
// for example, pattern(1, 4) gives 1, 4, 7, 10. Different seeds differ from the first byte on, so
// content that was left alone can be told from content that was replaced.
QByteArray pattern(std::uint8_t seed, int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>(seed + i * 3);
    return b;
}
} // namespace

using DataFileTargets = FilesFixture;

// Each target kind is written once. Whether the write succeeds or is refused, the kind KindOf
// reports must be the same afterwards, and a refusal must carry a reason.
TEST_F(DataFileTargets, WritersReplaceOnlyRegularFiles) {
    const QByteArray old = pattern(1, 200);
    const auto kinds = MakeTargetKinds(dir.path(), old);
    ASSERT_GE(kinds.size(), 5u);
    MemoryImage image;
    // The image bytes are 0xA0 XOR their index, which is unlike the 200 old bytes, so a target
    // that really was replaced shows the new image.
    image.setBytes([] {
        MemoryImage::Bytes b{};
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0xA0 ^ i);
        return b;
    }());
    for (const TargetKind& k : kinds) {
        SCOPED_TRACE(k.what);
        const QString target = path(k.name);
        const mode_t before = KindOf(target);
        QString reason;
        const bool written = WriteDataFile(target, image, reason);
        EXPECT_EQ(written, k.regular) << reason.toStdString();
        EXPECT_EQ(KindOf(target), before) << "a link stays a link, a pipe a pipe, a device a device";
        if (k.regular) {
            // A link to a regular file is written through: its bytes are checked in the file it
            // names, "named.ZE2", while the check above keeps the link itself a link.
            EXPECT_EQ(readFile(k.linkToRegular ? QStringLiteral("named.ZE2") : k.name), bytesOf(image));
        } else {
            EXPECT_FALSE(reason.isEmpty());
        }
    }
    // A dangling link is not a regular target, so the write must not create the file that the link
    // points at.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nothing.ZE2")))) << "a dangling link made nothing";
    // Nothing half-written was left beside them.
    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // The count is one entry per kind plus exactly one more. Any temporary file left behind by a
    // finished or refused write would raise it.
    EXPECT_EQ(left.size(), static_cast<qsizetype>(kinds.size()) + 1) << left.join(' ').toStdString();
}

// A receive prepares its file before the transfer and puts it in place after it: a named pipe put
// where the file was in the meantime is not replaced either.
TEST_F(DataFileTargets, AFileThatBecameAPipeSinceThePreparingIsLeftAlone) {
    // The target is a regular file of 128 bytes when prepare runs. It is swapped for a FIFO before
    // commit, so commit must check the kind again rather than trust what prepare saw.
    const QString target = path(QStringLiteral("LATER.ZE2"));
    writeFile(QStringLiteral("LATER.ZE2"), pattern(2, 128));
    CheckedSave save;
    QString reason;
    ASSERT_TRUE(save.prepare(target, 128, reason)) << reason.toStdString();
    ASSERT_TRUE(QFile::remove(target));
    // mkfifo returns 0 on success; mode 0600 makes a pipe that only the owner can use.
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    EXPECT_FALSE(save.commit(pattern(3, 128), reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("named pipe"))) << reason.toStdString();
    EXPECT_TRUE(S_ISFIFO(KindOf(target)));
    // Files plus System entries would also list a leftover temporary file beside the pipe, so
    // exactly one name means commit cleaned up after refusing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("LATER.ZE2")});
}

// Each kind is read against a one-second limit. Opening a FIFO for reading blocks until a writer
// comes, so the kind has to be checked before any blocking open.
TEST_F(DataFileTargets, ReadersTakeOnlyRegularFilesAndNeverWait) {
    const QByteArray content = pattern(7, 300); // longer than an image: only 128 bytes are taken
    const auto kinds = MakeTargetKinds(dir.path(), content);
    for (const TargetKind& k : kinds) {
        SCOPED_TRACE(k.what);
        QElapsedTimer clock;
        clock.start();
        MemoryImage::Bytes bytes{};
        QString reason;
        const ReadOutcome r = ReadDataFile(path(k.name), bytes, reason);
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(r, k.regular ? ReadOutcome::Ok : ReadOutcome::Failed) << reason.toStdString();
        if (k.regular) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 128), content.left(128));
        } else {
            EXPECT_FALSE(reason.isEmpty());
        }
    }
}

// Open and Save both reach their error boxes by the normal path: the unsaved-data question is
// answered Yes, then the open fails; the overwrite question is answered Yes, then the save fails.
TEST_F(DataFileTargets, OpenAndSaveTellTheRefusal) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("PIPE.ZE2"))).constData(), 0600), 0);
    const QByteArray before = bytesOf(data.image);
    data.state.DataSaved = false;

    prompts.openNames = {path(QStringLiteral("PIPE.ZE2"))};
    prompts.answers = {Answer::Yes};
    OpenDataFile(ctx, closeEditors);
    prompts.saveNames = {path(QStringLiteral("PIPE.ZE2"))};
    prompts.answers = {Answer::Yes};
    SaveDataFile(ctx, closeEditors);

    EXPECT_EQ(
        prompts.texts(),
        (QStringList{QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"),
                     QStringLiteral("Error Opening File!"), QStringLiteral("File Exists...Overwrite it?"),
                     QStringLiteral("Error Saving File!")}));
    // Messages 1 and 3 are the two error boxes; their detail text carries the refusal reason.
    EXPECT_TRUE(prompts.messages[1].detail.contains(QStringLiteral("named pipe")));
    EXPECT_TRUE(prompts.messages[3].detail.contains(QStringLiteral("named pipe")));
    EXPECT_EQ(bytesOf(data.image), before);
    EXPECT_FALSE(data.state.DataSaved);
    // The exact S_IFIFO value shows that neither call replaced or removed the pipe.
    EXPECT_EQ(KindOf(path(QStringLiteral("PIPE.ZE2"))), static_cast<mode_t>(S_IFIFO));
}
