#include "CLEDLbl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "QtCanvas.h"

namespace ledclock {

namespace {
constexpr int kDefaultWidth = 15;
constexpr int kDefaultHeight = 34;
}  // namespace

TCLEDLabel::TCLEDLabel(QWidget* owner) : TClickSink(owner)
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
    FStyle.borderGap = value;
    StyleChanged();
}
void TCLEDLabel::SetSegmentThickness(std::int32_t value)
{
    FStyle.segmentThickness = value;
    StyleChanged();
}
void TCLEDLabel::SetHorzMargine(std::int32_t value)
{
    FStyle.horzMargine = value;
    StyleChanged();
}
void TCLEDLabel::SetVertMargine(std::int32_t value)
{
    FStyle.vertMargine = value;
    StyleChanged();
}
void TCLEDLabel::SetOnColor(TColor value)
{
    FStyle.onColor = value;
    StyleChanged();
}
void TCLEDLabel::SetBackGroundColor(TColor value)
{
    FBackGroundColor = value;
    StyleChanged();
}
void TCLEDLabel::SetOffColor(TColor value)
{
    FStyle.offColor = value;
    StyleChanged();
}
void TCLEDLabel::SetSegmentBorderColor(TColor value)
{
    FStyle.segmentBorderColor = value;
    StyleChanged();
}
void TCLEDLabel::SetNumChars(std::int32_t value)
{
    FNumChars = value;
    StyleChanged();
}
void TCLEDLabel::SetAllowDecimal(bool value)
{
    FStyle.allowDecimal = value;
    StyleChanged();
}

void TCLEDLabel::SetStyle(const TSegmentStyle& value)
{
    FStyle = value;
    StyleChanged();
}

void TCLEDLabel::SetText(std::string_view value)
{
    FText.assign(value);  // keeps its capacity: no allocation for a text of the usual length
    update();
}

void TCLEDLabel::StyleChanged()
{
    ++FLooks;
    update();  // the next paint finds the images for the new style
}

std::string TCLEDLabel::PictureKey() const
{
    return std::to_string(FLooks) + '/' + FText;
}

void TCLEDLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void TCLEDLabel::Paint(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, width(), height()), ToQColor(FBackGroundColor));
    DrawDigits(painter);
}

// Drawing a segment only ever replaces pixels (solid fills, no antialiasing), so the
// segment drawn once onto a transparent image and laid over what is there gives the
// very pixels that drawing it again would; laying a glyph's segments in the order they
// are drawn gives the glyph. Shapes move with the cell's left edge and nothing else, so
// one image serves every cell, and a set of images every glyph. That holds where a cell
// starts on a whole device pixel: at a scale that is not whole (1.25, 1.5) an image
// would be laid between pixels, so the shapes are drawn as they are.
void TCLEDLabel::DrawDigits(QPainter& painter)
{
    const TSegmentStyle& style = FStyle;
    LayoutLedText(TLedText{FText, FNumChars, FAlignment, FStyle.allowDecimal}, width(), height(), FSteps);
    const qreal scale = painter.device()->devicePixelRatioF();
    if (!LaysOnWholePixels(scale)) {
        TQtCanvas canvas(painter);
        DrawLedSteps(canvas, FSteps, style);
        return;
    }
    UseLayersFor(style, scale);
    QPoint origin;
    auto lay = [&](const TLedStep& step, int segment, bool lit) {
        const QImage& image = SegmentImage(segment, lit, style, origin);
        painter.drawImage(step.cell.left + origin.x(), origin.y(), image);
    };
    for (const TLedStep& step : FSteps) {
        if (step.kind == TLedStep::Kind::Point) {
            lay(step, kPointSegment, true);
            continue;
        }
        for (int n = 0; n < kSegmentCount; ++n) lay(step, n, SegmentLit(step.mask, n));
    }
}

void TCLEDLabel::UseLayersFor(const TSegmentStyle& style, qreal scale)
{
    auto fits = [&](const TSegmentImageSet& set) {
        return set.size == size() && set.numChars == FNumChars && set.style == style && set.scale == scale;
    };
    if (FSegmentImages && fits(*FSegmentImages)) return;
    // Sets stay alive while a control uses them; the registry only finds them.
    static std::vector<std::weak_ptr<TSegmentImageSet>> registry;
    FSegmentImages.reset();
    std::erase_if(registry, [](const std::weak_ptr<TSegmentImageSet>& w) { return w.expired(); });
    for (const std::weak_ptr<TSegmentImageSet>& w : registry) {
        std::shared_ptr<TSegmentImageSet> set = w.lock();
        if (fits(*set)) {
            FSegmentImages = std::move(set);
            return;
        }
    }
    FSegmentImages = std::make_shared<TSegmentImageSet>(TSegmentImageSet{style, size(), FNumChars, scale, {}});
    FSegmentImages->images.resize(2 * kSegmentCount);
    registry.push_back(FSegmentImages);
}

const QImage& TCLEDLabel::SegmentImage(int segment, bool lit, const TSegmentStyle& style, QPoint& origin)
{
    TSegmentImage& image = FSegmentImages->images[static_cast<std::size_t>(2 * segment + (lit ? 1 : 0))];
    if (image.image.isNull()) {
        const QSize cell(FNumChars > 0 ? width() / FNumChars : 0, height());
        const TRect rect{0, 0, cell.width(), cell.height()};
        // Everything the shape can touch, with room for the one-pixel outline.
        QRect bounds;
        const TSegmentShape shape = SegmentShape(segment, rect, style);
        if (shape.count == 0) {
            bounds =
                QRect(QPoint(shape.box.left, shape.box.top), QPoint(shape.box.right, shape.box.bottom)).normalized();
        }
        for (int i = 0; i < shape.count; ++i) bounds |= QRect(shape.vertices[i].x, shape.vertices[i].y, 1, 1);
        // A cell starts somewhere in [0, width): nothing left of -width or right of width shows.
        bounds = bounds.adjusted(-1, -1, 1, 1).intersected(QRect(-width(), 0, 2 * width(), height()));
        image.origin = bounds.topLeft();
        image.image = DrawnPicture(bounds, FSegmentImages->scale, QImage::Format_ARGB32_Premultiplied, Qt::transparent,
                                   [&](QPainter& p) {
                                       TQtCanvas canvas(p);
                                       DrawSegment(canvas, segment, lit, rect, style);
                                   });
    }
    origin = image.origin;
    return image.image;
}

}  // namespace ledclock
