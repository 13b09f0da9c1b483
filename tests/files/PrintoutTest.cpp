#include "FileSizeLimit.h"
#include "FilesFixture.h"

#include "FileName.h"
#include "Printout.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Printout = FilesFixture;

namespace {
int pdfPageCount(const QByteArray& pdf) {
    // Page objects, not the page tree ("/Type /Pages").
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// A window in the manner of the editors: filled from the image when it is made, never shown.
std::unique_ptr<QWidget> imageWindow(const MemoryImage& image, const QString& caption, QSize size,
                                     std::vector<QPointer<QWidget>>& made) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(caption));
    layout->addWidget(new QLabel(QStringLiteral("Name: ") + QString::fromLatin1(RawFileName(image))));
    layout->addWidget(new QLabel(QStringLiteral("Byte 1: %1").arg(image.byte(mm::ChanCount))));
    window->resize(size);
    made.emplace_back(window.get());
    return window;
}
} // namespace

TEST_F(Printout, TwoWindowsGiveTwoPagesInOneFile) {
    const QString pdf = path(QStringLiteral("print.pdf"));
    WriteFileName(data.image, "PRINTME ");
    std::vector<QPointer<QWidget>> made;
    std::string topicAtDialog;
    int closesBeforeDialog = -1;
    prompts.printer = [&](QPrinter& p) {
        topicAtDialog = ctx.shell.HelpTopic;
        closesBeforeDialog = editorCloses;
        EXPECT_TRUE(made.empty()) << "windows are made after the printer is chosen";
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    const std::vector<PageMaker> pages = {
        [&](AppContext& c) {
            return imageWindow(c.image, QStringLiteral("Common Data"), QSize(460, 380), made);
        },
        // Wider than any page at screen size: it has to be made smaller to fit.
        [&](AppContext& c) {
            return imageWindow(c.image, QStringLiteral("Frequencies"), QSize(1400, 500), made);
        },
    };
    QPrinter printer(QPrinter::HighResolution);

    EXPECT_TRUE(PrintData(ctx, printer, pages, closeEditors));

    EXPECT_EQ(prompts.printerRequests, 1);
    EXPECT_EQ(topicAtDialog, "~PRINT");
    EXPECT_EQ(closesBeforeDialog, 1);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(made.size(), 2u);
    for (const auto& w : made) EXPECT_TRUE(w.isNull()) << "the page windows are gone afterwards";

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(content), 2);
    // The job, and the PDF as its title, bear the configuration's name.
    const QByteArray title = QByteArray("/Title (\xfe\xff") + QByteArray("\0P\0R\0I\0N\0T\0M\0E)", 15);
    EXPECT_TRUE(content.contains(title));
    // Drawn, not pasted as pictures: a page is tens of kilobytes, not megabytes.
    EXPECT_LT(content.size(), 1024 * 1024);
}

TEST_F(Printout, CancelPrintsNothingAndMakesNoWindow) {
    const QString pdf = path(QStringLiteral("never.pdf"));
    int made = 0;
    prompts.printer = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return false;
    };
    const std::vector<PageMaker> pages = {[&](AppContext&) {
        ++made;
        return std::make_unique<QWidget>();
    }};
    QPrinter printer;
    EXPECT_FALSE(PrintData(ctx, printer, pages, closeEditors));
    EXPECT_EQ(prompts.printerRequests, 1);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(editorCloses, 1);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
}

TEST_F(Printout, AFailurePrintsNothingAndSaysNothing) {
    writeFile(QStringLiteral("plain"), "x");
    struct Case {
        const char* what;
        QString output;
        bool windowFails;
    };
    const Case cases[] = {
        {"printer cannot start", path(QStringLiteral("plain/out.pdf")), false},
        {"a window cannot be made", path(QStringLiteral("out.pdf")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        p.printer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(c.output);
            return true;
        };
        const std::vector<PageMaker> pages = {
            [](AppContext&) { return std::make_unique<QWidget>(); },
            [&](AppContext&) { return c.windowFails ? nullptr : std::make_unique<QWidget>(); },
        };
        QPrinter printer;
        EXPECT_FALSE(PrintData(context, printer, pages, closeEditors));
        EXPECT_FALSE(QFileInfo::exists(c.output));
        EXPECT_TRUE(p.messages.empty());
        EXPECT_EQ(context.shell.HelpTopic, "~ABOUT");
    }
    EXPECT_EQ(readFile(QStringLiteral("plain")), QByteArray("x"));

    // A named pipe as the output file: nothing is printed into it (it would hold the program
    // until something reads it), and it stays a pipe.
    const QString pipe = path(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ScriptedPrompts p;
    AppContext context{data.image, data.state, settings, p, dir.path()};
    p.printer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pipe);
        return true;
    };
    QPrinter printer;
    EXPECT_FALSE(
        PrintData(context, printer, {[](AppContext&) { return std::make_unique<QWidget>(); }}, closeEditors));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(QFileInfo(pipe).isFile(), false);
    EXPECT_EQ(context.shell.HelpTopic, "~ABOUT");
}

// A job that fails on the way (a full disk; a file size limit stands in for it) leaves the file
// that was there as it was: the printout takes its place only once it is whole.
TEST_F(Printout, AJobThatFailsLeavesTheOldFileAsItWas) {
    const QByteArray old("an earlier printout");
    writeFile(QStringLiteral("old.pdf"), old);
    ScriptedPrompts p;
    AppContext context{data.image, data.state, settings, p, dir.path()};
    p.printer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("old.pdf")));
        return true;
    };
    const std::vector<PageMaker> pages = {[](AppContext&) {
        auto w = std::make_unique<QLabel>(QStringLiteral("A page with some text on it"));
        w->resize(400, 300);
        return w;
    }};
    QPrinter printer;
    bool printed = true;
    {
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.ok());
        printed = PrintData(context, printer, pages, closeEditors);
    }
    EXPECT_FALSE(printed);
    EXPECT_EQ(readFile(QStringLiteral("old.pdf")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pdf")});
    EXPECT_TRUE(p.messages.empty());

    // Without the limit the same job takes the old file's place.
    EXPECT_TRUE(PrintData(context, printer, pages, closeEditors));
    EXPECT_TRUE(readFile(QStringLiteral("old.pdf")).startsWith("%PDF"));
    EXPECT_EQ(printer.outputFileName(), path(QStringLiteral("old.pdf")));
}

TEST_F(Printout, PictureOfAHiddenWindowShowsItsControls) {
    QWidget window;
    window.resize(200, 100);
    auto* patch = new QWidget(&window);
    patch->setGeometry(50, 20, 40, 30);
    patch->setAutoFillBackground(true);
    QPalette pal = patch->palette();
    pal.setColor(QPalette::Window, Qt::red);
    patch->setPalette(pal);

    // Played back at twice the window's size, as on a page of a finer resolution.
    const QPicture recorded = WindowPicture(window);
    EXPECT_EQ(recorded.boundingRect().size(), QSize(200, 100));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(2.0, 2.0);
    painter.drawPicture(0, 0, recorded);
    painter.end();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(picture.size(), QSize(400, 200));
    EXPECT_EQ(picture.pixelColor(2 * 70, 2 * 35), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(2 * 10, 2 * 10), QColor(Qt::red));
}

namespace {
// The real print dialog, told to print into `target` and OK pressed; a question of its own
// (overwrite?) is answered No, so that a dialog that waited ends all the same. True when the
// dialog ends chosen; `sawFileBox` tells that it printed into a file.
bool ChooseFileInThePrintDialog(const QString& target, bool& sawFileBox) {
    QtPrompts boxes;
    QPrinter printer;
    sawFileBox = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Into a file, also where the machine has a printer that the dialog offers first.
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            printers->setCurrentIndex(
                printers->findText(QStringLiteral("Print to File"), Qt::MatchStartsWith));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        sawFileBox = file && file->isEnabled();
        if (file) file->setText(target);
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            dialog->reject();
    });
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    answer.start(200);
    return boxes.choosePrinter(printer, 2);
}
} // namespace

// The real print dialog, told to print into a named pipe: it ends as a cancel at once. Qt's
// dialog opened the pipe to try it and waited there, the whole program with it, until something
// read the pipe; here a reader comes after three seconds, so a wait shows as time.
TEST_F(Printout, TheDialogEndsAsACancelOnANamedPipe) {
    const QString pipe = path(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; i < 30 && !done; ++i) ::usleep(100000);
        if (done) return;
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        ::usleep(200000);
        if (fd >= 0) ::close(fd);
    });
    bool sawFileBox = false;
    QElapsedTimer clock;
    clock.start();
    const bool chosen = ChooseFileInThePrintDialog(pipe, sawFileBox);
    const qint64 took = clock.elapsed();
    done = true;
    reader.join();
    ASSERT_TRUE(sawFileBox) << "the dialog prints into a file here";
    EXPECT_FALSE(chosen);
    EXPECT_LT(took, 2000);
}

// A link that names nothing, typed as the output file: the dialog's own look at the file followed it
// and left an empty file where it pointed. It ends as a cancel, as every write refuses such a link.
TEST_F(Printout, TheDialogEndsAsACancelOnALinkThatNamesNothing) {
    const QString link = path(QStringLiteral("dangling.pdf"));
    const QString nowhere = path(QStringLiteral("nowhere.pdf"));
    ASSERT_TRUE(QFile::link(nowhere, link));
    bool sawFileBox = false;
    const bool chosen = ChooseFileInThePrintDialog(link, sawFileBox);
    ASSERT_TRUE(sawFileBox) << "the dialog prints into a file here";
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

namespace {
// A print server as the program meets it through Qt: a print engine that makes the copies itself
// and keeps the job's settings, and a paint engine that counts the pages.
class ServerEngine : public QPrintEngine, public QPaintEngine {
  public:
    bool begin(QPaintDevice*) override { return printing = true; }
    bool end() override {
        printing = false;
        return true;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    QPaintEngine::Type type() const override { return QPaintEngine::User; }
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { settings[key] = value; }
    QVariant property(PrintEnginePropertyKey key) const override {
        if (key == PPK_SupportsMultipleCopies) return true;
        if (key == PPK_CopyCount || key == PPK_NumberOfCopies) return settings.value(PPK_CopyCount, 1);
        return settings.value(key);
    }
    bool newPage() override { return ++pages > 0; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        switch (m) {
        case QPaintDevice::PdmWidth:
            return 2100;
        case QPaintDevice::PdmHeight:
            return 2970;
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return 254;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 1000;
        }
    }
    QPrinter::PrinterState printerState() const override {
        return printing ? QPrinter::Active : QPrinter::Idle;
    }

    QHash<int, QVariant> settings;
    bool printing = false;
    int pages = 1;
};

class ServerPrinter : public QPrinter {
  public:
    ServerPrinter() { setEngines(&engine, &engine); }
    ServerEngine engine;
};
} // namespace

// A print server gets one set in the dialog's order, makes the copies itself, and is asked for
// the last page first among the job's options where Reverse was chosen (Qt hands on no order).
TEST_F(Printout, APrintServerIsAskedForTheOrderAndMakesTheCopies) {
    const std::vector<PageMaker> pages = {
        [](AppContext&) { return std::make_unique<QWidget>(); },
        [](AppContext&) { return std::make_unique<QWidget>(); },
    };
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "Reverse" : "in order");
        ServerPrinter printer;
        prompts.printer = [&](QPrinter& p) {
            p.setCopyCount(3);
            p.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
            return true;
        };
        ASSERT_TRUE(PrintData(ctx, printer, pages, closeEditors));
        EXPECT_EQ(printer.engine.pages, 2) << "one set, the server makes the copies";
        const QStringList options = printer.engine.settings.value(0xfe00).toStringList();
        EXPECT_EQ(options.contains(QStringLiteral("outputorder")), reverse)
            << options.join(' ').toStdString();
        if (reverse) {
            EXPECT_EQ(options.mid(options.indexOf(QStringLiteral("outputorder")), 2),
                      QStringList({QStringLiteral("outputorder"), QStringLiteral("reverse")}));
        }
    }
}

// The job bears the name Common Data shows: a print server's queue lists it, a PDF keeps it as
// its title.
TEST_F(Printout, TheJobBearsTheNameCommonDataShows) {
    const struct {
        const char* stored;
        const char* job;
    } cases[] = {{"PRINTME ", "PRINTME"},
                 {"A/B 7   ", "A/B 7"},
                 {"        ", ""},
                 {"\x7D\x7A\xA0\xA2"
                  "ABCD",
                  "KESTREL"}};
    const std::vector<PageMaker> pages = {[](AppContext&) { return std::make_unique<QWidget>(); }};
    const QString pdf = path(QStringLiteral("named.pdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        WriteFileName(data.image, c.stored);
        prompts.printer = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        QPrinter printer(QPrinter::HighResolution);
        ASSERT_TRUE(PrintData(ctx, printer, pages, closeEditors));
        EXPECT_EQ(printer.docName().toStdString(), c.job);
    }
}

// The pages, copies and order chosen in the dialog. A PDF file takes no copies of its own, so the
// program prints each; a print server gets one set in the dialog's order, makes the copies and
// is asked for the reverse order itself (its odd or even pages count as the dialog shows them).
TEST_F(Printout, PrintOrderFollowsTheRangeCopiesAndOrderChosen) {
    struct Case {
        const char* what;
        QPageRanges ranges;
        int copies;
        bool collate;
        bool lastFirst;
        std::vector<int> order;
        bool server = false;
    };
    const auto range = [](int from, int to) {
        QPageRanges r;
        r.addRange(from, to);
        return r;
    };
    const Case cases[] = {
        {"every page", {}, 1, true, false, {1, 2}},
        {"the second page only", range(2, 2), 1, true, false, {2}},
        {"a range reaching past the last page", range(2, 9), 1, true, false, {2}},
        {"a range beyond the last page", range(3, 9), 1, true, false, {}},
        {"two copies collated", {}, 2, true, false, {1, 2, 1, 2}},
        {"two copies page by page", {}, 2, false, false, {1, 1, 2, 2}},
        {"last page first", {}, 1, true, true, {2, 1}},
        {"two copies of page 2, last first", range(2, 2), 2, true, true, {2, 2}},
        {"three copies, last first, page by page", {}, 3, false, true, {2, 2, 2, 1, 1, 1}},
        {"a print server's three copies", {}, 3, true, false, {1, 2}, true},
        {"a print server's copies, last first", {}, 3, true, true, {1, 2}, true},
        {"a print server's copies page by page, last first", {}, 2, false, true, {1, 2}, true},
        {"a print server's page 2, last first", range(2, 2), 1, true, true, {2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrintOrder(2, PrintChoices{c.ranges, c.copies, c.collate, c.lastFirst, c.server}), c.order);
        if (c.server) continue; // no print server here: the dialog's own choices read from a PDF printer
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        ASSERT_FALSE(printer.supportsMultipleCopies());
        printer.setPageRanges(c.ranges);
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        printer.setPageOrder(c.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        EXPECT_EQ(PrintOrder(2, ChoicesOf(printer)), c.order);
    }
}

// The job prints what the dialog asked for: the dialog offers the job's pages, page 2 alone comes
// out as one page, two copies as four, and a range with none of the pages prints nothing.
TEST_F(Printout, TheRangeAndCopiesChosenAreWhatIsPrinted) {
    const QString pdf = path(QStringLiteral("chosen.pdf"));
    struct Case {
        const char* what;
        int from, to, copies;
        int pages; // 0: nothing printed
    };
    const Case cases[] = {
        {"page 2", 2, 2, 1, 1},
        {"every page twice", 0, 0, 2, 4},
        {"pages 3 to 4 of two", 3, 4, 1, 0},
    };
    const std::vector<PageMaker> pages = {
        [](AppContext&) { return std::make_unique<QWidget>(); },
        [](AppContext&) { return std::make_unique<QWidget>(); },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf);
        prompts.printer = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setFromTo(c.from, c.to);
            p.setCopyCount(c.copies);
            return true;
        };
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_EQ(PrintData(ctx, printer, pages, closeEditors), c.pages > 0);
        EXPECT_EQ(prompts.offeredPages, 2);
        EXPECT_TRUE(prompts.messages.empty());
        if (c.pages == 0) {
            EXPECT_FALSE(QFileInfo::exists(pdf));
            continue;
        }
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(pdfPageCount(file.readAll()), c.pages);
    }
}

// The real dialog offers no page beyond the job's last, and a range chosen in it reaches the job.
TEST_F(Printout, TheDialogOffersTheJobsPages) {
    QtPrompts boxes;
    QPrinter printer;
    int offeredTo = 0;
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        found = range && from && to && file;
        if (!found) return dialog->reject();
        offeredTo = to->maximum();
        range->setChecked(true);
        from->setValue(2);
        to->setValue(2);
        file->setText(path(QStringLiteral("range.pdf")));
        dialog->accept();
    });
    const bool chosen = boxes.choosePrinter(printer, 2);
    ASSERT_TRUE(found) << "the dialog's range and file fields";
    ASSERT_TRUE(chosen);
    EXPECT_EQ(offeredTo, 2);
    EXPECT_EQ(PrintOrder(2, ChoicesOf(printer)), std::vector<int>{2});
}
