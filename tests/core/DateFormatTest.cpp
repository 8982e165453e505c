/*
 * Runs FormatDateTime over tables that pair a format string with the text it must give, grouped by
 * rule: date and time specifiers, minutes against months, the 12-hour clock, quotes, inserted
 * formats and the length limit. Check formats the rows of a table under one set of locale settings
 * and compares the results. A row without its own instant uses the shared afternoon, whose hour 14
 * tells the two clocks apart and whose minute 5 and month 7 tell the two readings of mm apart.
 */
#include <gtest/gtest.h>

#include "DateFormat.h"
#include "Fixtures.h"
#include "Text.h"

using namespace ledclock;

namespace {

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms)
{
    // The optional from EncodeDate is dereferenced unchecked, so the date must be a real one. The
    // day is the whole part of the sum and the time its fraction.
    return *EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// Thursday 5 July 2012, 14:05:09.045
const TDateTime kAfternoon = At(2012, 7, 5, 14, 5, 9, 45);

struct TRow {
    const char* format;
    const char* expected;
    TDateTime value = kAfternoon;
};

void Check(const TRow* rows, std::size_t n, const TFormatSettings& fs)
{
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The message names
    // the format, since the reported source line is the same for each row.
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(FormatDateTime(rows[i].format, rows[i].value, fs), rows[i].expected)
            << "format '" << rows[i].format << "' at " << rows[i].value;
    }
}

}  // namespace

TEST(FormatDateTime, DateSpecifiers)
{
    // Run length picks the form: d to dddd go from bare number to full name, five insert the short
    // date format, six or more the long one. For y, one or two letters give 12 and three or more
    // give 2012, padded to four digits, so year 33 is 0033. A single e already gives the full
    // year.
    const TRow rows[] = {
        {"dddd, dd.mm.yyyy", "Thursday, 05.07.2012"},
        {"d", "5"},
        {"dd", "05"},
        {"ddd", "Thu"},
        {"dddd", "Thursday"},
        {"ddddd", "7/5/2012"},
        {"dddddd", "Thursday, July 5, 2012"},
        {"ddddddddd", "Thursday, July 5, 2012"},
        {"m", "7"},
        {"mm", "07"},
        {"mmm", "Jul"},
        {"mmmm", "July"},
        {"mmmmmm", "July"},
        {"y", "12"},
        {"yy", "12"},
        {"yyy", "2012"},
        {"yyyy", "2012"},
        {"yyyyyy", "2012"},
        {"e", "2012"},
        {"ee", "12"},
        {"eee", "2012"},
        {"g", ""},
        {"gg", ""},
        {"aaa", "Thu"},
        {"AAAA", "Thursday"},
        {"aAaA", "Thursday"},
        {"m/d/y", "7/5/12"},
        {"y", "05", At(2005, 1, 2, 0, 0, 0, 0)},
        {"yyyy", "0033", At(33, 1, 2, 0, 0, 0, 0)},
    };
    Check(rows, std::size(rows), EnglishUS());
}

TEST(FormatDateTime, TimeSpecifiers)
{
    const TRow rows[] = {
        {"h", "14"},
        {"hh", "14"},
        {"hhhh", "14"},
        {"n", "5"},
        {"nn", "05"},
        {"nnn", "05"},
        {"s", "9"},
        {"ss", "09"},
        {"sss", "09"},
        {"z", "45"},
        {"zz", "45"},
        {"zzz", "045"},
        {"zzzz", "045"},
        {"t", "2:05 PM"},
        {"tt", "2:05:09 PM"},
        {"hh:nn", "14:05"},
        {"hh:nn:ss", "14:05:09"},
        {"z|zz|zzz", "5|05|005", At(2012, 7, 5, 0, 0, 0, 5)},
    };
    Check(rows, std::size(rows), EnglishUS());
}

TEST(FormatDateTime, MinuteLinkAfterHours)
{
    // After an hour specifier, a run of m means minutes. Separators, blanks and quoted text keep
    // that link, while an unquoted letter or an AM/PM marker breaks it. One minute field uses it
    // up, so the last mm of hh:mm:mm is the month, 07. The expected text with the accent is split
    // because a hex escape would swallow the digits after it.
    const TRow rows[] = {
        {"hh:mm", "14:05"},
        {"dd.mm", "05.07"},
        {"h:m", "14:5"},
        {"hh.mm", "14.05"},
        {"hh mm", "14 05"},
        {"hh'x'mm", "14x05"},
        {"hh x mm", "14 x 07"},
        {"hh\xC3\xA9mm",
         "14\xC3\xA9"
         "07"},
        {"hhmmm", "1405"},
        {"hh:mm:mm", "14:05:07"},
        {"hh:nn:mm", "14:05:07"},
        {"HH:MM", "14:05"},
        {"h AM/PM mm", "2 PM 07"},
    };
    Check(rows, std::size(rows), EnglishUS());
}

TEST(FormatDateTime, TwelveHourClock)
{
    // An hour looks ahead for a marker to choose its clock, and a marker already passed counts
    // too, as in "am/pm h". With "h h AM/PM" the second h stops the first one's search, giving 14
    // and then 2. The slash forms copy the letter case of the format; ampm takes its text from the
    // settings.
    const TRow afternoon[] = {
        {"h:mm am/pm", "2:05 pm"},
        {"h:mm AM/PM", "2:05 PM"},
        {"h:mm Am/pM", "2:05 pM"},
        {"h A/P", "2 P"},
        {"h a/p", "2 p"},
        {"h ampm", "2 PM"},
        {"AMPM hh", "PM 02"},
        {"am/pm h", "pm 2"},
        {"hh 'h' AM/PM", "14 h PM"},
        {"h \"'H'\" am/pm", "14 'H' pm"},
        {"h 'a' AM/PM", "2 a PM"},
        {"h x AM/PM", "2 x PM"},
        {"h a AM/PM", "14 a PM"},
        {"h \"am/pm\" x", "14 am/pm x"},
        {"h h AM/PM", "14 2 PM"},
        {"h H am/pm", "14 2 pm"},
        // An a in quoted text is no specifier however the quotes nest: a run opened by one
        // quote character ends only at the same one. An h ends the look-ahead, quoted or not.
        {"h \"'\" am/pm", "2 ' pm"},
        {"h '\"' ampm", "2 \" PM"},
        {"h \"'\" 'am/pm'", "14 ' am/pm"},
        {"h '\"' \"x\" am/pm", "2 \" x pm"},
    };
    Check(afternoon, std::size(afternoon), EnglishUS());
    const TDateTime halfPastMidnight = At(2012, 7, 5, 0, 30, 0, 0);
    // On the 12-hour clock both hour 0 and hour 12 show as 12, and 13 becomes 1. Without a marker,
    // midnight stays 00.
    const TRow others[] = {
        {"hh AM/PM", "12 AM", halfPastMidnight},
        {"h:nn a/p", "12:30 a", halfPastMidnight},
        {"hh", "00", halfPastMidnight},
        {"AMPM", "AM", halfPastMidnight},
        {"h am/pm", "12 pm", At(2012, 7, 5, 12, 0, 0, 0)},
        {"h am/pm", "1 pm", At(2012, 7, 5, 13, 0, 0, 0)},
    };
    Check(others, std::size(others), EnglishUS());
}

TEST(FormatDateTime, CaseAndRuns)
{
    // A run of d, m or y holds one letter in one case: Dddd is D and then ddd, so 5 and Thu.
    // Letters that form no specifier are copied as they are.
    const TRow rows[] = {
        {"Dddd", "5Thu"}, {"DDDD", "Thursday"}, {"dD", "55"}, {"YYYY", "2012"}, {"Mm", "77"},
        {"A", "A"},       {"x#!", "x#!"},       {"q", "q"},   {"ab", "ab"},
    };
    Check(rows, std::size(rows), EnglishUS());
}

TEST(FormatDateTime, QuotesAndSeparators)
{
    TFormatSettings fs = EnglishUS();
    // A quote left open runs to the end of the format, and the other quote character inside a run
    // is plain text.
    const TRow rows[] = {
        {"'hh:mm'", "hh:mm"},           {"\"dd\"", "dd"},   {"'open", "open"},  {"\"it's\"", "it's"},
        {"'say \"hi\"'", "say \"hi\""}, {"dd/mm", "05/07"}, {"hh:nn", "14:05"}, {"''", ""},
    };
    Check(rows, std::size(rows), fs);
    // A slash and a colon in a format stand for these settings, so an empty separator joins the
    // numbers: 05 and 07 give 0507.
    fs.dateSeparator = "";
    fs.timeSeparator = ".";
    const TRow otherSeparators[] = {{"dd/mm hh:nn", "0507 14.05"}, {"d/m", "57"}};
    Check(otherSeparators, std::size(otherSeparators), fs);
}

TEST(FormatDateTime, InsertedFormatsOneLevelDeep)
{
    const TDateTime midnight = At(2012, 7, 5, 0, 0, 0, 0);
    const TRow rows[] = {
        {"c", "7/5/2012 2:05:09 PM"},
        {"", "7/5/2012 2:05:09 PM"},
        {"cc", "7/5/2012 2:05:09 PM"},
        {"c", "7/5/2012", midnight},
        {"", "7/5/2012", At(2012, 7, 5, 0, 0, 0, 500)},  // milliseconds do not count
    };
    Check(rows, std::size(rows), EnglishUS());
    // Nothing is inserted two levels down, and c keeps its space.
    TFormatSettings fs = EnglishUS();
    // This format inserts itself through both c and ddddd, so without a depth limit it would never
    // end. In the afternoon the inner c leaves just the space between its date and time; at
    // midnight it has no time part and so no space.
    fs.shortDateFormat = "d|c|tt|ddddd";
    const TRow nested[] = {{"ddddd", "5| ||"}, {"ddddd", "5|||", midnight}};
    Check(nested, std::size(nested), fs);
}

TEST(FormatDateTime, ResultCutTo256Characters)
{
    EXPECT_EQ(FormatDateTime(std::string(300, 'x'), kAfternoon, EnglishUS()), std::string(256, 'x'));
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
    const std::string out = FormatDateTime(accents, kAfternoon, EnglishUS());
    EXPECT_EQ(Utf8Length(out), 256u);
    EXPECT_EQ(out.size(), 512u) << "no character cut in half";
    std::string days;
    // Thursday and a blank make 9 characters, so 40 of them give 360 from a format of only 200:
    // the limit applies to the output.
    for (int i = 0; i < 40; ++i) days += "dddd ";
    EXPECT_EQ(Utf8Length(FormatDateTime(days, kAfternoon, EnglishUS())), 256u);
}

TEST(FormatDateTime, PolishLocale)
{
    const TRow rows[] = {
        {"dddd, dd.mm.yyyy", "czwartek, 05.07.2012"},
        {"dd mmmm yyyy 'r.'", "05 lipiec 2012 r."},
        {"c", "05.07.2012 14:05:09"},
        {"ddd", "czw."},
        {"t", "14:05"},
        {"dddddd", "5 lipiec 2012"},
    };
    Check(rows, std::size(rows), Polish());
}
