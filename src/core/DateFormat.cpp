#include "DateFormat.h"

#include <cstdio>

#include "Text.h"

namespace ledclock {

namespace {

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view what)
{
    if (text.size() - at < what.size()) return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        if (Upper(text[at + i]) != what[i]) return false;
    }
    return true;
}

class TFormatter {
public:
    TFormatter(TDateTime value, const TFormatSettings& settings) : FSettings(settings), FValue(DecodeDateTime(value)) {}

    void Format(std::string_view format, int level)
    {
        if (level > 2) return;  // inserted formats go one level deep only
        char lastLetter = ' ';
        bool use12Hour = false;
        std::size_t i = 0;
        while (i < format.size() && !Full()) {
            const char starter = format[i];
            if (static_cast<unsigned char>(starter) >= 0x80) {
                const std::size_t n = Utf8SequenceLength(format, i);
                Append(format.substr(i, n));
                i += n;
                lastLetter = ' ';
                continue;
            }
            ++i;
            char token = Upper(starter);
            if (IsAsciiLetter(token)) {
                // An m run right after an hour (letters aside) means minutes.
                if (token == 'M' && lastLetter == 'H') token = 'N';
                lastLetter = token;
            }
            const auto runLength = [&]() {
                std::size_t count = 1;
                while (i < format.size() && format[i] == starter) {
                    ++count;
                    ++i;
                }
                return count;
            };
            const TDate& d = FValue.date;
            const TTime& t = FValue.time;
            switch (token) {
                // Date fields
                case 'Y': {
                    const bool twoDigits = runLength() <= 2;
                    AppendNumber(twoDigits ? d.year % 100 : d.year, twoDigits ? 2 : 4);
                    break;
                }
                case 'E': {
                    // No alternative calendar here: the ordinary year.
                    const std::size_t count = runLength();
                    if (count == 1)
                        AppendNumber(d.year, 1);
                    else if (count == 2)
                        AppendNumber(d.year % 100, 2);
                    else
                        AppendNumber(d.year, 4);
                    break;
                }
                case 'G': runLength(); break;  // no era name without an alternative calendar
                case 'M': {
                    const std::size_t count = runLength();
                    if (count <= 2)
                        AppendNumber(d.month, static_cast<int>(count));
                    else if (count == 3)
                        Append(FSettings.shortMonthNames[static_cast<std::size_t>(d.month - 1)]);
                    else
                        Append(FSettings.longMonthNames[static_cast<std::size_t>(d.month - 1)]);
                    break;
                }
                case 'D': {
                    const std::size_t count = runLength();
                    const auto dow = static_cast<std::size_t>(FValue.dayOfWeek - 1);
                    if (count <= 2)
                        AppendNumber(d.day, static_cast<int>(count));
                    else if (count == 3)
                        Append(FSettings.shortDayNames[dow]);
                    else if (count == 4)
                        Append(FSettings.longDayNames[dow]);
                    else if (count == 5)
                        Format(FSettings.shortDateFormat, level + 1);
                    else
                        Format(FSettings.longDateFormat, level + 1);
                    break;
                }
                // Time fields
                case 'H': {
                    const std::size_t count = runLength();
                    if (!use12Hour) use12Hour = AmPmAhead(format, i);
                    int hour = t.hour;
                    if (use12Hour) {
                        if (hour == 0)
                            hour = 12;
                        else if (hour > 12)
                            hour -= 12;
                    }
                    AppendNumber(hour, count >= 2 ? 2 : 1);
                    break;
                }
                case 'N': AppendNumber(t.minute, runLength() >= 2 ? 2 : 1); break;
                case 'S': AppendNumber(t.second, runLength() >= 2 ? 2 : 1); break;
                case 'Z': {
                    const std::size_t count = runLength();
                    AppendNumber(t.msec, count >= 3 ? 3 : static_cast<int>(count));
                    break;
                }
                case 'T':
                    Format(runLength() == 1 ? FSettings.shortTimeFormat : FSettings.longTimeFormat, level + 1);
                    break;
                case 'C':
                    runLength();
                    Format(FSettings.shortDateFormat, level + 1);
                    if (t.hour != 0 || t.minute != 0 || t.second != 0) {
                        Append(" ");
                        Format(FSettings.longTimeFormat, level + 1);
                    }
                    break;
                // Morning and afternoon, and the day names spelt with A
                case 'A': {
                    const std::size_t at = i - 1;
                    const bool afternoon = t.hour >= 12;
                    if (StartsWithNoCase(format, at, "AM/PM")) {
                        Append(format.substr(afternoon ? at + 3 : at, 2));
                        i = at + 5;
                        use12Hour = true;
                    } else if (StartsWithNoCase(format, at, "A/P")) {
                        Append(format.substr(afternoon ? at + 2 : at, 1));
                        i = at + 3;
                        use12Hour = true;
                    } else if (StartsWithNoCase(format, at, "AMPM")) {
                        Append(afternoon ? FSettings.timePMString : FSettings.timeAMString);
                        i = at + 4;
                        use12Hour = true;
                    } else if (StartsWithNoCase(format, at, "AAAA")) {
                        Append(FSettings.longDayNames[static_cast<std::size_t>(FValue.dayOfWeek - 1)]);
                        i = at + 4;
                    } else if (StartsWithNoCase(format, at, "AAA")) {
                        Append(FSettings.shortDayNames[static_cast<std::size_t>(FValue.dayOfWeek - 1)]);
                        i = at + 3;
                    } else {
                        Append(format.substr(at, 1));
                    }
                    break;
                }
                // Separators and quoted text
                case '/': Append(FSettings.dateSeparator); break;
                case ':': Append(FSettings.timeSeparator); break;
                case '\'':
                case '"': {
                    const std::size_t close = format.find(starter, i);
                    const std::size_t end = close == std::string_view::npos ? format.size() : close;
                    Append(format.substr(i, end - i));
                    i = close == std::string_view::npos ? format.size() : close + 1;
                    break;
                }
                default: Append(format.substr(i - 1, 1)); break;
            }
        }
    }

    std::string Take() { return std::move(FOut); }

private:
    // Looking ahead from an hour: does the first a or A outside quotes start one of the
    // morning/afternoon forms before any h or H?
    static bool AmPmAhead(std::string_view format, std::size_t from)
    {
        bool quoted = false;
        for (std::size_t p = from; p < format.size(); ++p) {
            const char c = format[p];
            if (static_cast<unsigned char>(c) >= 0x80) continue;
            if (c == 'h' || c == 'H') return false;
            if (c == '\'' || c == '"') {
                quoted = !quoted;
            } else if ((c == 'a' || c == 'A') && !quoted) {
                return StartsWithNoCase(format, p, "AM/PM") || StartsWithNoCase(format, p, "A/P") ||
                       StartsWithNoCase(format, p, "AMPM");
            }
        }
        return false;
    }

    bool Full() const { return FChars >= kMaxFormattedChars; }

    void Append(std::string_view text)
    {
        if (Full()) return;
        const std::string_view part = Utf8Prefix(text, kMaxFormattedChars - FChars);
        FOut.append(part);
        FChars += Utf8Length(part);
    }

    void AppendNumber(int value, int minDigits)
    {
        char buffer[16];
        const int n = std::snprintf(buffer, sizeof buffer, "%0*d", minDigits, value);
        Append(std::string_view(buffer, n > 0 ? static_cast<std::size_t>(n) : 0));
    }

    const TFormatSettings& FSettings;
    TDecoded FValue;
    std::string FOut;
    std::size_t FChars = 0;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings)
{
    TFormatter formatter(value, settings);
    formatter.Format(format.empty() ? std::string_view("c") : format, 1);
    return formatter.Take();
}

}  // namespace ledclock
