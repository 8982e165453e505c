#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "Segments.h"

namespace ledclock {

inline QColor ToQColor(TColor c)
{
    return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c));
}

// Whether a picture drawn at this scale, laid at a whole logical pixel, lands on whole
// device pixels, and so gives the very pixels drawing in place would.
inline bool LaysOnWholePixels(qreal scale)
{
    return scale == std::floor(scale);
}

// Qt's painter draws in logical pixels scaled by its device's pixel ratio only when that
// is above 1: below, the painter is scaled here.
inline void ScaleToDevice(QPainter& painter)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (ratio < 1) painter.scale(ratio, ratio);
}

// A picture drawn once to be laid many times: area (logical pixels) at scale, filled with
// fill and then drawn on by draw(painter), whose coordinates are the area's. It keeps no
// paint engine (more memory than the pixels of a small picture): it is only drawn from.
template <class Draw>
QImage DrawnPicture(const QRect& area, qreal scale, QImage::Format format, const QColor& fill, Draw draw)
{
    QImage image((QSizeF(area.size().expandedTo(QSize(1, 1))) * scale).toSize(), format);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    {
        QPainter painter(&image);
        ScaleToDevice(painter);
        painter.translate(-area.topLeft());
        draw(painter);
    }
    return image.copy();
}

// Laying pictures without a painter, into an image of 32 bits a pixel. Copies picture's
// pixels with its top left at `at` (device pixels), where the picture has the image's
// format and lies wholly inside it; whether it did.
bool CopyPixels(QImage& image, QPoint at, const QImage& picture);
// Sets every pixel of area (device pixels, within the image) to value, as the image
// keeps it (for RGB32, 0xFFRRGGBB).
void FillPixels(QImage& image, const QRect& area, QRgb value);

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
