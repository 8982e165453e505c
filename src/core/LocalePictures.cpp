#include "LocalePictures.h"

#include "Text.h"

namespace ledclock {

namespace {

constexpr char kQuote = '\'';

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Literal text in the date line's syntax.
std::string Quoted(std::string_view text)
{
    if (text.empty()) return {};
    const char quote = text.find('"') != std::string_view::npos ? '\'' : '"';
    std::string out(1, quote);
    out += text;
    out += quote;
    return out;
}

// The quoted text that starts at picture[i] (an apostrophe); i ends just past it.
std::string QuotedText(std::string_view picture, std::size_t& i)
{
    std::string literal;
    ++i;
    while (i < picture.size()) {
        if (picture[i] == kQuote) {
            if (i + 1 < picture.size() && picture[i + 1] == kQuote) {
                literal += kQuote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        literal += picture[i++];
    }
    return literal;
}

std::size_t RunLength(std::string_view picture, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == picture[i]) ++n;
    return n;
}

}  // namespace

std::string ConvertDatePicture(std::string_view picture)
{
    std::string out;
    std::size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (c == kQuote) {
            // '' where text would begin stands for one apostrophe, as inside quotes.
            if (i + 1 < picture.size() && picture[i + 1] == kQuote) {
                out += Quoted("'");
                i += 2;
                continue;
            }
            out += Quoted(QuotedText(picture, i));
            continue;
        }
        const std::size_t run = RunLength(picture, i);
        const std::size_t upToFour = run < 4 ? run : 4;
        if (c == 'd') {
            out.append(upToFour, 'd');
        } else if (c == 'M') {
            out.append(upToFour, 'm');
        } else if (c == 'y') {
            out += run <= 2 ? "yy" : "yyyy";
        } else if (c == 'g') {
            out.append(run < 2 ? run : 2, 'g');
        } else if (IsAsciiLetter(c) || c == '"') {
            // The date line's syntax quotes with double quotes too.
            out += Quoted(picture.substr(i, run));
        } else {
            out += picture.substr(i, run);
        }
        i += run;
    }
    return out;
}

std::string DateSeparatorOfPicture(std::string_view picture)
{
    bool quoted = false;
    bool seenField = false;
    for (std::size_t i = 0; i < picture.size(); i += Utf8SequenceLength(picture, i)) {
        const char c = picture[i];
        if (c == kQuote) {
            quoted = !quoted;
        } else if (!quoted && IsAsciiLetter(c)) {
            seenField = true;
        } else if (!quoted && seenField && c != ' ' && c != ',') {
            return std::string(picture.substr(i, Utf8SequenceLength(picture, i)));
        }
    }
    return {};
}

TTimeStyle TimeStyleOfPicture(std::string_view picture)
{
    TTimeStyle style;
    bool seenHour = false;
    bool quoted = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == kQuote) {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if ((c == 'h' || c == 'H') && !seenHour) {
            seenHour = true;
            const std::size_t run = RunLength(picture, i);
            style.leadingZero = run >= 2;
            const std::size_t next = i + run;
            if (next < picture.size() && !IsAsciiLetter(picture[next]) && picture[next] != kQuote) {
                style.separator = std::string(picture.substr(next, Utf8SequenceLength(picture, next)));
            }
            i = next - 1;
        } else if (c == 't' && !style.twelveHour) {
            style.twelveHour = true;
            style.markerFirst = !seenHour;
        }
    }
    if (!seenHour) style.markerFirst = false;
    return style;
}

void ApplyTimeStyle(const TTimeStyle& style, TFormatSettings& settings)
{
    const std::string hour = style.leadingZero ? "hh" : "h";
    settings.shortTimeFormat = hour + ":mm";
    settings.longTimeFormat = hour + ":mm:ss";
    if (style.twelveHour) {
        if (style.markerFirst) {
            settings.shortTimeFormat = "AMPM " + settings.shortTimeFormat;
            settings.longTimeFormat = "AMPM " + settings.longTimeFormat;
        } else {
            settings.shortTimeFormat += " AMPM";
            settings.longTimeFormat += " AMPM";
        }
    }
    if (!style.separator.empty()) settings.timeSeparator = style.separator;
}

}  // namespace ledclock
