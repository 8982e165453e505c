/*
 * Takes one shape through a run of colours, sizes and scales and compares each picture with a
 * reference drawn directly on a canvas. The same shape object serves every step, so whatever it
 * kept from earlier steps is in play. Both images start white with a margin round the shape, so
 * paint outside its bounds also shows as a difference.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Controls.h"
#include "QtCanvas.h"

using namespace ledclock;

// A shape keeps pictures of what it drew; whatever colours, sizes and scales it went
// through, each paint is the very pixels drawing the circle gives.
TEST(Shape, PaintEqualsDrawingTheCircle)
{
    TShape shape(nullptr);
    const QPoint at(3, 2);  // where the window has it
    // The order matters: red at 12x12 and scale 1 comes back after black and, last, after scale 3.
    const struct {
        TColor color;
        QSize size;
        qreal scale;
    } steps[] = {
        {clRed, {12, 12}, 1.0},   {clBlack, {12, 12}, 1.0}, {clRed, {12, 12}, 1.0}, {0xFF8000, {12, 12}, 1.0},
        {clBlack, {12, 12}, 1.0}, {clRed, {12, 12}, 1.0},   {clRed, {20, 12}, 1.0}, {clRed, {12, 12}, 2.0},
        {clBlack, {12, 12}, 2.0}, {clRed, {12, 12}, 2.0},   {clRed, {12, 12}, 1.5}, {clRed, {12, 12}, 3.0},
        {clRed, {12, 12}, 1.0},
    };
    for (const auto& s : steps) {
        shape.resize(s.size);
        shape.SetBrushColor(s.color);
        const QSize device = (s.size + QSize(6, 4)) * s.scale;
        QImage painted(device, QImage::Format_RGB32), direct(device, QImage::Format_RGB32);
        for (QImage* image : {&painted, &direct}) {
            image->setDevicePixelRatio(s.scale);
            image->fill(Qt::white);
        }
        {
            QPainter painter(&painted);
            painter.translate(at);
            shape.Paint(painter);
        }
        {
            QPainter painter(&direct);
            painter.translate(at);
            painter.fillRect(QRect(QPoint(), s.size), Qt::black);
            TQtCanvas canvas(painter);
            canvas.SetBrushColor(s.color);
            canvas.SetPenColor(clBlack);
            const int side = std::min(s.size.width(), s.size.height());
            // The circle is centred across but stays at the top: 20x12 gives side 12 and x 4, so
            // it spans 4 to 16.
            const int x = (s.size.width() - side) / 2;
            canvas.Ellipse(x, 0, x + side, side);
        }
        ASSERT_EQ(painted, direct) << std::hex << s.color << std::dec << " " << s.size.width() << "x" << s.size.height()
                                   << " at scale " << s.scale;
        // At scale 1.5 the 12x12 centre (9, 8) becomes (13.5, 12), which QPoint rounds to (14,
        // 12).
        const QPoint centre = (at + QPoint(s.size.width() / 2, s.size.height() / 2)) * s.scale;
        EXPECT_EQ(painted.pixel(centre), ToQColor(s.color).rgb()) << "the centre shows the colour set";
    }
}
