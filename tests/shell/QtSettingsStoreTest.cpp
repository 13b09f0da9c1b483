#include "QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    EXPECT_EQ(s.PortNumber, "");
    qputenv("XDG_CONFIG_HOME", old);
}
