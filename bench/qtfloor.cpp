// The floor every Qt widget program pays for a clock: an empty frameless window of the
// clock's size and a precise 500 ms timer that does nothing.
//
// Built with QTFLOOR_TEXT (qttextfloor), the window shows today's date in the date line's
// face, in red on black where the clock draws it, drawn once: against the plain floor,
// what one line of the system's text costs a Qt program (the font configuration, the
// font database, shaping and the face's glyphs).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#ifdef QTFLOOR_TEXT
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include "DateLineFont.h"
#include "Startup.h"

namespace {

// The text is drawn once before the window is shown, as the clock draws its first picture,
// so that the time to the mapped window holds the font configuration, the face, shaping
// and the glyphs; the window's own paint then finds them loaded.
class TTextWindow final : public QWidget {
public:
    TTextWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

    void Draw()
    {
        QImage scratch(size() * devicePixelRatioF(), QImage::Format_RGB32);
        scratch.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(&scratch);
        Paint(painter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Paint(painter);
    }

private:
    void Paint(QPainter& painter)
    {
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
#ifdef QTFLOOR_TEXT
    window.Draw();
#endif
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(500);
    return QApplication::exec();
}
