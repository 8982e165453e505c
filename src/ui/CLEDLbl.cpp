#include "CLEDLbl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "QtCanvas.h"
#include "Region.h"

namespace ledclock {

namespace {
constexpr int kDefaultWidth = 15;
constexpr int kDefaultHeight = 34;
constexpr std::size_t kMaxCachedRegions = 128;
}  // namespace

TCLEDLabel::TCLEDLabel(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kDefaultWidth, kDefaultHeight);
}

void TCLEDLabel::SetAlignment(TTextAlign value)
{
    FAlignment = value;
    StyleChanged();
}
void TCLEDLabel::SetBorderGap(std::int32_t value)
{
    FBorderGap = value;
    StyleChanged();
}
void TCLEDLabel::SetSegmentThickness(std::int32_t value)
{
    FSegmentThickness = value;
    StyleChanged();
}
void TCLEDLabel::SetHorzMargine(std::int32_t value)
{
    FHorzMargine = value;
    StyleChanged();
}
void TCLEDLabel::SetVertMargine(std::int32_t value)
{
    FVertMargine = value;
    StyleChanged();
}
void TCLEDLabel::SetOnColor(TColor value)
{
    FOnColor = value;
    StyleChanged();
}
void TCLEDLabel::SetBackGroundColor(TColor value)
{
    FBackGroundColor = value;
    StyleChanged();
}
void TCLEDLabel::SetOffColor(TColor value)
{
    FOffColor = value;
    StyleChanged();
}
void TCLEDLabel::SetSegmentBorderColor(TColor value)
{
    FSegmentBorderColor = value;
    StyleChanged();
}
void TCLEDLabel::SetNumChars(std::int32_t value)
{
    FNumChars = value;
    StyleChanged();
}
void TCLEDLabel::SetAllowDecimal(bool value)
{
    FAllowDecimal = value ? 1 : 0;
    StyleChanged();
}

void TCLEDLabel::SetText(std::string_view value)
{
    FText.assign(value);  // keeps its capacity: no allocation for a text of the usual length
    update();
}

void TCLEDLabel::StyleChanged()
{
    FRegions.clear();  // the lit pixels of every text change with the style
    update();
}

TSegmentStyle TCLEDLabel::Style() const
{
    TSegmentStyle s;
    s.borderGap = FBorderGap;
    s.segmentThickness = FSegmentThickness;
    s.horzMargine = FHorzMargine;
    s.vertMargine = FVertMargine;
    s.allowDecimal = FAllowDecimal != 0;
    s.onColor = FOnColor;
    s.offColor = FOffColor;
    s.segmentBorderColor = FSegmentBorderColor;
    return s;
}

void TCLEDLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void TCLEDLabel::Paint(QPainter& painter)
{
    TQtCanvas canvas(painter);
    canvas.SetBrushColor(FBackGroundColor);
    canvas.FillRect(TRect{0, 0, width(), height()});
    DrawDigits(canvas);
}

void TCLEDLabel::DrawDigits(TCanvas& canvas)
{
    const TSegmentStyle style = Style();
    LayoutLedText(TLedText{FText, FNumChars, FAlignment, FAllowDecimal != 0}, width(), height(), FSteps);
    for (const TLedStep& step : FSteps) {
        if (step.kind == TLedStep::Kind::Point) {
            DrawSegment(canvas, kPointSegment, true, step.cell, style);
        } else {
            DrawDigit(canvas, step.mask, step.cell, style);
        }
    }
}

QRegion TCLEDLabel::LitRegion()
{
    if (FRegionSize != size()) {
        FRegions.clear();
        FRegionSize = size();
    }
    if (auto it = FRegions.find(FText); it != FRegions.end()) return it->second;
    if (FRegions.size() >= kMaxCachedRegions) FRegions.clear();
    const QRegion region = NonBlackRegionOf(size(), [this](QPainter& painter) { Paint(painter); });
    return FRegions.emplace(FText, region).first->second;
}

// The control has no click of its own, and a click on it is not a click on what lies
// beneath.
void TCLEDLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
void TCLEDLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace ledclock
