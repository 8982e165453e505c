// Draws the application icon from the clock's own segment geometry: the digits "12" of
// an LED field with the clock's segment style, and the two dots beside them, red on
// transparent. Writes the scalable SVG, the 48x48 PNG and the PNG's coverage that the
// clock compiles in for its window icon, or checks that kept files still show what the
// geometry draws.
//
//   make_icon --write ICON.svg ICON.png COVERAGE.inc
//   make_icon --check ICON.svg ICON.png COVERAGE.inc
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "LedLayout.h"
#include "Segments.h"

using namespace ledclock;

namespace {

// The clock's field and dot geometry, in the clock's own pixels.
constexpr TRect kField{0, 0, 90, 60};
constexpr TRect kDots[] = {{96, 17, 112, 33}, {96, 39, 112, 55}};
constexpr int kPngSize = 48;
constexpr double kMargin = 4;  // around the drawing, in the clock's pixels

// The lit shapes as one path: polygons and ellipses, outlines included as the clock's
// one-pixel pen draws them.
class TPathCanvas final : public TCanvas {
public:
    QPainterPath path;
    void SetBrushColor(TColor color) override { FLit = color != clBlack; }
    void SetPenColor(TColor) override {}
    void Polygon(const TPoint* vertices, int count) override
    {
        if (!FLit) return;
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) polygon << QPointF(vertices[i].x, vertices[i].y);
        polygon << polygon.front();
        path.addPolygon(polygon);
    }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        if (FLit) path.addEllipse(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }

private:
    bool FLit = true;
};

QPainterPath IconPath()
{
    const TSegmentStyle style = ClockFieldStyle();
    std::vector<TLedStep> steps;
    LayoutLedText({"12", 2, TTextAlign::TTARight, false}, kField.right - kField.left, kField.bottom - kField.top,
                  steps);
    TPathCanvas canvas;
    DrawLedSteps(canvas, steps, style);
    canvas.SetBrushColor(clRed);
    for (const TRect& dot : kDots) canvas.Ellipse(dot.left, dot.top, dot.right, dot.bottom);
    canvas.path.setFillRule(Qt::WindingFill);
    return canvas.path;
}

// The drawing centred in a square with a margin: its side, and where the clock's pixel
// (0, 0) goes in it. Pixel centres lie at half coordinates.
struct TSquare {
    double side, x, y;
};

TSquare SquareAround(const QPainterPath& path)
{
    const QRectF drawn = path.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    const double side = std::ceil(std::max(drawn.width(), drawn.height()) + 2 * kMargin);
    return {side, (side - drawn.width()) / 2 - drawn.left(), (side - drawn.height()) / 2 - drawn.top()};
}

QByteArray Svg(const QPainterPath& path)
{
    const TSquare square = SquareAround(path);
    const QByteArray side = QByteArray::number(square.side, 'g', 6);
    QByteArray d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const char* op = e.isMoveTo() ? "M" : e.isLineTo() ? "L" : e.type == QPainterPath::CurveToElement ? "C" : "";
        if (*op)
            d += op;
        else
            d += ' ';
        d += QByteArray::number(e.x + square.x, 'g', 6) + ',' + QByteArray::number(e.y + square.y, 'g', 6);
    }
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(kPngSize) + "\" height=\"" +
           QByteArray::number(kPngSize) + "\" viewBox=\"0 0 " + side + ' ' + side + "\">\n";
    svg +=
        "  <path fill=\"#ff0000\" stroke=\"#ff0000\" stroke-width=\"1\" stroke-linejoin=\"round\" d=\"" + d + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

QImage Png(const QPainterPath& path)
{
    QImage image(kPngSize, kPngSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const TSquare square = SquareAround(path);
    painter.scale(kPngSize / square.side, kPngSize / square.side);
    painter.translate(square.x, square.y);
    painter.setPen(QPen(QColor(255, 0, 0), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPath(path);
    painter.end();
    return image;
}

// Antialiasing may differ by a step or two between versions of the rasterizer.
bool SameImage(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
                std::abs(qBlue(p) - qBlue(q)) > 8 || std::abs(qAlpha(p) - qAlpha(q)) > 8) {
                std::fprintf(stderr, "pixel %d,%d: %08x, drawn %08x\n", col, row, q, p);
                return false;
            }
        }
    }
    return true;
}

// The coverage of a red-on-transparent icon as AppIcon reads it back: the alpha of each
// pixel, row by row. False when the image is not 48x48 or has a pixel of another colour.
bool WriteCoverage(const QImage& icon, QByteArray& text)
{
    if (icon.size() != QSize(kAppIconSide, kAppIconSide)) return false;
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    text.clear();
    for (int y = 0; y < kAppIconSide; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < kAppIconSide; ++x) {
            const QRgb p = line[x];
            if (qRed(p) != qAlpha(p) || qGreen(p) != 0 || qBlue(p) != 0) return false;
            text += QByteArray::number(qAlpha(p)) + ',';
        }
        text += '\n';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 5 ? argv[1] : "";
    if (mode != "--write" && mode != "--check") {
        std::fputs("usage: make_icon --write|--check ICON.svg ICON.png COVERAGE.inc\n", stderr);
        return 2;
    }
    const QPainterPath path = IconPath();
    const QByteArray svg = Svg(path);
    const QImage png = Png(path);
    QFile svgFile(QString::fromLocal8Bit(argv[2]));
    QFile coverageFile(QString::fromLocal8Bit(argv[4]));
    if (mode == "--write") {
        QByteArray coverage;
        if (!WriteCoverage(png, coverage)) {
            std::fputs("make_icon: the drawn icon is not red on transparent\n", stderr);
            return 1;
        }
        if (!svgFile.open(QIODevice::WriteOnly) || svgFile.write(svg) != svg.size() || !png.save(argv[3], "PNG") ||
            !coverageFile.open(QIODevice::WriteOnly) || coverageFile.write(coverage) != coverage.size()) {
            std::fprintf(stderr, "make_icon: cannot write %s, %s or %s\n", argv[2], argv[3], argv[4]);
            return 1;
        }
        return 0;
    }
    if (!svgFile.open(QIODevice::ReadOnly) || svgFile.readAll() != svg) {
        std::fprintf(stderr, "make_icon: %s is not what the segment geometry draws\n", argv[2]);
        return 1;
    }
    const QImage kept(QString::fromLocal8Bit(argv[3]));
    if (!SameImage(png, kept)) {
        std::fprintf(stderr, "make_icon: %s is not what the segment geometry draws\n", argv[3]);
        return 1;
    }
    // The window icon is the kept PNG's pixels exactly, as the clock compiled them in.
    QByteArray coverage;
    if (!WriteCoverage(kept, coverage) || !coverageFile.open(QIODevice::ReadOnly) ||
        coverageFile.readAll() != coverage) {
        std::fprintf(stderr, "make_icon: %s is not the coverage of %s\n", argv[4], argv[3]);
        return 1;
    }
    if (AppIcon() != kept.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {
        std::fprintf(stderr, "make_icon: the compiled-in icon is not %s\n", argv[3]);
        return 1;
    }
    return 0;
}
