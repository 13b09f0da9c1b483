// Every test program starts here: a QApplication on the offscreen platform, and a settings folder
// of its own so that no test touches the user's real store.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
    // The stop signals as a terminal gives them, however the suite was started: the program keeps
    // ignoring those it was started to ignore (nohup, a script's background job), and the tests
    // that send them, here and to the programs they start, mean them to arrive.
    for (const int stop : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(stop, SIG_DFL);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
