/*
 * Turns a system's locale pictures into the formatter's settings. A picture is first cut into
 * tokens, and the date conversion, the separator search and the time style reading all work from
 * those, so quoting and field letters are settled in the lexer. FormatSettingsOf runs them in turn
 * over a settings object that starts with its defaults. Time formats are not translated piece by
 * piece but rebuilt from a few traits found in the picture.
 */
#include "LocalePictures.h"

#include <algorithm>
#include <utility>

#include "Text.h"

namespace ledclock {

namespace {

using TKind = TPictureToken::TKind;

constexpr char kQuote = '\'';

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsField(char c, TPictureDialect dialect)
{
    static constexpr std::string_view kShared = "dMyhHms";
    if (kShared.find(c) != std::string_view::npos) return true;
    switch (dialect) {
        case TPictureDialect::Windows: return c == 'g' || c == 't';
        case TPictureDialect::Qt: return c == 'a' || c == 'A' || c == 'z';
    }
    // Both dialects return from the switch; this covers a value outside the enum.
    return false;
}

// These letters must also be fields in IsField: TimeStyleOfPicture skips every token that is not a
// Field, so a marker known only here would never be seen.
bool IsMarker(char c, TPictureDialect dialect)
{
    return dialect == TPictureDialect::Windows ? c == 't' : (c == 'a' || c == 'A');
}

// The quoted text that starts at picture[i] (an apostrophe); i ends just past it. A quote
// left open runs to the end.
std::string QuotedText(std::string_view picture, std::size_t& i)
{
    std::string literal;
    ++i;
    while (i < picture.size()) {
        if (picture[i] == kQuote) {
            // A doubled apostrophe is tested before a closing one, so 'o''clock' gives o'clock
            // instead of ending after the o.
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

// Literal text in the date line's syntax, which quotes with either quote.
std::string Quoted(std::string_view text)
{
    if (text.empty()) return {};
    // Double quotes are the usual choice; text that holds one goes between apostrophes instead.
    const char quote = text.find('"') != std::string_view::npos ? '\'' : '"';
    std::string out(1, quote);
    out += text;
    out += quote;
    return out;
}

}  // namespace

std::vector<TPictureToken> LexPicture(std::string_view picture, TPictureDialect dialect)
{
    std::vector<TPictureToken> tokens;
    std::size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (c == kQuote) {
            // '' where text would begin stands for one apostrophe, as inside quotes.
            if (i + 1 < picture.size() && picture[i + 1] == kQuote) {
                tokens.push_back({TKind::Quoted, "'"});
                i += 2;
            } else {
                // QuotedText moves i past the closing apostrophe itself, so it must not be stepped
                // again here.
                tokens.push_back({TKind::Quoted, QuotedText(picture, i)});
            }
            continue;
        }
        if (IsAsciiLetter(c)) {
            std::size_t run = 1;
            while (i + run < picture.size() && picture[i + run] == c) ++run;
            // A run is one letter in one case: MMdd gives two tokens, and so does hH.
            const TKind kind = IsField(c, dialect) ? TKind::Field : TKind::Letters;
            tokens.push_back({kind, std::string(picture.substr(i, run)), c, run});
            i += run;
            continue;
        }
        // A whole UTF-8 sequence is taken, so a separator of several bytes stays one token. The
        // loop needs a length of at least 1 to move on.
        const std::size_t length = Utf8SequenceLength(picture, i);
        tokens.push_back({TKind::Other, std::string(picture.substr(i, length))});
        i += length;
    }
    return tokens;
}

// Works token by token: d MMMM yyyy 'r.' becomes d mmmm yyyy "r.", with the blanks copied as they
// are. Time fields such as a lower-case m reach the last branch and are quoted; copied bare, m
// would read as a month.
std::string ConvertDatePicture(std::string_view picture, TPictureDialect dialect)
{
    std::string out;
    for (const TPictureToken& t : LexPicture(picture, dialect)) {
        // Longer runs are cut to the longest form, so ddddd gives dddd.
        const std::size_t upToFour = std::min<std::size_t>(t.run, 4);
        const bool field = t.kind == TKind::Field;
        if (field && t.letter == 'd') {
            out.append(upToFour, 'd');
        } else if (field && t.letter == 'M') {
            out.append(upToFour, 'm');
        } else if (field && t.letter == 'y') {
            out += t.run <= 2 ? "yy" : "yyyy";
        } else if (field && t.letter == 'g') {
            out.append(std::min<std::size_t>(t.run, 2), 'g');
        } else if (t.kind == TKind::Other && t.text != "\"") {
            out += t.text;
        } else {
            // Letters that are no date field, quoted text and the double quote, which
            // would begin quoted text in the date line's syntax: all shown as they are.
            out += Quoted(t.text);
        }
    }
    return out;
}

std::string DateSeparatorOfPicture(std::string_view picture, TPictureDialect dialect)
{
    bool seenLetter = false;
    for (const TPictureToken& t : LexPicture(picture, dialect)) {
        if (t.kind == TKind::Field || t.kind == TKind::Letters) {
            // Unknown letters count as well as fields. Quoted text neither counts as a letter nor
            // ends the search, so it is simply passed over.
            seenLetter = true;
        } else if (t.kind == TKind::Other && seenLetter && t.text != " " && t.text != ",") {
            return t.text;
        }
    }
    return {};
}

// Collects the traits in one walk over the tokens. Windows' tt h:mm gives a 12-hour clock with the
// marker first, no leading zero and the separator ":".
TTimeStyle TimeStyleOfPicture(std::string_view picture, TPictureDialect dialect)
{
    TTimeStyle style;
    bool seenHour = false;
    const std::vector<TPictureToken> tokens = LexPicture(picture, dialect);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TPictureToken& t = tokens[i];
        if (t.kind != TKind::Field) continue;
        // Only the first hour field counts; a later one changes neither the leading zero nor the
        // separator.
        if ((t.letter == 'h' || t.letter == 'H') && !seenHour) {
            seenHour = true;
            style.leadingZero = t.run >= 2;
            // Only the very next token is looked at: HH:mm gives ":", while HH'h'mm gives none,
            // because quoted text is not Other.
            if (i + 1 < tokens.size() && tokens[i + 1].kind == TKind::Other) style.separator = tokens[i + 1].text;
        } else if (IsMarker(t.letter, dialect) && !style.twelveHour) {
            style.twelveHour = true;
            // Provisional: no hour seen yet may also mean that the picture has none, which is
            // settled after the loop.
            style.markerFirst = !seenHour;
        }
    }
    // Without an hour there is nothing for the marker to come before.
    if (!seenHour) style.markerFirst = false;
    return style;
}

// The marker is joined on after both formats are built, so it encloses the whole time: a two-digit
// hour with the marker last gives hh:mm AMPM and hh:mm:ss AMPM.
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

TFormatSettings FormatSettingsOf(const TLocaleTexts& locale)
{
    // An empty picture converts to empty text, so the default survives a missing picture as well
    // as a missing string.
    const auto keep = [](std::string& field, std::string value) {
        if (!value.empty()) field = std::move(value);
    };
    TFormatSettings fs;
    fs.shortDayNames = locale.shortDayNames;
    fs.longDayNames = locale.longDayNames;
    fs.shortMonthNames = locale.shortMonthNames;
    fs.longMonthNames = locale.longMonthNames;
    keep(fs.shortDateFormat, ConvertDatePicture(locale.shortDatePicture, locale.dialect));
    keep(fs.longDateFormat, ConvertDatePicture(locale.longDatePicture, locale.dialect));
    keep(fs.dateSeparator, DateSeparatorOfPicture(locale.shortDatePicture, locale.dialect));
    // Not guarded by keep: an empty time picture yields the default style, which still sets h:mm
    // and h:mm:ss. Only the separator is then left alone.
    ApplyTimeStyle(TimeStyleOfPicture(locale.timePicture, locale.dialect), fs);
    keep(fs.timeAMString, locale.amText);
    keep(fs.timePMString, locale.pmText);
    return fs;
}

}  // namespace ledclock
