#include "ToolbarIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Every icon is drawn on a 24 x 24 grid and rendered at the sizes toolbars and title bars use.
using Drawing = void (*)(QPainter&);

const QColor kInk(40, 44, 52);

QIcon render(Drawing draw) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        draw(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPen ink(double width = 1.4) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawOpen(QPainter& p) {
    // A folder, its front flap open.
    p.setPen(ink());
    p.setBrush(QColor(214, 170, 70));
    QPainterPath back;
    back.moveTo(2.5, 6);
    back.lineTo(9, 6);
    back.lineTo(11, 8);
    back.lineTo(20, 8);
    back.lineTo(20, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(246, 206, 100));
    QPainterPath flap;
    flap.moveTo(2.5, 19.5);
    flap.lineTo(6, 11);
    flap.lineTo(22.5, 11);
    flap.lineTo(20, 19.5);
    flap.closeSubpath();
    p.drawPath(flap);
}

void drawSave(QPainter& p) {
    // A diskette.
    p.setPen(ink());
    p.setBrush(QColor(60, 100, 170));
    QPainterPath body;
    body.moveTo(3, 3);
    body.lineTo(18, 3);
    body.lineTo(21, 6);
    body.lineTo(21, 21);
    body.lineTo(3, 21);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(220, 225, 232));
    p.drawRect(QRectF(7, 3, 9, 6));
    p.setBrush(kInk);
    p.drawRect(QRectF(12.5, 4.2, 2, 3.6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13, 12, 8));
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.drawLine(QPointF(8, 16), QPointF(16, 16));
    p.drawLine(QPointF(8, 18.5), QPointF(16, 18.5));
}

void drawPrint(QPainter& p) {
    // A printer with a sheet coming out.
    p.setPen(ink());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2.5, 10, 7));
    p.setBrush(QColor(150, 156, 168));
    p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14, 11, 7.5));
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19.3), QPointF(15.5, 19.3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 220, 90));
    p.drawEllipse(QPointF(18.5, 11.5), 1.1, 1.1);
}

void drawFrequencies(QPainter& p) {
    // A tuning scale with its pointer: the channel frequencies.
    p.setPen(ink());
    p.setBrush(QColor(30, 50, 40));
    p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
    p.setPen(QPen(QColor(110, 240, 150), 1));
    for (int i = 0; i < 9; ++i) {
        const double x = 4.5 + i * 1.9;
        p.drawLine(QPointF(x, 15.5), QPointF(x, i % 4 == 0 ? 11.5 : 13.5));
    }
    p.setPen(QPen(QColor(255, 90, 70), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 7.5), QPointF(13, 17));
}

void drawCommonData(QPainter& p) {
    // Three sliders: the repeater's settings.
    p.setPen(ink());
    p.setBrush(QColor(230, 233, 238));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2.5, 2.5);
    const double knobs[] = {8, 15, 11};
    for (int i = 0; i < 3; ++i) {
        const double x = 7 + i * 5;
        p.setPen(QPen(QColor(120, 126, 138), 1.4));
        p.drawLine(QPointF(x, 5.5), QPointF(x, 18.5));
        p.setPen(ink(1));
        p.setBrush(QColor(60, 110, 190));
        p.drawRoundedRect(QRectF(x - 2.2, knobs[i] - 1.5, 4.4, 3), 1, 1);
    }
}

// The small repeater box the transfer icons point to and from.
void drawRepeaterBox(QPainter& p, double top) {
    p.setPen(ink(1.2));
    p.setBrush(QColor(175, 180, 190));
    p.drawRoundedRect(QRectF(3, top, 18, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 220, 90));
    p.drawEllipse(QPointF(6.5, top + 3.5), 1.2, 1.2);
    p.setBrush(QColor(240, 70, 60));
    p.drawEllipse(QPointF(10, top + 3.5), 1.2, 1.2);
}

void drawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(QPen(colour.darker(140), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    const double dir = to.y() > from.y() ? 1 : -1;
    QPainterPath arrow;
    arrow.moveTo(from.x() - 2.5, from.y());
    arrow.lineTo(from.x() + 2.5, from.y());
    arrow.lineTo(from.x() + 2.5, to.y() - dir * 5);
    arrow.lineTo(from.x() + 6, to.y() - dir * 5);
    arrow.lineTo(to);
    arrow.lineTo(from.x() - 6, to.y() - dir * 5);
    arrow.lineTo(from.x() - 2.5, to.y() - dir * 5);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawUpload(QPainter& p) {
    // Read from the repeater: the data comes up out of the box.
    drawRepeaterBox(p, 15);
    drawArrow(p, QPointF(12, 13.5), QPointF(12, 1.5), QColor(70, 170, 90));
}

void drawDownload(QPainter& p) {
    // Send to the repeater: the data goes down into the box.
    drawRepeaterBox(p, 15);
    drawArrow(p, QPointF(12, 1.5), QPointF(12, 13.5), QColor(60, 120, 210));
}

void drawHelp(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    QFont f;
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

void drawApp(QPainter& p) {
    // The repeater with its antenna and waves.
    p.setPen(QPen(QColor(120, 126, 138), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 13), QPointF(17, 4));
    p.setPen(QPen(QColor(240, 170, 40), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(12, -1, 10, 10), 30 * 16, 40 * 16);
    p.drawArc(QRectF(12, -1, 10, 10), 110 * 16, 40 * 16);
    p.drawArc(QRectF(9, -4, 16, 16), 30 * 16, 40 * 16);
    p.drawArc(QRectF(9, -4, 16, 16), 110 * 16, 40 * 16);
    p.setPen(ink(1.2));
    p.setBrush(QColor(175, 180, 190));
    p.drawRoundedRect(QRectF(2, 13, 20, 9), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 40));
    p.drawRect(QRectF(4.5, 15.5, 7, 4));
    p.setBrush(QColor(80, 220, 90));
    p.drawEllipse(QPointF(15, 17.5), 1.3, 1.3);
    p.setBrush(QColor(240, 70, 60));
    p.drawEllipse(QPointF(18.5, 17.5), 1.3, 1.3);
}

struct IconSource {
    const char* themeName;
    Drawing own;
};

const QHash<QString, IconSource>& icons() {
    static const QHash<QString, IconSource> kIcons{
        {QStringLiteral("Open"), {"document-open", drawOpen}},
        {QStringLiteral("Save"), {"document-save", drawSave}},
        {QStringLiteral("Print"), {"document-print", drawPrint}},
        {QStringLiteral("Frequencies"), {nullptr, drawFrequencies}},
        {QStringLiteral("Common Data"), {nullptr, drawCommonData}},
        {QStringLiteral("Upload"), {nullptr, drawUpload}},
        {QStringLiteral("Download"), {nullptr, drawDownload}},
        {QStringLiteral("Help"), {"help-contents", drawHelp}},
    };
    return kIcons;
}
} // namespace

QIcon OwnToolbarIcon(const QString& key) {
    const auto it = icons().constFind(key);
    if (it == icons().constEnd()) return QIcon();
    return render(it->own);
}

QIcon ToolbarIcon(const QString& key) {
    const auto it = icons().constFind(key);
    if (it == icons().constEnd()) return QIcon();
    // The theme has fitting icons for the file commands and help; the repeater's own commands
    // (its data, sending and reading) are always drawn here, as no theme names them.
    if (it->themeName && QIcon::hasThemeIcon(QString::fromLatin1(it->themeName)))
        return QIcon::fromTheme(QString::fromLatin1(it->themeName));
    return render(it->own);
}

QIcon AppIcon() {
    return render(drawApp);
}
