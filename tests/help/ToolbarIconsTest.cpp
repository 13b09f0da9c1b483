// The program's own icons: one for every toolbar button and one for the windows.
#include "ToolbarIcons.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {
// How many pixels of a 24-pixel rendering are painted.
int paintedPixels(const QIcon& icon) {
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(ToolbarIcons, EveryButtonHasItsOwnDrawing) {
    const QStringList keys{"Open",        "Save",   "Print",    "Frequencies",
                           "Common Data", "Upload", "Download", "Help"};
    QList<QImage> drawn;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QIcon own = OwnToolbarIcon(key);
        ASSERT_FALSE(own.isNull());
        EXPECT_GT(paintedPixels(own), 60);
        EXPECT_FALSE(ToolbarIcon(key).isNull());
        // Drawn for the screen's scale: twice the pixels on a screen of twice the density.
        EXPECT_EQ(own.pixmap(QSize(24, 24), 2.0).size(), QSize(48, 48));
        // Each button looks different from the others.
        const QImage image = own.pixmap(24, 24).toImage();
        for (const QImage& other : drawn) EXPECT_NE(image, other);
        drawn << image;
    }
    EXPECT_TRUE(OwnToolbarIcon(QStringLiteral("Nothing")).isNull());
    EXPECT_TRUE(ToolbarIcon(QStringLiteral("Nothing")).isNull());
}

TEST(ToolbarIcons, WindowIconAtEverySize) {
    const QIcon app = AppIcon();
    EXPECT_GT(paintedPixels(app), 60);
    for (int size : {16, 32, 48}) EXPECT_EQ(app.pixmap(size, size).size(), QSize(size, size));
}
} // namespace
