/*
 * Tests opening and saving the 128-byte data file through OpenDataFile and SaveDataFile, driven by
 * scripted prompts that hand back file names and answers and record every dialog request and
 * message. Save proposes the image's own name, asks before overwriting, and writes the image as it
 * stands. It puts a new file in the old one's place, keeping the old file's owner, mode, access
 * list and attributes. Open checks existence, extension and length, asks before replacing unsaved
 * data, and then derives band, IF and channel count from the loaded bytes. Each call closes the
 * editors once and leaves the help topic at ~ABOUT.
 */
#include "FileSizeLimit.h"
#include "FilesFixture.h"
#include "OtherProgramsEdit.h"

#include "BandTable.h"
#include "CheckSum.h"
#include "CheckedSave.h"
#include "DataFile.h"
#include "FileName.h"
#include "RegularFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

namespace {
// The state fields an open may change, copied out so that a refused or cancelled open can be shown
// to leave every one of them alone. The defaulted == compares them member by member, floats
// exactly.
struct StateSnapshot {
    std::int16_t NumChannels, FreqBand, RefDivider, IfOffset, FirstIF;
    float FreqLow, FreqHigh;
    bool DataSaved;
    bool operator==(const StateSnapshot&) const = default;
};
// The values are listed in the struct's member order, so a new field must be added both to the
// struct and here.
StateSnapshot snapshot(const ProgramState& s) {
    return {s.NumChannels, s.FreqBand, s.RefDivider, s.IfOffset,
            s.FirstIF,     s.FreqLow,  s.FreqHigh,   s.DataSaved};
}
std::string bandSetting(MemorySettingsStore& settings) {
    return settings.ReadSetting(AppName, "FreqBand", "Band", "<none>");
}
} // namespace

using OpenFile = FilesFixture;
using SaveFile = FilesFixture;

// ---- Save ----------------------------------------------------------------------------------

TEST_F(SaveFile, StartUpImageGoesOutByteForByteUnderTheProposedName) {
    // DataSaved starts false so that the save's success is what sets it.
    data.state.DataSaved = false;
    const QByteArray before = bytesOf(data.image);
    prompts.saveNames = {path(QStringLiteral("KESTREL.ZE2"))};

    SaveDataFile(ctx, closeEditors);

    // There is exactly one dialog and no overwrite question, because KESTREL.ZE2 did not exist
    // beforehand.
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    const FileDialogRequest& r = prompts.saveRequests[0];
    // The proposed path is the program folder plus the image's name bytes with the trailing blank
    // dropped and .ZE2 added.
    EXPECT_EQ(r.initialPath, dir.path() + QStringLiteral("/KESTREL.ZE2"));
    EXPECT_EQ(r.filter, QStringLiteral("ZEV-200 Files (*.ZE2)|*.ZE2"));
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("ZE2"));

    // The file holds exactly the image's 128 bytes: it starts with the start-up image's leading
    // bytes, byte 7 is the image's checksum, and the last eight bytes are its padded name.
    const QByteArray file = readFile(QStringLiteral("KESTREL.ZE2"));
    ASSERT_EQ(file.size(), 128);
    EXPECT_EQ(file, before);
    EXPECT_EQ(file.left(7), QByteArray::fromHex("49010A004B2100"));
    EXPECT_EQ(static_cast<std::uint8_t>(file[7]), CalcCheckSum(data.image));
    EXPECT_EQ(file.right(8), QByteArray("KESTREL "));

    // Even a successful save closes the editors once and leaves the help topic back at ~ABOUT.
    EXPECT_TRUE(data.state.DataSaved);
    EXPECT_EQ(editorCloses, 1);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SaveFile, WritesTheChecksumByteAsTheImageHoldsIt) {
    // Save does not recompute the checksum, so a byte set one above CalcCheckSum goes out exactly
    // as it is.
    data.image.setByte(mm::CheckSum, static_cast<std::uint8_t>(CalcCheckSum(data.image) + 1));
    prompts.saveNames = {path(QStringLiteral("X.ZE2"))};
    SaveDataFile(ctx, closeEditors);
    EXPECT_EQ(readFile(QStringLiteral("X.ZE2")), bytesOf(data.image));
}

// DataFileName reads the eight bytes at FileNameOffset. Zero bytes and control characters such as
// tab and DEL count as blanks, leading and trailing blanks are dropped and inner ones kept, and
// "/" becomes "_". Each byte above 0x7F gives one character. A name with nothing left falls back
// to the default.
TEST(DataFileNameRule, TrimsBlanksAndMakesEveryNameUsable) {
    struct Case {
        QByteArray bytes; // the 8 name bytes
        QString expected;
    };
    const Case cases[] = {
        {"KESTREL ", "KESTREL"},
        {"  AB CD ", "AB CD"},
        {"REP12345", "REP12345"},
        {QByteArray("A/B\0\0\0\0\0", 8), "A_B"},        // zero padding is blank, "/" cannot be in a name
        {QByteArray("\0\0\0\0\0\0\0\0", 8), "KESTREL"}, // nothing left: the default name
        {"        ", "KESTREL"},
        {QByteArray("X\tY\x7F"
                    "Z   ",
                    8),
         "X Y Z"},
        {QByteArray("\xC4"
                    "BC     ",
                    8),
         QString::fromUtf8("\xC3\x84"
                           "BC")}, // one byte, one character
    };
    for (const Case& c : cases) {
        MemoryImage image;
        // Each case is indexed up to byte 7, so every case must hold exactly eight bytes. The
        // explicit length given to QByteArray keeps the embedded zeros.
        for (int i = 0; i < 8; ++i)
            image.setByte(mm::FileNameOffset + i, static_cast<std::uint8_t>(c.bytes[i]));
        EXPECT_EQ(DataFileName(image), c.expected) << c.bytes.toHex().constData();
    }
}

// The proposal trims the padded "  TOWER ". A name typed without an extension gets .ZE2, and
// nothing is left under the bare name.
TEST_F(SaveFile, ProposesTheImageNameAndAddsTheExtensionToATypedName) {
    WriteFileName(data.image, "  TOWER ");
    prompts.saveNames = {path(QStringLiteral("NEWNAME"))};
    SaveDataFile(ctx, closeEditors);
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    EXPECT_EQ(prompts.saveRequests[0].initialPath, dir.path() + QStringLiteral("/TOWER.ZE2"));
    EXPECT_EQ(readFile(QStringLiteral("NEWNAME.ZE2")), bytesOf(data.image));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("NEWNAME"))));
}

// A name that ends in its dot has an empty extension: "DOT." was written as it stands, and Open
// refused it ("Wrong File Type!"). The extension goes after the dot; a name with another extension
// is kept as typed.
TEST_F(SaveFile, ANameEndingInADotGetsTheExtension) {
    // Only a missing or empty extension gets .ZE2. "DOT." and "TWO.." end in a dot and gain the
    // extension after it, while "REV1.2" and lower-case "LOW.ze2" already have an extension and
    // are written as typed.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"DOT.", "DOT.ZE2"}, {"TWO..", "TWO..ZE2"}, {"REV1.2", "REV1.2"}, {"LOW.ze2", "LOW.ze2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.saveNames = {path(QLatin1String(c.typed))};
        SaveDataFile(ctx, closeEditors);
        EXPECT_EQ(readFile(QLatin1String(c.written)), bytesOf(data.image));
        // When the written name differs from the typed one, no file may be left under the typed
        // name.
        if (QLatin1String(c.typed) != QLatin1String(c.written)) {
            EXPECT_FALSE(QFileInfo::exists(path(QLatin1String(c.typed))));
        }
    }
}

// With no save name queued, the dialog comes back cancelled. That leaves one request, an empty
// folder and DataSaved still false, and the editors are closed and the help topic restored all the
// same.
TEST_F(SaveFile, CancelWritesNothing) {
    data.state.DataSaved = false;
    SaveDataFile(ctx, closeEditors);
    EXPECT_EQ(prompts.saveRequests.size(), 1u);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(data.state.DataSaved);
    EXPECT_EQ(editorCloses, 1);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
}

TEST_F(SaveFile, OverwriteQuestionYesNoAndCancel) {
    const QByteArray old(200, 'o'); // longer than an image, as no file of ours is
    // No reopens the save dialog and Cancel ends the save. An empty answer queue gives Cancel, the
    // question's default button.
    struct Case {
        const char* what;
        std::deque<Answer> answers;
        QStringList names;
        bool oldReplaced;
        bool otherWritten;
        int dialogs;
    };
    const Case cases[] = {
        {"Yes", {Answer::Yes}, {"OLD.ZE2"}, true, false, 1},
        {"No asks again; a new name needs no question",
         {Answer::No},
         {"OLD.ZE2", "OTHER.ZE2"},
         false,
         true,
         2},
        {"No, then cancel the dialog", {Answer::No}, {"OLD.ZE2"}, false, false, 2},
        {"Cancel", {Answer::Cancel}, {"OLD.ZE2", "OTHER.ZE2"}, false, false, 1},
        {"Cancel is the default", {}, {"OLD.ZE2", "OTHER.ZE2"}, false, false, 1},
    };
    // Every case removes OTHER.ZE2, rewrites OLD.ZE2, and uses its own prompts and context, so
    // names and answers left over from one case cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path(QStringLiteral("OTHER.ZE2")));
        writeFile(QStringLiteral("OLD.ZE2"), old);
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        data.state.DataSaved = false;
        context.shell.HelpTopic = "~ABOUT";
        std::string topicAtQuestion;
        // This records the help topic while the question is showing: it is ~SAVE FILE then, and
        // ~ABOUT again afterwards.
        p.onMessage = [&](const Message&) { topicAtQuestion = context.shell.HelpTopic; };
        p.answers = c.answers;
        for (const QString& n : c.names) p.saveNames.push_back(path(n));

        SaveDataFile(context, closeEditors);

        // The question comes up exactly once in every case. OTHER.ZE2 does not exist, so writing
        // to it asks nothing, and in the third case the reopened dialog is cancelled.
        ASSERT_EQ(p.messages.size(), 1u);
        const Message& m = p.messages[0];
        EXPECT_EQ(m.text, QStringLiteral("File Exists...Overwrite it?"));
        EXPECT_EQ(m.title, QStringLiteral("File Warning"));
        EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.defaultButton, Answer::Cancel);
        EXPECT_EQ(topicAtQuestion, "~SAVE FILE");

        ASSERT_EQ(static_cast<int>(p.saveRequests.size()), c.dialogs);
        // A reopened dialog proposes the image's name again, not the name just refused.
        for (const auto& r : p.saveRequests)
            EXPECT_EQ(r.initialPath, dir.path() + QStringLiteral("/KESTREL.ZE2"));
        EXPECT_EQ(readFile(QStringLiteral("OLD.ZE2")), c.oldReplaced ? bytesOf(data.image) : old);
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("OTHER.ZE2"))), c.otherWritten);
        if (c.otherWritten) {
            EXPECT_EQ(readFile(QStringLiteral("OTHER.ZE2")), bytesOf(data.image));
        }
        // DataSaved is true exactly when some file was written.
        EXPECT_EQ(data.state.DataSaved, c.oldReplaced || c.otherWritten);
        EXPECT_EQ(context.shell.HelpTopic, "~ABOUT");
    }
}

TEST_F(SaveFile, AFailedSaveSaysSoAndLeavesDataUnsaved) {
    // Failures that do not depend on file rights (tests may run with every right there is): a
    // folder where the file should be, and a folder path that runs through a plain file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FOLDER.ZE2")));
    writeFile(QStringLiteral("plain"), "x");
    struct Case {
        QString target;
        std::deque<Answer> answers;
    };
    // FOLDER.ZE2 exists, so the overwrite question comes first and Yes lets the write fail. The
    // path through the plain file is not found to exist, so it asks no question and needs no
    // answer.
    const Case cases[] = {
        {path(QStringLiteral("FOLDER.ZE2")), {Answer::Yes}},
        {path(QStringLiteral("plain/X.ZE2")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        p.saveNames = {c.target};
        p.answers = c.answers;
        data.state.DataSaved = false;

        SaveDataFile(context, closeEditors);

        ASSERT_FALSE(p.messages.empty());
        const Message& m = p.messages.back();
        EXPECT_EQ(m.text, QStringLiteral("Error Saving File!"));
        EXPECT_EQ(m.title, QStringLiteral("ZEV200"));
        EXPECT_EQ(m.buttons, Buttons::Ok);
        // The detail gives the target in the system's own separators, followed by more text.
        EXPECT_TRUE(m.detail.contains(QDir::toNativeSeparators(c.target))) << m.detail.toStdString();
        EXPECT_GT(m.detail.size(), c.target.size() + 1); // the system's reason follows the name
        EXPECT_FALSE(data.state.DataSaved);
        EXPECT_EQ(context.shell.HelpTopic, "~ABOUT");
    }
    // Neither failure may touch what was there: the folder stays a folder and the plain file keeps
    // its one byte.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("FOLDER.ZE2"))).isDir());
    EXPECT_EQ(readFile(QStringLiteral("plain")), QByteArray("x"));
}

// Another program's edit of the file (zev200-cli's set, which has read the file and will write
// its version back) is waited for, so that it cannot put back its version over the save; one
// that does not end in time is told, and nothing is written.
TEST_F(SaveFile, TakesItsTurnWithAnotherProgramsEditOfTheFile) {
    struct Case {
        const char* what;
        double seconds; // how long the other edit holds the file
        bool saved;
    };
    // The 0.5 s edit ends within the save's wait and the 4 s one does not; either way the save
    // returns in under 3 s.
    const Case cases[] = {{"an edit of moments", 0.5, true}, {"an edit that does not end in time", 4, false}};
    // Both files are 128 bytes long, so contents alone tell the old bytes, the other edit's bytes
    // and the saved image apart.
    const QByteArray old(128, 'o'), edited(128, 'e');
    writeFile(QStringLiteral("EDITED"), edited);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(QStringLiteral("HELD.ZE2"), old);
        OtherProgramsEdit other(path(QStringLiteral("HELD.ZE2")), path(QStringLiteral("EDITED")), c.seconds);
        ASSERT_TRUE(other.held());
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        p.saveNames = {path(QStringLiteral("HELD.ZE2"))};
        p.answers = {Answer::Yes};
        data.state.DataSaved = false;
        QElapsedTimer waited;
        waited.start();

        SaveDataFile(context, closeEditors);

        EXPECT_LT(waited.elapsed(), 3000) << "the window waits no longer than that";
        ASSERT_TRUE(other.finished());
        // The other edit leaves EDITED's bytes in the file. A save that waited its turn then
        // writes over them, and one that gave up leaves them in place.
        EXPECT_EQ(readFile(QStringLiteral("HELD.ZE2")), c.saved ? bytesOf(data.image) : edited);
        EXPECT_EQ(data.state.DataSaved, c.saved);
        // On success the overwrite question is the only message; a save that gives up adds the
        // error message.
        ASSERT_EQ(p.messages.size(), c.saved ? 1u : 2u);
        if (!c.saved) {
            EXPECT_EQ(p.messages.back().text, QStringLiteral("Error Saving File!"));
            EXPECT_EQ(
                p.messages.back().detail,
                QDir::toNativeSeparators(path(QStringLiteral("HELD.ZE2"))) +
                    QStringLiteral("\nanother program is changing the file; nothing was written, try again"));
        }
    }
}

TEST_F(SaveFile, ADiskThatFillsUpKeepsTheOldFileWhole) {
    // A file size limit stands in for a full disk: the write stops after 64 bytes.
    const QByteArray old = QByteArray::fromHex("0102030405060708").repeated(16);
    writeFile(QStringLiteral("OLD.ZE2"), old);
    prompts.saveNames = {path(QStringLiteral("OLD.ZE2"))};
    prompts.answers = {Answer::Yes};
    data.state.DataSaved = false;

    {
        const FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        SaveDataFile(ctx, closeEditors);
    }

    EXPECT_EQ(readFile(QStringLiteral("OLD.ZE2")), old);
    // Only OLD.ZE2 is left in the folder, so whatever the save made beside it has been removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("OLD.ZE2")}); // no leftovers
    ASSERT_EQ(prompts.texts(), (QStringList{QStringLiteral("File Exists...Overwrite it?"),
                                            QStringLiteral("Error Saving File!")}));
    // The detail is the native path, then a newline, then a reason that must not be empty.
    const QString detail = prompts.messages[1].detail;
    EXPECT_TRUE(
        detail.startsWith(QDir::toNativeSeparators(path(QStringLiteral("OLD.ZE2"))) + QLatin1Char('\n')));
    EXPECT_FALSE(detail.section(QLatin1Char('\n'), 1).isEmpty()) << "the system's reason";
    EXPECT_FALSE(data.state.DataSaved);
}

TEST_F(SaveFile, ANameTooLongToSaveSafelySaysWhy) {
    // The new file is made beside the old one under a name seven characters longer: a name of 249
    // to 255 bytes opens but cannot be saved back, and the system gives no reason of its own.
    const QString name = QString(251, QLatin1Char('L')) + QStringLiteral(".ZE2");
    const QByteArray old(128, '\x11');
    writeFile(name, old);
    prompts.saveNames = {path(name)};
    prompts.answers = {Answer::Yes};
    data.state.DataSaved = false;

    SaveDataFile(ctx, closeEditors);

    ASSERT_EQ(prompts.texts(), (QStringList{QStringLiteral("File Exists...Overwrite it?"),
                                            QStringLiteral("Error Saving File!")}));
    EXPECT_TRUE(prompts.messages[1].detail.endsWith(
        QStringLiteral("the name is too long to be saved safely (255 bytes; at most 248 here)")))
        << prompts.messages[1].detail.toStdString();
    // The old file is untouched and DataSaved stays false.
    EXPECT_EQ(readFile(name), old);
    EXPECT_FALSE(data.state.DataSaved);
}

// Save puts a new file in the old one's place. It takes the old one's mode, and its owner and group
// where this user may give them: a save by root (a script run with sudo) left a user's file root's,
// and the user locked out of it.
TEST_F(SaveFile, TheNewFileKeepsTheOldOnesOwnerGroupAndMode) {
    // Running as root decides which cases run: only root may give a file to another user, and root
    // may write a file even without the owner's write bit.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner; // only root may give a file away
    };
    const Case cases[] = {
        {"private", 0600, false},
        {"shared with the group only", 0640, false},
        {"readable by all, written by none", 0444, false},
        {"another user's, group-writable", 0660, true},
        {"another user's, private", 0600, true},
    };
    const QByteArray bytes(128, '\x5A');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root, the cases with another owner are skipped, not failed.
        if (c.otherOwner && !root) continue;
        const QString name = path(QStringLiteral("OWNED.ZE2"));
        writeFile(QStringLiteral("OWNED.ZE2"), QByteArray(128, '\x11'));
        const QByteArray native = QFile::encodeName(name);
        // For the other-owner cases, 4321 and 4322 need not be real accounts, since root's chown
        // accepts any number.
        const uid_t owner = c.otherOwner ? 4321 : ::geteuid();
        const gid_t group = c.otherOwner ? 4322 : ::getegid();
        ASSERT_EQ(::chown(native.constData(), owner, group), 0);
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        QString reason;
        // The call is made directly, with no dialog or question, so each case checks only what the
        // written file keeps.
        const bool saved = SaveFileBytes(name, bytes, reason);
        // Without the owner's write bit, a non-root save must fail, even though the folder itself
        // is writable.
        if (!root && !(c.mode & S_IWUSR)) {
            EXPECT_FALSE(saved) << "not the user's to write";
            continue;
        }
        ASSERT_TRUE(saved) << reason.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("OWNED.ZE2")), bytes);
        struct stat after {};
        ASSERT_EQ(::stat(native.constData(), &after), 0);
        // The mode is compared on its low twelve bits, so the file-type bits play no part.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_gid, group);
    }
}

namespace {
// An access list as the system stores it in a file's attribute: a version word, then entries of a
// tag, rights and an id, in the order of their tags.
std::string AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    std::string value;
    // Each value is stored low byte first, in the given number of bytes: put(2, 4) appends 02 00
    // 00 00.
    const auto put = [&value](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) value.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    // Each entry adds eight bytes, so the five entries below make a 4 + 40 = 44-byte value.
    for (const auto& [tag, rights, id] : entries) {
        put(tag, 2);
        put(rights, 2);
        put(id, 4);
    }
    return value;
}
// This is the id given to entries that name no particular user or group.
constexpr std::uint32_t Anyone = 0xFFFFFFFF;
// The file's owner rw, user 4321 rw, the owning group r, the mask rw, others r.
const std::string SharedWithOneUser =
    AccessList({{0x01, 6, Anyone}, {0x02, 6, 4321}, {0x04, 4, Anyone}, {0x10, 6, Anyone}, {0x20, 4, Anyone}});

// Reads an extended attribute into a 256-byte buffer. getxattr returns -1 both when the attribute
// is missing and when it is longer than the buffer, and both give nullopt; the 44-byte list fits.
std::optional<std::string> Attribute(const QByteArray& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path.constData(), name, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}
} // namespace

// A file shared with one more user through its access list lost the list at a save (the new file
// had none), and its group got the list's mask as its rights: that user locked out, the group
// given write. The list and the file's other attributes now go with it, from the window's Save
// and the practice repeater's alike; a list the new file takes from its folder does not.
TEST_F(SaveFile, TheNewFileKeepsTheOldOnesAccessListAndAttributes) {
    // The path is encoded once and then used by both savers and by the system calls that prepare
    // and inspect the file.
    const QByteArray native = QFile::encodeName(path(QStringLiteral("SHARED.ZE2")));
    const QByteArray bytes(128, '\x5A');
    // Both writers run against the same prepared file, so a writer that drops the list or an
    // attribute fails only its own trace.
    const struct {
        const char* what;
        std::function<bool()> save;
    } savers[] = {
        {"Save",
         [&] {
             QString reason;
             return SaveFileBytes(QFile::decodeName(native), bytes, reason);
         }},
        {"the practice repeater",
         [&] {
             std::string reason;
             return WriteRegularFile(native.toStdString(), bytes.toStdString(), reason);
         }},
    };
    for (const auto& saver : savers) {
        SCOPED_TRACE(saver.what);
        writeFile(QStringLiteral("SHARED.ZE2"), QByteArray(128, '\x11'));
        ASSERT_EQ(::chmod(native.constData(), 0644), 0);
        // Setting the list doubles as the check for support: where the file system refuses it,
        // GTEST_SKIP ends the whole test.
        if (::setxattr(native.constData(), "system.posix_acl_access", SharedWithOneUser.data(),
                       SharedWithOneUser.size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        // Some file systems take access lists but no attributes of users' own.
        const bool userAttributes = ::setxattr(native.constData(), "user.zev200.note", "site 12", 7, 0) == 0;
        // Comparing the inode before and after tells a new file put in place from the old file
        // rewritten.
        struct stat before {};
        ASSERT_EQ(::stat(native.constData(), &before), 0);
        ASSERT_TRUE(saver.save());
        EXPECT_EQ(readFile(QStringLiteral("SHARED.ZE2")), bytes);
        struct stat after {};
        ASSERT_EQ(::stat(native.constData(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the old one's place";
        EXPECT_EQ(Attribute(native, "system.posix_acl_access"), SharedWithOneUser);
        if (userAttributes) {
            EXPECT_EQ(Attribute(native, "user.zev200.note"), std::string("site 12"));
        }
        // The mode is compared with the one read after the list was set, because setting a list
        // with a mask changes the group bits.
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    }

    // A folder whose default list would give the new file one: the old file had none, and neither
    // has the new one; its mode is the old one's.
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray plain = QFile::encodeName(path(QStringLiteral("PLAIN.ZE2")));
    writeFile(QStringLiteral("PLAIN.ZE2"), QByteArray(128, '\x11'));
    ASSERT_EQ(::chmod(plain.constData(), 0600), 0);
    // A default list on the folder would give an access list to any file created there, and the
    // new file must not keep one, since the old file had none.
    ASSERT_EQ(::setxattr(folder.constData(), "system.posix_acl_default", SharedWithOneUser.data(),
                         SharedWithOneUser.size(), 0),
              0);
    QString reason;
    ASSERT_TRUE(SaveFileBytes(QFile::decodeName(plain), bytes, reason)) << reason.toStdString();
    // The new file has no access list and keeps the old 0600 mode, even though the folder's
    // default list would have set both.
    EXPECT_EQ(Attribute(plain, "system.posix_acl_access"), std::nullopt);
    struct stat after {};
    ASSERT_EQ(::stat(plain.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    ::removexattr(folder.constData(), "system.posix_acl_default");
}

// ---- Open ----------------------------------------------------------------------------------

TEST_F(OpenFile, DialogStartsInTheProgramFolderAndCancelChangesNothing) {
    // Cancelling the open dialog leaves the image and state untouched, but the editors are still
    // closed once.
    const QByteArray before = bytesOf(data.image);
    const StateSnapshot state = snapshot(data.state);
    OpenDataFile(ctx, closeEditors);
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    // The open dialog starts on a *.ZE2 pattern in the program folder and, unlike Save, adds no
    // suffix; its filter text also differs from Save's.
    EXPECT_EQ(prompts.openRequests[0].initialPath, dir.path() + QStringLiteral("/*.ZE2"));
    EXPECT_EQ(prompts.openRequests[0].filter, QStringLiteral("ZEV200 Files (*.ZE2)|*.ZE2"));
    EXPECT_TRUE(prompts.openRequests[0].defaultSuffix.isEmpty());
    EXPECT_EQ(bytesOf(data.image), before);
    EXPECT_EQ(snapshot(data.state), state);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(editorCloses, 1);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
}

// Existence is checked before the extension: NOSUCH has no extension either, but it gives File Not
// Found!. An existing file whose extension is not ZE2 gives Wrong File Type!, including a file
// named just ZE2.
TEST_F(OpenFile, RefusesMissingFilesAndOtherExtensions) {
    writeFile(QStringLiteral("notes.txt"), QByteArray(128, 'n'));
    writeFile(QStringLiteral("NOEXT"), QByteArray(128, 'n'));
    writeFile(QStringLiteral("ZE2"), QByteArray(128, 'n'));
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"MISSING.ZE2", "File Not Found!"}, {"notes.txt", "Wrong File Type!"}, {"NOEXT", "Wrong File Type!"},
        {"ZE2", "Wrong File Type!"},        {"NOSUCH", "File Not Found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        const QByteArray before = bytesOf(data.image);
        const StateSnapshot state = snapshot(data.state);
        std::string topicAtMessage;
        // This records the help topic while the message shows: it is ~LOAD FILE then.
        p.onMessage = [&](const Message&) { topicAtMessage = context.shell.HelpTopic; };
        p.openNames = {path(QString::fromLatin1(c.name))};

        OpenDataFile(context, closeEditors);

        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(p.messages[0].title, QStringLiteral("ZEV200"));
        EXPECT_EQ(p.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(p.messages[0].icon, Icon::None);
        EXPECT_EQ(topicAtMessage, "~LOAD FILE");
        EXPECT_EQ(bytesOf(data.image), before);
        EXPECT_EQ(snapshot(data.state), state);
        EXPECT_EQ(context.shell.HelpTopic, "~ABOUT");
    }
}

// Only the part after the last dot counts, compared in upper case, so lower.ze2, Mixed.Ze2 and
// dots.in.name.ZE2 all load without a message.
TEST_F(OpenFile, ExtensionIsComparedInUpperCase) {
    for (const char* name : {"lower.ze2", "Mixed.Ze2", "dots.in.name.ZE2"}) {
        SCOPED_TRACE(name);
        MemoryImage file;
        file.setBytes(data.image.bytes());
        WriteFileName(file, name);
        writeFile(QString::fromLatin1(name), bytesOf(file));
        prompts.openNames = {path(QString::fromLatin1(name))};
        OpenDataFile(ctx, closeEditors);
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(bytesOf(data.image), bytesOf(file));
    }
}

// Open derives the band, 1st IF and IF offset from SysFlags2, the reference divider and the first
// record's TX word. It then sets the band limits from BandRowFor and stores the band number in the
// settings.
TEST_F(OpenFile, DerivesTheBandOfEachGroup) {
    struct Case {
        const char* what;
        std::uint8_t sysFlags2;
        std::uint16_t divider;
        std::uint8_t b8, b9;
        int band, firstIF, ifOffset;
    };
    // The two UHF cases differ only in the TX word, which alone moves the band from 3 to 2 and the
    // offset from -45 to 45. The 48 MHz VHF case differs from the plain VHF case's 0x21 in one
    // SysFlags2 bit and in the divider.
    const Case cases[] = {
        {"UHF 460.6125", 0x20, 0x0488, 0xF1, 0x8F, 3, 45, -45},
        {"UHF 415.6125", 0x20, 0x0488, 0xE1, 0x81, 2, 45, 45},
        {"800 MHz 860.6125", 0x22, 0x0800, 0x19, 0xE2, 6, 45, -45},
        {"VHF with the 48 MHz IF", 0x31, 0x0800, 0x3C, 0x8E, 1, 48, 48},
        {"VHF", 0x21, 0x0A00, 0x3C, 0x8E, 0, 45, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryImage file;
        file.setBytes(data.image.bytes());
        file.setByte(mm::SysFlags2, c.sysFlags2);
        file.setDivider(c.divider);
        file.setRecordByte(1, mm::RecTxWord, c.b8);
        file.setRecordByte(1, mm::RecTxWord + 1, c.b9);
        writeFile(QStringLiteral("BAND.ZE2"), bytesOf(file));
        // Something else beforehand, so that every value has to come from the file.
        data.state.FreqBand = 8;
        data.state.IfOffset = 0;
        data.state.FirstIF = 0;
        data.state.FreqLow = data.state.FreqHigh = 0;
        data.state.RefDivider = 0;
        // The band setting is also set to 8 beforehand, so the final check shows that Open writes
        // it.
        settings.WriteSetting(AppName, "FreqBand", "Band", "8");
        prompts.openNames = {path(QStringLiteral("BAND.ZE2"))};

        OpenDataFile(ctx, closeEditors);

        EXPECT_EQ(bytesOf(data.image), bytesOf(file));
        EXPECT_EQ(data.state.FreqBand, c.band);
        EXPECT_EQ(data.state.FirstIF, c.firstIF);
        EXPECT_EQ(data.state.IfOffset, c.ifOffset);
        EXPECT_EQ(data.state.RefDivider, c.divider);
        EXPECT_EQ(data.state.FreqLow, BandRowFor(c.band).low);
        EXPECT_EQ(data.state.FreqHigh, BandRowFor(c.band).high);
        EXPECT_EQ(bandSetting(settings), std::to_string(c.band));
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(OpenFile, AnImageWithoutABandLoadsQuietlyAndKeepsTheBandState) {
    // The dividers 0, 0x8000 and 0xFFFF give no band. The image still loads without a message and
    // sets the channel count and 1st IF, but the band, offset and limits stay as they were and no
    // setting is written.
    for (std::uint16_t divider : {std::uint16_t{0}, std::uint16_t{0x8000}, std::uint16_t{0xFFFF}}) {
        SCOPED_TRACE(divider);
        MemoryImage file;
        file.setBytes(data.image.bytes());
        file.setByte(mm::SysFlags2, 0x10); // UHF group, 48 MHz IF
        file.setDivider(divider);
        file.setByte(mm::ChanCount, 14);
        writeFile(QStringLiteral("NOBAND.ZE2"), bytesOf(file));
        // A new store for each case makes writes() count this open alone.
        MemorySettingsStore store;
        AppContext context{data.image, data.state, store, prompts, dir.path()};
        // With DataSaved true, no unsaved-data question is asked.
        data.state.DataSaved = true;
        data.state.FreqBand = 7;
        data.state.IfOffset = -45;
        data.state.FreqLow = 897.0f;
        data.state.FreqHigh = 902.0f;
        prompts.openNames = {path(QStringLiteral("NOBAND.ZE2"))};

        OpenDataFile(context, closeEditors);

        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(bytesOf(data.image), bytesOf(file));
        EXPECT_TRUE(data.state.DataSaved);
        EXPECT_EQ(data.state.NumChannels, 14);
        EXPECT_EQ(data.state.FirstIF, 48);
        EXPECT_EQ(data.state.FreqBand, 7);
        EXPECT_EQ(data.state.IfOffset, -45);
        EXPECT_EQ(data.state.FreqLow, 897.0f);
        EXPECT_EQ(data.state.FreqHigh, 902.0f);
        EXPECT_EQ(store.writes(), 0);
    }
}

// Under a single-channel variant, Open sets the loaded count byte to 1 and changes no other byte;
// the checksum byte keeps the file's 0x5A although the count changed. Normal keeps 14.
TEST_F(OpenFile, SingleChannelVariantsTakeTheModelOneAndKeepTheChecksumByte) {
    struct Case {
        const char* variant;
        int byte1, numChannels;
    };
    const Case cases[] = {{"Westmark", 1, 1}, {"RDX", 1, 1}, {"Normal", 14, 14}};
    MemoryImage file;
    file.setBytes(data.image.bytes());
    file.setByte(mm::ChanCount, 14);
    file.setByte(mm::CheckSum, 0x5A); // whatever the file holds stays
    writeFile(QStringLiteral("M14.ZE2"), bytesOf(file));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        data.state.Variant = VariantFromText(c.variant);
        // NumChannels is zeroed so that the value checked must come from this open.
        data.state.NumChannels = 0;
        prompts.openNames = {path(QStringLiteral("M14.ZE2"))};
        OpenDataFile(ctx, closeEditors);
        EXPECT_EQ(data.image.byte(mm::ChanCount), c.byte1);
        EXPECT_EQ(data.state.NumChannels, c.numChannels);
        EXPECT_EQ(data.image.byte(mm::CheckSum), 0x5A);
        // Every byte except the count byte must equal the file's.
        for (int i = 0; i < mm::ImageSize; ++i) {
            if (i != mm::ChanCount) {
                EXPECT_EQ(data.image.byte(i), file.byte(i)) << "byte " << i;
            }
        }
    }
}

// With unsaved data, the question comes before anything is loaded. No leaves the image, the state
// and the settings as they were; Yes loads the file and marks the data saved.
TEST_F(OpenFile, UnsavedDataIsOnlyReplacedOnYes) {
    MemoryImage file;
    file.setBytes(data.image.bytes());
    file.setByte(mm::SysFlags2, 0x20);
    file.setDivider(0x0488);
    file.setRecordByte(1, mm::RecTxWord, 0xF1);
    file.setRecordByte(1, mm::RecTxWord + 1, 0x8F);
    writeFile(QStringLiteral("NEW.ZE2"), bytesOf(file));
    const QByteArray before = bytesOf(data.image);
    data.state.DataSaved = false;
    const StateSnapshot state = snapshot(data.state);
    const int writesBefore = settings.writes();

    prompts.openNames = {path(QStringLiteral("NEW.ZE2"))};
    prompts.answers = {Answer::No};
    OpenDataFile(ctx, closeEditors);

    ASSERT_EQ(prompts.messages.size(), 1u);
    const Message& m = prompts.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"));
    EXPECT_EQ(m.title, QStringLiteral("Data Not Saved"));
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(bytesOf(data.image), before);
    EXPECT_EQ(snapshot(data.state), state);
    EXPECT_EQ(settings.writes(), writesBefore);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");

    prompts.openNames = {path(QStringLiteral("NEW.ZE2"))};
    prompts.answers = {Answer::Yes};
    OpenDataFile(ctx, closeEditors);
    // DataSaved was still false, so the second open asks again, making two messages in all.
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(bytesOf(data.image), bytesOf(file));
    EXPECT_TRUE(data.state.DataSaved);
    // Band 3 is what these flag, divider and TX word bytes give in the band test.
    EXPECT_EQ(data.state.FreqBand, 3);
}

TEST_F(OpenFile, LengthOfTheFile) {
    QByteArray full;
    // The bytes count down from 255, so each one differs from the others and any shifted or
    // partial load would show.
    for (int i = 0; i < 128; ++i) full += static_cast<char>(255 - i);
    struct Case {
        const char* what;
        QByteArray content;
        bool loads;
    };
    // A file shorter than 128 bytes gives Wrong File Type! after the unsaved-data question; a
    // longer file loads its first 128 bytes only.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"one byte short", full.left(127), false},
        {"exact", full, true},
        {"longer: only the first 128 bytes count", full + QByteArray(300, '\x11'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the start-up image, because an earlier case may have loaded
        // full.
        StartUpImage(data.image, data.state, settings);
        writeFile(QStringLiteral("LEN.ZE2"), c.content);
        const QByteArray before = bytesOf(data.image);
        data.state.DataSaved = false;
        const StateSnapshot state = snapshot(data.state);
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        p.openNames = {path(QStringLiteral("LEN.ZE2"))};
        p.answers = {Answer::Yes}; // load over the unsaved data

        OpenDataFile(context, closeEditors);

        if (c.loads) {
            EXPECT_EQ(p.texts(),
                      QStringList{QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?")});
            EXPECT_EQ(bytesOf(data.image), full);
            EXPECT_TRUE(data.state.DataSaved);
        } else {
            EXPECT_EQ(p.texts(),
                      (QStringList{QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"),
                                   QStringLiteral("Wrong File Type!")}));
            EXPECT_EQ(bytesOf(data.image), before);
            EXPECT_EQ(snapshot(data.state), state);
        }
        EXPECT_EQ(readFile(QStringLiteral("LEN.ZE2")), c.content); // open never writes
    }
}

TEST_F(OpenFile, AFileThatCannotBeReadSaysSoAndChangesNothing) {
    // A folder named FOLDER.ZE2 passes the existence and extension checks but cannot be read, so
    // the detail names it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FOLDER.ZE2")));
    const QByteArray before = bytesOf(data.image);
    // DataSaved is true, so the read error is the only message.
    data.state.DataSaved = true;
    const StateSnapshot state = snapshot(data.state);
    prompts.openNames = {path(QStringLiteral("FOLDER.ZE2"))};

    OpenDataFile(ctx, closeEditors);

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Error Opening File!"));
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("ZEV200"));
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(prompts.messages[0].detail.contains(QStringLiteral("FOLDER.ZE2")));
    EXPECT_EQ(bytesOf(data.image), before);
    EXPECT_EQ(snapshot(data.state), state);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
}

TEST_F(OpenFile, WhatIsSavedOpensAgain) {
    MemoryImage saved;
    // Each byte is 7 more than the one before, modulo 256, so any offset in the round trip would
    // show. The count, SysFlags2 and divider are set afterwards, over that pattern.
    for (int i = 0; i < mm::ImageSize; ++i) saved.setByte(i, static_cast<std::uint8_t>(i * 7 + 3));
    saved.setByte(mm::ChanCount, 14);
    saved.setByte(mm::SysFlags2, 0x21);
    saved.setDivider(2560);
    data.image.setBytes(saved.bytes());
    prompts.saveNames = {path(QStringLiteral("ROUND.ZE2"))};
    SaveDataFile(ctx, closeEditors);

    // Going back to the start-up image in between shows that the bytes come from the file, not
    // from memory. The save left DataSaved true, so no question is asked.
    StartUpImage(data.image, data.state, settings);
    prompts.openNames = {path(QStringLiteral("ROUND.ZE2"))};
    OpenDataFile(ctx, closeEditors);
    EXPECT_EQ(bytesOf(data.image), bytesOf(saved));
    EXPECT_EQ(data.state.NumChannels, 14);
    EXPECT_TRUE(prompts.messages.empty());
}
