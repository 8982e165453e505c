/*
 * Small widgets that draw themselves, and the click handling they share. The paint events of
 * TShape and TLabel only open a painter and call Paint, so another painter gets the same drawing.
 * TShape keeps finished pictures that both Paint and LayInto use, and Paint falls back to Draw
 * where no picture serves. TLabel and TPanel pass presses and releases to a TClickTracker and emit
 * Click when Release returns true.
 */
#include "Controls.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "QtCanvas.h"

namespace ledclock {

void TClickSink::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
void TClickSink::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

TShape::TShape(QWidget* parent) : TClickSink(parent) {}

void TShape::SetBrushColor(TColor color)
{
    FBrushColor = color;
    update();
}

// Drawing the shape fills every pixel of the control, so at a whole scale its picture laid
// on a whole device pixel is the very pixels drawing it gives; at a scale that is not
// whole the picture would be laid between pixels, so the shape is drawn as it is.
void TShape::Paint(QPainter& painter)
{
    if (const QImage* picture = PictureAt(painter.device()->devicePixelRatioF())) {
        painter.drawImage(QPoint(), *picture);
    } else {
        Draw(painter);
    }
}

const QImage* TShape::PictureAt(qreal scale)
{
    if (!LaysOnWholePixels(scale)) return nullptr;
    for (const TPicture& picture : FPictures) {
        // Colour, size and scale must all match, so a resize or a move to another scale draws
        // anew.
        if (picture.color == FBrushColor && picture.size == size() && picture.scale == scale) return &picture.image;
    }
    TPicture& picture = FPictures[FNextPicture];
    // The slots are refilled in turn, 0, 1, 0, so a third colour replaces the older picture, and a
    // pointer returned earlier then shows the new one.
    FNextPicture = (FNextPicture + 1) % FPictures.size();
    picture = {FBrushColor, size(), scale,
               DrawnPicture(rect(), scale, QImage::Format_RGB32, Qt::black, [this](QPainter& p) { Draw(p); })};
    return &picture.image;
}

bool TShape::LayInto(QImage& pixels, const QRect& device)
{
    const QImage* picture = PictureAt(pixels.devicePixelRatio());
    // The size is compared before anything is copied, so a mismatch returns false with pixels
    // untouched.
    return picture && picture->size() == device.size() && CopyPixels(pixels, device.topLeft(), *picture);
}

std::string TShape::PictureKey() const
{
    return std::to_string(FBrushColor);
}

void TShape::Draw(QPainter& painter) const
{
    painter.fillRect(rect(), ToQColor(clBlack));
    TQtCanvas canvas(painter);
    canvas.SetBrushColor(FBrushColor);
    canvas.SetPenColor(clBlack);
    // The circle takes the shorter side and is centred: at 30 by 20, side is 20, x is 5 and y is
    // 0.
    const int side = std::min(width(), height());
    const int x = (width() - side) / 2;
    const int y = (height() - side) / 2;
    canvas.Ellipse(x, y, x + side, y + side);
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void TClickTracker::Press(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

bool TClickTracker::Release(QMouseEvent* event, const QRect& area)
{
    // Worked out before FPressed is cleared below. Releasing another button gives no click and
    // leaves a left press pending.
    const bool click = FPressed && event->button() == Qt::LeftButton && area.contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) FPressed = false;
    event->accept();
    return click;
}

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase behind an opaque widget, so Paint has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLabel::SetCaption(const QString& caption)
{
    if (caption == FCaption) return;
    FCaption = caption;
    AutoSize();
    update();
}

void TLabel::SetLabelFont(const QFont& font)
{
    FFont = font;
    ++FLooks;
    AutoSize();
    update();
}

void TLabel::SetColor(TColor color)
{
    FColor = color;
    ++FLooks;
    update();
}

void TLabel::AutoSize()
{
    const QFontMetrics metrics(FFont);
    const QSize text = metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, FCaption);
    // The height comes from the font alone, so an empty caption keeps its line height while its
    // width shrinks.
    resize(text.width(), metrics.height());
}

void TLabel::Paint(QPainter& painter)
{
    painter.fillRect(rect(), ToQColor(clBlack));
    painter.setFont(FFont);
    painter.setPen(ToQColor(FColor));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, FCaption);
}

std::string TLabel::PictureKey() const
{
    // The count stands in for font and colour: after two such settings the caption Ok gives 2/Ok.
    return std::to_string(FLooks) + '/' + FCaption.toStdString();
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    FClick.Press(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (FClick.Release(event, rect())) emit Click();
}

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    // Qt fills the panel with the palette's Window colour, so no paint event is needed here.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    FClick.Press(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (FClick.Release(event, rect())) emit Click();
}

}  // namespace ledclock
