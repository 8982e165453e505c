#include "GdiCanvas.h"

#include <cmath>

namespace ledclock {

int Scaled(std::int32_t logical, double scale)
{
    return static_cast<int>(std::lround(logical * scale));
}

// The stock DC brush and pen take their colours from the context: nothing is created
// or freed per shape.
TGdiCanvas::TGdiCanvas(HDC dc, TPoint origin, double scale)
    : FDC(dc),
      FOrigin(origin),
      FScale(scale),
      FOldBrush(SelectObject(dc, GetStockObject(DC_BRUSH))),
      FOldPen(SelectObject(dc, GetStockObject(DC_PEN)))
{
    SetPolyFillMode(dc, ALTERNATE);
}

TGdiCanvas::~TGdiCanvas()
{
    SelectObject(FDC, FOldBrush);
    SelectObject(FDC, FOldPen);
}

void TGdiCanvas::SetBrushColor(TColor color)
{
    SetDCBrushColor(FDC, color);  // COLORREF has red in the low byte too
}

void TGdiCanvas::SetPenColor(TColor color)
{
    SetDCPenColor(FDC, color);
}

POINT TGdiCanvas::Device(std::int32_t x, std::int32_t y) const
{
    return POINT{Scaled(FOrigin.x + x, FScale), Scaled(FOrigin.y + y, FScale)};
}

void TGdiCanvas::Polygon(const TPoint* vertices, int count)
{
    POINT points[6];
    if (count > 6) count = 6;
    for (int i = 0; i < count; ++i) points[i] = Device(vertices[i].x, vertices[i].y);
    ::Polygon(FDC, points, count);
}

void TGdiCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // GDI's ellipse, like the box given, leaves out the right and bottom edges.
    const POINT a = Device(x1, y1);
    const POINT b = Device(x2, y2);
    ::Ellipse(FDC, a.x, a.y, b.x, b.y);
}

}  // namespace ledclock
