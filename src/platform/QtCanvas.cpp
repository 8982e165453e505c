#include "QtCanvas.h"

namespace ledclock {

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
    if (count > 6) count = 6;
    for (int i = 0; i < count; ++i) FPoints[i] = QPoint(vertices[i].x, vertices[i].y);
    FPainter.drawPolygon(FPoints, count);
}

void TQtCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Inscribed in the box whose right and bottom edges lie just outside it.
    FPainter.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized().adjusted(0, 0, -1, -1));
}

}  // namespace ledclock
