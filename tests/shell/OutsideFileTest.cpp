// A file named on the command line or by a second copy goes through the open routine, with its
// checks and boxes; the program runs on either way.
#include "ProgramWorld.h"
#include "StartUp.h"
#include "frmMain.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {
QByteArray bytesOf(const MemoryImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), mm::ImageSize);
}

// Another file of the program beside the world's (128 bytes of 0x22); gives its path.
QString writeOtherFile(const ProgramWorld& w) {
    const QString path = w.folder.filePath(QStringLiteral("OTHER.ZE2"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(128, '\x22'));
    return path;
}

// The program up and showing, with another file of it ready to be handed over.
struct ShownProgram {
    ShownProgram() {
        main.Form_Load();
        main.show();
    }
    ProgramWorld w;
    const QString path = writeOtherFile(w);
    frmMain main{w.ctx, w.port};
    bool otherFileOpened() {
        return QTest::qWaitFor([&] { return bytesOf(w.data.image) == QByteArray(128, '\x22'); }, 2000);
    }
};
} // namespace

TEST(OutsideFile, GoesThroughTheOpenRoutine) {
    // A band-3 image as a file of the program.
    ProgramData band3;
    MemorySettingsStore band3Settings;
    band3Settings.WriteSetting(AppName, "FreqBand", "Band", "3");
    StartUpImage(band3.image, band3.state, band3Settings);
    const QByteArray good = bytesOf(band3.image);

    const struct {
        const char* name;
        QByteArray contents; // empty: no such file
        QStringList boxes;
        bool opened;
    } cases[] = {
        {"TOWER.ZE2", good, {}, true},
        {"tower.ze2", good, {}, true},
        {"MISSING.ZE2", {}, {"File Not Found!"}, false},
        {"TOWER.TXT", good, {"Wrong File Type!"}, false},
        {"SHORT.ZE2", good.left(100), {"Wrong File Type!"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramWorld w;
        const QString path = w.folder.filePath(QString::fromLatin1(c.name));
        if (!c.contents.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        frmMain main(w.ctx, w.port);
        main.Form_Load();
        w.prompts.messages.clear(); // start-up's own boxes
        const QByteArray startUp = bytesOf(w.data.image);
        // Named before the window is up: it waits for it.
        main.OpenFromOutside(path);
        QTest::qWait(20);
        EXPECT_TRUE(w.prompts.messages.empty());
        EXPECT_EQ(bytesOf(w.data.image), startUp);
        main.show();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return c.opened ? bytesOf(w.data.image) == good : !w.prompts.messages.empty(); }, 1000));
        EXPECT_EQ(w.prompts.texts(), c.boxes);
        EXPECT_EQ(bytesOf(w.data.image), c.opened ? good : startUp);
        EXPECT_EQ(w.data.state.FreqBand, c.opened ? 3 : 0);
        EXPECT_EQ(w.settings.ReadSetting(AppName, "FreqBand", "Band", "none"), c.opened ? "3" : "none");
        EXPECT_EQ(w.ctx.shell.HelpTopic, "~ABOUT");
        EXPECT_TRUE(main.isVisible()) << "the program runs on";
    }
}

TEST(OutsideFile, AskedBeforeReplacingUnsavedData) {
    ShownProgram p;
    ProgramWorld& w = p.w;
    frmMain& main = p.main;
    w.prompts.messages.clear();
    w.data.state.DataSaved = false;
    w.prompts.answers = {Answer::No};
    main.OpenFromOutside(p.path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.prompts.messages.empty(); }, 500));
    EXPECT_EQ(w.prompts.messages[0].title, QStringLiteral("Data Not Saved"));
    EXPECT_NE(w.data.image.bytes()[0], 0x22);
    EXPECT_FALSE(w.data.state.DataSaved);
}

// A box or dialog waiting for its answer belongs to a command that goes on with its windows and
// the image once answered: a file from outside waits until no such box is open.
TEST(OutsideFile, WaitsWhileABoxAwaitsItsAnswer) {
    ShownProgram p;
    ProgramWorld& w = p.w;
    frmMain& main = p.main;
    const QByteArray before = bytesOf(w.data.image);

    QDialog box(&main);
    box.setModal(true);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    main.showMinimized();
    main.OpenFromOutside(p.path);
    // The window comes back at once; the file waits.
    EXPECT_FALSE(main.isMinimized());
    QTest::qWait(500);
    EXPECT_EQ(bytesOf(w.data.image), before);

    box.close();
    EXPECT_TRUE(p.otherFileOpened());
}

// A file handed over while a transfer runs waits for its end, then opens.
TEST(OutsideFile, WaitsForARunningTransfer) {
    ShownProgram p;
    ProgramWorld& w = p.w;
    frmMain& main = p.main;
    const QByteArray held = bytesOf(w.data.image);
    main.mnuUpload_Click();
    ASSERT_TRUE(main.transferRunning());

    main.OpenFromOutside(p.path);
    QTest::qWait(500);
    EXPECT_EQ(bytesOf(w.data.image), held);

    w.port.arrive(QByteArray("\x16\x06", 2));
    w.port.arrive(held);
    ASSERT_FALSE(main.transferRunning());
    EXPECT_TRUE(w.prompts.texts().contains(QStringLiteral("Receive Data Successful")));
    EXPECT_TRUE(p.otherFileOpened());
}

namespace {
// A drag from a file manager over the middle of the workspace, delivered as the desktop delivers
// it: to the window, which finds the widget under the pointer that takes drops. Gives the action
// the program takes (IgnoreAction: refused); `drop` lets go of it there, refused over it or not.
Qt::DropAction dragOver(frmMain& main, const QMimeData& data, Qt::DropActions offered, bool drop,
                        QWidget* target = nullptr) {
    QWindow* window = main.windowHandle();
    if (!target) target = main.findChild<QMdiArea*>();
    if (!window || !target) return Qt::IgnoreAction;
    const QPoint at = target->mapTo(&main, target->rect().center());
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    const Qt::DropAction taken = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
    if (drop) {
        QDropEvent dropped(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropped);
        return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
    return taken;
}

QMimeData* filesData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}
} // namespace

// A data file dragged from a file manager onto the window opens as File > Open opens it, and
// the file manager is told to copy, never to move: the dragged file stays where it was.
TEST(OutsideFile, ADroppedFileOpensAndStaysWhereItWas) {
    ShownProgram p;
    ProgramWorld& w = p.w;
    w.prompts.messages.clear();
    const std::unique_ptr<QMimeData> data(filesData({p.path}));
    EXPECT_EQ(dragOver(p.main, *data, Qt::MoveAction | Qt::CopyAction, false), Qt::CopyAction);
    EXPECT_EQ(dragOver(p.main, *data, Qt::MoveAction | Qt::CopyAction, true), Qt::CopyAction);
    EXPECT_TRUE(p.otherFileOpened());
    EXPECT_TRUE(w.prompts.messages.empty());

    // A source that offers only a link is taken so; one that offers only a move is refused.
    const std::unique_ptr<QMimeData> again(filesData({p.path}));
    EXPECT_EQ(dragOver(p.main, *again, Qt::LinkAction | Qt::MoveAction, false), Qt::LinkAction);
    EXPECT_EQ(dragOver(p.main, *again, Qt::MoveAction, true), Qt::IgnoreAction);
}

TEST(OutsideFile, OnlyOneFileIsTakenFromADrag) {
    ShownProgram p;
    ProgramWorld& w = p.w;
    w.prompts.messages.clear();
    const QByteArray before = bytesOf(w.data.image);
    const QString second = w.folder.filePath(QStringLiteral("SECOND.ZE2"));
    QFile::copy(p.path, second);

    auto webAddress = std::make_unique<QMimeData>();
    webAddress->setUrls({QUrl(QStringLiteral("https://example.com/TOWER.ZE2"))});
    auto text = std::make_unique<QMimeData>();
    text->setText(p.path);
    const struct {
        const char* what;
        std::unique_ptr<QMimeData> data;
    } refused[] = {
        {"two files", std::unique_ptr<QMimeData>(filesData({p.path, second}))},
        {"a folder", std::unique_ptr<QMimeData>(filesData({w.folder.path()}))},
        {"a web address", std::move(webAddress)},
        {"text", std::move(text)},
    };
    for (const auto& r : refused)
        EXPECT_EQ(dragOver(p.main, *r.data, Qt::CopyAction, true), Qt::IgnoreAction) << r.what;
    QTest::qWait(100);
    EXPECT_EQ(bytesOf(w.data.image), before);
    EXPECT_TRUE(w.prompts.messages.empty());
}

// A file dragged over the window while a transfer runs is refused: the transfer owns the image.
TEST(OutsideFile, ADropIsRefusedWhileATransferRuns) {
    ShownProgram p;
    p.main.mnuUpload_Click();
    ASSERT_TRUE(p.main.transferRunning());
    const std::unique_ptr<QMimeData> data(filesData({p.path}));
    EXPECT_EQ(dragOver(p.main, *data, Qt::CopyAction, true), Qt::IgnoreAction);
    p.w.port.arrive(QByteArray("\x16\x06", 2));
    p.w.port.arrive(bytesOf(p.w.data.image));
    ASSERT_FALSE(p.main.transferRunning());
    EXPECT_EQ(dragOver(p.main, *data, Qt::CopyAction, true), Qt::CopyAction);
    EXPECT_TRUE(p.otherFileOpened());
}

// Dropped onto a box of an open window (an editor's frequency, the port window's typed port), a
// file (which a file manager may offer as text too) opens in the window; the box does not take
// its name as typed text.
TEST(OutsideFile, ADropOnABoxOpensTheFile) {
    const struct {
        const char* window;
        void (frmMain::*open)();
        std::function<QLineEdit*(frmMain&)> box;
    } cases[] = {
        {"channel editor", &frmMain::mnuChanData_Click,
         [](frmMain& m) { return m.findChild<QLineEdit*>(QStringLiteral("mbTxChan")); }},
        {"port window", &frmMain::mnuCommport_Click,
         [](frmMain& m) {
             auto* list = m.findChild<QComboBox*>(QStringLiteral("cmbPort"));
             return list ? list->lineEdit() : nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ShownProgram p;
        (p.main.*c.open)();
        QLineEdit* box = c.box(p.main);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box->window()));
        const QString before = box->text();
        const std::unique_ptr<QMimeData> data(filesData({p.path}));
        data->setText(QUrl::fromLocalFile(p.path).toString());
        EXPECT_EQ(dragOver(p.main, *data, Qt::MoveAction | Qt::CopyAction, false, box), Qt::CopyAction);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(dragOver(p.main, *data, Qt::MoveAction | Qt::CopyAction, true, box), Qt::CopyAction);
        EXPECT_TRUE(p.otherFileOpened());
    }
}
