#include <gtest/gtest.h>

#include "LocalePictures.h"

using namespace ledclock;

namespace {

TFormatSettings EnglishNames()
{
    TFormatSettings fs;
    fs.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    fs.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
    fs.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return fs;
}

}  // namespace

// Pictures as Windows' locales give them, the format they become and what that shows on
// Thursday 5 July 2012.
TEST(LocalePictures, DatePictures)
{
    const struct {
        const char* picture;
        const char* format;
        const char* shown;
    } rows[] = {
        {"M/d/yyyy", "m/d/yyyy", "7/5/2012"},
        {"dddd, MMMM d, yyyy", "dddd, mmmm d, yyyy", "Thursday, July 5, 2012"},
        {"dd.MM.yyyy", "dd.mm.yyyy", "05.07.2012"},
        {"d MMMM yyyy", "d mmmm yyyy", "5 July 2012"},
        {"yy-MM-dd", "yy-mm-dd", "12-07-05"},
        {"yyy ddd MMM", "yyyy ddd mmm", "2012 Thu Jul"},
        {"ddddd MMMMM", "dddd mmmm", "Thursday July"},  // four at most
        {"d 'de' MMMM 'de' yyyy", "d \"de\" mmmm \"de\" yyyy", "5 de July de 2012"},
        {"yyyy'\xE5\xB9\xB4'M'\xE6\x9C\x88'd'\xE6\x97\xA5'", "yyyy\"\xE5\xB9\xB4\"m\"\xE6\x9C\x88\"d\"\xE6\x97\xA5\"",
         "2012\xE5\xB9\xB4"
         "7\xE6\x9C\x88"
         "5\xE6\x97\xA5"},
        {"d MMMM yyyy '\xD0\xB3.'", "d mmmm yyyy \"\xD0\xB3.\"", "5 July 2012 \xD0\xB3."},
        {"h 'o''clock' d", "\"h\" \"o'clock\" d", "h o'clock 5"},  // '' inside quotes
        {"d''M", "d\"'\"m", "5'7"},                                // '' outside quotes
        {"'Day' d 'open", "\"Day\" d \"open\"", "Day 5 open"},     // a quote left open
        {"d/M \"yy\"", "d/m '\"'yy'\"'", "5/7 \"12\""},            // a double quote is text
        {"dd ccc", "dd \"ccc\"", "05 ccc"},                        // no such field: text
        {"", "", ""},
    };
    const TFormatSettings names = EnglishNames();
    const TDateTime day = *EncodeDate(2012, 7, 5);
    for (const auto& r : rows) {
        const std::string format = ConvertDatePicture(r.picture);
        EXPECT_EQ(format, r.format) << r.picture;
        if (*r.format) {
            EXPECT_EQ(FormatDateTime(format, day, names), r.shown) << r.picture;
        }
    }
}

TEST(LocalePictures, DateSeparators)
{
    const struct {
        const char* picture;
        const char* separator;
    } rows[] = {
        {"M/d/yyyy", "/"},
        {"dd.MM.yyyy", "."},
        {"yyyy-MM-dd", "-"},
        {"dddd, MMMM d", ""},
        {"d MMMM yyyy", ""},
        {"'x.y' d/M", "/"},
        {".dd-MM", "-"},
        {"dd\xE2\x80\xA2MM", "\xE2\x80\xA2"},  // a whole character
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(DateSeparatorOfPicture(r.picture), r.separator) << r.picture;
}

// Time pictures, the style read from them and the time formats that style gives.
TEST(LocalePictures, TimePictures)
{
    const struct {
        const char* picture;
        TTimeStyle style;
        const char* shortFormat;
        const char* longFormat;
        const char* separator;
    } rows[] = {
        {"h:mm:ss tt", {false, true, false, ":"}, "h:mm AMPM", "h:mm:ss AMPM", ":"},
        {"HH:mm:ss", {true, false, false, ":"}, "hh:mm", "hh:mm:ss", ":"},
        {"H.mm.ss", {false, false, false, "."}, "h:mm", "h:mm:ss", "."},
        {"tt h:mm:ss", {false, true, true, ":"}, "AMPM h:mm", "AMPM h:mm:ss", ":"},
        {"hh:mm:ss t", {true, true, false, ":"}, "hh:mm AMPM", "hh:mm:ss AMPM", ":"},
        {"'t' HH'h'mm", {true, false, false, ""}, "hh:mm", "hh:mm:ss", ":"},  // quoted t is text
        {"tt", {false, true, false, ""}, "h:mm AMPM", "h:mm:ss AMPM", ":"},
        {"", {}, "h:mm", "h:mm:ss", ":"},
    };
    for (const auto& r : rows) {
        const TTimeStyle style = TimeStyleOfPicture(r.picture);
        EXPECT_EQ(style, r.style) << r.picture;
        TFormatSettings fs;
        ApplyTimeStyle(style, fs);
        EXPECT_EQ(fs.shortTimeFormat, r.shortFormat) << r.picture;
        EXPECT_EQ(fs.longTimeFormat, r.longFormat) << r.picture;
        EXPECT_EQ(fs.timeSeparator, r.separator) << r.picture;
    }
}
