#include "MenuStyle.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace ledclock {

namespace {

// The tick, seven pixels square: in each column a bar three pixels tall, whose top is
// given here.
constexpr int kTickSize = 7;
constexpr int kTickBar = 3;
constexpr int kTickTops[kTickSize] = {2, 3, 4, 3, 2, 1, 0};

// Fusion asks for a check box beside a checkable menu item, checked or not; other
// styles ask for the menu check mark beside a checked one.
bool IsMenuCheck(QStyle::PrimitiveElement element, const QWidget* widget)
{
    return element == QStyle::PE_IndicatorMenuCheckMark ||
           (element == QStyle::PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget));
}

bool IsChecked(const QStyleOption* option)
{
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) return item->checked;
    return option->state.testFlag(QStyle::State_On);
}

QColor TickColour(const QStyleOption* option)
{
    const QPalette::ColorGroup group =
        option->state.testFlag(QStyle::State_Enabled) ? option->palette.currentColorGroup() : QPalette::Disabled;
    const QPalette::ColorRole role =
        option->state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    return option->palette.color(group, role);
}

void DrawTick(QPainter* painter, const QRect& place, const QColor& colour)
{
    const int left = place.left() + (place.width() - kTickSize) / 2;
    const int top = place.top() + (place.height() - kTickSize) / 2;
    for (int column = 0; column < kTickSize; ++column) {
        painter->fillRect(left + column, top + kTickTops[column], 1, kTickBar, colour);
    }
}

}  // namespace

TMenuStyle::TMenuStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void TMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (!IsMenuCheck(element, widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (IsChecked(option)) DrawTick(painter, option->rect, TickColour(option));
}

void UseClassicCheckMarks(QMenu* menu)
{
    // A widget does not own its style: this one is the menu's child, so it goes with it.
    auto* style = new TMenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
}

}  // namespace ledclock
