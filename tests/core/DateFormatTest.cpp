#include <gtest/gtest.h>

#include "DateFormat.h"
#include "Fixtures.h"
#include "Text.h"

using namespace ledclock;

namespace {

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return *EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

struct TRow {
    const char* format;
    const char* expected;
};

void Check(const TRow* rows, std::size_t n, TDateTime value, const TFormatSettings& fs)
{
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(FormatDateTime(rows[i].format, value, fs), rows[i].expected) << "format '" << rows[i].format << "'";
    }
}

// Thursday 5 July 2012, 14:05:09.045
const TDateTime kAfternoon = At(2012, 7, 5, 14, 5, 9, 45);

}  // namespace

TEST(FormatDateTime, DateSpecifiers)
{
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
    };
    Check(rows, std::size(rows), kAfternoon, EnglishUS());
    EXPECT_EQ(FormatDateTime("y", At(2005, 1, 2, 0, 0, 0, 0), EnglishUS()), "05");
    EXPECT_EQ(FormatDateTime("yyyy", At(33, 1, 2, 0, 0, 0, 0), EnglishUS()), "0033");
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
    };
    Check(rows, std::size(rows), kAfternoon, EnglishUS());
    EXPECT_EQ(FormatDateTime("z|zz|zzz", At(2012, 7, 5, 0, 0, 0, 5), EnglishUS()), "5|05|005");
}

TEST(FormatDateTime, MinuteLinkAfterHours)
{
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
    Check(rows, std::size(rows), kAfternoon, EnglishUS());
}

TEST(FormatDateTime, TwelveHourClock)
{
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
        {"h 'a' AM/PM", "2 a PM"},
        {"h x AM/PM", "2 x PM"},
        {"h a AM/PM", "14 a PM"},
        {"h \"am/pm\" x", "14 am/pm x"},
        {"h h AM/PM", "14 2 PM"},
        {"h H am/pm", "14 2 pm"},
    };
    Check(afternoon, std::size(afternoon), kAfternoon, EnglishUS());
    const TRow midnight[] = {{"hh AM/PM", "12 AM"}, {"h:nn a/p", "12:30 a"}, {"hh", "00"}, {"AMPM", "AM"}};
    Check(midnight, std::size(midnight), At(2012, 7, 5, 0, 30, 0, 0), EnglishUS());
    EXPECT_EQ(FormatDateTime("h am/pm", At(2012, 7, 5, 12, 0, 0, 0), EnglishUS()), "12 pm");
    EXPECT_EQ(FormatDateTime("h am/pm", At(2012, 7, 5, 13, 0, 0, 0), EnglishUS()), "1 pm");
}

TEST(FormatDateTime, CaseAndRuns)
{
    const TRow rows[] = {
        {"Dddd", "5Thu"}, {"DDDD", "Thursday"}, {"dD", "55"}, {"YYYY", "2012"}, {"Mm", "77"},
        {"A", "A"},       {"x#!", "x#!"},       {"q", "q"},   {"ab", "ab"},
    };
    Check(rows, std::size(rows), kAfternoon, EnglishUS());
}

TEST(FormatDateTime, QuotesAndSeparators)
{
    TFormatSettings fs = EnglishUS();
    const TRow rows[] = {
        {"'hh:mm'", "hh:mm"},           {"\"dd\"", "dd"},   {"'open", "open"},  {"\"it's\"", "it's"},
        {"'say \"hi\"'", "say \"hi\""}, {"dd/mm", "05/07"}, {"hh:nn", "14:05"}, {"''", ""},
    };
    Check(rows, std::size(rows), kAfternoon, fs);
    fs.dateSeparator = "";
    fs.timeSeparator = ".";
    EXPECT_EQ(FormatDateTime("dd/mm hh:nn", kAfternoon, fs), "0507 14.05");
}

TEST(FormatDateTime, InsertedFormatsOneLevelDeep)
{
    TFormatSettings fs = EnglishUS();
    EXPECT_EQ(FormatDateTime("c", kAfternoon, fs), "7/5/2012 2:05:09 PM");
    EXPECT_EQ(FormatDateTime("", kAfternoon, fs), "7/5/2012 2:05:09 PM");
    EXPECT_EQ(FormatDateTime("c", At(2012, 7, 5, 0, 0, 0, 0), fs), "7/5/2012");
    EXPECT_EQ(FormatDateTime("", At(2012, 7, 5, 0, 0, 0, 500), fs), "7/5/2012") << "milliseconds do not count";
    EXPECT_EQ(FormatDateTime("cc", kAfternoon, fs), "7/5/2012 2:05:09 PM");
    fs.shortDateFormat = "d|c|tt|ddddd";
    EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, fs), "5| ||")
        << "nothing inserted two levels down, c keeps its space";
    EXPECT_EQ(FormatDateTime("ddddd", At(2012, 7, 5, 0, 0, 0, 0), fs), "5|||");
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
    Check(rows, std::size(rows), kAfternoon, Polish());
}
