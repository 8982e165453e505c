#include "frm_Zegar.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <ctime>
#include <span>
#include <tuple>

#include "CLEDLbl.h"
#include "ClockLayout.h"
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
#include "WallClockWatch.h"
#include "WindowDrag.h"
#include "WindowFocus.h"
#include "WindowStacking.h"
#include "WindowStates.h"
#include "frm_Kalendarz.h"

namespace ledclock {

namespace {

// Each tick's timing, for measuring how soon a new second is shown:
// QT_LOGGING_RULES="ledclock.ticks.debug=true".
Q_LOGGING_CATEGORY(lcTicks, "ledclock.ticks", QtInfoMsg)

// Where the panel and the date line were laid out in a larger window, in pixels; the
// window is made exactly the panel, and the date line centred, when it is created.
constexpr QPoint kPanel1{120, 64};
constexpr QPoint kLabel1{9, 66};
const char* const kSampleDateLine = "Poniedzia\u0142ek, 05.07.2012";

void ConfigureField(TCLEDLabel* field, const TRect& at)
{
    field->setGeometry(ToQRect(at));
    field->SetStyle(ClockFieldStyle());
    field->SetAlignment(TTextAlign::TTARight);
    field->SetBackGroundColor(clBlack);
    field->SetNumChars(kClockFieldChars);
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
    Panel1->setGeometry(QRect(kPanel1, QSize(kClockWidth, kClockHeight)));
    CLEDLabel1 = new TCLEDLabel(Panel1);
    CLEDLabel2 = new TCLEDLabel(Panel1);
    CLEDLabel3 = new TCLEDLabel(Panel1);
    ConfigureField(CLEDLabel1, kClockFields[0]);
    ConfigureField(CLEDLabel2, kClockFields[1]);
    ConfigureField(CLEDLabel3, kClockFields[2]);
    Shape1 = new TShape(Panel1);
    Shape2 = new TShape(Panel1);
    Shape3 = new TShape(Panel1);
    Shape4 = new TShape(Panel1);
    TShape* shapes[] = {Shape1, Shape2, Shape3, Shape4};
    for (std::size_t i = 0; i < kClockDots.size(); ++i) {
        shapes[i]->setGeometry(ToQRect(kClockDots[i]));
        shapes[i]->SetBrushColor(clRed);
    }
    Label1 = new TLabel(Panel1);
    Label1->move(kLabel1);
    Label1->SetLabelFont(DateLineFont());
    Label1->SetColor(clRed);
    Label1->SetCaption(QString::fromUtf8(kSampleDateLine));
    auto drawn = [](auto* control) { return TWindowPixels::TDrawnControl{control, control}; };
    FPixels = std::make_unique<TWindowPixels>(
        this, std::vector{drawn(CLEDLabel1), drawn(CLEDLabel2), drawn(CLEDLabel3), drawn(Shape1), drawn(Shape2),
                          drawn(Shape3), drawn(Shape4), drawn(Label1)});

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmZegar::Timer1Timer);
    FWallClock = new TWallClockWatch(this);
    connect(FWallClock, &TWallClockWatch::Jumped, this, &TfrmZegar::Timer1Timer);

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
    FDrag = new TWindowDrag(this);
    FDrag->Watch(this);
    FDrag->Watch(Panel1);
    for (QObject* control : Panel1->children()) {
        if (control->isWidgetType()) FDrag->Watch(static_cast<QWidget*>(control));
    }
    connect(FDrag, &TWindowDrag::Finished, this, &TfrmZegar::DragFinished);
    connect(Label1, &TLabel::Click, this, &TfrmZegar::Panel1Click);
    FTicking = true;
    AimNextTick();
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
    FDrag->SetEnabled(FLook.movable);
    if (FLook.scalePercent != 100) {
        FPixels->SetZoom(FLook.scalePercent / 100.0);
        Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    resize(ZoomedSize(Panel1->size()));
    // The window's first appearance shows the time and its shape, not the designed
    // sample text: the dots stay lit until the first tick. Without seconds the date line
    // decides the window's width, which its place depends on.
    ShowFace(TFaceChanges{true, true, true, true, true});
    KeyOutBlack(this, Panel1);
    const TPoint at = StartingPlace();
    MoveWindowTo(this, ToQPoint(at));
    FPlaced = QRect(ToQPoint(at), DeviceSize(this));
    PrepareToolWindow(this, FLook.layer);
    FPixels->PreferServerDrawn();
    FPixels->Update();
    FScreens = new TScreenWatch(this);
    connect(FScreens, &TScreenWatch::Changed, this, &TfrmZegar::ScreensChanged);
}

namespace {

bool RemembersPlaces()
{
    // Where the compositor places windows the program cannot tell where the clock is.
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

}  // namespace

QSize TfrmZegar::ZoomedSize(QSize size) const
{
    const qreal zoom = FPixels->Zoom();
    return QSize(qRound(size.width() * zoom), qRound(size.height() * zoom));
}

TPoint TfrmZegar::StartingPlace()
{
    FPlacement.emplace(PlacedByArguments(FPositions), FLook.rememberPlace && RemembersPlaces());
    const QSize size = DeviceSize(this);
    return FPlacement->Start(LoadSavedPlace, size.width(), size.height(), NamedMonitors(),
                             PlaceClockWindow(FPositions, PrimaryDisplay(), width(), height()));
}

void TfrmZegar::DragFinished()
{
    const QRect now = ClientRectOnScreen(this);
    FPlaced = now;
    if (const std::optional<TSavedPlace> place = FPlacement->Dragged(ToTRect(now), NamedMonitors())) {
        StoreSavedPlace(*place);
    }
}

void TfrmZegar::ScreensChanged()
{
    const QRect now = ClientRectOnScreen(this);
    const QRect was = FPlaced.isValid() ? FPlaced : now;
    const TPoint home = PlaceClockWindow({}, PrimaryDisplay(), width(), height());
    const QSize size = DeviceSize(this);
    const TPoint at =
        FPlacement->AfterScreenChange(ToTRect(was), size.width(), size.height(), NamedMonitors(), ScreenRects(), home);
    // Where it stays, it stays where it was, wherever the window manager put it meanwhile.
    if (ToQPoint(at) != now.topLeft()) MoveWindowTo(this, ToQPoint(at));
    FPlaced = QRect(ToQPoint(at), size);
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
    const TClockSettings settings = ReadClockSettings(language, FIniFile->Reader());
    Kalendarz1->setText(QString::fromStdString(settings.captions.kalendarz));
    Koniec1->setText(QString::fromStdString(settings.captions.koniec));
    Nawierzchu1->setText(QString::fromStdString(settings.captions.naWierzchu));
    FLook = settings.look;
    Nawierzchu1->setChecked(FLook.layer == TLayer::Top);
    ApplyLook();
    const TFaceOptions options{FLook.twelveHour, FLook.seconds, FLook.blink};
    FFace.emplace(settings.dateFormat, FormatSettingsFrom(QLocale()), FClock.Now(), options);
    // With nothing to change within a minute, the clock wakes once a minute.
    AimNextTick();
}

void TfrmZegar::ApplyLook()
{
    for (TCLEDLabel* field : {CLEDLabel1, CLEDLabel2, CLEDLabel3}) field->SetStyle(ClockFieldStyle(FLook));
    for (TShape* dot : {Shape1, Shape2, Shape3, Shape4}) dot->SetBrushColor(FLook.litColor);
    Label1->SetColor(FLook.litColor);
    // Without seconds, their field and the dots before it are not there at all.
    if (!FLook.seconds) {
        for (QWidget* part : std::initializer_list<QWidget*>{CLEDLabel3, Shape3, Shape4}) part->hide();
    }
    if (FLook.opacityPercent < kMaxOpacityPercent) setWindowOpacity(FLook.opacityPercent / 100.0);
}

std::string TfrmZegar::GetUserLanguage() const
{
    return LanguageCodeOf(QLocale());
}

void TfrmZegar::Timer1Timer()
{
    const std::clock_t processorAtStart = lcTicks().isDebugEnabled() ? std::clock() : 0;
    const TDateTime t1 = FClock.Now();
    // The date line reads the clock again: across midnight it may show the new day while
    // the digits still show 23:59:59, until the next tick. Each tick reads afresh, so a
    // late tick is not made up.
    // The dots turn over from what the first of them shows: the look's lit colour goes dark,
    // any other colour lit.
    FFace->SetDotsLit(Shape1->BrushColor() == FLook.litColor);
    ShowFace(FFace->Tick(t1, FClock.Now()));
    FPixels->Update();
    if (lcTicks().isDebugEnabled()) {
        const double handedMs = (FClock.Now() - t1) * static_cast<double>(kMsecPerDay);
        const double processorUs = static_cast<double>(std::clock() - processorAtStart) * 1e6 / CLOCKS_PER_SEC;
        qCDebug(lcTicks, "tick %d ms past the half second, pixels handed over %.0f ms later, %.0f us of processor time",
                MsPastHalfSecond(t1, TickPeriodMs(FFace->Options())), handedMs, processorUs);
    }
    AimNextTick();
}

void TfrmZegar::ShowFace(const TFaceChanges& changes)
{
    const TClockFace& face = FFace->Face();
    const std::tuple<TCLEDLabel*, const std::string&, bool> fields[] = {{CLEDLabel1, face.hours, changes.hours},
                                                                        {CLEDLabel2, face.minutes, changes.minutes},
                                                                        {CLEDLabel3, face.seconds, changes.seconds}};
    for (const auto& [field, text, changed] : fields) {
        if (!changed) continue;
        FPixels->MarkChanged(field, field->geometry());
        field->SetText(text);
    }
    if (changes.dots) {
        // The dots the layout shows: without seconds, the two before the minutes.
        TShape* const dots[] = {Shape1, Shape2, Shape3, Shape4};
        for (TShape* dot : std::span(dots).first(FLayout.dotCount)) {
            FPixels->MarkChanged(dot, dot->geometry());
            dot->SetBrushColor(DotColour(FLook, face.dotsLit));
        }
    }
    if (!changes.dateLine) return;
    const QRect was = Label1->geometry();
    Label1->SetCaption(QString::fromStdString(face.dateLine));
    const TFaceLayout layout = FaceLayout(FLook.seconds, Label1->width());
    Label1->move(layout.dateLine.left, layout.dateLine.top);
    FPixels->MarkChanged(Label1, was);
    FPixels->MarkChanged(Label1, Label1->geometry());
    if (NeedsRelayout(FLayout, layout)) Rearrange(layout);
}

void TfrmZegar::Rearrange(const TFaceLayout& layout)
{
    TCLEDLabel* const fields[] = {CLEDLabel1, CLEDLabel2, CLEDLabel3};
    for (std::size_t i = 0; i < layout.fields.size(); ++i) fields[i]->setGeometry(ToQRect(layout.fields[i]));
    TShape* const dots[] = {Shape1, Shape2, Shape3, Shape4};
    for (std::size_t i = 0; i < layout.dots.size(); ++i) dots[i]->setGeometry(ToQRect(layout.dots[i]));
    FLayout = layout;
    const QRect before = ClientRectOnScreen(this);
    Panel1->resize(layout.width, layout.height);
    resize(ZoomedSize(Panel1->size()));
    // A hidden widget's size reaches its native window only when it is shown; the pixels
    // the display server keeps for the window, handed over before that, must fit it now.
    if (!isVisible() && windowHandle()) windowHandle()->resize(size());
    FPixels->MarkChanged(Panel1, Panel1->geometry());
    // A shown window keeps its centre where it was.
    if (isVisible()) {
        const QSize after = DeviceSize(this);
        const TRect to = KeepingCentre(ToTRect(before), after.width(), after.height());
        MoveWindowTo(this, QPoint(to.left, to.top));
    }
}

void TfrmZegar::AimNextTick()
{
    if (FTicking && FFace) Timer1->start(MsToNextTick(FClock.Now(), TickPeriodMs(FFace->Options())));
}

void TfrmZegar::StopTicking()
{
    FTicking = false;
    Timer1->stop();
}

void TfrmZegar::paintEvent(QPaintEvent* event)
{
    if (FPixels && FPixels->SelfDrawn()) {
        QPainter painter(this);
        FPixels->PaintWindow(painter, event->rect());
    }
}

void TfrmZegar::PassMouseToControl(QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || !FMouseTarget) {
        const QPoint at = (event->position() / FPixels->Zoom()).toPoint();
        QWidget* child = Panel1->childAt(at);
        FMouseTarget = child ? child : Panel1;
    }
    const QPointF at = event->position() / FPixels->Zoom() - QPointF(FMouseTarget->mapTo(this, QPoint()));
    QMouseEvent handed(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(FMouseTarget, &handed);
    event->setAccepted(handed.isAccepted());
}

void TfrmZegar::FormActivate()
{
    raise();
    activateWindow();
    // The layer the stay-on-top item shows: a window manager that activates the clock
    // only when it is first clicked (one that does not activate a splash screen when it
    // maps it) would otherwise undo the item chosen with that click.
    SetLayer(this, {StayOnTopStacking(FLook.layer, Nawierzchu1->isChecked()).layer});
}

void TfrmZegar::Nawierzchu1Click()
{
    SetLayer(this, StayOnTopStacking(FLook.layer, !Nawierzchu1->isChecked()));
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
    if (FPixels && FPixels->ServerDrawn() && event->type() == QEvent::UpdateRequest) return true;
    // Zoomed, the controls do not lie where they are seen: the window takes the mouse.
    if (FPixels && FPixels->Zoom() != 1.0) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: PassMouseToControl(static_cast<QMouseEvent*>(event)); return true;
            default: break;
        }
    }
    return QWidget::event(event);
}

void TfrmZegar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !FActivated) {
        FActivated = true;
        FormActivate();
    } else if (event->type() == QEvent::LocaleChange) {
        if (FFace) {
            ShowFace(FFace->SetFormatSettings(FormatSettingsFrom(QLocale()), FClock.Now()));
            FPixels->Update();
        }
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // No taskbar button could bring a minimised clock back: it stays shown.
        QMetaObject::invokeMethod(
            this, [this]() { ShowUnminimised(this); }, Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

}  // namespace ledclock
