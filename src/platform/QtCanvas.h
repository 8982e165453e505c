#pragma once
#include <QColor>
#include <QPainter>

#include "Segments.h"

namespace ledclock {

inline QColor ToQColor(TColor c)
{
    return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c));
}

// The core's canvas on a QPainter: each shape filled with the brush and outlined one
// pixel wide with the pen, without antialiasing.
class TQtCanvas final : public TCanvas {
public:
    explicit TQtCanvas(QPainter& painter);
    void SetBrushColor(TColor color) override;
    void SetPenColor(TColor color) override;
    void Polygon(const TPoint* vertices, int count) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

private:
    QPainter& FPainter;
    TColor FBrush = clBlack;
    QPoint FPoints[6];
};

}  // namespace ledclock
