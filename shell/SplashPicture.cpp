#include "SplashPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 225;

void drawSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(12, 24, 58));
    sky.setColorAt(0.7, QColor(34, 66, 120));
    sky.setColorAt(1.0, QColor(70, 102, 150));
    p.fillRect(0, 0, kWidth, kHeight, sky);
    // A few stars, placed by a fixed rule so the picture is the same every run.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const int x = (i * 97 + 13) % kWidth;
        const int y = (i * 53 + 7) % 120;
        p.setBrush(QColor(255, 255, 255, 60 + (i * 37) % 140));
        p.drawEllipse(QPointF(x, y), 0.8, 0.8);
    }
    // Hills along the bottom.
    QPainterPath hills;
    hills.moveTo(0, kHeight);
    hills.lineTo(0, 190);
    hills.cubicTo(60, 170, 120, 200, 190, 185);
    hills.cubicTo(250, 172, 300, 180, kWidth, 176);
    hills.lineTo(kWidth, kHeight);
    hills.closeSubpath();
    p.setBrush(QColor(18, 36, 52));
    p.drawPath(hills);
}

void drawRadioWaves(QPainter& p, QPointF tip) {
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const double r = 10.0 * i;
        p.setPen(QPen(QColor(255, 210, 90, 230 - i * 55), 2.2, Qt::SolidLine, Qt::RoundCap));
        const QRectF box(tip.x() - r, tip.y() - r, 2 * r, 2 * r);
        p.drawArc(box, 20 * 16, 50 * 16);  // to the right
        p.drawArc(box, 110 * 16, 50 * 16); // to the left
    }
}

void drawAntenna(QPainter& p) {
    const QPointF base(283, 128);
    const QPointF tip(283, 34);
    // The coaxial cable from the cabinet to the mast foot.
    p.setPen(QPen(QColor(30, 30, 30), 2.5));
    p.drawLine(QPointF(300, 130), QPointF(300, 122));
    // The mast, with its radials.
    p.setPen(QPen(QColor(200, 205, 215), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, tip);
    p.setPen(QPen(QColor(170, 175, 185), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(283, 70), QPointF(262, 84));
    p.drawLine(QPointF(283, 70), QPointF(304, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 50));
    p.drawEllipse(tip, 3.2, 3.2);
    drawRadioWaves(p, tip);
}

void drawCabinet(QPainter& p) {
    const QRectF front(150, 130, 190, 62);
    // The top of the cabinet, seen from a little above.
    QPainterPath top;
    top.moveTo(front.topLeft());
    top.lineTo(front.left() + 12, front.top() - 10);
    top.lineTo(front.right() + 12, front.top() - 10);
    top.lineTo(front.topRight());
    top.closeSubpath();
    p.setPen(QPen(QColor(40, 44, 50), 1));
    p.setBrush(QColor(150, 156, 166));
    p.drawPath(top);
    QPainterPath side;
    side.moveTo(front.topRight());
    side.lineTo(front.right() + 12, front.top() - 10);
    side.lineTo(front.right() + 12, front.bottom() - 10);
    side.lineTo(front.bottomRight());
    side.closeSubpath();
    p.setBrush(QColor(90, 96, 106));
    p.drawPath(side);

    QLinearGradient panel(front.topLeft(), front.bottomLeft());
    panel.setColorAt(0, QColor(205, 210, 218));
    panel.setColorAt(1, QColor(150, 156, 166));
    p.setBrush(panel);
    p.drawRoundedRect(front, 3, 3);

    // Rack handles.
    p.setBrush(QColor(60, 64, 72));
    p.drawRoundedRect(QRectF(front.left() + 4, front.top() + 8, 6, front.height() - 16), 2, 2);
    p.drawRoundedRect(QRectF(front.right() - 10, front.top() + 8, 6, front.height() - 16), 2, 2);

    // The channel display.
    const QRectF display(front.left() + 18, front.top() + 10, 62, 22);
    p.setBrush(QColor(20, 40, 30));
    p.drawRoundedRect(display, 2, 2);
    p.setPen(QColor(90, 255, 140));
    QFont digits(QStringLiteral("Monospace"));
    digits.setStyleHint(QFont::TypeWriter);
    digits.setPixelSize(14);
    digits.setBold(true);
    p.setFont(digits);
    p.drawText(display, Qt::AlignCenter, QStringLiteral("CH 01"));

    // Status lamps: power, receive, transmit.
    const QColor lamps[] = {QColor(80, 230, 90), QColor(250, 200, 40), QColor(240, 60, 50)};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(front.left() + 96 + i * 14, front.top() + 16);
        QRadialGradient glow(c, 6);
        glow.setColorAt(0, lamps[i].lighter(150));
        glow.setColorAt(1, lamps[i].darker(130));
        p.setPen(QPen(QColor(40, 40, 40), 0.8));
        p.setBrush(glow);
        p.drawEllipse(c, 4, 4);
    }

    // Two knobs.
    for (int i = 0; i < 2; ++i) {
        const QPointF c(front.left() + 150 + i * 18, front.top() + 20);
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(45, 48, 54));
        p.drawEllipse(c, 7, 7);
        p.setPen(QPen(QColor(220, 220, 220), 1.5));
        p.drawLine(c, c + QPointF(0, -5));
    }

    // The speaker grille and the programming port.
    p.setPen(QPen(QColor(80, 86, 96), 1.2));
    for (int i = 0; i < 8; ++i) {
        const double x = front.left() + 20 + i * 7;
        p.drawLine(QPointF(x, front.top() + 40), QPointF(x, front.bottom() - 8));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(70, 74, 82));
    p.drawRoundedRect(QRectF(front.left() + 96, front.top() + 38, 34, 12), 2, 2);
    p.setBrush(QColor(190, 170, 90));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(front.left() + 101 + i * 6, front.top() + 44), 1.3, 1.3);
}
} // namespace

QPixmap DrawSplashPicture() {
    QPixmap picture(kWidth, kHeight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    drawSky(p);
    drawAntenna(p);
    drawCabinet(p);
    return picture;
}
