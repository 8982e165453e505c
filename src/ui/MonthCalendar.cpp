#include "MonthCalendar.h"

#include <qdrawutil.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <optional>

#include "LocaleData.h"
#include "QtCanvas.h"
#include "Rects.h"

namespace ledclock {

namespace {

constexpr int kWheelNotch = 120;
constexpr int kMenuMonthsAround = 3;
constexpr int kArrowSize = 4;

TDate DateOf(TDateTime value)
{
    return DecodeDateTime(value).date;
}

bool IsWeekendColumn(int column)
{
    return column == 0 || column == 6;
}  // Sunday, Saturday

}  // namespace

TOvcCalendar::TOvcCalendar(QWidget* parent, const TClockSource& clock, const TFormatSettings& settings)
    : QWidget(parent), FClock(clock), FSettings(settings)
{
    setFocusPolicy(Qt::StrongFocus);
    FDate = std::trunc(clock.Now());
    FRevertDate = FDate;
    FMonthMenu = new QMenu(this);
}

void TOvcCalendar::SetDate(TDateTime value)
{
    if (value == FDate) return;
    const TDate before = DateOf(FDate);
    const TDate after = DateOf(value);
    const QRect oldCell = DayCellRect(FDate);
    FDate = value;
    if (before.year == after.year && before.month == after.month) {
        update(oldCell);
        update(DayCellRect(FDate));
    } else {
        update();
    }
}

void TOvcCalendar::SetOptions(TOvcCalDisplayOptions options)
{
    FOptions = options;
    update();
}

void TOvcCalendar::SetColors(const TOvcCalColors& colors)
{
    FColors = colors;
    update();
}

const TCalendarLayout& TOvcCalendar::Layout() const
{
    if (FLayout.width != width() || FLayout.height != height()) FLayout = MakeCalendarLayout(width(), height());
    return FLayout;
}

QRect TOvcCalendar::CellRect(int row, int column) const
{
    return ToQRect(Layout().Cell(row, column));
}

QRect TOvcCalendar::DayCellRect(TDateTime date) const
{
    const TDate d = DateOf(date);
    const TGridCell cell = GridCellOf(d.year, d.month, d.day);
    return CellRect(cell.row, cell.column);
}

QString TOvcCalendar::TitleText() const
{
    const bool year = FOptions.testFlag(cdoShowYear);
    const QString full = QString::fromStdString(FormatDateTime(year ? "mmmm yyyy" : "mmmm", FDate, FSettings));
    const QRect room = ToQRect(Layout().TitleText(FOptions.testFlag(cdoShowNavBtns)));
    if (QFontMetrics(font()).horizontalAdvance(full) <= room.width()) return full;
    return QString::fromStdString(FormatDateTime(year ? "mmm yyyy" : "mmm", FDate, FSettings));
}

TCalendarHit TOvcCalendar::HitAt(QPoint at) const
{
    const TCalendarButtons buttons{FOptions.testFlag(cdoShowNavBtns), FOptions.testFlag(cdoShowToday),
                                   FOptions.testFlag(cdoShowRevert)};
    return HitTest(Layout(), TPoint{at.x(), at.y()}, buttons);
}

void TOvcCalendar::DrawButton(QPainter& painter, const TRect& rect, bool sunken) const
{
    qDrawWinButton(&painter, ToQRect(rect), palette(), sunken, &palette().brush(QPalette::Button));
}

void TOvcCalendar::DrawArrows(QPainter& painter, const TRect& rect, TArrowDirection direction, int count) const
{
    const QRect r = ToQRect(rect);
    const int span = count * kArrowSize + (count - 1);
    int x = r.center().x() - span / 2;
    const int cy = r.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    for (int i = 0; i < count; ++i, x += kArrowSize + 1) {
        const bool left = direction == TArrowDirection::Left;
        const QPoint tip = left ? QPoint(x, cy) : QPoint(x + kArrowSize, cy);
        const int back = left ? x + kArrowSize : x;
        const QPoint pts[3] = {tip, QPoint(back, cy - kArrowSize), QPoint(back, cy + kArrowSize)};
        painter.drawPolygon(pts, 3);
    }
}

void TOvcCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const TDate shown = DateOf(FDate);

    // Title
    const bool nav = FOptions.testFlag(cdoShowNavBtns);
    if (nav) {
        const bool pressed = FPressed.kind != TCalendarHit::Kind::None;
        DrawButton(painter, Layout().PrevYearButton(), pressed && FPressed.kind == TCalendarHit::Kind::PrevYear);
        DrawButton(painter, Layout().PrevMonthButton(), pressed && FPressed.kind == TCalendarHit::Kind::PrevMonth);
        DrawButton(painter, Layout().NextMonthButton(), pressed && FPressed.kind == TCalendarHit::Kind::NextMonth);
        DrawButton(painter, Layout().NextYearButton(), pressed && FPressed.kind == TCalendarHit::Kind::NextYear);
        DrawArrows(painter, Layout().PrevYearButton(), TArrowDirection::Left, 2);
        DrawArrows(painter, Layout().PrevMonthButton(), TArrowDirection::Left, 1);
        DrawArrows(painter, Layout().NextMonthButton(), TArrowDirection::Right, 1);
        DrawArrows(painter, Layout().NextYearButton(), TArrowDirection::Right, 2);
    }
    painter.setFont(font());
    painter.setPen(ToQColor(FColors.MonthAndYear));
    painter.drawText(ToQRect(Layout().TitleText(nav)), Qt::AlignCenter | Qt::TextSingleLine, TitleText());

    // Weekday names, Sunday first, with a line at their foot
    painter.setPen(ToQColor(FColors.DayNames));
    for (int c = 0; c < 7; ++c) {
        const QString name = QString::fromStdString(FSettings.shortDayNames[static_cast<std::size_t>(c)]).left(3);
        painter.drawText(ToQRect(Layout().DayName(c)), Qt::AlignCenter | Qt::TextSingleLine, name);
    }
    const QRect names = ToQRect(Layout().DayNamesRow());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(names.left() + 2, names.bottom(), names.right() - 2, names.bottom());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(names.left() + 2, names.bottom() + 1, names.right() - 2, names.bottom() + 1);

    // Days
    const bool today = FOptions.testFlag(cdoShowToday);
    const bool revert = FOptions.testFlag(cdoShowRevert);
    const TMonthGrid grid = MonthGrid(shown.year, shown.month);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            // The buttons take the cells they lie over.
            const TRect place = Layout().Cell(r, c);
            if ((today && Overlap(place, Layout().TodayButton())) ||
                (revert && Overlap(place, Layout().RevertButton()))) {
                continue;
            }
            const TGridDay& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const QRect box = CellRect(r, c);
            TColor colour;
            if (cell.monthOffset != 0) {
                if (!FOptions.testFlag(cdoShowInactive)) continue;
                colour = FColors.InactiveDays;
            } else if (cell.day == shown.day && !FOptions.testFlag(cdoHideActive)) {
                DrawButton(painter, Layout().Cell(r, c), hasFocus());
                colour = FColors.ActiveDay;
            } else {
                colour = IsWeekendColumn(c) ? FColors.Weekend : FColors.Days;
            }
            painter.setPen(ToQColor(colour));
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(cell.day));
        }
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    if (today) {
        DrawButton(painter, Layout().TodayButton(), FPressed.kind == TCalendarHit::Kind::Today);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(ToQRect(Layout().TodayButton()), Qt::AlignCenter, tr("Today"));
    }
    if (revert) {
        DrawButton(painter, Layout().RevertButton(), FPressed.kind == TCalendarHit::Kind::Revert);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(ToQRect(Layout().RevertButton()), Qt::AlignCenter, tr("Revert"));
    }
}

void TOvcCalendar::Move(TCalendarMove move)
{
    SetDate(MoveDate(FDate, move));
}

void TOvcCalendar::GoToday()
{
    SetDate(std::trunc(FClock.Now()));
}

void TOvcCalendar::Revert()
{
    SetDate(FRevertDate);
}

namespace {

// The keys a calendar answers, with the modifiers each wants: none or Shift, Ctrl
// alone, or Alt alone.
enum class TKeyModifiers { Plain, Ctrl, Alt };
enum class TKeyAction { Move, Today, Revert };
struct TKeyBinding {
    int key;
    TKeyModifiers modifiers;
    TKeyAction action;
    TCalendarMove move = TCalendarMove::NextDay;  // for Move
};
constexpr TKeyBinding kKeyBindings[] = {
    {Qt::Key_PageUp, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::PrevMonth},
    {Qt::Key_PageUp, TKeyModifiers::Ctrl, TKeyAction::Move, TCalendarMove::PrevYear},
    {Qt::Key_PageDown, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::NextMonth},
    {Qt::Key_PageDown, TKeyModifiers::Ctrl, TKeyAction::Move, TCalendarMove::NextYear},
    {Qt::Key_Home, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::FirstOfMonth},
    {Qt::Key_Home, TKeyModifiers::Ctrl, TKeyAction::Move, TCalendarMove::FirstOfYear},
    {Qt::Key_End, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::LastOfMonth},
    {Qt::Key_End, TKeyModifiers::Ctrl, TKeyAction::Move, TCalendarMove::LastOfYear},
    {Qt::Key_Left, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::PrevDay},
    {Qt::Key_Right, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::NextDay},
    {Qt::Key_Up, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::PrevWeek},
    {Qt::Key_Down, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::NextWeek},
    {Qt::Key_Minus, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::PrevDay},
    {Qt::Key_Plus, TKeyModifiers::Plain, TKeyAction::Move, TCalendarMove::NextDay},
    {Qt::Key_Backspace, TKeyModifiers::Alt, TKeyAction::Today},
    {Qt::Key_Z, TKeyModifiers::Ctrl, TKeyAction::Today},
    {Qt::Key_Escape, TKeyModifiers::Plain, TKeyAction::Revert},
};

std::optional<TKeyModifiers> KeyModifiersOf(Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) return TKeyModifiers::Plain;
    if (modifiers == Qt::ControlModifier) return TKeyModifiers::Ctrl;
    if (modifiers == Qt::AltModifier) return TKeyModifiers::Alt;
    return std::nullopt;
}

}  // namespace

void TOvcCalendar::keyPressEvent(QKeyEvent* event)
{
    const std::optional<TKeyModifiers> modifiers = KeyModifiersOf(event->modifiers());
    for (const TKeyBinding& binding : kKeyBindings) {
        if (binding.key != event->key() || binding.modifiers != modifiers) continue;
        switch (binding.action) {
            case TKeyAction::Move: Move(binding.move); break;
            case TKeyAction::Today: GoToday(); break;
            case TKeyAction::Revert: Revert(); break;
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOvcCalendar::mousePressEvent(QMouseEvent* event)
{
    const TCalendarHit hit = HitAt(event->position().toPoint());
    using K = TCalendarHit::Kind;
    if (event->button() == Qt::RightButton) {
        if (hit.kind == K::Title) OpenMonthMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (hit.kind == K::Cell) {
        const TDate shown = DateOf(FDate);
        const TGridDay cell =
            MonthGrid(shown.year, shown.month)[static_cast<std::size_t>(hit.row)][static_cast<std::size_t>(hit.column)];
        if (cell.monthOffset != 0 && !FOptions.testFlag(cdoShowInactive)) return;
        const TDate d = GridCellDate(shown.year, shown.month, cell);
        SetDate(static_cast<double>(DayNumber(d.year, d.month, d.day)));
        return;
    }
    if (hit.kind != K::None && hit.kind != K::Title && hit.kind != K::DayNames) {
        FPressed = hit;  // buttons act when released over them
        update();
    }
}

void TOvcCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    using K = TCalendarHit::Kind;
    if (event->button() != Qt::LeftButton) return;
    const TCalendarHit pressed = FPressed;
    FPressed = TCalendarHit{};
    if (pressed.kind == K::None) return;
    update();
    if (!(HitAt(event->position().toPoint()) == pressed)) return;
    switch (pressed.kind) {
        case K::PrevYear: Move(TCalendarMove::PrevYear); break;
        case K::PrevMonth: Move(TCalendarMove::PrevMonth); break;
        case K::NextMonth: Move(TCalendarMove::NextMonth); break;
        case K::NextYear: Move(TCalendarMove::NextYear); break;
        case K::Today: GoToday(); break;
        case K::Revert: Revert(); break;
        default: break;
    }
}

void TOvcCalendar::wheelEvent(QWheelEvent* event)
{
    FWheelDelta += event->angleDelta().y();
    while (FWheelDelta >= kWheelNotch) {
        FWheelDelta -= kWheelNotch;
        Move(TCalendarMove::PrevMonth);
    }
    while (FWheelDelta <= -kWheelNotch) {
        FWheelDelta += kWheelNotch;
        Move(TCalendarMove::NextMonth);
    }
    event->accept();
}

void TOvcCalendar::focusInEvent(QFocusEvent* event)
{
    FRevertDate = FDate;
    update(DayCellRect(FDate));
    QWidget::focusInEvent(event);
}

void TOvcCalendar::focusOutEvent(QFocusEvent* event)
{
    update(DayCellRect(FDate));
    QWidget::focusOutEvent(event);
}

void TOvcCalendar::changeEvent(QEvent* event)
{
    // Month and day names follow the user's locale as the clock's date line does.
    if (event->type() == QEvent::LocaleChange) {
        FSettings = FormatSettingsFrom(QLocale());
        update();
    }
    QWidget::changeEvent(event);
}

void TOvcCalendar::OpenMonthMenu(QPoint globalAt)
{
    FMonthMenu->clear();
    for (int offset = -kMenuMonthsAround; offset <= kMenuMonthsAround; ++offset) {
        const TDateTime target = AddMonths(FDate, offset);
        QAction* item = FMonthMenu->addAction(QString::fromStdString(FormatDateTime("mmmm yyyy", target, FSettings)));
        if (offset == 0) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        connect(item, &QAction::triggered, this, [this, target]() { SetDate(target); });
    }
    FMonthMenu->popup(globalAt);
}

}  // namespace ledclock
