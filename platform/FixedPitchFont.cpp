/*
 * Picks fonts whose characters all share one width, trying named families before the system's
 * default.
 */
#include "FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont FixedPitchFont() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QFont CourierFont() {
    for (const char* family :
         {"Courier New", "Courier", "Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono"}) {
        QFont font(QString::fromLatin1(family));
        font.setStyleHint(QFont::TypeWriter);
        // QFontInfo gives the font actually matched, so a substituted proportional font is passed
        // over.
        if (QFontInfo(font).fixedPitch()) return font;
    }
    return FixedPitchFont();
}
