/*
 * Puts pixels into images in two ways: directly in memory, for copying finished pictures and
 * filling rectangles, and through a QPainter, for the shapes the core draws. The direct functions
 * handle only 32-bit pixels and do nothing for other depths.
 */
#include "QtCanvas.h"

#include <algorithm>
#include <cstring>

namespace ledclock {

bool CopyPixels(QImage& image, QPoint at, const QImage& picture)
{
    // Equal formats let whole rows be copied as bytes. An empty picture also ends here, as no
    // rectangle contains an empty one.
    if (picture.format() != image.format() || picture.depth() != 32 ||
        !image.rect().contains(QRect(at, picture.size()))) {
        return false;
    }
    const auto bytes = static_cast<std::size_t>(picture.width()) * 4;
    // Each image steps by its own row length, which can differ even when the formats agree.
    const qsizetype to = image.bytesPerLine(), from = picture.bytesPerLine();
    uchar* row = image.bits() + at.y() * to + static_cast<qsizetype>(at.x()) * 4;
    const uchar* source = picture.constBits();
    for (int y = 0; y < picture.height(); ++y, row += to, source += from) std::memcpy(row, source, bytes);
    return true;
}

void FillPixels(QImage& image, const QRect& area, QRgb value)
{
    const QRect within = area.intersected(image.rect());
    if (within.isEmpty() || image.depth() != 32) return;
    const qsizetype to = image.bytesPerLine();
    uchar* row = image.bits() + within.top() * to;
    for (int y = 0; y < within.height(); ++y, row += to) {
        QRgb* first = reinterpret_cast<QRgb*>(row) + within.left();
        std::fill(first, first + within.width(), value);
    }
}

TQtCanvas::TQtCanvas(QPainter& painter) : FPainter(painter)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setBrush(Qt::SolidPattern);
}

void TQtCanvas::SetBrushColor(TColor color)
{
    FBrush = color;
    FPainter.setBrush(QBrush(ToQColor(color), Qt::SolidPattern));
}

void TQtCanvas::SetPenColor(TColor color)
{
    FPainter.setPen(QPen(ToQColor(color), 0));  // cosmetic: one pixel
}

void TQtCanvas::Polygon(const TPoint* vertices, int count)
{
    // FPoints has room for six vertices; further ones are dropped.
    if (count > 6) count = 6;
    for (int i = 0; i < count; ++i) FPoints[i] = QPoint(vertices[i].x, vertices[i].y);
    FPainter.drawPolygon(FPoints, count);
}

// Qt's outline reaches one pixel beyond the rectangle it is given, hence the second shrinking: for
// the box 0, 0, 10, 10 the rectangle is 9 wide and the outline covers columns 0 to 9.
void TQtCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Inscribed in the box whose right and bottom edges lie just outside it.
    FPainter.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized().adjusted(0, 0, -1, -1));
}

}  // namespace ledclock
