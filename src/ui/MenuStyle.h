#pragma once
#include <QProxyStyle>

class QMenu;

namespace ledclock {

// A menu drawn by Fusion, whatever the desktop's style, with the check mark of a classic
// Windows menu: a plain tick in the item's text colour beside a checked item, where
// Fusion draws a check box, and nothing beside an unchecked one.
class TMenuStyle : public QProxyStyle {
public:
    TMenuStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Gives the menu a TMenuStyle of its own, which lives as long as the menu does.
void UseClassicCheckMarks(QMenu* menu);

}  // namespace ledclock
