// The yardstick of the program's start: a Qt application that shows one empty window and nothing
// else. bench/run.sh measures it the same way as the program, in the same run.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal Qt window"));
    window.resize(360, 225);
    window.show();
    return app.exec();
}
