#include "Printout.h"

#include <QFile>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {
// Where a picture goes on the page: at its size on screen, made smaller only when it does not
// fit; centred across the page, at the top.
QRectF PlaceOnPage(QSizeF picture, QSizeF page) {
    QSizeF size = picture;
    if (size.width() > page.width() || size.height() > page.height()) size.scale(page, Qt::KeepAspectRatio);
    return {QPointF((page.width() - size.width()) / 2.0, 0.0), size};
}

enum class JobOutcome { NotStarted, Failed, Printed };

JobOutcome PrintPictures(QPrinter& printer, const std::vector<QImage>& pictures,
                         const std::vector<qreal>& screenDpi) {
    QPainter painter;
    if (!painter.begin(&printer)) return JobOutcome::NotStarted;
    const QSizeF page(printer.width(), printer.height());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();
            painter.end();
            return JobOutcome::Failed;
        }
        const QImage& picture = pictures[i];
        const qreal toPrinter = printer.resolution() / screenDpi[i];
        const QSizeF onScreen = picture.deviceIndependentSize();
        painter.drawImage(PlaceOnPage(onScreen * toPrinter, page), picture);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return JobOutcome::Failed;
    return JobOutcome::Printed;
}
} // namespace

QImage WindowPicture(QWidget& window, qreal scale) {
    window.ensurePolished();
    if (auto* layout = window.layout()) layout->activate();
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    QImage picture((QSizeF(window.size()) * scale).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(window.palette().color(QPalette::Window));
    window.render(&picture);
    return picture;
}

bool PrintData(AppContext& ctx, QPrinter& printer, const std::vector<PageMaker>& pages,
               const std::function<void()>& closeEditors) {
    if (closeEditors) closeEditors();
    ctx.state.HelpTopic = "~PRINT";
    bool printed = false;
    if (ctx.prompts.choosePrinter(printer)) {
        // Every picture is taken before the job starts, so a window that cannot be made leaves
        // the printer untouched.
        std::vector<QImage> pictures;
        std::vector<qreal> screenDpi;
        bool complete = !pages.empty();
        for (const PageMaker& make : pages) {
            std::unique_ptr<QWidget> window = make ? make() : nullptr;
            if (!window) {
                complete = false;
                break;
            }
            pictures.push_back(WindowPicture(*window));
            screenDpi.push_back(window->logicalDpiX());
        }
        if (complete) {
            const JobOutcome outcome = PrintPictures(printer, pictures, screenDpi);
            printed = outcome == JobOutcome::Printed;
            // A file half written by a job that failed on the way is no printout.
            if (outcome == JobOutcome::Failed && !printer.outputFileName().isEmpty())
                QFile::remove(printer.outputFileName());
        }
    }
    ctx.state.HelpTopic = "~ABOUT";
    return printed;
}
