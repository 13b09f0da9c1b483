// Where the open and save dialogs start, and the open dialog itself with a typed name.
#include "FilesFixture.h"

#include "DataFile.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <functional>

namespace {
// Points the home folder (and with it the documents folder) somewhere else while it lives.
class HomeAt {
  public:
    explicit HomeAt(const QString& home) : saved_(qgetenv("HOME")) { qputenv("HOME", home.toLocal8Bit()); }
    ~HomeAt() { qputenv("HOME", saved_); }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

  private:
    QByteArray saved_;
};

// A program folder, a home and another folder of their own; boxes answered from a script.
struct Scene {
    Scene() { StartUpImage(data.image, data.state, settings); }
    QString homePath() const { return home.path(); }
    QString documents() const { return home.path() + QStringLiteral("/Documents"); }

    QTemporaryDir dir;
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ProgramData data;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    AppContext ctx{data.image, data.state, settings, prompts, dir.path()};
    std::function<void()> closeEditors = [] {};
};
} // namespace

TEST(DialogFolder, StartsWhereTheUserMayWrite) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> arrange;
        std::function<QString(Scene&)> expected;
    };
    std::vector<Case> cases{
        {"a program folder the user may write (a build tree, a copied folder)", [](Scene&) {},
         [](Scene& t) { return t.dir.path(); }},
        {"an installed program (bin/ beside share/zev200/): documents, made for it",
         [](Scene& t) {
             QDir(t.dir.path()).mkpath(QStringLiteral("usr/bin"));
             QDir(t.dir.path()).mkpath(QStringLiteral("usr/share/zev200"));
             t.ctx.programFolder = t.dir.path() + QStringLiteral("/usr/bin");
         },
         [](Scene& t) { return t.documents(); }},
        {"a documents folder that cannot be made: home",
         [](Scene& t) {
             QDir(t.dir.path()).mkpath(QStringLiteral("usr/bin"));
             QDir(t.dir.path()).mkpath(QStringLiteral("usr/share/zev200"));
             t.ctx.programFolder = t.dir.path() + QStringLiteral("/usr/bin");
             QFile blocker(t.documents());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         [](Scene& t) { return t.homePath(); }},
        {"after an open: the opened file's folder",
         [](Scene& t) {
             QFile f(t.elsewhere.filePath(QStringLiteral("TOWER.ZE2")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(128, '\0'));
             f.close();
             t.prompts.openNames = {f.fileName()};
             OpenDataFile(t.ctx, t.closeEditors);
             ASSERT_TRUE(t.prompts.messages.empty());
         },
         [](Scene& t) { return t.elsewhere.path(); }},
        {"after a save: the saved file's folder",
         [](Scene& t) {
             QDir(t.elsewhere.path()).mkpath(QStringLiteral("sub"));
             t.prompts.saveNames = {t.elsewhere.filePath(QStringLiteral("sub/NEW.ZE2"))};
             SaveDataFile(t.ctx, t.closeEditors);
             ASSERT_TRUE(QFileInfo::exists(t.elsewhere.filePath(QStringLiteral("sub/NEW.ZE2"))));
         },
         [](Scene& t) { return t.elsewhere.filePath(QStringLiteral("sub")); }},
        {"a failed open leaves the start where it was",
         [](Scene& t) {
             t.prompts.openNames = {t.elsewhere.filePath(QStringLiteral("MISSING.ZE2"))};
             OpenDataFile(t.ctx, t.closeEditors);
             ASSERT_EQ(t.prompts.texts(), QStringList{QStringLiteral("File Not Found!")});
         },
         [](Scene& t) { return t.dir.path(); }},
    };
    if (::geteuid() != 0) // the superuser may write anywhere
        cases.push_back({"a read-only program folder: documents",
                         [](Scene& t) {
                             QDir(t.dir.path()).mkpath(QStringLiteral("ro"));
                             t.ctx.programFolder = t.dir.path() + QStringLiteral("/ro");
                             QFile::setPermissions(t.ctx.programFolder, QFile::ReadOwner | QFile::ExeOwner);
                         },
                         [](Scene& t) { return t.documents(); }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene t;
        HomeAt at(t.home.path());
        c.arrange(t);
        if (::testing::Test::HasFatalFailure()) return;
        t.prompts.openRequests.clear();
        t.prompts.saveRequests.clear();
        OpenDataFile(t.ctx, t.closeEditors);
        SaveDataFile(t.ctx, t.closeEditors);
        const QString folder = c.expected(t);
        ASSERT_EQ(t.prompts.openRequests.size(), 1u);
        ASSERT_EQ(t.prompts.saveRequests.size(), 1u);
        EXPECT_EQ(t.prompts.openRequests[0].initialPath, folder + QStringLiteral("/*.ZE2"));
        // The proposed name stays the image's name.
        EXPECT_EQ(t.prompts.saveRequests[0].initialPath, folder + QStringLiteral("/KESTREL.ZE2"));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        QFile::setPermissions(t.dir.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

namespace {
// The real open dialog; boxes are recorded, not shown.
class RealDialogPrompts : public QtPrompts {
  public:
    Answer message(const Message& m) override {
        texts << m.text;
        return Answer::Ok;
    }
    QStringList texts;
};

// Types `name` into the file name box of the dialog once it shows and presses Enter there.
void typeIntoDialog(const QString& name, bool& seen) {
    QTimer::singleShot(0, [name, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            typeIntoDialog(name, seen);
            return;
        }
        seen = true;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}
} // namespace

using OpenDialog = FilesFixture;

TEST_F(OpenDialog, TypedMissingNameReachesTheProgramsOwnBox) {
    RealDialogPrompts real;
    AppContext context{data.image, data.state, settings, real, dir.path()};
    bool seen = false;
    typeIntoDialog(QStringLiteral("NOSUCH.ZE2"), seen);
    OpenDataFile(context, closeEditors);
    EXPECT_TRUE(seen) << "the dialog showed";
    EXPECT_EQ(real.texts, QStringList{QStringLiteral("File Not Found!")});

    // A name that exists still opens.
    writeFile(QStringLiteral("THERE.ZE2"), QByteArray(128, '\x11'));
    seen = false;
    typeIntoDialog(QStringLiteral("THERE.ZE2"), seen);
    OpenDataFile(context, closeEditors);
    EXPECT_TRUE(seen);
    EXPECT_EQ(real.texts, QStringList{QStringLiteral("File Not Found!")});
    EXPECT_EQ(data.image.bytes()[0], 0x11);
}

// A path typed key by key passes through the names of the folders on its way; one that passes
// through the folder shown left that folder chosen beside the file, and Open or Save stayed greyed
// out. Each name typed into the dialog of the folder it lies in, as a full path and alone.
TEST_F(OpenDialog, ANameTypedKeyByKeyIsTakenInTheFolderShown) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("T")));
    const QString folder = path(QStringLiteral("T"));
    const QString file = folder + QStringLiteral("/t1.ZE2");
    writeFile(QStringLiteral("T/t1.ZE2"), QByteArray(128, '\x22'));
    QtPrompts real;
    for (const bool save : {false, true}) {
        for (const QString& typed : {file, QStringLiteral("t1.ZE2")}) {
            SCOPED_TRACE((save ? "save: " : "open: ") + typed.toStdString());
            bool enabled = false;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                // Qt's own, also where the desktop offers its own (GNOME's, which on Wayland
                // could go behind the main window and takes none of these steps).
                EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                QTest::qWait(300); // the folder listed, as it is before a user types
                edit->setFocus();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, typed);
                // The folder's listing comes from a thread of the dialog's own.
                QTest::qWait(300);
                auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                QPushButton* go = buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
                enabled = go->isEnabled();
                if (enabled)
                    go->click();
                else
                    dialog->reject();
            });
            const FileDialogRequest request{QStringLiteral("Open"), folder + QStringLiteral("/*.ZE2"),
                                            QStringLiteral("ZEV200 Files (*.ZE2)|*.ZE2"), QString()};
            const QString chosen = save ? real.saveFileName(request) : real.openFileName(request);
            EXPECT_TRUE(enabled);
            EXPECT_EQ(chosen.toStdString(), file.toStdString());
        }
    }
}

// Qt's file dialogs read their own settings file as they open and write it as they close: a named
// pipe in its place held the window until something else opened the pipe.
TEST(DialogFolder, ADialogSettingsFileThatIsAPipeHoldsNothing) {
    QTemporaryDir config;
    const QString pipe = config.filePath(QStringLiteral("QtProject.conf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Should the dialog wait on the pipe all the same, this lets it go after a while, so that the
    // test ends and fails rather than hangs: a pipe opened for both ends frees whoever waits.
    std::atomic<bool> done{false};
    std::thread release([&] {
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 60000) {
            if (waited.elapsed() > 4000)
                if (const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK); fd >= 0)
                    ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    QtPrompts real;
    QElapsedTimer took;
    took.start();
    for (const bool save : {false, true}) {
        QTimer::singleShot(200, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        const FileDialogRequest request{QStringLiteral("Open"), config.path() + QStringLiteral("/X.ZE2"),
                                        QStringLiteral("ZEV200 Files (*.ZE2)|*.ZE2"), QStringLiteral("ZE2")};
        EXPECT_EQ(save ? real.saveFileName(request) : real.openFileName(request), QString());
    }
    EXPECT_LT(took.elapsed(), 3000) << "neither dialog waited on the pipe";
    done = true;
    release.join();
    saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile()) << "the pipe is left as it was";
}
