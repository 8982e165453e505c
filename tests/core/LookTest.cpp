/*
 * Checks how the look of the clock is read from settings text and how its stacking follows.
 * Colours go straight to ParseColour, while lines of the [ogolne] section pass through
 * IniFileReader and ReadLook into a TLook. That TLook is compared as a whole with the expected
 * one, so a setting that also disturbs another field fails too. The last test maps a configured
 * layer and an on-top switch to a TStacking.
 */
#include <gtest/gtest.h>

#include "Look.h"
#include "Settings.h"

using namespace ledclock;

TEST(Look, Colours)
{
    // A TColor has red in its lowest byte, so the # form, which starts with red, has its bytes
    // turned round: #123456 becomes 0x563412. The $, 0x and decimal forms give the TColor as it
    // stands, which is why #FF0000 and 255 are the same red while $00FF0000 is blue. Numbers that
    // do not fit 24 bits, such as $01000000 or -1, are refused, and so is a # form without exactly
    // six digits.
    const struct {
        const char* text;
        std::optional<TColor> colour;
    } rows[] = {
        {"#FF0000", 0x0000FF},
        {"#00ff80", 0x80FF00},
        {"#123456", 0x563412},
        {" #000001 ", 0x010000},
        {"clRed", clRed},
        {"CLLIME", 0x00FF00},
        {"clyellow", 0x00FFFF},
        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"$0000FF00", 0x00FF00},
        {"$00FF0000", 0xFF0000},
        {"0x00123456", 0x123456},
        {"255", 0x0000FF},
        {"clBlack", clBlack},
        {"#000000", clBlack},
        // Not colours:
        {"", std::nullopt},
        {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"red", std::nullopt},
        {"clRedd", std::nullopt},
        {"$FF000000", std::nullopt},
        {"$01000000", std::nullopt},
        {"-1", std::nullopt},
        {"#FF 000", std::nullopt},
        {"clBtnFace", std::nullopt},
        {"rgb(255,0,0)", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ParseColour(row.text), row.colour) << '"' << row.text << '"';
}

TEST(Look, FromTheGeneralSection)
{
    // Puts the lines under the section's header and builds a fresh reader on each call, so no row
    // sees the settings of another.
    const auto read = [](const char* general) {
        return ReadLook(IniFileReader(std::string("[ogolne]\n") + general, TAnsiCodePage::Windows1252));
    };
    const TLook defaults;
    EXPECT_EQ(read(""), defaults);
    // A key that is no part of the look leaves it untouched.
    EXPECT_EQ(read("FormatDaty=dddd\n"), defaults);

    // Expected looks come from lambdas called on the spot: a default TLook with just the named
    // fields changed. A plain TLook{} means that the line must leave the defaults alone, mostly
    // because its value is refused. The edges are tested from both sides where a range applies: 50
    // and 400 pass as a scale, 49 and 401 do not. Numbers may be hex, so $96 is a scale of 150.
    const struct {
        const char* lines;
        TLook look;
    } rows[] = {
        {"KolorCyfr=clLime",
         [] {
             TLook l;
             l.litColor = 0x00FF00;
             return l;
         }()},
        {"KolorCyfr=#000000", TLook{}},  // black is the transparent colour
        {"KolorCyfr=purple", TLook{}},
        {"KolorWygaszonych=#200000",
         [] {
             TLook l;
             // The # form names red first, so #200000 is a dark red, which a TColor holds in its
             // low byte.
             l.unlitColor = 0x000020;
             return l;
         }()},
        {"KolorWygaszonych=clBlack", TLook{}},
        {"Skala=150",
         [] {
             TLook l;
             l.scalePercent = 150;
             return l;
         }()},
        {"Skala=50",
         [] {
             TLook l;
             l.scalePercent = 50;
             return l;
         }()},
        {"Skala=400",
         [] {
             TLook l;
             l.scalePercent = 400;
             return l;
         }()},
        {"Skala=49", TLook{}},
        {"Skala=401", TLook{}},
        {"Skala=150%", TLook{}},
        {"Skala=", TLook{}},
        {"Skala=$96",
         [] {
             TLook l;
             l.scalePercent = 150;
             return l;
         }()},
        {"Zegar12h=1",
         [] {
             TLook l;
             l.twelveHour = true;
             return l;
         }()},
        {"Zegar12h=2", TLook{}},
        {"Zegar12h=yes", TLook{}},
        {"Sekundy=0",
         [] {
             TLook l;
             l.seconds = false;
             return l;
         }()},
        {"Mruganie=0",
         [] {
             TLook l;
             l.blink = false;
             return l;
         }()},
        {"Krycie=10",
         [] {
             TLook l;
             l.opacityPercent = 10;
             return l;
         }()},
        {"Krycie=9", TLook{}},
        {"Krycie=101", TLook{}},
        {"Warstwa=pulpit",
         [] {
             TLook l;
             l.layer = TLayer::Desktop;
             return l;
         }()},
        {"Warstwa=Normalna",
         [] {
             TLook l;
             l.layer = TLayer::Normal;
             return l;
         }()},
        {"Warstwa=wierzch", TLook{}},
        {"Warstwa=bottom", TLook{}},
        {"Przesuwanie=0",
         [] {
             TLook l;
             l.movable = false;
             return l;
         }()},
        {"ZapamietajPolozenie=0",
         [] {
             TLook l;
             l.rememberPlace = false;
             return l;
         }()},
        // Bad values leave the others as given.
        {"Skala=abc\nSekundy=0\nKrycie=0\nMruganie=0",
         [] {
             TLook l;
             // Refused lines stand before and between the good ones here, so reading has to go on
             // past each of them.
             l.seconds = false;
             l.blink = false;
             return l;
         }()},
    };
    for (const auto& row : rows) EXPECT_EQ(read(row.lines), row.look) << row.lines;
}

TEST(Look, StayOnTopTogglesWithTheConfiguredLayer)
{
    // Pairs the three layers named here with both states of the switch; a further layer would need
    // two rows of its own. With Top configured, going back to the configured layer would keep the
    // window on top and leave the switch without effect, hence Normal in that row.
    const struct {
        TLayer configured;
        bool onTop;
        TStacking stacking;
    } rows[] = {
        // On top is the same whatever the settings give.
        {TLayer::Top, true, {TLayer::Top, false}},
        {TLayer::Normal, true, {TLayer::Top, false}},
        {TLayer::Desktop, true, {TLayer::Top, false}},
        // Off the top with the top configured: among the windows, behind all of them.
        {TLayer::Top, false, {TLayer::Normal, true}},
        // Off the top otherwise: the configured layer, where the window stays as stacked.
        {TLayer::Normal, false, {TLayer::Normal, false}},
        {TLayer::Desktop, false, {TLayer::Desktop, false}},
    };
    for (const auto& row : rows) {
        const TStacking got = StayOnTopStacking(row.configured, row.onTop);
        // The casts print the layers as numbers, so a failure tells which row it was and what came
        // back.
        EXPECT_EQ(got, row.stacking) << static_cast<int>(row.configured) << " on top " << row.onTop << ": got "
                                     << static_cast<int>(got.layer) << " behind all " << got.behindAll;
    }
}
