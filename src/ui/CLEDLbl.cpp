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
    for (const TLedStep& step : FSteps) {
        if (step.kind == TLedStep::Kind::Point) {
            const QImage& image = SegmentImage(kPointSegment, true, style, origin);
            painter.drawImage(step.cell.left + origin.x(), origin.y(), image);
            continue;
        }
        LayCell(painter, step.cell.left, step.mask);
    }
}

void TCLEDLabel::LayCell(QPainter& painter, int left, TSegmentMask mask)
{
    QPoint origin;
    for (int n = 0; n < kSegmentCount; ++n) {
        const QImage& image = SegmentImage(n, SegmentLit(mask, n), FStyle, origin);
        painter.drawImage(left + origin.x(), origin.y(), image);
    }
}

// Where each cell's segments stay within the cell (the usual case: a border gap keeps them
// off its edges), cells do not draw over one another, and a cell's picture on the
// background, drawn once for each glyph, is the very pixels of painting it; a field is then
// its background with its cells' pictures copied over it, with no painter.
bool TCLEDLabel::LayInto(QImage& pixels, const QRect& device)
{
    const qreal scale = pixels.devicePixelRatio();
    if (!LaysOnWholePixels(scale) || pixels.format() != QImage::Format_RGB32 || device.size() != size() * scale ||
        !pixels.rect().contains(device)) {
        return false;
    }
    LayoutLedText(TLedText{FText, FNumChars, FAlignment, FStyle.allowDecimal}, width(), height(), FSteps);
    UseLayersFor(FStyle, scale);
    FCellsLaid.clear();
    for (const TLedStep& step : FSteps) {
        const bool whole = step.kind == TLedStep::Kind::Digit && step.cell.right <= width();
        const QImage* cell = whole ? CellPicture(step.mask) : nullptr;
        if (!cell) return false;
        FCellsLaid.push_back(cell);
    }
    // The cells lie side by side from the left edge and cover their whole height: the
    // background shows right of the last.
    const int ratio = static_cast<int>(scale);
    const int covered = FSteps.empty() ? 0 : FSteps.back().cell.right * ratio;
    FillPixels(pixels, device.adjusted(covered, 0, 0, 0), ToQColor(FBackGroundColor).rgb());
    for (std::size_t i = 0; i < FSteps.size(); ++i) {
        CopyPixels(pixels, device.topLeft() + QPoint(FSteps[i].cell.left * ratio, 0), *FCellsLaid[i]);
    }
    return true;
}

const QImage* TCLEDLabel::CellPicture(TSegmentMask mask)
{
    const auto [found, added] = FSegmentImages->cells.try_emplace(mask);
    QImage& picture = found->second;
    if (added) {
        const qreal scale = FSegmentImages->scale;
        const int cellWidth = FNumChars > 0 ? width() / FNumChars : 0;
        if (cellWidth <= 0 || height() <= 0) return nullptr;
        // The cell drawn with all the room its segments' images can take (see SegmentImage):
        // nothing may show left of the cell, where the cells before it lie. Right of it what
        // it draws in the background's own colour may (an unlit point, say): the cells after
        // it are drawn over it and it shows as the background would, so the cell's picture
        // is the same without it.
        const QRgb background = ToQColor(FSegmentImages->background).rgb();
        const QImage around =
            DrawnPicture(QRect(-width(), 0, 3 * width(), height()), scale, QImage::Format_ARGB32_Premultiplied,
                         Qt::transparent, [&](QPainter& p) { LayCell(p, 0, mask); });
        const auto cellLeft = static_cast<int>(width() * scale);
        const auto cellRight = static_cast<int>((width() + cellWidth) * scale);
        for (int y = 0; y < around.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(around.constScanLine(y));
            for (int x = 0; x < around.width(); ++x) {
                if (x < cellLeft && row[x] != 0) return nullptr;
                if (x >= cellRight && row[x] != 0 && row[x] != background) return nullptr;
            }
        }
        picture = DrawnPicture(QRect(0, 0, cellWidth, height()), scale, QImage::Format_RGB32,
                               ToQColor(FSegmentImages->background), [&](QPainter& p) { LayCell(p, 0, mask); });
    }
    return picture.isNull() ? nullptr : &picture;
}

void TCLEDLabel::UseLayersFor(const TSegmentStyle& style, qreal scale)
{
    auto fits = [&](const TSegmentImageSet& set) {
        return set.size == size() && set.numChars == FNumChars && set.style == style && set.scale == scale &&
               set.background == FBackGroundColor;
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
    FSegmentImages =
        std::make_shared<TSegmentImageSet>(TSegmentImageSet{style, size(), FNumChars, scale, FBackGroundColor, {}, {}});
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
