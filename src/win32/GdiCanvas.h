#pragma once
#include "Segments.h"
#include "WinApi.h"

namespace ledclock {

// The core's canvas on a GDI device context: solid fills outlined by a pen one device
// pixel wide, no blending. Coordinates are the layout's logical pixels, moved by an
// origin and multiplied by the scale to device pixels.
class TGdiCanvas final : public TCanvas {
public:
    TGdiCanvas(HDC dc, TPoint origin, double scale);
    ~TGdiCanvas() override;
    TGdiCanvas(const TGdiCanvas&) = delete;
    TGdiCanvas& operator=(const TGdiCanvas&) = delete;

    void SetBrushColor(TColor color) override;
    void SetPenColor(TColor color) override;
    void Polygon(const TPoint* vertices, int count) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

private:
    POINT Device(std::int32_t x, std::int32_t y) const;

    HDC FDC;
    TPoint FOrigin;
    double FScale;
    HGDIOBJ FOldBrush;
    HGDIOBJ FOldPen;
};

// A logical length at a scale, in whole device pixels.
int Scaled(std::int32_t logical, double scale);

}  // namespace ledclock
