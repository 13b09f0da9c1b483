// The program's command line: Qt's own start options are left to Qt, the rest is the program's.
#include "ProgramArguments.h"

#include <gtest/gtest.h>

TEST(ProgramArguments, TheToolkitsOwnOptionsAreLeftToIt) {
    const struct {
        QStringList given;
        QStringList kept;
    } cases[] = {
        {{"zev200", "-platform", "offscreen", "A.ZE2"}, {"zev200", "A.ZE2"}},
        {{"zev200", "--platform", "xcb", "-style=Fusion", "-reverse", "A.ZE2"}, {"zev200", "A.ZE2"}},
        {{"zev200", "-style", "Fusion", "--widgetcount", "-qwindowgeometry", "640x480", "--help"},
         {"zev200", "--help"}},
        {{"zev200", "-qmljsdebugger=port:1234", "-display", ":1"}, {"zev200"}},
        {{"zev200", "-title", "Shop", "-name", "zev", "-sync", "-nograb", "A.ZE2"}, {"zev200", "A.ZE2"}},
        // Options of other platforms are not Qt's here: refused, and the file after them stays one.
        {{"zev200", "-dialogs", "A.ZE2"}, {"zev200", "-dialogs", "A.ZE2"}},
        // The program's own options and anything it does not know stay, to be answered or refused.
        {{"zev200", "--version", "-x", "--no-such-option"},
         {"zev200", "--version", "-x", "--no-such-option"}},
        // A value-taking option at the end has no value to take: it stays, and is refused.
        {{"zev200", "A.ZE2", "-platform"}, {"zev200", "A.ZE2", "-platform"}},
        // After "--" every word is a file name, even one that looks like an option.
        {{"zev200", "--", "-reverse"}, {"zev200", "--", "-reverse"}},
        // The program's name is never an option.
        {{"-reverse", "B.ZE2"}, {"-reverse", "B.ZE2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(WithoutToolkitOptions(c.given), c.kept);
    }
}
