#include "frm_Zegar.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <ctime>

#include "CLEDLbl.h"
#include "Controls.h"
#include "DateLineFont.h"
#include "Geometry.h"
#include "LocaleData.h"
#include "MenuStyle.h"
#include "Placement.h"
#include "Rects.h"
#include "Region.h"
#include "Screens.h"
#include "Settings.h"
#include "SystemServices.h"
#include "Ticks.h"
#include "WindowStates.h"
#include "frm_Kalendarz.h"

namespace ledclock {

namespace {

// Each tick's timing, for measuring how soon a new second is shown:
// QT_LOGGING_RULES="ledclock.ticks.debug=true".
Q_LOGGING_CATEGORY(lcTicks, "ledclock.ticks", QtInfoMsg)

// The window's layout as designed, in pixels.
constexpr QRect kPanel1{120, 64, 361, 105};
constexpr QRect kCLEDLabel1{0, 0, 90, 60};
constexpr QRect kCLEDLabel2{118, 0, 90, 60};
constexpr QRect kCLEDLabel3{236, 0, 90, 60};
constexpr QRect kShape1{96, 17, 16, 16};
constexpr QRect kShape2{96, 39, 16, 16};
constexpr QRect kShape3{214, 39, 16, 16};
constexpr QRect kShape4{214, 17, 16, 16};
constexpr QPoint kLabel1{9, 66};
constexpr int kLabelGap = 5;
const char* const kSampleDateLine = "Poniedzia\u0142ek, 05.07.2012";

void ConfigureField(TCLEDLabel* field, const QRect& at)
{
    field->setGeometry(at);
    field->SetStyle(ClockFieldStyle());
    field->SetAlignment(TTextAlign::TTARight);
    field->SetBackGroundColor(clBlack);
    field->SetNumChars(2);
    field->SetText("88");
}

}  // namespace

TfrmZegar::TfrmZegar(const TClockSource& clock, std::vector<std::string> positions)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | TaskbarlessWindowFlag()),
      FClock(clock),
      FPositions(std::move(positions))
{
    setWindowTitle(QStringLiteral("frmZegar"));
    Compose();
    FormCreate();
}

TfrmZegar::~TfrmZegar() {}

void TfrmZegar::Compose()
{
    setGeometry(213, 138, 944, 629);
    Panel1 = new TPanel(this);
    Panel1->setGeometry(kPanel1);
    CLEDLabel1 = new TCLEDLabel(Panel1);
    CLEDLabel2 = new TCLEDLabel(Panel1);
    CLEDLabel3 = new TCLEDLabel(Panel1);
    ConfigureField(CLEDLabel1, kCLEDLabel1);
    ConfigureField(CLEDLabel2, kCLEDLabel2);
    ConfigureField(CLEDLabel3, kCLEDLabel3);
    Shape1 = new TShape(Panel1);
    Shape2 = new TShape(Panel1);
    Shape3 = new TShape(Panel1);
    Shape4 = new TShape(Panel1);
    const QRect dots[] = {kShape1, kShape2, kShape3, kShape4};
    TShape* shapes[] = {Shape1, Shape2, Shape3, Shape4};
    for (int i = 0; i < 4; ++i) {
        shapes[i]->setGeometry(dots[i]);
        shapes[i]->SetBrushColor(clRed);
    }
    Label1 = new TLabel(Panel1);
    Label1->move(kLabel1);
    Label1->SetLabelFont(DateLineFont());
    Label1->SetColor(clRed);
    Label1->SetCaption(QString::fromUtf8(kSampleDateLine));
    auto drawn = [](auto* control) { return TDrawnControl{control, control}; };
    FControls = {drawn(CLEDLabel1), drawn(CLEDLabel2), drawn(CLEDLabel3), drawn(Shape1),
                 drawn(Shape2),     drawn(Shape3),     drawn(Shape4),     drawn(Label1)};

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmZegar::Timer1Timer);
    FTickAligner = new QTimer(this);
    FTickAligner->setTimerType(Qt::PreciseTimer);
    FTickAligner->setSingleShot(true);
    connect(FTickAligner, &QTimer::timeout, this, &TfrmZegar::TickOnTheHalfSecond);

    PopupMenu1 = new QMenu(this);
    UseClassicCheckMarks(PopupMenu1);
    // Captions come with the settings, in the user's language (ReadSettingsAndLocale).
    Nawierzchu1 = PopupMenu1->addAction(QString());
    Nawierzchu1->setCheckable(true);
    Nawierzchu1->setChecked(true);
    Kalendarz1 = PopupMenu1->addAction(QString());
    Koniec1 = PopupMenu1->addAction(QString());
    connect(Nawierzchu1, &QAction::triggered, this, [this]() {
        // The menu has already flipped the check mark; the command flips it itself.
        Nawierzchu1->setChecked(!Nawierzchu1->isChecked());
        Nawierzchu1Click();
    });
    connect(Kalendarz1, &QAction::triggered, this, &TfrmZegar::Kalendarz1Click);
    connect(Koniec1, &QAction::triggered, this, &TfrmZegar::Koniec1Click);
    connect(Panel1, &TPanel::Click, this, &TfrmZegar::Panel1Click);
    connect(Label1, &TLabel::Click, this, &TfrmZegar::Panel1Click);
    Timer1->start();
    KeepTicksOnTime(FClock.Now());
}

void TfrmZegar::FormCreate()
{
    ReadSettingsAndLocale();
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    // The layout as designed puts the panel at 120,64 in a larger window: the window is
    // made exactly the panel, and the date line centred under the digits.
    Panel1->move(0, 0);
    resize(Panel1->size());
    Label1->move(CentreLeft(Panel1->width(), Label1->width()), CLEDLabel1->height() + kLabelGap);
    KeyOutBlack(this, Panel1);
    const TPoint at = PlaceClockWindow(FPositions, PrimaryDisplay(), width(), height());
    MoveWindowTo(this, QPoint(at.x, at.y));
    FPlaced = QRect(QPoint(at.x, at.y), DeviceSize(this));
    PrepareToolWindow(this, true);
    // The window's first appearance shows the time and its shape, not the designed
    // sample text: the dots stay lit until the first tick.
    const TDateTime now = FClock.Now();
    ShowDigits(now);
    ShowDateLine(now);
    FServerDrawn = TWindowBackground::Available();
    UpdateWindowShape();
    FScreens = new TScreenWatch(this);
    connect(FScreens, &TScreenWatch::Changed, this, &TfrmZegar::ScreensChanged);
}

void TfrmZegar::ScreensChanged()
{
    const QRect now = ClientRectOnScreen(this);
    const QRect was = FPlaced.isValid() ? FPlaced : now;
    const TPoint home = PlaceClockWindow({}, PrimaryDisplay(), width(), height());
    const TPoint at = PlaceAfterScreenChange(PlacedByArguments(FPositions), ToTRect(was), ScreenRects(), home);
    // Where it stays, it stays where it was, wherever the window manager put it meanwhile.
    if (QPoint(at.x, at.y) != now.topLeft()) MoveWindowTo(this, QPoint(at.x, at.y));
    FPlaced = QRect(QPoint(at.x, at.y), DeviceSize(this));
}

void TfrmZegar::moveEvent(QMoveEvent* event)
{
    if (isVisible() && FScreens && !FScreens->Settling()) FPlaced = ClientRectOnScreen(this);
    QWidget::moveEvent(event);
}

void TfrmZegar::ReadSettingsAndLocale()
{
    const std::string language = GetUserLanguage();
    FIniFile = std::make_unique<TIniFile>(OpenSettings(AnsiCodePageOf(language)));
    FDateFormat = ReadDateFormat(*FIniFile);
    const TMenuCaptions captions = ReadMenuCaptions(
        language,
        [this](std::string_view s, std::string_view k, std::string_view d) { return FIniFile->ReadString(s, k, d); });
    Kalendarz1->setText(QString::fromStdString(captions.kalendarz));
    Koniec1->setText(QString::fromStdString(captions.koniec));
    Nawierzchu1->setText(QString::fromStdString(captions.naWierzchu));
    FFormatSettings = FormatSettingsFrom(QLocale());
}

std::string TfrmZegar::GetUserLanguage() const
{
    return LanguageCodeOf(QLocale());
}

void TfrmZegar::Timer1Timer()
{
    const std::clock_t processorAtStart = lcTicks().isDebugEnabled() ? std::clock() : 0;
    const TDateTime t1 = FClock.Now();
    ShowDigits(t1);
    const TColor next = Shape1->BrushColor() == clRed ? clBlack : clRed;
    for (TShape* dot : {Shape1, Shape2, Shape3, Shape4}) {
        if (dot->BrushColor() != next) MarkChanged(dot, dot->geometry());
        dot->SetBrushColor(next);
    }
    // The date line reads the clock again: across midnight it may show the new day while
    // the digits still show 23:59:59, until the next tick. Each tick reads afresh, so a
    // late tick is not made up.
    ShowDateLine(FClock.Now());
    UpdateWindowShape();
    if (lcTicks().isDebugEnabled()) {
        const double handedMs = (FClock.Now() - t1) * static_cast<double>(kMsecPerDay);
        const double processorUs = static_cast<double>(std::clock() - processorAtStart) * 1e6 / CLOCKS_PER_SEC;
        qCDebug(lcTicks, "tick %d ms past the half second, pixels handed over %.0f ms later, %.0f us of processor time",
                MsPastHalfSecond(t1), handedMs, processorUs);
    }
    KeepTicksOnTime(t1);
    // What waits (a menu request, a close, the calendar's command) is served inside the
    // tick, so the handlers may run nested here and must not assume otherwise.
    QCoreApplication::processEvents();
}

void TfrmZegar::ShowDigits(TDateTime t)
{
    ShowInField(CLEDLabel1, FormatDateTime("hh", t, FFormatSettings));
    ShowInField(CLEDLabel2, FormatDateTime("nn", t, FFormatSettings));
    ShowInField(CLEDLabel3, FormatDateTime("ss", t, FFormatSettings));
}

void TfrmZegar::ShowDateLine(TDateTime t)
{
    const QString caption = QString::fromStdString(FormatDateTime(FDateFormat, t, FFormatSettings));
    const QRect was = Label1->geometry();
    const bool sameCaption = caption == Label1->Caption();
    Label1->SetCaption(caption);
    Label1->move(CentreLeft(Panel1->width(), Label1->width()), Label1->y());
    if (!sameCaption || Label1->geometry() != was) {
        MarkChanged(Label1, was);
        MarkChanged(Label1, Label1->geometry());
    }
}

void TfrmZegar::ShowInField(TCLEDLabel* field, const std::string& text)
{
    if (field->Text() != text) MarkChanged(field, field->geometry());
    field->SetText(text);
}

void TfrmZegar::MarkChanged(const QWidget* control, const QRect& inParent)
{
    FChanged += QRect(control->parentWidget()->mapTo(this, inParent.topLeft()), inParent.size());
}

// The timer keeps the beat, but its period runs from when it was started and a wall-clock
// jump or a wake from suspend moves the true half seconds: a tick that finds itself off
// them waits, with the timer stopped, for the next one, and starts the timer there.
// A tick made while the timer is stopped leaves it stopped.
void TfrmZegar::KeepTicksOnTime(TDateTime now)
{
    if (!Timer1->isActive() || TickOnTime(now)) return;
    Timer1->stop();
    FTickAligner->start(MsToNextTick(now));
}

// The timer would keep the lateness it starts with (the event loop busy at start-up, say),
// so it starts only on a tick that came as aimed; otherwise the tick is made and the
// next half second aimed at again.
void TfrmZegar::TickOnTheHalfSecond()
{
    FTickAligner->stop();
    const bool aimed = TickAsAimed(FClock.Now());
    if (aimed) Timer1->start();
    Timer1Timer();
    if (!aimed) FTickAligner->start(MsToNextTick(FClock.Now()));
}

void TfrmZegar::StopTicking()
{
    Timer1->stop();
    FTickAligner->stop();
}

// The shape is made from the pixels as painted, in device pixels, so that it is exact at
// any scale: the lit pixels are what the window shows, and nothing else.
void TfrmZegar::UpdateWindowShape()
{
    std::vector<TRect> shape;
    if (FServerDrawn) {
        // The display server draws the window from the pixels kept there as its
        // background: only what the ticks changed is drawn again, here, into an image of
        // the window's own, and only the tiles that changed go over; nothing goes through
        // the toolkit's repaint and flush.
        const qreal scale = devicePixelRatioF();
        const bool newImage = FPixels.size() != DeviceSize(this) || FPixels.devicePixelRatio() != scale;
        if (newImage) {
            FPixels = QImage(DeviceSize(this), QImage::Format_RGB32);
            FPixels.setDevicePixelRatio(scale);
        }
        // A new image, or one the lit rows were dropped for, is drawn and looked at whole.
        if (newImage || FLit.Width() != FPixels.width() || FLit.Height() != FPixels.height()) {
            FLit.Reset(FPixels.width(), FPixels.height());
            FChanged = rect();
        }
        const QRegion changed = ScaledOutwards(FChanged, scale).intersected(FPixels.rect());  // in device pixels
        if (!FChanged.isEmpty()) {
            // The controls' own painting, as their paint events do it, on the black
            // the window fills itself with; the toolkit's render would walk every
            // control and set up a painter for each.
            QPainter painter(&FPixels);
            painter.setClipRegion(FChanged);
            painter.fillRect(rect(), Qt::black);
            for (const auto& [widget, paintable] : FControls) {
                const QRect at(widget->mapTo(this, QPoint()), widget->size());
                // Before the window is first shown no control counts as visible yet.
                if (!widget->isVisibleTo(this) || !FChanged.intersects(at)) continue;
                painter.save();
                painter.translate(at.topLeft());
                painter.setClipRegion(FChanged.intersected(at).translated(-at.topLeft()));
                paintable->Paint(painter);
                painter.restore();
            }
            FChanged = QRegion();
        }
        if (FBackground.Sync(this, FPixels, &changed)) {
            for (const QRect& r : changed) RescanLit(FLit, FPixels, r);
            shape = FLit.Bands();
        } else {
            // The server cannot keep this window's pixels, or its copy is gone (another
            // size, another scale): the toolkit paints again, all that waited, until it
            // can be kept there anew.
            FServerDrawn = false;
            FPixels = QImage();
            FLit.Reset(0, 0);  // looked at afresh when the server keeps the pixels again
            QEvent paint(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(this, &paint);
        }
    }
    if (!FServerDrawn) {
        FChanged = QRegion();  // the toolkit keeps its own account
        // Paint what is pending first and hand the new pixels to the window system, so
        // no newly shown part of the window shows stale pixels.
        if (isVisible()) QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        if (const QImage* shown = BackingStorePixels(this)) {
            FServerDrawn = FBackground.Sync(this, *shown);
            shape = NonBlackBands(*shown);
        } else {
            shape = NonBlackBands(RenderedPixels(this));
        }
    }
    if (FShapeSent && shape == FShape) return;
    FShape = std::move(shape);
    FShapeSent = true;
    SetWindowShape(this, FShape);
}

void TfrmZegar::FormActivate()
{
    raise();
    activateWindow();
    SetStayOnTop(this, true);
}

void TfrmZegar::Nawierzchu1Click()
{
    SetStayOnTop(this, !Nawierzchu1->isChecked());
    Nawierzchu1->setChecked(!Nawierzchu1->isChecked());
}

void TfrmZegar::SetCalendarWindow(TfrmKalendarz* calendar)
{
    FCalendar = calendar;
}

void TfrmZegar::Kalendarz1Click()
{
    if (FCalendar) FCalendar->ShowModal();
}

void TfrmZegar::Koniec1Click()
{
    // Ends the loop directly: no close request goes to the windows.
    QCoreApplication::exit(0);
}

void TfrmZegar::Panel1Click()
{
    Beep();
}

bool TfrmZegar::FormCloseQuery()
{
    // Nothing reads the settings after start-up: released at the first close request,
    // which always goes through.
    FIniFile.reset();
    return true;
}

void TfrmZegar::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos();
    // popup() returns at once: the menu never runs a loop of its own inside a tick.
    PopupMenu1->popup(at);
    event->accept();
}

void TfrmZegar::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TfrmZegar::event(QEvent* event)
{
    // While the server draws the window, the toolkit's repaints (which the controls ask
    // for as their values are set) are not carried out: they would paint the same pixels
    // again and send them over a second time.
    if (FServerDrawn && event->type() == QEvent::UpdateRequest) return true;
    return QWidget::event(event);
}

void TfrmZegar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !FActivated) {
        FActivated = true;
        FormActivate();
    } else if (event->type() == QEvent::LocaleChange) {
        FFormatSettings = FormatSettingsFrom(QLocale());
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // No taskbar button could bring a minimised clock back: it stays shown.
        QMetaObject::invokeMethod(
            this, [this]() { ShowUnminimised(this); }, Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

}  // namespace ledclock
