/*
 * Drives the calendar window and its three month calendars with simulated keys, clicks and wheel
 * turns, then compares the resulting dates, geometry, text and pixels with fixed expectations.
 * Each test gets a new fixture holding a fake clock and a window built on it, so "today" is 15
 * January 2013, 14:30, unless a test sets the clock. Most tests put a known date into a calendar,
 * send it one input and read the date back. Tests that depend on focus show the window first and
 * let the event loop run, because a calendar records the date it will revert to when it gains
 * focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "CalendarMath.h"
#include "FakeClock.h"
#include "LocaleData.h"
#include "MonthCalendar.h"
#include "frm_Kalendarz.h"

using namespace ledclock;

namespace {

// The order of the members matters: the window is built on the clock and reads it again later, so
// the clock must be constructed first and destroyed last.
struct TCalendarFixture : ::testing::Test {
    TFakeClock clock{At(2013, 1, 15, 14, 30)};
    TfrmKalendarz window{nullptr, clock, FormatSettingsFrom(QLocale(QLocale::English, QLocale::UnitedStates))};
    void TearDown() override { window.hide(); }
};

QPoint Centre(const TRect& r)
{
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Drops the time of day, so that a calendar can be compared with a plain year, month and day.
TDate Shown(const TOvcCalendar* c)
{
    return DecodeDateTime(c->Date()).date;
}

}  // namespace

TEST_F(TCalendarFixture, FormShowFillsPreviousCurrentNext)
{
    // The rows cross a year end in both directions. In the last one the neighbours of 31 March are
    // 1 February and 1 April: they start on the first of their month, so a day 31 never has to fit
    // into a shorter month.
    const struct {
        TDateTime now;
        TDate top, middle, bottom;
    } rows[] = {
        {At(2013, 1, 15, 14, 30), {2012, 12, 1}, {2013, 1, 15}, {2013, 2, 1}},
        {At(2012, 12, 15, 8, 0), {2012, 11, 1}, {2012, 12, 15}, {2013, 1, 1}},
        {At(2013, 3, 31, 23, 59), {2013, 2, 1}, {2013, 3, 31}, {2013, 4, 1}},
    };
    for (const auto& r : rows) {
        clock.Set(r.now);
        window.FormShow();
        EXPECT_EQ(Shown(window.OvcCalendar1), r.top);
        EXPECT_EQ(Shown(window.OvcCalendar3), r.middle);
        EXPECT_EQ(Shown(window.OvcCalendar2), r.bottom);
        EXPECT_DOUBLE_EQ(window.OvcCalendar3->Date(), r.now) << "the middle one keeps the time of day";
        // A date-time counts in days with the time as the fraction, so a value equal to its whole
        // part is midnight.
        EXPECT_DOUBLE_EQ(window.OvcCalendar1->Date(), std::trunc(window.OvcCalendar1->Date())) << "midnight";
    }
}

TEST_F(TCalendarFixture, WindowLayout)
{
    EXPECT_EQ(window.windowTitle(), "Kalendarz");
    EXPECT_EQ(window.size(), QSize(244, 600));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_EQ(window.OvcCalendar1->geometry(), QRect(0, 0, 244, 200));
    EXPECT_EQ(window.OvcCalendar3->geometry(), QRect(0, 200, 244, 200));
    EXPECT_EQ(window.OvcCalendar2->geometry(), QRect(0, 400, 244, 200));
    // The focus order differs from the order on screen: top, bottom, then middle, since
    // OvcCalendar2 is the lowest and OvcCalendar3 sits between the others.
    EXPECT_EQ(window.OvcCalendar1->nextInFocusChain(), window.OvcCalendar2);
    EXPECT_EQ(window.OvcCalendar2->nextInFocusChain(), window.OvcCalendar3);
    EXPECT_TRUE(window.OvcCalendar3->Options().Has(cdoShowToday));
    EXPECT_FALSE(window.OvcCalendar1->Options().Has(cdoShowInactive));
}

TEST_F(TCalendarFixture, FocusFirstInTopThenWhereItWas)
{
    window.ShowModal();
    // ShowModal returns while the window is open; the pending events have to run before the focus
    // is looked at.
    QApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), window.OvcCalendar1);
    window.OvcCalendar3->setFocus();
    window.close();
    window.ShowModal();
    QApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), window.OvcCalendar3);
}

TEST_F(TCalendarFixture, EachKeyMakesItsMove)
{
    // The date arithmetic of each move has its own tests; here each key and modifier is
    // pinned to the move it makes. Shift changes nothing and the keypad counts as plain.
    TOvcCalendar* c = window.OvcCalendar2;  // keys work in every calendar
    using M = TCalendarMove;
    const auto plain = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        M move;
    } rows[] = {
        {Qt::Key_PageUp, plain, M::PrevMonth},  {Qt::Key_PageDown, plain, M::NextMonth},
        {Qt::Key_PageUp, ctrl, M::PrevYear},    {Qt::Key_PageDown, ctrl, M::NextYear},
        {Qt::Key_Left, plain, M::PrevDay},      {Qt::Key_Right, plain, M::NextDay},
        {Qt::Key_Minus, plain, M::PrevDay},     {Qt::Key_Plus, Qt::KeypadModifier, M::NextDay},
        {Qt::Key_Up, plain, M::PrevWeek},       {Qt::Key_Down, Qt::ShiftModifier, M::NextWeek},
        {Qt::Key_Home, plain, M::FirstOfMonth}, {Qt::Key_End, plain, M::LastOfMonth},
        {Qt::Key_Home, ctrl, M::FirstOfYear},   {Qt::Key_End, ctrl, M::LastOfYear},
    };
    // From the middle of a month each move in the table ends on a different date (14 May for the
    // previous month, 7 June for the previous week, 1 June for the first of the month), so a key
    // tied to the wrong move cannot pass by coincidence.
    const TDateTime from = At(2012, 6, 14, 9, 30);
    for (const auto& r : rows) {
        c->SetDate(from);
        QTest::keyClick(c, static_cast<Qt::Key>(r.key), r.mods);
        EXPECT_DOUBLE_EQ(c->Date(), MoveDate(from, r.move)) << "key " << std::hex << r.key << " mods " << r.mods;
    }

    // Two keys go to today (its midnight); other modifiers leave the date alone.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        TDateTime to;
    } others[] = {
        {Qt::Key_Backspace, Qt::AltModifier, At(2013, 1, 15)},
        {Qt::Key_Z, ctrl, At(2013, 1, 15)},
        {Qt::Key_Z, plain, from},
        {Qt::Key_PageDown, Qt::AltModifier, from},
        {Qt::Key_Right, ctrl, from},
        {Qt::Key_Home, ctrl | Qt::ShiftModifier, from},
    };
    // Shift is ignored on its own, as with Down above, but Ctrl+Shift+Home is not taken as
    // Ctrl+Home. Where nothing should happen the expected value is the starting one, including its
    // 09:30.
    for (const auto& r : others) {
        c->SetDate(from);
        QTest::keyClick(c, static_cast<Qt::Key>(r.key), r.mods);
        EXPECT_DOUBLE_EQ(c->Date(), r.to) << "key " << std::hex << r.key << " mods " << r.mods;
    }
}

TEST_F(TCalendarFixture, ButtonsClicksAndWheel)
{
    window.ShowModal();
    TOvcCalendar* c = window.OvcCalendar3;
    const TCalendarLayout& l = c->Layout();
    // The target rectangles are read once, before any row sets its date, so this relies on buttons
    // and cells keeping their places from month to month. Month and year steps shorten the day to
    // fit: 31 January goes to 28 February, and 29 February 2012 to 28 February 2013. Cell(2, 3) is
    // 2 * 7 + 3 = 17 days after 30 December, which is 16 January.
    const struct {
        TDateTime from;
        TRect target;
        TDateTime to;
    } clicks[] = {
        {At(2013, 1, 31), l.NextMonthButton(), At(2013, 2, 28)},
        {At(2013, 1, 31), l.PrevMonthButton(), At(2012, 12, 31)},
        {At(2012, 2, 29), l.NextYearButton(), At(2013, 2, 28)},
        {At(2012, 2, 29), l.PrevYearButton(), At(2011, 2, 28)},
        // January 2013 starts on Tuesday: row 0 column 0 is 30 December.
        {At(2013, 1, 15), l.Cell(0, 0), At(2012, 12, 30)},
        {At(2013, 1, 15), l.Cell(2, 3), At(2013, 1, 16)},
        {At(2013, 1, 15, 10), l.TodayButton(), At(2013, 1, 15)},
    };
    for (const auto& r : clicks) {
        c->SetDate(r.from);
        QTest::mouseClick(c, Qt::LeftButton, {}, Centre(r.target));
        EXPECT_DOUBLE_EQ(c->Date(), r.to) << "at " << r.target.left << "," << r.target.top;
    }
    // Adjacent-month days are not clickable without cdoShowInactive.
    TOvcCalendar* top = window.OvcCalendar1;
    // The same cell that took the middle calendar to 30 December must do nothing here.
    top->SetDate(At(2013, 1, 15));
    QTest::mouseClick(top, Qt::LeftButton, {}, Centre(top->Layout().Cell(0, 0)));
    EXPECT_DOUBLE_EQ(top->Date(), At(2013, 1, 15));

    // A positive delta, the wheel turned away from the user, goes a month back and a negative one
    // a month forward; 120 is one notch of an ordinary wheel.
    for (const auto& [delta, to] : {std::pair{120, At(2012, 12, 15)}, std::pair{-120, At(2013, 2, 15)}}) {
        c->SetDate(At(2013, 1, 15));
        QWheelEvent wheel(QPointF(50, 100), c->mapToGlobal(QPointF(50, 100)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &wheel);
        EXPECT_DOUBLE_EQ(c->Date(), to) << delta;
    }
}

TEST_F(TCalendarFixture, RevertAndToday)
{
    window.ShowModal();
    TOvcCalendar* middle = window.OvcCalendar3;
    // The date must be set before the focus arrives, because the date held at that moment is the
    // one Esc brings back.
    middle->SetDate(At(2013, 1, 15, 14, 30));
    middle->setFocus();
    QApplication::processEvents();
    // 15 January goes to 15 February, then to the 16th; Esc must undo both steps at once.
    QTest::keyClick(middle, Qt::Key_PageDown);
    QTest::keyClick(middle, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(middle->Date(), At(2013, 2, 16, 14, 30));
    QTest::keyClick(middle, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(middle->Date(), At(2013, 1, 15, 14, 30)) << "Esc returns to the date held at focus";
    QTest::keyClick(middle, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Esc and Enter go to the calendar, not to the window";

    // Today stores midnight of today: the selected day stays.
    QTest::mouseClick(middle, Qt::LeftButton, {}, Centre(middle->Layout().TodayButton()));
    EXPECT_DOUBLE_EQ(middle->Date(), At(2013, 1, 15));

    // Revert clicked while another calendar has the focus: the click gives the middle
    // calendar the focus first, which records its date, so nothing changes.
    middle->SetDate(At(2013, 5, 5));
    // Takes the focus away, so that the click below makes the middle calendar gain it anew and
    // record 5 May.
    window.OvcCalendar1->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(middle, Qt::LeftButton, {}, Centre(middle->Layout().RevertButton()));
    EXPECT_DOUBLE_EQ(middle->Date(), At(2013, 5, 5));
}

TEST_F(TCalendarFixture, TitleRightClickOffersMonthsAround)
{
    window.ShowModal();
    TOvcCalendar* c = window.OvcCalendar3;
    // Starting on the 31st also checks that choosing February from the menu shortens the day to
    // the 28th.
    c->SetDate(At(2013, 1, 31));
    QTest::mouseClick(c, Qt::RightButton, {}, Centre(c->Layout().TitleText(true)));
    QMenu* menu = c->MonthMenu();
    ASSERT_TRUE(menu->isVisible());
    QStringList names;
    for (QAction* a : menu->actions()) names << a->text();
    EXPECT_TRUE(names.contains("January 2013"));
    EXPECT_TRUE(names.contains("October 2012"));
    EXPECT_TRUE(names.contains("April 2013"));
    // Triggering the action directly leaves the menu open, hence the hide at the end. If no item
    // has this text, the date stays at 31 January and the check below fails.
    for (QAction* a : menu->actions()) {
        if (a->text() == "February 2013") a->trigger();
    }
    EXPECT_DOUBLE_EQ(c->Date(), At(2013, 2, 28));
    menu->hide();
}

TEST_F(TCalendarFixture, SundayFirstUnderPolishLocale)
{
    TOvcCalendar c(nullptr, clock, FormatSettingsFrom(QLocale("pl_PL")));
    c.resize(244, 200);
    c.SetDate(At(2013, 9, 10));  // 1 September 2013 was a Sunday
    // The Sunday falls in column 0 and the following Saturday in column 6, although Polish weeks
    // customarily start on Monday.
    EXPECT_EQ(c.DayCellRect(At(2013, 9, 1)), c.CellRect(0, 0));
    EXPECT_EQ(c.DayCellRect(At(2013, 9, 7)), c.CellRect(0, 6));
    EXPECT_EQ(c.TitleText(), QString::fromUtf8("wrzesie\u0144 2013"));
}

TEST_F(TCalendarFixture, ColoursOfTheRenderedMonth)
{
    TOvcCalendar& c = *window.OvcCalendar3;
    c.SetDate(At(2013, 1, 16));  // a Wednesday
    // The grab needs no visible window. RGB32 makes every pixel opaque, so it compares directly
    // with a qRgb value; widget coordinates match image pixels only at a device pixel ratio of 1.
    const QImage image = c.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Counts exact matches only, so blended pixels at the edges of smoothed text are left out; the
    // checks therefore ask for more than none, not for a fixed number. QRect's bottom and right
    // are inclusive, hence the <= in both loops.
    auto countIn = [&](const QRect& r, QRgb colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    };
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0), grey = qRgb(128, 128, 128), blue = qRgb(0, 0, 255);
    const QRgb maroon = qRgb(128, 0, 0);
    const QRgb face = c.palette().color(QPalette::Button).rgb();
    const QRect selected = c.DayCellRect(At(2013, 1, 16));
    EXPECT_GT(countIn(selected, red), 0) << "the selected day's number";
    // Two pixels are cut from each side, so that the face colour has to be found inside the cell
    // and not just at its border.
    EXPECT_GT(countIn(selected.adjusted(2, 2, -2, -2), face), 0) << "drawn on a button face";
    EXPECT_GT(countIn(c.DayCellRect(At(2013, 1, 17)), black), 0) << "a weekday";
    EXPECT_EQ(countIn(c.DayCellRect(At(2013, 1, 17)), red), 0);
    EXPECT_GT(countIn(c.DayCellRect(At(2013, 1, 19)), red), 0) << "a Saturday";
    EXPECT_GT(countIn(c.DayCellRect(At(2013, 1, 20)), red), 0) << "a Sunday";
    // 30 December is a Sunday too, but as a day of another month it has to show grey.
    EXPECT_GT(countIn(c.CellRect(0, 0), grey), 0) << "30 December, an adjacent month's day";
    EXPECT_GT(countIn(QRect(0, 0, 244, c.Layout().titleHeight), blue), 0) << "the title";
    const TRect names = c.Layout().DayNamesRow();
    EXPECT_GT(countIn(QRect(names.left, names.top, names.Width(), names.Height()), maroon), 0) << "weekday names";
}
