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

// One piece of a format, as the syntax alone reads it. The formatter and its look-ahead
// for a morning/afternoon marker walk the same pieces, so that both agree on what is
// quoted and what is a specifier.
enum class TPieceKind {
    Text,           // shown as it stands: quoted text, a character that specifies nothing
    Field,          // a specifier letter and the run of it: d, dd, mmm, hh, ...
    AmPm,           // am/pm in the case it is written in
    AP,             // a/p, likewise
    AmPmLocale,     // ampm: the locale's strings
    ShortDayName,   // aaa
    LongDayName,    // aaaa
    DateSeparator,  // /
    TimeSeparator,  // :
};

struct TPiece {
    TPieceKind kind = TPieceKind::Text;
    char starter = 0;       // the piece's first byte: the letter as written, a quote, a UTF-8 lead byte
    std::size_t count = 1;  // a field's run
    std::string_view text;  // Text: what is shown; AmPm and AP: the marker as written
};

bool IsFieldLetter(char upper)
{
    return std::string_view("YEGMDHNSZTC").find(upper) != std::string_view::npos;
}

// The piece at format[at], which must be inside format; at moves past it.
TPiece NextPiece(std::string_view format, std::size_t& at)
{
    const std::size_t begin = at;
    const char starter = format[begin];
    TPiece piece{TPieceKind::Text, starter, 1, format.substr(begin, 1)};
    if (static_cast<unsigned char>(starter) >= 0x80) {
        piece.text = format.substr(begin, Utf8SequenceLength(format, begin));
        at += piece.text.size();
        return piece;
    }
    ++at;
    const char upper = Upper(starter);
    if (IsFieldLetter(upper)) {
        piece.kind = TPieceKind::Field;
        while (at < format.size() && format[at] == starter) ++at;
        piece.count = at - begin;
        return piece;
    }
    switch (upper) {
        case 'A': {
            // The longer forms first: am/pm before a/p, aaaa before aaa.
            const struct {
                std::string_view form;
                TPieceKind kind;
            } forms[] = {{"AM/PM", TPieceKind::AmPm},
                         {"A/P", TPieceKind::AP},
                         {"AMPM", TPieceKind::AmPmLocale},
                         {"AAAA", TPieceKind::LongDayName},
                         {"AAA", TPieceKind::ShortDayName}};
            for (const auto& f : forms) {
                if (StartsWithNoCase(format, begin, f.form)) {
                    piece.kind = f.kind;
                    piece.text = format.substr(begin, f.form.size());
                    at = begin + f.form.size();
                    break;
                }
            }
            break;
        }
        case '/': piece.kind = TPieceKind::DateSeparator; break;
        case ':': piece.kind = TPieceKind::TimeSeparator; break;
        case '\'':
        case '"': {
            // Up to the same quote character, or to the end when it never comes.
            const std::size_t close = format.find(starter, at);
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            piece.text = format.substr(at, end - at);
            at = close == std::string_view::npos ? format.size() : close + 1;
            break;
        }
        default: break;
    }
    return piece;
}

bool IsAmPmMarker(TPieceKind kind)
{
    return kind == TPieceKind::AmPm || kind == TPieceKind::AP || kind == TPieceKind::AmPmLocale;
}

class TFormatter {
public:
    TFormatter(TDateTime value, const TFormatSettings& settings)
        : FSettings(settings),
          FValue(DecodeDateTime(value)),
          FAfternoon(FValue.time.hour >= 12),
          FDayIndex(static_cast<std::size_t>(FValue.dayOfWeek - 1))
    {
    }

    void Format(std::string_view format, int level)
    {
        if (level > 2) return;  // inserted formats go one level deep only
        char lastLetter = ' ';
        bool use12Hour = false;
        std::size_t i = 0;
        while (i < format.size() && !Full()) {
            const TPiece piece = NextPiece(format, i);
            char letter = Upper(piece.starter);
            if (static_cast<unsigned char>(piece.starter) >= 0x80) {
                lastLetter = ' ';
            } else if (IsAsciiLetter(letter)) {
                // An m run right after an hour (letters aside) means minutes.
                if (letter == 'M' && lastLetter == 'H') letter = 'N';
                lastLetter = letter;
            }
            switch (piece.kind) {
                case TPieceKind::Field:
                    if (letter == 'H' && !use12Hour) use12Hour = AmPmAhead(format, i);
                    FormatField(letter, piece.count, use12Hour, level);
                    break;
                // Morning and afternoon, and the day names spelt with A
                case TPieceKind::AmPm:
                    Append(piece.text.substr(FAfternoon ? 3 : 0, 2));
                    use12Hour = true;
                    break;
                case TPieceKind::AP:
                    Append(piece.text.substr(FAfternoon ? 2 : 0, 1));
                    use12Hour = true;
                    break;
                case TPieceKind::AmPmLocale:
                    Append(FAfternoon ? FSettings.timePMString : FSettings.timeAMString);
                    use12Hour = true;
                    break;
                case TPieceKind::LongDayName: Append(FSettings.longDayNames[FDayIndex]); break;
                case TPieceKind::ShortDayName: Append(FSettings.shortDayNames[FDayIndex]); break;
                // Separators and text
                case TPieceKind::DateSeparator: Append(FSettings.dateSeparator); break;
                case TPieceKind::TimeSeparator: Append(FSettings.timeSeparator); break;
                case TPieceKind::Text: Append(piece.text); break;
            }
        }
    }

    std::string Take() { return std::move(FOut); }

private:
    void FormatField(char letter, std::size_t count, bool use12Hour, int level)
    {
        const TDate& d = FValue.date;
        const TTime& t = FValue.time;
        switch (letter) {
            // Date fields
            case 'Y': {
                const bool twoDigits = count <= 2;
                AppendNumber(twoDigits ? d.year % 100 : d.year, twoDigits ? 2 : 4);
                break;
            }
            case 'E':
                // No alternative calendar here: the ordinary year.
                if (count == 1)
                    AppendNumber(d.year, 1);
                else if (count == 2)
                    AppendNumber(d.year % 100, 2);
                else
                    AppendNumber(d.year, 4);
                break;
            case 'G': break;  // no era name without an alternative calendar
            case 'M':
                if (count <= 2)
                    AppendNumber(d.month, static_cast<int>(count));
                else if (count == 3)
                    Append(FSettings.shortMonthNames[static_cast<std::size_t>(d.month - 1)]);
                else
                    Append(FSettings.longMonthNames[static_cast<std::size_t>(d.month - 1)]);
                break;
            case 'D': {
                if (count <= 2)
                    AppendNumber(d.day, static_cast<int>(count));
                else if (count == 3)
                    Append(FSettings.shortDayNames[FDayIndex]);
                else if (count == 4)
                    Append(FSettings.longDayNames[FDayIndex]);
                else if (count == 5)
                    Format(FSettings.shortDateFormat, level + 1);
                else
                    Format(FSettings.longDateFormat, level + 1);
                break;
            }
            // Time fields
            case 'H': {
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
            case 'N': AppendNumber(t.minute, count >= 2 ? 2 : 1); break;
            case 'S': AppendNumber(t.second, count >= 2 ? 2 : 1); break;
            case 'Z': AppendNumber(t.msec, count >= 3 ? 3 : static_cast<int>(count)); break;
            case 'T': Format(count == 1 ? FSettings.shortTimeFormat : FSettings.longTimeFormat, level + 1); break;
            case 'C':
                Format(FSettings.shortDateFormat, level + 1);
                if (t.hour != 0 || t.minute != 0 || t.second != 0) {
                    Append(" ");
                    Format(FSettings.longTimeFormat, level + 1);
                }
                break;
            default: break;
        }
    }

    // Looking ahead from an hour: is the first piece spelt with a or A, before any hour,
    // a morning/afternoon marker?
    static bool AmPmAhead(std::string_view format, std::size_t from)
    {
        for (std::size_t p = from; p < format.size();) {
            const TPiece piece = NextPiece(format, p);
            const char letter = Upper(piece.starter);
            // An h ends the look-ahead even inside quotes; an a counts only outside them.
            if (letter == 'H' ||
                (piece.kind == TPieceKind::Text && piece.text.find_first_of("hH") != std::string_view::npos)) {
                return false;
            }
            if (letter == 'A') return IsAmPmMarker(piece.kind);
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
    bool FAfternoon;
    std::size_t FDayIndex;  // into the day names: Sunday 0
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
