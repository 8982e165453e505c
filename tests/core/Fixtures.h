/*
 * Builds two complete sets of locale settings by hand, US English and Polish, for tests to pass to
 * the formatter. Each call returns a new object, so a test can change separators or formats in its
 * own copy without affecting the others.
 */
#pragma once
#include "DateFormat.h"

// Fixed locale data, never the machine's.
inline ledclock::TFormatSettings EnglishUS()
{
    ledclock::TFormatSettings s;
    // Sunday comes first, in step with weekday number 1 for Sunday.
    s.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    s.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.shortDateFormat = "m/d/yyyy";
    s.longDateFormat = "dddd, mmmm d, yyyy";
    // The AMPM marker puts h on the 12-hour clock, and mm counts as minutes because it follows h.
    s.shortTimeFormat = "h:mm AMPM";
    s.longTimeFormat = "h:mm:ss AMPM";
    s.dateSeparator = "/";
    s.timeSeparator = ":";
    s.timeAMString = "AM";
    s.timePMString = "PM";
    return s;
}

inline ledclock::TFormatSettings Polish()
{
    ledclock::TFormatSettings s;
    s.shortDayNames = {"niedz.", "pon.", "wt.", "\xC5\x9Br.", "czw.", "pt.", "sob."};
    // Names are UTF-8 written as hex escapes. Where the next letter is itself a hex digit, such as
    // e or d, the literal is split, or the escape would take that letter in.
    s.longDayNames = {"niedziela",
                      "poniedzia\xC5\x82"
                      "ek",
                      "wtorek",
                      "\xC5\x9Broda",
                      "czwartek",
                      "pi\xC4\x85tek",
                      "sobota"};
    s.shortMonthNames = {"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "pa\xC5\xBA", "lis", "gru"};
    s.longMonthNames = {"stycze\xC5\x84",
                        "luty",
                        "marzec",
                        "kwiecie\xC5\x84",
                        "maj",
                        "czerwiec",
                        "lipiec",
                        "sierpie\xC5\x84",
                        "wrzesie\xC5\x84",
                        "pa\xC5\xBA"
                        "dziernik",
                        "listopad",
                        "grudzie\xC5\x84"};
    s.shortDateFormat = "dd.mm.yyyy";
    s.longDateFormat = "d mmmm yyyy";
    // No marker here, so hours run to 23 even though AM and PM texts are set below.
    s.shortTimeFormat = "hh:mm";
    s.longTimeFormat = "hh:mm:ss";
    s.dateSeparator = ".";
    s.timeSeparator = ":";
    s.timeAMString = "AM";
    s.timePMString = "PM";
    return s;
}
