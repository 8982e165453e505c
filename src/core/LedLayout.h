#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Geometry.h"
#include "Segments.h"

namespace ledclock {

enum class TTextAlign : std::uint8_t { TTALeft = 0, TTARight = 1 };

// One drawing step of a label: a whole cell with its glyph, or the lit point laid
// over the cell drawn just before.
struct TLedStep {
    enum class Kind : std::uint8_t { Digit, Point };
    Kind kind = Kind::Digit;
    TSegmentMask mask = 0;
    TRect cell{};
    friend bool operator==(const TLedStep&, const TLedStep&) = default;
};

struct TLedText {
    std::string_view text;
    std::int32_t numChars = 1;
    TTextAlign alignment = TTextAlign::TTARight;
    bool allowDecimal = true;
};

// The steps in drawing order for a control of the given client size. No cells when
// numChars is 0 or less; a leading point with no cell before it is dropped.
void LayoutLedText(const TLedText& in, std::int32_t width, std::int32_t height, std::vector<TLedStep>& steps);

// Draws the steps in their order: each digit's cell, each point over its cell.
void DrawLedSteps(TCanvas& canvas, const std::vector<TLedStep>& steps, const TSegmentStyle& style);

}  // namespace ledclock
