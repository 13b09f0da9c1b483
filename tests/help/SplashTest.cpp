// The splash window: picture, title, version and the hand-over to the main window.
#include "SplashPicture.h"
#include "VersionText.h"
#include "frmSplash.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {
TEST(VersionText, MajorNumberIsWrittenSigned) {
    EXPECT_EQ(VersionText(4, 0, 11), QStringLiteral("Version  4.0.11"));
    EXPECT_EQ(VersionText(0, 1, 2), QStringLiteral("Version  0.1.2"));
    EXPECT_EQ(VersionText(12, 3, 0), QStringLiteral("Version  12.3.0"));
    EXPECT_EQ(VersionText(-1, 2, 3), QStringLiteral("Version -1.2.3"));
    // This build's version comes from the build itself.
    EXPECT_EQ(ProgramVersionText(), VersionText(ZEV_VERSION_MAJOR, ZEV_VERSION_MINOR, ZEV_VERSION_PATCH));
}

TEST(Splash, ShowsPictureTitleAndVersion) {
    const QPixmap picture = SplashPicture(1);
    EXPECT_EQ(picture.size(), QSize(360, 225));
    // A drawn picture, not one flat colour.
    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 50);

    frmSplash splash([] {});
    EXPECT_EQ(splash.size(), QSize(360, 225));
    auto* name = splash.findChild<QLabel*>(QStringLiteral("lblProductName"));
    auto* version = splash.findChild<QLabel*>(QStringLiteral("lblVersion"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("ZEV200"));
    EXPECT_EQ(version->text(), QStringLiteral("Version  4.0.11"));
    // Both labels lie wholly on the picture.
    EXPECT_TRUE(splash.rect().contains(name->geometry()));
    EXPECT_TRUE(splash.rect().contains(version->geometry()));
    EXPECT_TRUE(splash.Timer1().isActive());
    EXPECT_EQ(splash.Timer1().interval(), 2000);
}

TEST(Splash, PictureHasThePixelsOfTheScreensScale) {
    // On a screen of twice the density the picture has twice the pixels each way and keeps its
    // size on the screen, so it is drawn sharp rather than doubled.
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap picture = SplashPicture(ratio);
        EXPECT_EQ(picture.size(), (QSizeF(360, 225) * ratio).toSize());
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(360, 225));
    }
    // The same picture at both scales: each pixel of the plain one matches the middle of its
    // 2 x 2 block in the dense one, apart from the anti-aliased edges.
    const QImage plain = SplashPicture(1).toImage();
    const QImage dense = SplashPicture(2).toImage();
    int alike = 0;
    for (int y = 0; y < plain.height(); y += 5)
        for (int x = 0; x < plain.width(); x += 5) {
            const QColor a = plain.pixelColor(x, y);
            const QColor b = dense.pixelColor(2 * x + 1, 2 * y + 1);
            alike += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                         std::abs(a.blue() - b.blue()) <
                     48;
        }
    EXPECT_GT(alike, 72 * 45 * 9 / 10);
}

// At a fractional scale the window keeps its size, and the picture covers every pixel of it: at 1.25
// the window was one row taller than the picture, a light line under the dark sky.
TEST(Splash, ThePictureCoversTheWindowAtAnyScale) {
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap picture = SplashPicture(ratio);
        const QSize window = SplashWindowSize(picture);
        EXPECT_EQ(window, QSize(360, 225));
        EXPECT_LE(std::ceil(window.width() * ratio), picture.width());
        EXPECT_LE(std::ceil(window.height() * ratio), picture.height());
    }
}

struct HandOverCount {
    int shown = 0;
    bool splashHiddenWhenShown = false;
};

TEST(Splash, TimerHandsOverOnce) {
    HandOverCount count;
    frmSplash* splash = nullptr;
    frmSplash window([&] {
        ++count.shown;
        count.splashHiddenWhenShown = !splash->isVisible();
    });
    splash = &window;
    window.show();
    window.Timer1().setInterval(20);
    window.Timer1().start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.shown > 0; }, 2000));
    QTest::qWait(80);
    EXPECT_EQ(count.shown, 1);
    EXPECT_TRUE(count.splashHiddenWhenShown);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Timer1().isActive());
}

TEST(Splash, KeyPressOrDoubleClickHandsOverAtOnceAndTheTimerStaysQuiet) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key press" : "double click");
        int shown = 0;
        frmSplash window([&] { ++shown; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (byKey)
            QTest::keyClick(&window, Qt::Key_Space);
        else
            QTest::mouseDClick(window.findChild<QLabel*>(QStringLiteral("lblVersion")), Qt::LeftButton);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.Timer1().isActive());
        // A second gesture arriving late, or a tick that was already due, changes nothing.
        QTest::keyClick(&window, Qt::Key_Return);
        window.HandOver();
        EXPECT_EQ(shown, 1);
    }
}

TEST(Splash, TimerDoesNotFireAfterAKeyPress) {
    int shown = 0;
    frmSplash window([&] { ++shown; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_EQ(shown, 1);
    // Beyond the two seconds from the start.
    QTest::qWait(2000);
    EXPECT_EQ(shown, 1);
}
} // namespace
