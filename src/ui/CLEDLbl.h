#pragma once
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Colour.h"
#include "Controls.h"
#include "LedLayout.h"
#include "Segments.h"

namespace ledclock {

// A row of seven-segment LED cells showing a short text.
class TCLEDLabel : public TClickSink, public TPaintable {
    Q_OBJECT
public:
    explicit TCLEDLabel(QWidget* owner);

    TTextAlign Alignment() const { return FAlignment; }
    std::int32_t BorderGap() const { return FStyle.borderGap; }
    std::int32_t SegmentThickness() const { return FStyle.segmentThickness; }
    std::int32_t HorzMargine() const { return FStyle.horzMargine; }
    std::int32_t VertMargine() const { return FStyle.vertMargine; }
    TColor OnColor() const { return FStyle.onColor; }
    TColor BackGroundColor() const { return FBackGroundColor; }
    TColor OffColor() const { return FStyle.offColor; }
    TColor SegmentBorderColor() const { return FStyle.segmentBorderColor; }
    const std::string& Text() const { return FText; }
    std::int32_t NumChars() const { return FNumChars; }
    bool AllowDecimal() const { return FStyle.allowDecimal; }

    // Each setter stores the value and invalidates the control, equal value or not.
    void SetAlignment(TTextAlign value);
    void SetBorderGap(std::int32_t value);
    void SetSegmentThickness(std::int32_t value);
    void SetHorzMargine(std::int32_t value);
    void SetVertMargine(std::int32_t value);
    void SetOnColor(TColor value);
    void SetBackGroundColor(TColor value);
    void SetOffColor(TColor value);
    void SetSegmentBorderColor(TColor value);
    void SetText(std::string_view value);
    void SetNumChars(std::int32_t value);
    void SetAllowDecimal(bool value);
    // The segments' geometry and colours at once.
    void SetStyle(const TSegmentStyle& value);

    void Paint(QPainter& painter) override;
    std::string PictureKey() const override;
    bool LayInto(QImage& pixels, const QRect& device) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawDigits(QPainter& painter);
    // Lays a cell's segments, each as the glyph shows it, with the cell's left edge at left.
    void LayCell(QPainter& painter, int left, TSegmentMask mask);
    // A cell showing the glyph on the background, where what it draws stays within the cell.
    const QImage* CellPicture(TSegmentMask mask);
    void UseLayersFor(const TSegmentStyle& style, qreal scale);
    const QImage& SegmentImage(int segment, bool lit, const TSegmentStyle& style, QPoint& origin);
    void StyleChanged();

    TSegmentStyle FStyle;  // the segments' geometry and colours, as the renderer reads them
    TColor FBackGroundColor = clBlack;
    std::string FText = "8";
    std::int32_t FNumChars = 1;
    TTextAlign FAlignment = TTextAlign::TTARight;
    unsigned FLooks = 0;  // how often anything but the text was set

    std::vector<TLedStep> FSteps;           // reused by every paint
    std::vector<const QImage*> FCellsLaid;  // reused by every LayInto

    // Each segment, unlit and lit, drawn once on a transparent image for the current
    // style, size and scale (in device pixels, so that laying it is a plain copy); see
    // DrawDigits. Controls alike share one set.
    struct TSegmentImage {
        QImage image;
        QPoint origin;
    };
    struct TSegmentImageSet {
        TSegmentStyle style;
        QSize size;
        int numChars = 0;
        qreal scale = 1.0;
        TColor background = clBlack;
        std::vector<TSegmentImage> images;
        // Whole cells, opaque, by glyph; a null image where a glyph strays out of its cell.
        std::unordered_map<TSegmentMask, QImage> cells;
    };
    std::shared_ptr<TSegmentImageSet> FSegmentImages;
};

}  // namespace ledclock
