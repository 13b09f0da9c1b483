/*
 * Triggers the Open, Save and Print menu items and their toolbar buttons once each on the main
 * window. Every command should reach the scripted prompts twice. Open starts at "*.ZE2" in the
 * program folder, and Save offers the default name "KESTREL.ZE2". No message should appear, and
 * the help topic should be back at "~ABOUT".
 */
#include "FilesFixture.h"

#include "FakeSerialPort.h"
#include "frmMain.h"

#include <QAction>

using MainWindowFiles = FilesFixture;

// The menu items and their toolbar buttons reach the file commands.
TEST_F(MainWindowFiles, MenuAndToolbarRunTheFileCommands) {
    FakeSerialPort port;
    frmMain main(ctx, port);
    for (const char* name : {"mnuOpen", "Toolbar1_Open"}) {
        ASSERT_NE(main.menuAction(QString::fromLatin1(name)), nullptr) << name;
        main.menuAction(QString::fromLatin1(name))->trigger();
    }
    for (const char* name : {"mnuSave", "Toolbar1_Save"})
        main.menuAction(QString::fromLatin1(name))->trigger();
    for (const char* name : {"mnuPrint", "Toolbar1_Print"})
        main.menuAction(QString::fromLatin1(name))->trigger();
    EXPECT_EQ(prompts.openRequests.size(), 2u);
    EXPECT_EQ(prompts.saveRequests.size(), 2u);
    EXPECT_EQ(prompts.printerRequests, 2);
    EXPECT_EQ(prompts.openRequests[0].initialPath, dir.path() + QStringLiteral("/*.ZE2"));
    EXPECT_EQ(prompts.saveRequests[0].initialPath, dir.path() + QStringLiteral("/KESTREL.ZE2"));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
}
