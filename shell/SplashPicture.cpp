/*
 * Renders the splash SVG into a pixmap sized for the screen's device pixel ratio, rounding the
 * pixel size up, and sizes the splash window by rounding the pixmap's device-independent size
 * down.
 */
#include "SplashPicture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

QPixmap SplashPicture(qreal devicePixelRatio) {
    QSvgRenderer renderer(QStringLiteral(":/splash.svg"));
    const QSize size = renderer.defaultSize();
    QPixmap picture(QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                          static_cast<int>(std::ceil(size.height() * devicePixelRatio))));
    // The sky covers the whole picture; the fill keeps it defined should the picture not load.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), picture.size()));
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QSize SplashWindowSize(const QPixmap& picture) {
    const QSizeF size = picture.deviceIndependentSize();
    // With 225 rows at ratio 1.25 the pixmap has 282 rows, which makes 225.6 here; the floor gives
    // 225.
    return {static_cast<int>(std::floor(size.width())), static_cast<int>(std::floor(size.height()))};
}
