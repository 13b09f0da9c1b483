#pragma once
#include <QPixmap>

// The product picture behind the splash window (assets/splash.svg), 360 x 225 device-independent
// pixels: a repeater cabinet with its antenna on a night sky, with room at the upper left for the
// title and the version. Rendered for a screen of the given device pixel ratio, so that it is as
// sharp as the screen.
QPixmap SplashPicture(qreal devicePixelRatio);
