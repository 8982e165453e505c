#pragma once
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "Colour.h"

namespace ledclock {

// A control that draws itself on any painter, in its own coordinates: what its paint
// event draws, and what a window that draws itself apart from the toolkit asks of it.
class TPaintable {
public:
    virtual ~TPaintable() = default;
    virtual void Paint(QPainter& painter) = 0;
    // Names the picture Paint draws at the control's size: equal keys, equal pictures.
    virtual std::string PictureKey() const = 0;
    // Puts the very pixels Paint gives at pixels' device pixel ratio straight into pixels,
    // over device (where the control lies there, in device pixels), where the control can
    // without a painter; whether it did. Where it did not, pixels are as they were.
    virtual bool LayInto(QImage& /*pixels*/, const QRect& /*device*/) { return false; }
};

// A control with no click of its own: a click on it is taken, so it is not a click on
// whatever lies beneath (the panel's click, say).
class TClickSink : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A circle filled with its brush colour and outlined by a black pen one pixel wide.
class TShape : public TClickSink, public TPaintable {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent);
    void Paint(QPainter& painter) override;
    std::string PictureKey() const override;
    bool LayInto(QImage& pixels, const QRect& device) override;
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The shape as drawn, at a scale and size, for one brush colour.
    struct TPicture {
        TColor color = 0;
        QSize size;
        qreal scale = 0;
        QImage image;
    };
    void Draw(QPainter& painter) const;
    // The picture Paint gives at that scale, where a picture serves; null where not.
    const QImage* PictureAt(qreal scale);

    TColor FBrushColor = 0xFFFFFF;
    // The last two colours' pictures: a blinking shape shows them in turn.
    std::array<TPicture, 2> FPictures;
    std::size_t FNextPicture = 0;
};

// Reports a left click: the left button pressed and released over the widget.
class TClickTracker {
public:
    void Press(QMouseEvent* event);
    bool Release(QMouseEvent* event, const QRect& area);

private:
    bool FPressed = false;
};

// One line of text whose width follows the text, keeping its left edge. "&" marks an
// access key and "&&" shows one "&".
class TLabel : public QWidget, public TPaintable {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
    void Paint(QPainter& painter) override;
    std::string PictureKey() const override;
    const QString& Caption() const { return FCaption; }
    // An equal caption changes nothing.
    void SetCaption(const QString& caption);
    void SetLabelFont(const QFont& font);
    void SetColor(TColor color);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AutoSize();
    QString FCaption;
    QFont FFont;
    TColor FColor = 0;
    unsigned FLooks = 0;  // how often the font or the colour was set
    TClickTracker FClick;
};

// A plain black panel that reports left clicks.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TClickTracker FClick;
};

}  // namespace ledclock
