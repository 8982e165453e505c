#pragma once
#include <QRect>

#include "Geometry.h"

namespace ledclock {

// The core's rectangles have right and bottom just outside the area; QRect's right()
// and bottom() are its last column and row.
inline QRect ToQRect(const TRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

inline QPoint ToQPoint(TPoint p)
{
    return QPoint(p.x, p.y);
}

inline TRect ToTRect(const QRect& r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace ledclock
