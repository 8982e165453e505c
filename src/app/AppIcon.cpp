#include "AppIcon.h"

#include <QByteArray>

namespace ledclock {

namespace {

// Alpha of each pixel, row by row; written by tools/make_icon from the icon it draws.
const unsigned char kCoverage[] = {
#include "AppIconCoverage.inc"
};
static_assert(sizeof kCoverage == kAppIconSide * kAppIconSide);

}  // namespace

QImage AppIcon()
{
    QImage icon(kAppIconSide, kAppIconSide, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kAppIconSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < kAppIconSide; ++x) {
            const int alpha = kCoverage[y * kAppIconSide + x];
            line[x] = qRgba(alpha, 0, 0, alpha);  // pure red, premultiplied
        }
    }
    return icon;
}

bool WriteAppIconCoverage(const QImage& icon, QByteArray& text)
{
    if (icon.size() != QSize(kAppIconSide, kAppIconSide)) return false;
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    text.clear();
    for (int y = 0; y < kAppIconSide; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < kAppIconSide; ++x) {
            const QRgb p = line[x];
            if (qRed(p) != qAlpha(p) || qGreen(p) != 0 || qBlue(p) != 0) return false;
            text += QByteArray::number(qAlpha(p)) + ',';
        }
        text += '\n';
    }
    return true;
}

}  // namespace ledclock
