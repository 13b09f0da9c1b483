#include "Printout.h"

#include "CheckedSave.h"
#include "FileName.h"
#include "RegularFile.h"
#include "SettingsStore.h"

#include <QFile>
#include <QLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>

namespace {
// Where a picture goes on the page: at its size on screen, made smaller only when it does not
// fit; centred across the page, at the top.
QRectF PlaceOnPage(QSizeF picture, QSizeF page) {
    QSizeF size = picture;
    if (size.width() > page.width() || size.height() > page.height()) size.scale(page, Qt::KeepAspectRatio);
    return {QPointF((page.width() - size.width()) / 2.0, 0.0), size};
}

struct Page {
    QPicture picture;
    QSize size;      // the window's size in its pixels
    qreal screenDpi; // the resolution those pixels have on screen
};

// Qt hands a print server the copies and their collating, not the order: it is added to the job's
// options, which the print engine keeps under this key as option and value, one after the other.
constexpr auto ServerJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void AskForLastPageFirst(QPrinter& printer) {
    QPrintEngine* engine = printer.printEngine();
    if (!engine) return;
    QStringList options = engine->property(ServerJobOptions).toStringList();
    options << QStringLiteral("outputorder") << QStringLiteral("reverse");
    engine->setProperty(ServerJobOptions, options);
}

// The name Common Data shows, for the job: blanks trimmed, the two codes below the blank left out.
QString JobName(const MemoryImage& image) {
    QString name = QString::fromStdString(ReadFileName(image));
    name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    return name.trimmed();
}

// True when every page asked for went to the printer.
bool PrintPages(QPrinter& printer, const std::vector<Page>& pages) {
    const PrintChoices choices = ChoicesOf(printer);
    const std::vector<int> order = PrintOrder(static_cast<int>(pages.size()), choices);
    if (order.empty()) return false;
    if (choices.printerMakesCopies && choices.lastFirst) AskForLastPageFirst(printer);
    // A recorded picture sets its fonts again on the page by their point size: the page counts in
    // the picture's own units so that text and lines keep their proportions. Everything stays
    // drawn, so the unit costs no sharpness.
    printer.setResolution(pages.front().picture.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QSizeF paper(printer.width(), printer.height());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();
            painter.end();
            return false;
        }
        const Page& page = pages[static_cast<std::size_t>(order[i] - 1)];
        const QRectF place = PlaceOnPage(QSizeF(page.size) * (printer.resolution() / page.screenDpi), paper);
        painter.save();
        painter.translate(place.topLeft());
        painter.scale(place.width() / page.size.width(), place.height() / page.size.height());
        painter.setClipRect(QRect(QPoint(), page.size));
        painter.drawPicture(0, 0, page.picture);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return false;
    return true;
}
} // namespace

PrintChoices ChoicesOf(const QPrinter& printer) {
    return {printer.pageRanges(), printer.copyCount(), printer.collateCopies(),
            printer.pageOrder() == QPrinter::LastPageFirst, printer.supportsMultipleCopies()};
}

std::vector<int> PrintOrder(int pageCount, const PrintChoices& choices) {
    std::vector<int> asked;
    for (int page = 1; page <= pageCount; ++page)
        if (choices.ranges.isEmpty() || choices.ranges.contains(page)) asked.push_back(page);
    // A print server gets the one set in the dialog's order: it makes the copies, and is asked
    // for the last page first itself (AskForLastPageFirst), so that its own choices (odd or even
    // pages, pages per sheet) count the pages as the dialog showed them.
    if (choices.printerMakesCopies) return asked;
    if (choices.lastFirst) std::reverse(asked.begin(), asked.end());
    const int copies = std::max(1, choices.copies);
    std::vector<int> order;
    if (choices.collate) {
        for (int copy = 0; copy < copies; ++copy) order.insert(order.end(), asked.begin(), asked.end());
    } else {
        for (int page : asked) order.insert(order.end(), static_cast<std::size_t>(copies), page);
    }
    return order;
}

QPicture WindowPicture(QWidget& window) {
    // Printed text is searched and copied: letters such as "ff" are drawn one glyph each, not as
    // a ligature that a PDF reader takes for another character. Children take the strategy on.
    QFont font = window.font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    window.setFont(font);
    window.ensurePolished();
    if (auto* layout = window.layout()) layout->activate();
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(window.rect(), window.palette().color(QPalette::Window));
    window.render(&painter);
    painter.end();
    return picture;
}

bool PrintData(AppContext& ctx, QPrinter& printer, const std::vector<PageMaker>& pages,
               const std::function<void()>& closeEditors) {
    if (closeEditors) closeEditors();
    ctx.shell.HelpTopic = "~PRINT";
    bool printed = false;
    if (ctx.prompts.choosePrinter(printer, static_cast<int>(pages.size()))) {
        // The pages' own image, state and settings: loading a window may normalise what it
        // shows, which is no edit of the user's data.
        MemoryImage image = ctx.image;
        ProgramState state = ctx.state;
        MemorySettingsStore settings;
        AppContext copy{image, state, settings, ctx.prompts, ctx.programFolder};
        // Every picture is taken before the job starts, so a window that cannot be made leaves
        // the printer untouched.
        std::vector<Page> taken;
        bool complete = !pages.empty();
        for (const PageMaker& make : pages) {
            std::unique_ptr<QWidget> window = make ? make(copy) : nullptr;
            if (!window) {
                complete = false;
                break;
            }
            QPicture picture = WindowPicture(*window);
            taken.push_back({picture, window->size(), static_cast<qreal>(window->logicalDpiX())});
        }
        // A printout into a file goes only into an ordinary one: a named pipe would hold the
        // program until something reads it, a device may never end. It is printed into a scratch
        // file first and takes the file's place only once it is whole, as a data file is saved:
        // a job that fails (a full disk) leaves the file that was there as it was.
        // The job is known by the configuration's name in the print server's queue, and a PDF
        // carries it as its title.
        printer.setDocName(JobName(ctx.image));
        const QString target = printer.outputFileName();
        QTemporaryDir scratch;
        std::string reason;
        if (complete && !target.isEmpty()) {
            if (WriteTarget(target.toStdString(), reason).empty() || !scratch.isValid())
                complete = false;
            else
                printer.setOutputFileName(scratch.filePath(QStringLiteral("printout.pdf")));
        }
        if (complete) printed = PrintPages(printer, taken);
        if (!target.isEmpty()) {
            const QString done = printer.outputFileName();
            printer.setOutputFileName(target);
            if (printed) {
                QFile file(done);
                const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                // The PDF writer does not tell of a write that failed; a whole PDF ends with its
                // end-of-file mark.
                const bool whole =
                    printer.outputFormat() != QPrinter::PdfFormat || bytes.trimmed().endsWith("%%EOF");
                QString failure;
                printed = !bytes.isEmpty() && whole && SaveFileBytes(target, bytes, failure);
            }
        }
    }
    ctx.shell.HelpTopic = RestingHelpTopic;
    return printed;
}
