#include "QtSettingsStore.h"
#include "ProgramFolders.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// Without HOME the settings were looked for under "/" (one file for every user), and a relative
// XDG_CONFIG_HOME put them wherever the program was started.
TEST(QtSettingsStore, TheSettingsAreTheUsersWhateverTheEnvironmentLacks) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const QString ownHome = QString::fromLocal8Bit(user->pw_dir);
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const std::vector<Case> cases{
        {"no HOME", [] { qunsetenv("HOME"); }},
        {"an empty HOME", [] { qputenv("HOME", ""); }},
        {"a relative HOME", [] { qputenv("HOME", "home"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        qputenv("XDG_CONFIG_HOME", "rel");
        qputenv("XDG_CACHE_HOME", "/var/cache-of-the-user");
        SettleUserFolders();
        EXPECT_EQ(qEnvironmentVariable("HOME"), ownHome);
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
        EXPECT_EQ(qEnvironmentVariable("XDG_CACHE_HOME"), "/var/cache-of-the-user") << "a whole path stays";
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                  QDir(ownHome).filePath(QStringLiteral(".config")));
    }
    qputenv("HOME", "/home/someone-else");
    SettleUserFolders();
    EXPECT_EQ(qEnvironmentVariable("HOME"), "/home/someone-else")
        << "a HOME that is set is the user's choice";
    qputenv("HOME", home);
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
}

TEST(QtSettingsStore, KeepsValuesInAnIniFileOfTheUser) {
    QTemporaryDir home;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    {
        QtSettingsStore store;
        EXPECT_EQ(store.ReadSetting(AppName, "FreqBand", "Band", "0"), "0");
        store.WriteSetting(AppName, "FreqBand", "Band", "5");
        store.WriteSetting(AppName, "Variant", "Variation", "RDX");
        EXPECT_EQ(store.ReadSetting(AppName, "FreqBand", "Band", "0"), "5");
    }
    QFile ini(QDir(home.path()).filePath(QStringLiteral("ZEV200/ZEV200.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("[FreqBand]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Band=5"));
    ini.close();

    // A file edited by hand, with a list and odd texts, still reads as text.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[FreqBand]\nBand=3, 4\n[ComPort]\nPort=\n");
    ini.close();
    QtSettingsStore store;
    ProgramState s;
    LoadSettings(store, s);
    EXPECT_EQ(s.FreqBand, 3); // "3, 4": the comma ends the number
    EXPECT_EQ(LoadPortSetting(store), "");
    qputenv("XDG_CONFIG_HOME", old);
}

namespace {
// Points the store's folder elsewhere while it lives.
struct SettingsFolder {
    QByteArray before = qgetenv("XDG_CONFIG_HOME");
    explicit SettingsFolder(const QString& folder) { qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit()); }
    ~SettingsFolder() { qputenv("XDG_CONFIG_HOME", before); }
};
} // namespace

// Writing a value the file holds already leaves the file as it was (an Open or a receive writes the
// band each time): the same file, what the user wrote into it by hand kept. Another value is
// written.
TEST(QtSettingsStore, TheSameValueAgainLeavesTheFileAlone) {
    QTemporaryDir home;
    const SettingsFolder folder(home.path());
    const QString path = QDir(home.path()).filePath(QStringLiteral("ZEV200/ZEV200.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray byHand = "; the shop's bench PC\n[FreqBand]\nBand=3\n[ComPort]\nPort=2\n";
    {
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(byHand);
    }
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode();
    QtSettingsStore store;
    store.WriteSetting(AppName, "FreqBand", "Band", "3");
    store.WriteSetting(AppName, "ComPort", "Port", "2");
    EXPECT_EQ(inode(), before);
    QFile ini(path);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), byHand);
    ini.close();

    store.WriteSetting(AppName, "FreqBand", "Band", "4");
    EXPECT_EQ(store.ReadSetting(AppName, "FreqBand", "Band", "0"), "4");
}

TEST(QtSettingsStore, AFailedWriteIsToldOnceAndTheRunGoesOn) {
    // A configuration folder that cannot be made: its path runs through a plain file. (Rights alone
    // do not hold back the superuser.)
    QTemporaryDir home;
    QFile plain(home.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ScriptedPrompts prompts;
    ProgramState state;
    {
        SettingsFolder folder(home.filePath(QStringLiteral("plain")));
        QtSettingsStore store;
        store.tellFailuresTo(&prompts);
        state.FreqBand = 5;
        SaveBandSetting(store, state);
        SavePortSetting(store, "2");
    }

    ASSERT_EQ(prompts.messages.size(), 1u) << "once per run";
    const Message& m = prompts.messages[0];
    EXPECT_EQ(m.text, SettingNotSavedText);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_TRUE(m.detail.startsWith(QStringLiteral("FreqBand/Band = 5 was not written to ")))
        << m.detail.toStdString();
    EXPECT_TRUE(m.detail.contains(QStringLiteral("plain"))) << "the file it was meant for";
    EXPECT_EQ(state.FreqBand, 5) << "the choice in memory stays";

    // A store that writes well tells nothing.
    QTemporaryDir good;
    SettingsFolder folder(good.path());
    ScriptedPrompts quiet;
    QtSettingsStore fine;
    fine.tellFailuresTo(&quiet);
    SaveBandSetting(fine, state);
    EXPECT_TRUE(quiet.messages.empty());
    EXPECT_TRUE(QFile::exists(good.filePath(QStringLiteral("ZEV200/ZEV200.ini"))));
}

TEST(QtSettingsStore, ASettingsFileThatIsNoOrdinaryFileIsNeitherWaitedForNorReplaced) {
    // A named pipe in the file's place: reading it would wait for a writer that never comes.
    QTemporaryDir home;
    SettingsFolder folder(home.path());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("ZEV200")));
    const QString pipe = home.filePath(QStringLiteral("ZEV200/ZEV200.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // Run on a thread of its own, so that a read that hangs fails the test instead of holding it.
    auto read = std::make_shared<std::promise<std::string>>();
    std::thread([read] {
        QtSettingsStore store;
        read->set_value(store.ReadSetting(AppName, "ComPort", "Port", "1"));
    }).detach();
    std::future<std::string> value = read->get_future();
    ASSERT_EQ(value.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the read waits for the pipe";
    EXPECT_EQ(value.get(), "1") << "the default";

    ScriptedPrompts prompts;
    QtSettingsStore store;
    store.tellFailuresTo(&prompts);
    SavePortSetting(store, "2");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, SettingNotSavedText);
    EXPECT_TRUE(
        prompts.messages[0].detail.endsWith(QStringLiteral("it is a named pipe, not a regular file.")))
        << prompts.messages[0].detail.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays where it was";
}

// A settings file that can be written but not read: Qt leaves it alone (writing it would lose what
// it holds), and the reason says that it cannot be read, not that it cannot be written. Root reads
// every file, so as root the store runs as another user for the while.
TEST(QtSettingsStore, AFileThatCannotBeReadIsToldSoAndKept) {
    QTemporaryDir home;
    const SettingsFolder folder(home.path());
    const QString dir = home.filePath(QStringLiteral("ZEV200"));
    const QString path = dir + QStringLiteral("/ZEV200.ini");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QByteArray held = "[ComPort]\nPort=3\n";
    {
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(held);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    if (root) {
        ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
        for (const QString& p : {dir, path})
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), nobody, nobody), 0);
    }
    ScriptedPrompts prompts;
    {
        QtSettingsStore store;
        store.tellFailuresTo(&prompts);
        struct Become {
            bool active;
            explicit Become(bool as, uid_t uid) : active(as && ::seteuid(uid) == 0) {}
            ~Become() {
                if (active) {
                    EXPECT_EQ(::seteuid(0), 0);
                }
            }
        } as(root, nobody);
        ASSERT_EQ(as.active, root);
        EXPECT_EQ(store.ReadSetting(AppName, "ComPort", "Port", "1"), "1") << "the default";
        SavePortSetting(store, "2");
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].detail.endsWith(QStringLiteral(": the file cannot be read.")))
        << prompts.messages[0].detail.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    QFile ini(path);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), held);
}
