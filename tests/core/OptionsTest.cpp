/*
 * Checks the command line from its arguments to the printed text. ParseOptions turns the arguments
 * into a mode, positions and the toolkit's platform and display, ParseLocalDateTime reads a point
 * in time from text, and DateLineText makes the line from parsed options. The current time, the
 * format settings and a callback for the configured format are passed to DateLineText, so its test
 * needs neither the real clock nor a settings file.
 */
#include <gtest/gtest.h>

#include "Options.h"

using namespace ledclock;

TEST(ParseOptions, Modes)
{
    using V = std::vector<std::string>;
    // Toolkit options are dropped together with their values, so that -display :1 100 200 leaves
    // 100 and 200 as positions. A name has to match in full: -displayx stays a position, and so
    // does -reverse=1, a flag with a value it does not take. Negative numbers are positions
    // despite their dash, an empty argument is dropped, and what follows -- is taken as it stands.
    // Case matters, so -h asks for help and -H does not. With --settings-path, another argument is
    // bad usage, even one meant for the toolkit.
    const struct {
        V args;
        TRunMode mode;
        V positions;
    } rows[] = {
        {{}, TRunMode::Clock, {}},
        {{"100", "200"}, TRunMode::Clock, {"100", "200"}},
        {{"-5", "-7"}, TRunMode::Clock, {"-5", "-7"}},
        {{"", "300"}, TRunMode::Clock, {"300"}},
        {{"--help"}, TRunMode::Help, {}},
        {{"--version"}, TRunMode::Version, {}},
        {{"--bogus"}, TRunMode::BadUsage, {}},
        {{"--date-line"}, TRunMode::DateLine, {}},
        {{"--date-line", "--format", "hh:nn"}, TRunMode::DateLine, {}},
        {{"--date-line", "--format=hh:nn"}, TRunMode::DateLine, {}},
        {{"--date-line", "--format"}, TRunMode::BadUsage, {}},
        {{"--format", "x"}, TRunMode::BadUsage, {}},
        {{"--date-line", "--at", "2012-07-05T14:05:09"}, TRunMode::DateLine, {}},
        {{"--date-line", "--at", "2012-07-05 14:05:09"}, TRunMode::BadUsage, {}},
        {{"--", "--5"}, TRunMode::Clock, {"--5"}},
        {{"-h"}, TRunMode::Help, {}},
        {{"-V"}, TRunMode::Version, {}},
        {{"100", "-h"}, TRunMode::Help, {}},
        {{"-H"}, TRunMode::Clock, {"-H"}},
        {{"-display", ":1"}, TRunMode::Clock, {}},
        {{"-display", ":1", "100", "200"}, TRunMode::Clock, {"100", "200"}},
        {{"100", "--platform", "xcb", "200"}, TRunMode::Clock, {"100", "200"}},
        {{"-style=fusion", "-reverse", "-5"}, TRunMode::Clock, {"-5"}},
        {{"-geometry", "100x100+0+0", "7"}, TRunMode::Clock, {"7"}},
        {{"-sync", "-nograb", "3", "4"}, TRunMode::Clock, {"3", "4"}},
        {{"-displayx", "1"}, TRunMode::Clock, {"-displayx", "1"}},
        {{"-reverse=1"}, TRunMode::Clock, {"-reverse=1"}},
        {{"-icon", "clock.png", "-qmljsdebugger=port:1234", "5"}, TRunMode::Clock, {"5"}},
        {{"--", "-display", "1"}, TRunMode::Clock, {"-display", "1"}},
        {{"--settings-path"}, TRunMode::SettingsPath, {}},
        {{"--settings-path", "100"}, TRunMode::BadUsage, {}},
        {{"-display", ":1", "--settings-path"}, TRunMode::BadUsage, {}},
        {{"--settings-path", "--date-line"}, TRunMode::BadUsage, {}},
        {{"--settings-path=x"}, TRunMode::BadUsage, {}},
    };
    for (const auto& r : rows) {
        const TOptions o = ParseOptions(r.args);
        EXPECT_EQ(o.mode, r.mode) << (r.args.empty() ? "" : r.args[0]);
        // Positions are compared in clock mode alone, so the empty lists in the other rows claim
        // nothing about what was collected.
        if (r.mode == TRunMode::Clock) {
            EXPECT_EQ(o.positions, r.positions);
        }
    }
    // "" as a format is a format, not a missing one.
    const TOptions empty = ParseOptions({"--date-line", "--format", ""});
    EXPECT_EQ(empty.mode, TRunMode::DateLine);
    EXPECT_EQ(empty.format, std::string());
}

TEST(ParseOptions, ToolkitDisplayAndPlatform)
{
    // One dash or two make no difference to these options, but the value has to be the next
    // argument: -display=:2 gives no display.
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> platform, display;
    } rows[] = {
        {{}, std::nullopt, std::nullopt},
        {{"-display", ":3"}, std::nullopt, ":3"},
        {{"--display", "host:0.1", "-platform", "wayland"}, "wayland", "host:0.1"},
        {{"-platform"}, std::nullopt, std::nullopt},  // no value: the toolkit ignores it too
        {{"-display=:2"}, std::nullopt, std::nullopt},
    };
    for (const auto& r : rows) {
        const TOptions o = ParseOptions(r.args);
        EXPECT_EQ(o.platform, r.platform) << (r.args.empty() ? "" : r.args[0]);
        EXPECT_EQ(o.display, r.display) << (r.args.empty() ? "" : r.args[0]);
    }
}

TEST(ParseLocalDateTime, Table)
{
    // A TDateTime is a day number plus the time as a fraction of a day; 41095 is the day part for
    // 5 July 2012. Digits after the seconds are a decimal fraction, so .6 means 600 milliseconds
    // and not 6. A point with no digits or with four is refused, as are dates that do not exist,
    // an hour of 24, a sign in the year and a zone letter.
    const struct {
        const char* text;
        bool ok;
        TDateTime value;
    } rows[] = {
        {"2012-07-05T14:05:09", true, 41095 + EncodeTime(14, 5, 9, 0)},
        {"2012-07-05T14:05:09.640", true, 41095 + EncodeTime(14, 5, 9, 640)},
        {"2012-07-05T14:05:09.6", true, 41095 + EncodeTime(14, 5, 9, 600)},
        {"2012-07-05T14:05:09.", false, 0},
        {"2012-07-05T14:05:09.1234", false, 0},
        {"2012-02-30T00:00:00", false, 0},
        {"2012-07-05T24:00:00", false, 0},
        {"2012-07-05T14:60:00", false, 0},
        {"2012-07-05T14:05", false, 0},
        {"0000-01-01T00:00:00", false, 0},
        {"12-07-05T14:05:09", false, 0},
        {"2012-07-05T14:05:09Z", false, 0},
        {"", false, 0},
        {"+012-07-05T14:05:09", false, 0},
    };
    for (const auto& r : rows) {
        const auto got = ParseLocalDateTime(r.text);
        EXPECT_EQ(got.has_value(), r.ok) << r.text;
        // An empty result must not be dereferenced, and the 0 in a refused row is nothing to
        // compare with.
        if (got && r.ok) {
            EXPECT_DOUBLE_EQ(*got, r.value) << r.text;
        }
    }
}

// The text mode's line: the format and the time given win; the settings file is read
// only when no format is given.
TEST(DateLineText, FormatAndTimeFromTheArguments)
{
    const TDateTime now = *EncodeDate(2012, 7, 5) + EncodeTime(14, 5, 9, 0);
    // Settings give dd.mm.yyyy in all rows, so a dotted date shows that their format was used. The
    // rows with --at expect the date or time given there, which differs from now, so a line made
    // from now would fail.
    const struct {
        std::vector<std::string> args;
        const char* line;
        bool settingsRead;
    } rows[] = {
        {{"--date-line"}, "05.07.2012\n", true},
        {{"--date-line", "--format", "yyyy"}, "2012\n", false},
        {{"--date-line", "--at", "2000-02-29T23:59:59"}, "29.02.2000\n", true},
        {{"--date-line", "--format", "hh:nn", "--at", "2000-02-29T23:59:59"}, "23:59\n", false},
        {{"--date-line", "--format", ""}, "7/5/12 2:05:09 PM\n", false},  // empty: the default
    };
    // The short date format keeps its default, which supplies the 7/5/12 of the last row; the long
    // time and its PM come from the values set here.
    TFormatSettings fs;
    fs.timeAMString = "AM";
    fs.timePMString = "PM";
    fs.longTimeFormat = "h:mm:ss AMPM";
    for (const auto& r : rows) {
        const TOptions options = ParseOptions(r.args);
        ASSERT_EQ(options.mode, TRunMode::DateLine) << r.line;
        bool read = false;
        // Supplies the format and also records that it was asked for. The flag is new for each
        // row, so a call made in one row cannot count for the next.
        const auto settingsFormat = [&read]() {
            read = true;
            return std::string("dd.mm.yyyy");
        };
        EXPECT_EQ(DateLineText(options, settingsFormat, now, fs), r.line);
        EXPECT_EQ(read, r.settingsRead) << r.line;
    }
}
