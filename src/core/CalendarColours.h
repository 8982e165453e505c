#pragma once
#include "Colour.h"

namespace ledclock {

// The colours of a month calendar's parts.
struct TOvcCalColors {
    TColor ActiveDay = clRed;      // the selected day's number
    TColor DayNames = clMaroon;    // the weekday names
    TColor Days = clBlack;         // the shown month's days, Monday to Friday
    TColor InactiveDays = clGray;  // the adjacent months' days
    TColor MonthAndYear = clBlue;  // the title
    TColor Weekend = clRed;        // the shown month's Saturdays and Sundays
};

}  // namespace ledclock
