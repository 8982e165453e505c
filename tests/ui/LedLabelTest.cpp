#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>

#include "CLEDLbl.h"
#include "QtCanvas.h"

using namespace ledclock;

namespace {

// The label painted at a scale: scale device pixels to a logical one.
QImage Render(TCLEDLabel& label, qreal scale = 1.0)
{
    QImage image(label.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    label.Paint(painter);
    return image;
}

void ConfigureAsClockField(TCLEDLabel& f)
{
    f.resize(90, 60);
    f.SetBorderGap(3);
    f.SetSegmentThickness(6);
    f.SetOffColor(clBlack);
    f.SetNumChars(2);
    f.SetAllowDecimal(false);
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kMaroon = qRgb(128, 0, 0);

// Interior points of the seven bars of a clock-field cell whose left edge is x.
struct TBar {
    const char* name;
    int dx, y;
    TSegmentMask bit;
};
const TBar kBars[] = {{"top", 22, 6, 0x08},     {"upper left", 6, 16, 0x10}, {"upper right", 38, 16, 0x04},
                      {"middle", 22, 29, 0x02}, {"lower left", 6, 42, 0x20}, {"lower right", 38, 42, 0x80},
                      {"bottom", 22, 52, 0x40}};

}  // namespace

TEST(LedLabel, ClockFieldShowingZeroSeven)
{
    TCLEDLabel field(nullptr);
    ConfigureAsClockField(field);
    field.SetText("07");
    const QImage image = Render(field);
    for (const auto& [cellLeft, glyph] : {std::pair{0, '0'}, std::pair{45, '7'}}) {
        for (const TBar& bar : kBars) {
            const bool lit = CharToSegments(glyph) & bar.bit;
            EXPECT_EQ(image.pixel(cellLeft + bar.dx, bar.y), lit ? kRed : kBlack) << glyph << " " << bar.name;
        }
    }
    EXPECT_EQ(image.pixel(44, 30), kBlack) << "gap between cells";
    EXPECT_EQ(image.pixel(89, 59), kBlack);
    // Outline of a lit bar is red too: the top bar's first vertex (4, 3).
    EXPECT_EQ(image.pixel(4, 3), kRed);
}

TEST(LedLabel, NewControlShowsRedEightWithMaroonPoint)
{
    TCLEDLabel label(nullptr);
    EXPECT_EQ(label.size(), QSize(15, 34));
    EXPECT_EQ(label.Text(), "8");
    EXPECT_EQ(label.NumChars(), 1);
    EXPECT_TRUE(label.AllowDecimal());
    const QImage image = Render(label);
    EXPECT_EQ(image.pixel(12, 28), kMaroon) << "unlit point inside its box (11,25)-(14,32)";
    EXPECT_EQ(image.pixel(5, 1), kRed) << "top bar";
    EXPECT_EQ(image.pixel(5, 16), kRed) << "middle bar";
    EXPECT_EQ(image.pixel(0, 0), kBlack) << "background";
    EXPECT_EQ(image.pixel(14, 10), kBlack) << "strip reserved for the point";
}

TEST(LedLabel, PointLitForDecimalText)
{
    TCLEDLabel field(nullptr);
    ConfigureAsClockField(field);
    field.SetAllowDecimal(true);
    field.SetText("1.5");
    const QImage image = Render(field);
    // With the point reserved, the first cell's point box is (35,43)-(44,56).
    EXPECT_EQ(image.pixel(39, 50), kRed);
    EXPECT_EQ(image.pixel(45 + 39, 50), kBlack) << "the 5 has no point";
}

TEST(LedLabel, ZeroCellsDrawOnlyTheBackground)
{
    TCLEDLabel field(nullptr);
    ConfigureAsClockField(field);
    field.SetNumChars(0);
    field.SetBackGroundColor(0x00FF00);
    const QImage image = Render(field);
    for (int y = 0; y < 60; y += 7) {
        for (int x = 0; x < 90; x += 7) ASSERT_EQ(image.pixel(x, y), qRgb(0, 255, 0)) << x << "," << y;
    }
}

TEST(LedLabel, EqualValueStillRepaints)
{
    struct TCounting : TCLEDLabel {
        using TCLEDLabel::TCLEDLabel;
        int paints = 0;
        void paintEvent(QPaintEvent* e) override
        {
            ++paints;
            TCLEDLabel::paintEvent(e);
        }
    } field(nullptr);
    field.show();
    QApplication::processEvents();
    const int before = field.paints;
    field.SetText(field.Text());
    QApplication::processEvents();
    EXPECT_GT(field.paints, before);
}

// Painting lays cached glyph layers over the background; the pixels must be those of
// drawing every shape in order, whatever the settings.
TEST(LedLabel, PaintEqualsDrawingEveryShape)
{
    const struct {
        const char* text;
        int width, height, numChars, gap, thickness, horz, vert;
        bool allowDecimal;
        TTextAlign align;
        TColor off;
    } rows[] = {
        {"07", 90, 60, 2, 3, 6, 1, 2, false, TTextAlign::TTARight, clBlack},
        {"1.5", 90, 60, 3, 3, 6, 1, 2, false, TTextAlign::TTARight, clMaroon},
        {"12.5", 91, 60, 3, 3, 6, 1, 2, true, TTextAlign::TTALeft, clMaroon},
        {"5..", 90, 60, 2, 1, 2, 1, 2, true, TTextAlign::TTARight, 0x00FF00},
        {"88", 15, 34, 1, 1, 2, 1, 2, true, TTextAlign::TTARight, clMaroon},
        {"8-8", 60, 40, 3, -4, 9, -2, 5, false, TTextAlign::TTARight, clMaroon},
        {"9", 45, 4, 1, 3, -3, 1, 2, true, TTextAlign::TTALeft, clMaroon},
        {"0123456789", 200, 30, 10, 0, 14, 0, 0, false, TTextAlign::TTALeft, 0x404040},
    };
    for (const auto& r : rows) {
        TCLEDLabel label(nullptr);
        label.resize(r.width, r.height);
        label.SetNumChars(r.numChars);
        label.SetBorderGap(r.gap);
        label.SetSegmentThickness(r.thickness);
        label.SetHorzMargine(r.horz);
        label.SetVertMargine(r.vert);
        label.SetAllowDecimal(r.allowDecimal);
        label.SetAlignment(r.align);
        label.SetOffColor(r.off);
        label.SetText(r.text);
        // The second pass at a scale paints from the layers made by the first; on a
        // denser screen the layers are made for it, or not used where a cell can start
        // between device pixels.
        for (const auto& [pass, scale] : {std::pair{0, 1.0}, std::pair{1, 1.0}, std::pair{0, 2.0}, std::pair{1, 2.0},
                                          std::pair{0, 1.25}, std::pair{1, 1.5}, std::pair{0, 3.0}}) {
            const QImage painted = Render(label, scale);
            QImage direct(label.size() * scale, QImage::Format_RGB32);
            direct.setDevicePixelRatio(scale);
            {
                QPainter painter(&direct);
                painter.fillRect(direct.rect(), Qt::black);
                TQtCanvas canvas(painter);
                TSegmentStyle style;
                style.borderGap = r.gap;
                style.segmentThickness = r.thickness;
                style.horzMargine = r.horz;
                style.vertMargine = r.vert;
                style.allowDecimal = r.allowDecimal;
                style.offColor = r.off;
                std::vector<TLedStep> steps;
                LayoutLedText({r.text, r.numChars, r.align, r.allowDecimal}, r.width, r.height, steps);
                DrawLedSteps(canvas, steps, style);
            }
            ASSERT_EQ(painted, direct) << r.text << " " << r.width << "x" << r.height << " pass " << pass << " scale "
                                       << scale;
        }
    }
}

TEST(LedLabel, ControlsAlikeShareGlyphsButNotChanges)
{
    TCLEDLabel a(nullptr), b(nullptr), reference(nullptr);
    for (TCLEDLabel* f : {&a, &b, &reference}) {
        ConfigureAsClockField(*f);
        f->SetText("48");
    }
    const QImage before = Render(reference);
    ASSERT_EQ(Render(a), before);
    ASSERT_EQ(Render(b), before);

    // One control's new style or size leaves the others as they were...
    a.SetSegmentThickness(2);
    a.SetOnColor(0x00FF00);
    EXPECT_NE(Render(a), before);
    EXPECT_EQ(Render(b), before);
    b.resize(91, 60);
    b.resize(90, 60);
    EXPECT_EQ(Render(b), before);

    // ...and going back to the shared style gives the shared pixels again.
    a.SetSegmentThickness(6);
    a.SetOnColor(clRed);
    EXPECT_EQ(Render(a), before);
}

// A field laid into a window's pixels without a painter gives the very pixels painting it
// gives, and touches nothing outside its place; where it cannot (a scale that is not whole,
// a point, segments that reach into the next cell, a cell cut by the edge) it says so and
// leaves the pixels alone.
TEST(LedLabel, LayingEqualsPaintingOrIsDeclined)
{
    const struct {
        const char* text;
        int width, numChars, gap, thickness;
        bool allowDecimal;
        TColor background;
        qreal scale;
        bool lays;
    } rows[] = {
        {"07", 90, 2, 3, 6, false, clBlack, 1.0, true},
        {"59", 90, 2, 3, 6, false, clBlack, 2.0, true},
        {"18", 90, 2, 3, 6, false, clBlack, 3.0, true},
        {"18", 90, 2, 3, 6, false, 0x203040, 1.0, false},  // the unlit point, black, shows past its cell
        {"4", 91, 2, 3, 6, false, clBlack, 1.0, true},     // a blank cell, and a column left over
        {"", 90, 2, 3, 6, false, clBlack, 2.0, true},
        {"12", 90, 2, 3, 6, false, clBlack, 1.5, false},
        {"1.5", 90, 2, 3, 6, true, clBlack, 1.0, false},
        {"88", 90, 2, -6, 6, false, clBlack, 1.0, false},  // bars reaching out of their cells
        {"123", 91, 3, 3, 6, false, clBlack, 1.0, true},
        {"1234", 91, 3, 3, 6, false, clBlack, 1.0, false},  // the fourth cell cut at the edge
    };
    const QPoint at(5, 3);  // where the window has the field
    const QRgb around = qRgb(0, 0, 255);
    for (const auto& r : rows) {
        TCLEDLabel field(nullptr);
        ConfigureAsClockField(field);
        field.resize(r.width, 60);
        field.SetNumChars(r.numChars);
        field.SetBorderGap(r.gap);
        field.SetSegmentThickness(r.thickness);
        field.SetAllowDecimal(r.allowDecimal);
        field.SetBackGroundColor(r.background);
        field.SetText(r.text);
        const QSize windowSize = (field.size() + QSize(10, 8)) * r.scale;
        const QRect device(at * r.scale, field.size() * r.scale);
        // Twice: the second time from the cells' pictures kept the first time.
        for (int pass = 0; pass < 2; ++pass) {
            QImage painted(windowSize, QImage::Format_RGB32), laid(windowSize, QImage::Format_RGB32);
            for (QImage* image : {&painted, &laid}) {
                image->setDevicePixelRatio(r.scale);
                image->fill(around);
            }
            {
                QPainter painter(&painted);
                painter.translate(at);
                painter.setClipRect(field.rect());  // as its window and its paint event clip it
                field.Paint(painter);
            }
            const QImage untouched = laid;
            const bool didLay = field.LayInto(laid, device);
            ASSERT_EQ(didLay, r.lays) << r.text << " at scale " << r.scale;
            if (didLay) {
                ASSERT_EQ(laid, painted) << r.text << " at scale " << r.scale << " pass " << pass;
            } else {
                ASSERT_EQ(laid, untouched) << r.text << " at scale " << r.scale;
            }
        }
    }
}

// A field changed between two lays lays what it now paints: the cells' pictures kept for
// the old look are not used for the new.
TEST(LedLabel, LayingFollowsEveryChange)
{
    const QColor around(0, 0, 255);
    const QPoint at(5, 3);
    // One scale a field: the kept pictures then live from one change to the next.
    for (const qreal scale : {1.0, 2.0}) {
        TCLEDLabel field(nullptr);
        ConfigureAsClockField(field);
        field.SetText("38");
        auto laysAsPainted = [&](const char* after) {
            const QSize windowSize = (field.size() + QSize(10, 8)) * scale;
            QImage painted(windowSize, QImage::Format_RGB32), laid(windowSize, QImage::Format_RGB32);
            for (QImage* image : {&painted, &laid}) {
                image->setDevicePixelRatio(scale);
                image->fill(around);
            }
            {
                QPainter painter(&painted);
                painter.translate(at);
                painter.setClipRect(field.rect());
                field.Paint(painter);
            }
            ASSERT_TRUE(field.LayInto(laid, QRect(at * scale, field.size() * scale))) << after << " at " << scale;
            ASSERT_EQ(laid, painted) << after << " at " << scale;
        };
        const struct {
            const char* what;
            std::function<void()> change;
        } changes[] = {
            {"the first lay", [] {}},
            {"another lit colour", [&] { field.SetOnColor(0x00FF00); }},
            {"another background, the unlit segments in it",
             [&] {
                 field.SetBackGroundColor(0x203040);
                 field.SetOffColor(0x203040);
             }},
            {"the point's room kept in each cell", [&] { field.SetAllowDecimal(true); }},
            {"another background alone", [&] { field.SetBackGroundColor(0x402010); }},
            {"another outline", [&] { field.SetSegmentBorderColor(0xFFFFFF); }},
            {"thinner segments", [&] { field.SetSegmentThickness(4); }},
            {"wider", [&] { field.resize(100, 60); }},
            {"three cells",
             [&] {
                 field.SetNumChars(3);
                 field.SetText("123");
             }},
        };
        for (const auto& c : changes) {
            c.change();
            laysAsPainted(c.what);
            laysAsPainted(c.what);  // and from what it kept
        }
    }
}
