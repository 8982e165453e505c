#pragma once
#include <QFont>
#include <QStringList>

namespace ledclock {

// The face of the clock's date line, as its window was designed: Tahoma (see
// LoadFallbackFonts), else a sans face close to it.
inline QFont DateLineFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(27);
    font.setBold(true);
    // The window is either seen or not at each pixel: no blended edges.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace ledclock
