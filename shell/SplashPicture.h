#pragma once
#include <QPixmap>

// The product picture behind the splash window, 360 x 225 pixels: a repeater cabinet with its
// antenna on a night sky, with room at the upper left for the title and the version.
QPixmap DrawSplashPicture();
