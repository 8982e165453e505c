#include "MonthCalendar.h"

#include <qdrawutil.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "LocaleData.h"
#include "QtCanvas.h"
#include "Rects.h"

namespace ledclock {

namespace {

TDate DateOf(TDateTime value)
{
    return DecodeDateTime(value).date;
}

bool IsWeekendColumn(int column)
{
    return column == 0 || column == 6;
}  // Sunday, Saturday

TCalendarButtons ButtonsOf(TOvcCalDisplayOptions options)
{
    return TCalendarButtons{options.testFlag(cdoShowNavBtns), options.testFlag(cdoShowToday),
                            options.testFlag(cdoShowRevert)};
}

}  // namespace

TOvcCalendar::TOvcCalendar(QWidget* parent, const TClockSource& clock, const TFormatSettings& settings)
    : QWidget(parent),
      FClock(clock),
      FSettings(settings),
      FState(TCalendarLayout{}, ButtonsOf(FOptions), FOptions.testFlag(cdoShowInactive), std::trunc(clock.Now()))
{
    setFocusPolicy(Qt::StrongFocus);
    FMonthMenu = new QMenu(this);
}

void TOvcCalendar::SetDate(TDateTime value)
{
    const TDateTime before = Date();
    if (State().SetDate(value)) DateChanged(before);
}

void TOvcCalendar::DateChanged(TDateTime before)
{
    if (TCalendarState::SameMonth(before, Date())) {
        update(DayCellRect(before));
        update(DayCellRect(Date()));
    } else {
        update();
    }
}

TCalendarState& TOvcCalendar::State()
{
    Layout();
    return FState;
}

void TOvcCalendar::SetOptions(TOvcCalDisplayOptions options)
{
    FOptions = options;
    FState.SetButtons(ButtonsOf(options), options.testFlag(cdoShowInactive));
    update();
}

void TOvcCalendar::SetColors(const TOvcCalColors& colors)
{
    FColors = colors;
    update();
}

const TCalendarLayout& TOvcCalendar::Layout() const
{
    if (FState.Layout().width != width() || FState.Layout().height != height()) {
        FState.SetLayout(MakeCalendarLayout(width(), height()));
    }
    return FState.Layout();
}

QRect TOvcCalendar::CellRect(int row, int column) const
{
    return ToQRect(Layout().Cell(row, column));
}

QRect TOvcCalendar::DayCellRect(TDateTime date) const
{
    const TGridCell cell = TCalendarState::CellOf(date);
    return CellRect(cell.row, cell.column);
}

QString TOvcCalendar::TitleText() const
{
    const bool year = FOptions.testFlag(cdoShowYear);
    const QString full = QString::fromStdString(FormatDateTime(year ? "mmmm yyyy" : "mmmm", Date(), FSettings));
    const QRect room = ToQRect(Layout().TitleText(FOptions.testFlag(cdoShowNavBtns)));
    if (QFontMetrics(font()).horizontalAdvance(full) <= room.width()) return full;
    return QString::fromStdString(FormatDateTime(year ? "mmm yyyy" : "mmm", Date(), FSettings));
}

void TOvcCalendar::DrawButton(QPainter& painter, const TRect& rect, bool sunken) const
{
    qDrawWinButton(&painter, ToQRect(rect), palette(), sunken, &palette().brush(QPalette::Button));
}

void TOvcCalendar::DrawArrows(QPainter& painter, const TRect& rect, TArrowDirection direction, int count) const
{
    const QRect r = ToQRect(rect);
    const int span = count * kCalendarArrowSize + (count - 1);
    int x = r.center().x() - span / 2;
    const int cy = r.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    for (int i = 0; i < count; ++i, x += kCalendarArrowSize + 1) {
        const bool left = direction == TArrowDirection::Left;
        const QPoint tip = left ? QPoint(x, cy) : QPoint(x + kCalendarArrowSize, cy);
        const int back = left ? x + kCalendarArrowSize : x;
        const QPoint pts[3] = {tip, QPoint(back, cy - kCalendarArrowSize), QPoint(back, cy + kCalendarArrowSize)};
        painter.drawPolygon(pts, 3);
    }
}

void TOvcCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const TDate shown = DateOf(Date());
    const TCalendarHit::Kind pressed = FState.Pressed();

    // Title
    const bool nav = FOptions.testFlag(cdoShowNavBtns);
    if (nav) {
        DrawButton(painter, Layout().PrevYearButton(), pressed == TCalendarHit::Kind::PrevYear);
        DrawButton(painter, Layout().PrevMonthButton(), pressed == TCalendarHit::Kind::PrevMonth);
        DrawButton(painter, Layout().NextMonthButton(), pressed == TCalendarHit::Kind::NextMonth);
        DrawButton(painter, Layout().NextYearButton(), pressed == TCalendarHit::Kind::NextYear);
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
        DrawButton(painter, Layout().TodayButton(), pressed == TCalendarHit::Kind::Today);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(ToQRect(Layout().TodayButton()), Qt::AlignCenter, tr("Today"));
    }
    if (revert) {
        DrawButton(painter, Layout().RevertButton(), pressed == TCalendarHit::Kind::Revert);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(ToQRect(Layout().RevertButton()), Qt::AlignCenter, tr("Revert"));
    }
}

namespace {

TCalendarKey CalendarKeyOf(int key)
{
    switch (key) {
        case Qt::Key_PageUp: return TCalendarKey::PageUp;
        case Qt::Key_PageDown: return TCalendarKey::PageDown;
        case Qt::Key_Home: return TCalendarKey::Home;
        case Qt::Key_End: return TCalendarKey::End;
        case Qt::Key_Left: return TCalendarKey::Left;
        case Qt::Key_Right: return TCalendarKey::Right;
        case Qt::Key_Up: return TCalendarKey::Up;
        case Qt::Key_Down: return TCalendarKey::Down;
        case Qt::Key_Minus: return TCalendarKey::Minus;
        case Qt::Key_Plus: return TCalendarKey::Plus;
        case Qt::Key_Backspace: return TCalendarKey::Backspace;
        case Qt::Key_Z: return TCalendarKey::Z;
        case Qt::Key_Escape: return TCalendarKey::Escape;
        default: return TCalendarKey::Other;
    }
}

}  // namespace

void TOvcCalendar::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    const TKeyModifiers modifiers = KeyModifiersOf(held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                                                   held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier));
    const TCalendarCommand command = CalendarKeyCommand(CalendarKeyOf(event->key()), modifiers);
    if (command.kind == TCalendarCommand::Kind::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    const TDateTime before = Date();
    if (State().Apply(command, FClock.Now())) DateChanged(before);
}

void TOvcCalendar::mousePressEvent(QMouseEvent* event)
{
    const TPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
    if (event->button() == Qt::RightButton) {
        if (State().HitAt(at).kind == TCalendarHit::Kind::Title) OpenMonthMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    const TDateTime before = Date();
    if (State().LeftPress(at)) DateChanged(before);
    if (FState.Pressed() != TCalendarHit::Kind::None) update();  // drawn sunken
}

void TOvcCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (FState.Pressed() == TCalendarHit::Kind::None) return;
    update();
    const TDateTime before = Date();
    const TPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
    if (State().LeftRelease(at, FClock.Now())) DateChanged(before);
}

void TOvcCalendar::wheelEvent(QWheelEvent* event)
{
    const TDateTime before = Date();
    if (State().Wheel(event->angleDelta().y())) DateChanged(before);
    event->accept();
}

void TOvcCalendar::focusInEvent(QFocusEvent* event)
{
    FState.FocusIn();
    update(DayCellRect(Date()));
    QWidget::focusInEvent(event);
}

void TOvcCalendar::focusOutEvent(QFocusEvent* event)
{
    update(DayCellRect(Date()));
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
    for (int offset = -kCalendarMonthsAround; offset <= kCalendarMonthsAround; ++offset) {
        const TDateTime target = AddMonths(Date(), offset);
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
