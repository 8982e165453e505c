// The floor every Qt widget program pays for a clock: an empty frameless window of the
// clock's size and a precise 500 ms timer that does nothing.
//
// Built with QTFLOOR_TEXT (qttextfloor), the window is painted black once with today's
// date in the date line's face, in red where the clock draws it: against the plain floor,
// what one line of the system's text costs a Qt program (the font configuration, the
// font database, shaping and the face's glyphs).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#ifdef QTFLOOR_TEXT
#include <QDate>
#include <QLocale>
#include <QPainter>

#include "DateLineFont.h"
#include "Startup.h"

namespace {

class TTextWindow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setFont(ledclock::DateLineFont());
        painter.setPen(Qt::red);
        painter.drawText(QRect(0, 65, width(), height() - 65), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         QLocale::c().toString(QDate::currentDate(), QStringLiteral("dddd, dd.MM.yyyy")));
    }
};

}  // namespace
using TFloorWindow = TTextWindow;
#else
using TFloorWindow = QWidget;
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
#ifdef QTFLOOR_TEXT
    ledclock::LoadFallbackFonts();  // the clock's face where the clock has it
#endif
    TFloorWindow window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QCoreApplication::applicationName());
    window.resize(361, 105);
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(500);
    return QApplication::exec();
}
