#pragma once
#include <QPixmap>

// The product picture behind the splash window (assets/splash.svg), 360 x 225 device-independent
// pixels: a repeater cabinet with its antenna on a night sky, with room at the upper left for the
// title and the version. Rendered for a screen of the given device pixel ratio, so that it is as
// sharp as the screen.
QPixmap SplashPicture(qreal devicePixelRatio);

// The splash window's size for that picture: the whole device-independent pixels it covers. At a
// fractional scale the picture's last row is a part of one; a window rounded up would show a line
// of bare background under it.
QSize SplashWindowSize(const QPixmap& picture);
