/*
 * Checks how a locale's date and time pictures, in the Windows or the Qt dialect, become the
 * format strings and settings that FormatDateTime works with. The tests go from whole date
 * pictures to their tokens, then to the date separator and the time style, and end with a complete
 * TFormatSettings built from a TLocaleTexts. A date picture is checked both as the format it turns
 * into and as the text that format shows on a fixed day, so a format that only looks right is
 * still caught.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "LocalePictures.h"

using namespace ledclock;

namespace {

// Sets the names outright, so the expected texts do not hang on the defaults. Day lists begin with
// Sunday and month lists with January; another order would show wrong names, not fail to build.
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

constexpr TPictureDialect Win = TPictureDialect::Windows;
constexpr TPictureDialect Qt = TPictureDialect::Qt;

// Pictures as Windows' locales and Qt's give them, the format they become and what that
// shows on Thursday 5 July 2012.
TEST(LocalePictures, DatePictures)
{
    // M turns into m, and quoted text and letters that are no date field end up in quotes, so that
    // the formatter does not read them as fields. The quote sign is chosen by the content: a text
    // with a single quote gets double quotes, as in "o'clock", and a double quote gets single
    // ones. Run lengths are brought to what the formatter knows: ddddd shrinks to dddd and yyy
    // grows to yyyy.
    const struct {
        TPictureDialect dialect;
        const char* picture;
        const char* format;
        const char* shown;
    } rows[] = {
        {Win, "M/d/yyyy", "m/d/yyyy", "7/5/2012"},
        {Win, "dddd, MMMM d, yyyy", "dddd, mmmm d, yyyy", "Thursday, July 5, 2012"},
        {Win, "dd.MM.yyyy", "dd.mm.yyyy", "05.07.2012"},
        {Win, "d MMMM yyyy", "d mmmm yyyy", "5 July 2012"},
        {Win, "yy-MM-dd", "yy-mm-dd", "12-07-05"},
        {Win, "yyy ddd MMM", "yyyy ddd mmm", "2012 Thu Jul"},
        {Win, "ddddd MMMMM", "dddd mmmm", "Thursday July"},  // four at most
        {Win, "d 'de' MMMM 'de' yyyy", "d \"de\" mmmm \"de\" yyyy", "5 de July de 2012"},
        {Win, "yyyy'\xE5\xB9\xB4'M'\xE6\x9C\x88'd'\xE6\x97\xA5'",
         "yyyy\"\xE5\xB9\xB4\"m\"\xE6\x9C\x88\"d\"\xE6\x97\xA5\"",
         "2012\xE5\xB9\xB4"
         "7\xE6\x9C\x88"
         "5\xE6\x97\xA5"},
        {Win, "d MMMM yyyy '\xD0\xB3.'", "d mmmm yyyy \"\xD0\xB3.\"", "5 July 2012 \xD0\xB3."},
        {Win, "h 'o''clock' d", "\"h\" \"o'clock\" d", "h o'clock 5"},  // '' inside quotes
        {Win, "d''M", "d\"'\"m", "5'7"},                                // '' outside quotes
        {Win, "'Day' d 'open", "\"Day\" d \"open\"", "Day 5 open"},     // a quote left open
        {Win, "d/M \"yy\"", "d/m '\"'yy'\"'", "5/7 \"12\""},            // a double quote is text
        {Win, "dd ccc", "dd \"ccc\"", "05 ccc"},                        // no such field: text
        {Win, "", "", ""},
        {Qt, "M/d/yy", "m/d/yy", "7/5/12"},
        {Qt, "dddd, MMMM d, yyyy", "dddd, mmmm d, yyyy", "Thursday, July 5, 2012"},
        {Qt, "dd.MM.yyyy", "dd.mm.yyyy", "05.07.2012"},
        {Qt, "d 'de' MMMM 'de' yyyy", "d \"de\" mmmm \"de\" yyyy", "5 de July de 2012"},
        {Qt, "yyyy-MM-dd", "yyyy-mm-dd", "2012-07-05"},
        {Qt, "d. MMMM yyyy", "d. mmmm yyyy", "5. July 2012"},
        {Qt, "dd MMM yyyy 'r.'", "dd mmm yyyy \"r.\"", "05 Jul 2012 r."},
        {Qt, "'o''clock'", "\"o'clock\"", "o'clock"},
        {Qt, "d/M \"yy\"", "d/m '\"'yy'\"'", "5/7 \"12\""},  // as Windows reads it
        {Qt, "dd g", "dd \"g\"", "05 g"},                    // no era in Qt's patterns
    };
    const TFormatSettings names = EnglishNames();
    const TDateTime day = *EncodeDate(2012, 7, 5);
    for (const auto& r : rows) {
        const std::string format = ConvertDatePicture(r.picture, r.dialect);
        EXPECT_EQ(format, r.format) << r.picture;
        // The empty format is left out, as it does not stand for an empty result: the date line
        // test in OptionsTest.cpp gets a date and a time from it.
        if (*r.format) {
            EXPECT_EQ(FormatDateTime(format, day, names), r.shown) << r.picture;
        }
    }
}

// Which letters are fields depends on the dialect; quoting and other text do not.
TEST(LocalePictures, Tokens)
{
    using K = TPictureToken::TKind;
    // Field and Letters tokens hold their text, the letter and the length of the run; Other and
    // Quoted hold text alone. Letters marks a run that is no field in the dialect, such as tt in
    // Qt. A run ends where the letter changes, so in Qt's AP only the A is a field. Quoted text
    // comes without its outer quotes and with '' reduced to one, which makes 'x''y''' into x'y',
    // and a lone quote gives an empty token.
    const struct {
        TPictureDialect dialect;
        const char* picture;
        std::vector<TPictureToken> tokens;
    } rows[] = {
        {Win, "tt h", {{K::Field, "tt", 't', 2}, {K::Other, " "}, {K::Field, "h", 'h', 1}}},
        {Qt, "tt h", {{K::Letters, "tt", 't', 2}, {K::Other, " "}, {K::Field, "h", 'h', 1}}},
        {Qt, "AP", {{K::Field, "A", 'A', 1}, {K::Letters, "P", 'P', 1}}},
        {Win, "AP", {{K::Letters, "A", 'A', 1}, {K::Letters, "P", 'P', 1}}},
        {Win, "gg", {{K::Field, "gg", 'g', 2}}},
        {Qt, "gg", {{K::Letters, "gg", 'g', 2}}},
        {Win, "d\xE2\x80\xA2'x''y'''", {{K::Field, "d", 'd', 1}, {K::Other, "\xE2\x80\xA2"}, {K::Quoted, "x'y'"}}},
        {Qt, "'", {{K::Quoted, ""}}},
    };
    for (const auto& r : rows) EXPECT_EQ(LexPicture(r.picture, r.dialect), r.tokens) << r.picture;
}

TEST(LocalePictures, DateSeparators)
{
    // The separator is looked for between fields: the dot in front of .dd-MM does not count, nor
    // does the one inside the quotes of 'x.y'. A space, or a comma with a space, is no separator
    // and gives an empty text.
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
    for (const auto& r : rows) {
        // The pictures here use fields that both dialects share, so the answer must not depend on
        // the dialect.
        for (const TPictureDialect dialect : {Win, Qt}) {
            EXPECT_EQ(DateSeparatorOfPicture(r.picture, dialect), r.separator) << r.picture;
        }
    }
}

// Time pictures, the style read from them and the time formats that style gives.
TEST(LocalePictures, TimePictures)
{
    // The style holds, in order, whether the hour has two digits, whether there is a marker for
    // the half of the day, whether it stands in front, and the separator. Hour width comes from
    // the number of letters, not their case: H gives h and HH gives hh. The formats are written
    // with ':' whatever the separator, which goes to timeSeparator by itself, so H.mm.ss gives
    // h:mm:ss and ".".
    const struct {
        TPictureDialect dialect;
        const char* picture;
        TTimeStyle style;
        const char* shortFormat;
        const char* longFormat;
        const char* separator;
    } rows[] = {
        {Win, "h:mm:ss tt", {false, true, false, ":"}, "h:mm AMPM", "h:mm:ss AMPM", ":"},
        {Win, "HH:mm:ss", {true, false, false, ":"}, "hh:mm", "hh:mm:ss", ":"},
        {Win, "H.mm.ss", {false, false, false, "."}, "h:mm", "h:mm:ss", "."},
        {Win, "tt h:mm:ss", {false, true, true, ":"}, "AMPM h:mm", "AMPM h:mm:ss", ":"},
        {Win, "hh:mm:ss t", {true, true, false, ":"}, "hh:mm AMPM", "hh:mm:ss AMPM", ":"},
        {Win, "'t' HH'h'mm", {true, false, false, ""}, "hh:mm", "hh:mm:ss", ":"},  // quoted t is text
        {Win, "tt", {false, true, false, ""}, "h:mm AMPM", "h:mm:ss AMPM", ":"},
        {Win, "h:mm AP", {false, false, false, ":"}, "h:mm", "h:mm:ss", ":"},  // no marker there
        {Win, "", {}, "h:mm", "h:mm:ss", ":"},
        {Qt, "h:mm AP", {false, true, false, ":"}, "h:mm AMPM", "h:mm:ss AMPM", ":"},
        {Qt, "ap h:mm", {false, true, true, ":"}, "AMPM h:mm", "AMPM h:mm:ss", ":"},
        {Qt, "HH:mm t", {true, false, false, ":"}, "hh:mm", "hh:mm:ss", ":"},  // t is the zone
        {Qt, "HH\xE2\x80\xA2mm", {true, false, false, "\xE2\x80\xA2"}, "hh:mm", "hh:mm:ss", "\xE2\x80\xA2"},
    };
    for (const auto& r : rows) {
        const TTimeStyle style = TimeStyleOfPicture(r.picture, r.dialect);
        EXPECT_EQ(style, r.style) << r.picture;
        // Made anew for each row, so the ':' expected for a style with an empty separator is the
        // default and not a remnant of the row before.
        TFormatSettings fs;
        ApplyTimeStyle(style, fs);
        EXPECT_EQ(fs.shortTimeFormat, r.shortFormat) << r.picture;
        EXPECT_EQ(fs.longTimeFormat, r.longFormat) << r.picture;
        EXPECT_EQ(fs.timeSeparator, r.separator) << r.picture;
    }
}

// A locale's texts become the formatter's data; what it leaves empty keeps the default.
TEST(LocalePictures, FormatSettingsOfALocale)
{
    TLocaleTexts polish;
    polish.dialect = Win;
    polish.longDayNames = Polish().longDayNames;
    polish.shortDatePicture = "dd.MM.yyyy";
    polish.longDatePicture = "d MMMM yyyy";
    // Has no seconds, yet the long format must come out as hh:mm:ss, because only the style of the
    // picture is taken over.
    polish.timePicture = "HH:mm";
    TFormatSettings fs = FormatSettingsOf(polish);
    EXPECT_EQ(fs.shortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(fs.longDateFormat, "d mmmm yyyy");
    EXPECT_EQ(fs.dateSeparator, ".");
    EXPECT_EQ(fs.longTimeFormat, "hh:mm:ss");
    // In a format, unlike in a Windows picture, ddddd stands for the short date, so this one call
    // tests the day names, the short format and the separator together.
    EXPECT_EQ(FormatDateTime("dddd ddddd", *EncodeDate(2012, 7, 5), fs), "czwartek 05.07.2012");

    // Gives no pictures and, of the two marker texts, just AM, so the PM text must keep its
    // default although its partner is replaced.
    TLocaleTexts bare;
    bare.dialect = Qt;
    bare.amText = "AM";
    fs = FormatSettingsOf(bare);
    const TFormatSettings defaults;
    EXPECT_EQ(fs.shortDateFormat, defaults.shortDateFormat);
    EXPECT_EQ(fs.longDateFormat, defaults.longDateFormat);
    EXPECT_EQ(fs.dateSeparator, defaults.dateSeparator);
    EXPECT_EQ(fs.timeAMString, "AM");
    EXPECT_EQ(fs.timePMString, defaults.timePMString);
}
