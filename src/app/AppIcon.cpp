/*
 * Builds the application's icon by turning a compiled-in table of alpha bytes into a red image.
 */
#include "AppIcon.h"

namespace ledclock {

namespace {

const unsigned char kCoverage[] = {
#include "AppIconCoverage.inc"
};
// A table of the wrong size stops the build, so the index in AppIcon stays inside it.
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

}  // namespace ledclock
