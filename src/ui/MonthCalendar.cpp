/*
 * Translates Qt events into calls on FState, which holds the date and the layout, and paints the
 * items CalendarPicture makes from that state and FLook. A handler that may change the date notes
 * the old one, calls the state through StateAtSize so that hits are judged at the widget's present
 * size, and hands the old date to DateChanged when the state reports a change. The month menu
 * takes the same path through SetDate.
 */
#include "MonthCalendar.h"

#include <qdrawutil.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <variant>

#include "LocaleData.h"
#include "QtCanvas.h"
#include "Rects.h"

namespace ledclock {

namespace {

QColor ColourOf(TSystemColour colour, const QPalette& palette)
{
    switch (colour) {
        case TSystemColour::ButtonText: return palette.color(QPalette::ButtonText);
        case TSystemColour::ButtonShadow: return palette.color(QPalette::Dark);
        case TSystemColour::ButtonHighlight: return palette.color(QPalette::Light);
        case TSystemColour::ButtonFace: break;
    }
    return palette.color(QPalette::Button);
}

// Paints the core's calendar items in the widget's palette and font.
class TItemPainter {
public:
    TItemPainter(QPainter& painter, const QPalette& palette) : FPainter(painter), FPalette(palette) {}

    void operator()(const TCalendarFill& fill)
    {
        FPainter.fillRect(ToQRect(fill.rect), ColourOf(fill.colour, FPalette));
    }
    void operator()(const TCalendarButton& button)
    {
        qDrawWinButton(&FPainter, ToQRect(button.rect), FPalette, button.look == TButtonLook::Sunken,
                       &FPalette.brush(QPalette::Button));
    }
    void operator()(const TCalendarArrows& arrows)
    {
        // Pen and brush carry over from item to item, so the pen is turned off: one left by an
        // earlier text or line would outline the triangles.
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(ColourOf(arrows.colour, FPalette));
        for (const TTriangle& t : arrows.Triangles()) {
            const QPoint points[3] = {ToQPoint(t[0]), ToQPoint(t[1]), ToQPoint(t[2])};
            FPainter.drawPolygon(points, 3);
        }
    }
    void operator()(const TCalendarText& text)
    {
        // The ink is either a colour of its own or a system colour; the generic lambda lets
        // overload resolution pick the matching Colour, and only the system one goes through the
        // palette.
        FPainter.setPen(std::visit([this](auto ink) { return Colour(ink); }, text.ink));
        FPainter.drawText(ToQRect(text.rect), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text.text));
    }
    void operator()(const TCalendarLine& line)
    {
        FPainter.setPen(ColourOf(line.colour, FPalette));
        FPainter.drawLine(ToQPoint(line.from), ToQPoint(line.to));
    }

private:
    QColor Colour(TColor colour) const { return ToQColor(colour); }
    QColor Colour(TSystemColour colour) const { return ColourOf(colour, FPalette); }

    // Both are references, so a TItemPainter must not outlive the painter and palette given to it;
    // paintEvent keeps one for a single picture.
    QPainter& FPainter;
    const QPalette& FPalette;
};

}  // namespace

// FState is built from FLook.options, which works only because FLook is declared before FState in
// the class. Truncating drops the time of day: a clock at 45000.75 gives the start date 45000.
TOvcCalendar::TOvcCalendar(QWidget* parent, const TClockSource& clock, const TFormatSettings& settings)
    : QWidget(parent),
      FClock(clock),
      FSettings(settings),
      FState(TCalendarLayout{}, CalendarButtonsOf(FLook.options), FLook.options.Has(cdoShowInactive),
             std::trunc(clock.Now()))
{
    setFocusPolicy(Qt::StrongFocus);
    FLook.todayCaption = tr("Today").toStdString();
    FLook.revertCaption = tr("Revert").toStdString();
    FMonthMenu = new QMenu(this);
}

void TOvcCalendar::SetDate(TDateTime value)
{
    const TDateTime before = Date();
    if (StateAtSize().SetDate(value)) DateChanged(before);
}

// Within a month only the two day cells are repainted, so going from the 14th to the 15th leaves
// the rest alone; from 31 January to 1 February the whole grid is another one.
void TOvcCalendar::DateChanged(TDateTime before)
{
    if (TCalendarState::SameMonth(before, Date())) {
        update(DayCellRect(before));
        update(DayCellRect(Date()));
    } else {
        update();
    }
}

TCalendarState& TOvcCalendar::StateAtSize()
{
    // Called for its side effect: it renews the layout inside FState, without which a click after
    // a resize would be matched against the old places.
    Layout();
    return FState;
}

void TOvcCalendar::SetOptions(TOvcCalDisplayOptions options)
{
    FLook.options = options;
    // FState keeps its own account of the buttons and inactive days, so changing FLook alone would
    // leave the two at odds.
    FState.SetButtons(CalendarButtonsOf(options), options.Has(cdoShowInactive));
    update();
}

void TOvcCalendar::SetColors(const TOvcCalColors& colors)
{
    FLook.colours = colors;
    update();
}

const TCalendarLayout& TOvcCalendar::Layout() const
{
    // The size is compared at each use instead of in a resize handler, so the layout is made again
    // only when needed. FState is mutable to allow this in a const method.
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

TTextWidth TOvcCalendar::TextWidth() const
{
    // The metrics are captured by value, so the function keeps measuring in the font of this
    // moment; callers ask for a new one each time and so follow a font change.
    return [metrics = QFontMetrics(font())](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

QString TOvcCalendar::TitleText() const
{
    return QString::fromStdString(CalendarTitle(Layout(), Date(), FLook.options, FSettings, TextWidth()));
}

void TOvcCalendar::paintEvent(QPaintEvent*)
{
    // CalendarPicture reads FState directly, so the layout must be brought up to size first.
    Layout();
    QPainter painter(this);
    TItemPainter paint(painter, palette());
    const TCalendarFocus focus = hasFocus() ? TCalendarFocus::Focused : TCalendarFocus::Unfocused;
    for (const TCalendarItem& item : CalendarPicture(FState, focus, FLook, FSettings, TextWidth())) {
        std::visit(paint, item);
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
        // The base class ignores the event, so Qt offers it to the parent, such as a dialog that
        // closes on Escape. A key with a command stops here, even when the date stays the same.
        QWidget::keyPressEvent(event);
        return;
    }
    const TDateTime before = Date();
    if (StateAtSize().Apply(command, FClock.Now())) DateChanged(before);
}

void TOvcCalendar::mousePressEvent(QMouseEvent* event)
{
    const TPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
    if (event->button() == Qt::RightButton) {
        if (StateAtSize().HitAt(at).kind == TCalendarHit::Kind::Title) OpenMonthMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    const TDateTime before = Date();
    if (StateAtSize().LeftPress(at)) DateChanged(before);
    if (FState.Pressed() != TCalendarHit::Kind::None) update();  // drawn sunken
}

void TOvcCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (FState.Pressed() == TCalendarHit::Kind::None) return;
    // Asked for whatever the release does, since the sunken button must be redrawn even if the
    // date stays. Painting comes later, from the event loop, and so shows the state after
    // LeftRelease.
    update();
    const TDateTime before = Date();
    const TPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
    if (StateAtSize().LeftRelease(at, FClock.Now())) DateChanged(before);
}

void TOvcCalendar::wheelEvent(QWheelEvent* event)
{
    const TDateTime before = Date();
    if (StateAtSize().Wheel(event->angleDelta().y())) DateChanged(before);
    // Accepted even when the date did not change, so that the parent does not scroll instead.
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
        // QLocale() is the application's default locale, not this widget's own. FSettings is a
        // copy, so each calendar renews its own.
        FSettings = FormatSettingsFrom(QLocale());
        update();
    }
    QWidget::changeEvent(event);
}

void TOvcCalendar::OpenMonthMenu(QPoint globalAt)
{
    FMonthMenu->clear();
    for (int offset = -kCalendarMonthsAround; offset <= kCalendarMonthsAround; ++offset) {
        // Counted from the shown date, not from the item before, so no adjustment of the day adds
        // up along the list. The lambda keeps this target by value: the item leads to the month it
        // names even if the date changes meanwhile.
        const TDateTime target = AddMonths(Date(), offset);
        QAction* item = FMonthMenu->addAction(QString::fromStdString(FormatDateTime("mmmm yyyy", target, FSettings)));
        if (offset == 0) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        connect(item, &QAction::triggered, this, [this, target]() { SetDate(target); });
    }
    // popup returns at once, so the items must outlive this call; the menu owns them until the
    // next clear.
    FMonthMenu->popup(globalAt);
}

}  // namespace ledclock
