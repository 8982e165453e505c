#include "LocaleData.h"

#include <utility>

#include "LocalePictures.h"

namespace ledclock {

namespace {

std::string Utf8(const QString& s)
{
    return s.toStdString();
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Literal text in the date-line syntax.
std::string Quoted(const QString& text)
{
    if (text.isEmpty()) return {};
    const char quote = text.contains(u'"') ? '\'' : '"';
    return quote + Utf8(text) + quote;
}

TTimeStyle TimeStyleOf(const QString& format)
{
    TTimeStyle style;
    qsizetype hourAt = -1, markerAt = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if ((c == u'h' || c == u'H') && hourAt < 0) {
            hourAt = i;
            qsizetype n = 1;
            while (i + n < format.size() && format[i + n] == c) ++n;
            style.leadingZero = n >= 2;
            if (i + n < format.size() && !IsAsciiLetter(format[i + n]) && format[i + n] != u'\'') {
                style.separator = Utf8(QString(format[i + n]));
            }
            i += n - 1;
        } else if ((c == u'a' || c == u'A') && markerAt < 0) {
            markerAt = i;
        }
    }
    style.twelveHour = markerAt >= 0;
    style.markerFirst = style.twelveHour && hourAt >= 0 && markerAt < hourAt;
    return style;
}

QString DateSeparatorOf(const QString& format)
{
    bool quoted = false;
    bool seenField = false;
    for (QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && IsAsciiLetter(c)) {
            seenField = true;
        } else if (!quoted && seenField && c != u' ' && c != u',') {
            return QString(c);
        }
    }
    return {};
}

}  // namespace

std::string ConvertQtDateFormat(const QString& qtFormat)
{
    std::string out;
    qsizetype i = 0;
    const qsizetype n = qtFormat.size();
    while (i < n) {
        const QChar c = qtFormat[i];
        if (c == u'\'') {
            // Qt quotes literal text; '' stands for one apostrophe.
            QString literal;
            ++i;
            while (i < n) {
                if (qtFormat[i] == u'\'') {
                    if (i + 1 < n && qtFormat[i + 1] == u'\'') {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += qtFormat[i++];
            }
            if (literal.isEmpty() && i >= 2 && qtFormat[i - 1] == u'\'' && qtFormat[i - 2] == u'\'') literal = "'";
            out += Quoted(literal);
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && qtFormat[i + run] == c) ++run;
        if (c == u'd') {
            out += std::string(static_cast<std::size_t>(std::min<qsizetype>(run, 4)), 'd');
        } else if (c == u'M') {
            out += std::string(static_cast<std::size_t>(std::min<qsizetype>(run, 4)), 'm');
        } else if (c == u'y') {
            out += run <= 2 ? "yy" : "yyyy";
        } else if (IsAsciiLetter(c)) {
            out += Quoted(QString(run, c));  // no such field in a date: keep it as text
        } else {
            out += Utf8(QString(run, c));
        }
        i += run;
    }
    return out;
}

TFormatSettings FormatSettingsFrom(const QLocale& locale)
{
    // What the locale leaves empty keeps the engine's default.
    TFormatSettings fs;
    const auto keep = [](std::string& field, std::string value) {
        if (!value.empty()) field = std::move(value);
    };
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts from Monday
        fs.shortDayNames[static_cast<std::size_t>(d)] = Utf8(locale.dayName(qtDay, QLocale::ShortFormat));
        fs.longDayNames[static_cast<std::size_t>(d)] = Utf8(locale.dayName(qtDay, QLocale::LongFormat));
    }
    for (int m = 1; m <= 12; ++m) {
        fs.shortMonthNames[static_cast<std::size_t>(m - 1)] = Utf8(locale.standaloneMonthName(m, QLocale::ShortFormat));
        fs.longMonthNames[static_cast<std::size_t>(m - 1)] = Utf8(locale.standaloneMonthName(m, QLocale::LongFormat));
    }
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    keep(fs.shortDateFormat, ConvertQtDateFormat(shortDate));
    keep(fs.longDateFormat, ConvertQtDateFormat(locale.dateFormat(QLocale::LongFormat)));

    ApplyTimeStyle(TimeStyleOf(locale.timeFormat(QLocale::ShortFormat)), fs);
    keep(fs.dateSeparator, Utf8(DateSeparatorOf(shortDate)));
    keep(fs.timeAMString, Utf8(locale.amText()));
    keep(fs.timePMString, Utf8(locale.pmText()));
    return fs;
}

std::string LanguageCodeOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return {};
    return Utf8(QLocale::languageToCode(locale.language()).toLower());
}

}  // namespace ledclock
