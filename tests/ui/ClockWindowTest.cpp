#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QRawFont>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string_view>

#include "CLEDLbl.h"
#include "Controls.h"
#include "FakeClock.h"
#include "Geometry.h"
#include "MonthCalendar.h"
#include "Region.h"
#include "SavedVariable.h"
#include "SettingsFile.h"
#include "Startup.h"
#include "SystemServices.h"
#include "frm_Kalendarz.h"
#include "frm_Zegar.h"

using namespace ledclock;

namespace {

// The two windows as the entry makes them, on a clock the test drives.
struct TClockFixture : ::testing::Test {
    TFakeClock clock{At(2012, 7, 5, 9, 5, 7, 640)};
    std::unique_ptr<TfrmZegar> zegar;
    std::unique_ptr<TfrmKalendarz> kalendarz;

    void Make(std::vector<std::string> positions = {})
    {
        zegar = std::make_unique<TfrmZegar>(clock, std::move(positions));
        zegar->StopTicking();  // the test ticks by hand
        kalendarz = std::make_unique<TfrmKalendarz>(zegar.get(), clock, zegar->FormatSettings());
        zegar->SetCalendarWindow(kalendarz.get());
    }
    void TearDown() override
    {
        if (kalendarz) kalendarz->hide();
        kalendarz.reset();
        zegar.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    std::string Digits() const
    {
        return zegar->CLEDLabel1->Text() + ":" + zegar->CLEDLabel2->Text() + ":" + zegar->CLEDLabel3->Text();
    }
};

// Has the clock read its look from a settings file in home, the user's configuration
// directory: general, the lines of [ogolne].
bool UseLook(const QTemporaryDir& home, const char* general)
{
    if (!QDir(home.path()).mkpath(QStringLiteral("ledclock"))) return false;
    QFile file(home.filePath(QStringLiteral("ledclock/ledclock.ini")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray("[ogolne]\n") + general);
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    return true;
}

}  // namespace

TEST_F(TClockFixture, StartUpLayoutAndPlace)
{
    Make();
    EXPECT_EQ(kalendarz->parentWidget(), zegar.get());
    EXPECT_FALSE(kalendarz->isVisible());
    EXPECT_EQ(zegar->size(), QSize(361, 105));
    EXPECT_EQ(zegar->Panel1->geometry(), QRect(0, 0, 361, 105));
    EXPECT_EQ(zegar->Label1->y(), 65);
    EXPECT_EQ(zegar->Label1->x(), CentreLeft(361, zegar->Label1->width()));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(zegar->pos(), QPoint(screen.width() - 361 - 20, screen.height() - 105 - 50));
    EXPECT_EQ(zegar->Shape1->BrushColor(), clRed);
    // Started at 09:05:07.640 (the test stops the ticks only after this): aimed at 08.002.
    EXPECT_TRUE(zegar->Timer1->isSingleShot());
    EXPECT_EQ(zegar->Timer1->interval(), 362);
    EXPECT_EQ(zegar->Timer1->timerType(), Qt::PreciseTimer);
}

// Before it is first shown, and before any tick, the window already shows the time with
// the dots lit, and its shape is that of what it shows: the same as after two ticks at
// the same instant (the dots off and on again).
TEST_F(TClockFixture, FirstShownWithTheTimeAndItsShape)
{
    Make();
    EXPECT_FALSE(zegar->isVisible());
    EXPECT_EQ(Digits(), "09:05:07");
    EXPECT_EQ(zegar->Label1->Caption(), "Thursday, 05.07.2012");
    EXPECT_EQ(zegar->Label1->x(), CentreLeft(361, zegar->Label1->width()));
    for (TShape* s : {zegar->Shape1, zegar->Shape2, zegar->Shape3, zegar->Shape4}) EXPECT_EQ(s->BrushColor(), clRed);
    const QRegion first = zegar->WindowShape();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, QRegion(zegar->rect()));
    zegar->Timer1Timer();
    EXPECT_NE(zegar->WindowShape(), first);  // the dots went off
    zegar->Timer1Timer();
    EXPECT_EQ(zegar->WindowShape(), first);
}

TEST_F(TClockFixture, PositionArguments)
{
    Make({"$64", "-5"});
    EXPECT_EQ(zegar->pos(), QPoint(100, -5));
}

TEST_F(TClockFixture, TickShowsTheTimeAndBlinks)
{
    Make();
    zegar->Timer1Timer();
    EXPECT_EQ(Digits(), "09:05:07");
    EXPECT_EQ(zegar->Label1->Caption(), "Thursday, 05.07.2012");
    for (int tick = 1; tick <= 5; ++tick) {
        const TColor expected = tick % 2 == 1 ? clBlack : clRed;
        for (TShape* s : {zegar->Shape1, zegar->Shape2, zegar->Shape3, zegar->Shape4}) {
            EXPECT_EQ(s->BrushColor(), expected) << "after tick " << tick;
        }
        zegar->Timer1Timer();
    }
    zegar->Shape1->SetBrushColor(0x00FF00);
    zegar->Timer1Timer();
    for (TShape* s : {zegar->Shape1, zegar->Shape2, zegar->Shape3, zegar->Shape4}) EXPECT_EQ(s->BrushColor(), clRed);
}

// The look keys of a settings file in the user's configuration directory.
TEST_F(TClockFixture, LookFromTheSettings)
{
    const struct {
        const char* general;
        QSize size;
        bool seconds;
        int firstTickInMs;  // started at 09:05:07.640
    } rows[] = {
        {"", QSize(361, 105), true, 362},
        {"Sekundy=0\n", QSize(0, 105), false, 362},
        {"Mruganie=0\n", QSize(361, 105), true, 362},
        {"Sekundy=0\nMruganie=0\n", QSize(0, 105), false, 52362},  // at 09:06:00.002
        {"Skala=200\n", QSize(722, 210), true, 362},
        {"Skala=50\nSekundy=0\n", QSize(0, 53), false, 362},
    };
    const TSavedVariable configHome("XDG_CONFIG_HOME");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.general);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(UseLook(home, r.general));
        auto clockWindow = std::make_unique<TfrmZegar>(clock, std::vector<std::string>{});
        if (r.size.width() > 0) {
            EXPECT_EQ(clockWindow->size(), r.size);
        } else {
            // Without seconds: as wide as the date line, which is wider than the digits.
            EXPECT_EQ(clockWindow->height(), r.size.height());
            EXPECT_LT(clockWindow->width(), r.size.height() == 105 ? 361 : 181);
        }
        EXPECT_EQ(clockWindow->CLEDLabel3->isVisibleTo(clockWindow.get()), r.seconds);
        EXPECT_EQ(clockWindow->Shape3->isVisibleTo(clockWindow.get()), r.seconds);
        EXPECT_EQ(clockWindow->Timer1->interval(), r.firstTickInMs);
        // What is drawn is the shape, whatever the size.
        clockWindow->show();
        clockWindow->Timer1Timer();
        EXPECT_EQ(clockWindow->WindowShape(), NonBlackRegion(clockWindow->grab().toImage()));
        EXPECT_FALSE(clockWindow->WindowShape().isEmpty());
        clockWindow->StopTicking();
    }
}

// A zoomed window draws itself from its parts' pictures, each drawn and looked at once: over
// a minute and more, across a new day (a new date line) and back to pictures seen before,
// its shape is exactly the pixels it shows, at a whole zoom and at one between pixels.
TEST_F(TClockFixture, ShapeOfTheZoomedWindowIsWhatItShowsTickAfterTick)
{
    const TSavedVariable configHome("XDG_CONFIG_HOME");
    // The last: a date line with the seconds shows more pictures than a part keeps.
    for (const auto& [general, ticks] :
         {std::pair{"Skala=200\n", 150}, std::pair{"Skala=150\n", 150},
          std::pair{"Skala=150\nSekundy=0\nMruganie=0\n", 150}, std::pair{"Skala=200\nFormatDaty=hh:nn:ss\n", 230}}) {
        SCOPED_TRACE(general);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(UseLook(home, general));
        clock.Set(At(2012, 7, 5, 23, 59, 30));
        Make();
        zegar->show();
        QRegion first;
        for (int tick = 0; tick < ticks; ++tick) {
            clock.Set(At(2012, 7, 5, 23, 59, 30) + tick * 500.0 / kMsecPerDay);
            zegar->Timer1Timer();
            const QRegion shape = zegar->WindowShape();
            ASSERT_EQ(shape, NonBlackRegion(zegar->grab().toImage())) << "tick " << tick << ", " << Digits();
            ASSERT_FALSE(shape.isEmpty());
            if (tick == 0) first = shape;
        }
        EXPECT_NE(zegar->Label1->Caption(), QString("Thursday, 05.07.2012")) << "a new day, or a new second";
        kalendarz.reset();
        zegar.reset();
    }
}

// Each tick aims the single-shot timer anew from the wall clock, so lateness never adds
// up and a jump of the wall clock is followed at the next tick.
TEST_F(TClockFixture, TicksKeepToTheWallClocksHalfSeconds)
{
    const struct {
        const char* what;
        TDateTime at;
        const char* digits;
        int nextInMs;
    } rows[] = {
        {"a tick that came late", At(2012, 7, 5, 9, 5, 8, 12), "09:05:08", 490},
        {"one on time", At(2012, 7, 5, 9, 5, 8, 502), "09:05:08", 500},
        {"a hair early for the next second", At(2012, 7, 5, 9, 5, 8, 999), "09:05:08", 3},
        {"after a jump of the wall clock", At(2012, 7, 5, 11, 0, 0, 250), "11:00:00", 252},
        {"after a jump back", At(2012, 7, 5, 8, 0, 0, 0), "08:00:00", 502},
    };
    zegar = std::make_unique<TfrmZegar>(clock, std::vector<std::string>{});  // at 09:05:07.640
    EXPECT_TRUE(zegar->Timer1->isActive());
    EXPECT_EQ(zegar->Timer1->interval(), 362) << "to 09:05:08.002";
    for (const auto& r : rows) {
        clock.Set(r.at);
        zegar->Timer1Timer();
        EXPECT_EQ(Digits(), r.digits) << r.what;
        EXPECT_TRUE(zegar->Timer1->isActive()) << r.what;
        EXPECT_EQ(zegar->Timer1->interval(), r.nextInMs) << r.what;
    }

    // Ticks made by hand while it is stopped leave it stopped.
    zegar->StopTicking();
    clock.Set(At(2012, 7, 5, 11, 0, 1, 640));
    zegar->Timer1Timer();
    EXPECT_EQ(Digits(), "11:00:01");
    EXPECT_FALSE(zegar->Timer1->isActive());
}

TEST_F(TClockFixture, HoursAlwaysTwentyFour)
{
    Make();
    for (const auto& [when, text] :
         {std::pair{At(2012, 7, 5, 13, 5), "13:05:00"}, std::pair{At(2012, 7, 5, 0, 30), "00:30:00"},
          std::pair{At(2012, 7, 5, 12, 0, 59, 999), "12:00:59"}}) {
        clock.Set(when);
        zegar->Timer1Timer();
        EXPECT_EQ(Digits(), text);
    }
}

TEST_F(TClockFixture, TwoReadingsStraddleMidnight)
{
    Make();
    clock.Queue(At(2012, 7, 5, 23, 59, 59, 900));
    clock.Queue(At(2012, 7, 6, 0, 0, 0, 100));
    zegar->Timer1Timer();
    EXPECT_EQ(Digits(), "23:59:59");
    EXPECT_EQ(zegar->Label1->Caption(), "Friday, 06.07.2012");
}

// Also run at scale factors other than 1 (see tests/CMakeLists.txt): the shape is in
// device pixels, exactly the pixels drawn, whatever the scale.
TEST_F(TClockFixture, DateLineCentredAndShapeFollowsWhatIsShown)
{
    Make();
    const qreal scale = zegar->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()) << "drawn at the scale asked for";
    }
    const auto device = [scale](int x, int y) { return QPoint(qRound(x * scale), qRound(y * scale)); };
    EXPECT_EQ(zegar->WindowShape(), NonBlackRegion(zegar->grab().toImage())) << "before it is first shown";
    zegar->show();
    for (TDateTime when : {At(2012, 7, 5, 9, 5, 7), At(2012, 5, 9, 21, 11, 1), At(2012, 7, 5, 9, 5, 7)}) {
        clock.Set(when);
        zegar->Timer1Timer();
        EXPECT_EQ(zegar->Label1->x(), CentreLeft(361, zegar->Label1->width()));
        const QImage shown = zegar->grab().toImage();
        EXPECT_EQ(shown.size(), QSize(qRound(361 * scale), qRound(105 * scale)));
        EXPECT_EQ(zegar->WindowShape(), NonBlackRegion(shown)) << "the shape is exactly the non-black pixels";
        EXPECT_TRUE(zegar->WindowShape().contains(device(22, 6))) << "a lit bar of the hours";
        EXPECT_FALSE(zegar->WindowShape().contains(device(44, 30))) << "black between the cells";
    }
}

TEST_F(TClockFixture, CaptionsFollowTheLanguage)
{
    const struct {
        const char* locale;
        const char* calendar;
        const char* close;
        const char* onTop;
    } rows[] = {{"pl_PL", "Kalendarz", "Zamknij aplikacj\u0119", "Na wierzchu"},
                {"de_DE", "Calendar", "Close", "Stay on top"},
                {"en_US", "Calendar", "Close", "Stay on top"}};
    for (const auto& r : rows) {
        QLocale::setDefault(QLocale(QString::fromLatin1(r.locale)));
        Make();
        EXPECT_EQ(zegar->Kalendarz1->text(), QString::fromUtf8(r.calendar)) << r.locale;
        EXPECT_EQ(zegar->Koniec1->text(), QString::fromUtf8(r.close)) << r.locale;
        EXPECT_EQ(zegar->Nawierzchu1->text(), QString::fromUtf8(r.onTop)) << r.locale;
        const QList<QAction*> items = zegar->PopupMenu1->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0], zegar->Nawierzchu1);
        EXPECT_EQ(items[1], zegar->Kalendarz1);
        EXPECT_EQ(items[2], zegar->Koniec1);
        EXPECT_TRUE(zegar->Nawierzchu1->isChecked());
        EXPECT_FALSE(zegar->Kalendarz1->isChecked());
        kalendarz.reset();
        zegar.reset();
    }
    QLocale::setDefault(QLocale("pl_PL"));
    Make();
    zegar->Timer1Timer();
    EXPECT_EQ(zegar->Label1->Caption(), QString::fromUtf8("czwartek, 05.07.2012"));
}

// The user's locale changing while the clock runs: the date line and the three calendars
// all take the new names at once.
TEST_F(TClockFixture, LocaleChangeReachesDateLineAndCalendars)
{
    Make();
    kalendarz->FormShow();
    zegar->Timer1Timer();
    EXPECT_EQ(zegar->Label1->Caption(), "Thursday, 05.07.2012");
    const TOvcCalendar* calendars[] = {kalendarz->OvcCalendar1, kalendarz->OvcCalendar3, kalendarz->OvcCalendar2};
    EXPECT_EQ(calendars[1]->TitleText(), "July 2012");
    QLocale::setDefault(QLocale("pl_PL"));
    // As the toolkit tells the program's windows of a new system locale.
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &changed);
    zegar->Timer1Timer();
    EXPECT_EQ(zegar->Label1->Caption(), QString::fromUtf8("czwartek, 05.07.2012"));
    const char* titles[] = {"czerwiec 2012", "lipiec 2012", "sierpie\u0144 2012"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calendars[i]->TitleText(), QString::fromUtf8(titles[i])) << i;
}

// The settings file in the user's configuration directory, in the bytes a user wrote:
// the ANSI code page of the user's language, as Notepad saves it, or UTF-8.
TEST_F(TClockFixture, CaptionsFromTheSettingsFileInItsEncoding)
{
    const struct {
        const char* file;
        const char* locale;
        const char* bytes;
        const char* onTop;
        const char* calendar;
        const char* close;
    } rows[] = {
        {"Windows-1250", "pl_PL",
         "[polski]\r\nkalendarz=Poka\xBF kalendarz na ca\xB3y rok\r\nkoniec=Zamkn\xB9\xE6 aplikacj\xEA\r\n"
         "na_wierzchu=Zawie\x9C na wierzchu\r\n",
         "Zawie\u015B na wierzchu", "Poka\u017C kalendarz na ca\u0142y rok", "Zamkn\u0105\u0107 aplikacj\u0119"},
        {"UTF-8", "pl_PL", "[polski]\nkalendarz=Poka\u017C kalendarz\nkoniec=Zamkn\u0105\u0107 aplikacj\u0119\n",
         "Na wierzchu", "Poka\u017C kalendarz", "Zamkn\u0105\u0107 aplikacj\u0119"},
        {"UTF-8", "en_US",
         "[polski]\nkalendarz=Kalendarz\n[english]\ncalendar=Caf\u00E9 calendar\nstay_on_top=On top \u2014 always\n",
         "On top \u2014 always", "Caf\u00E9 calendar", "Close"},
        {"Windows-1252", "en_US", "[english]\r\ncalendar=Calendar (espa\xF1ol)\r\nclose=Close \x96 now\r\n",
         "Stay on top", "Calendar (espa\u00F1ol)", "Close \u2013 now"},
    };
    const TSavedVariable configHome("XDG_CONFIG_HOME");
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " under " + r.locale);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("ledclock")));
        QFile file(home.filePath(QStringLiteral("ledclock/ledclock.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(r.bytes);
        file.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        ASSERT_EQ(FindSettingsFile().found, QFile::encodeName(file.fileName()).toStdString()) << "the file read";
        QLocale::setDefault(QLocale(QString::fromLatin1(r.locale)));
        Make();
        const QList<QAction*> items = zegar->PopupMenu1->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text().toStdString(), r.onTop);
        EXPECT_EQ(items[1]->text().toStdString(), r.calendar);
        EXPECT_EQ(items[2]->text().toStdString(), r.close);
        kalendarz.reset();
        zegar.reset();
    }
}

// With the font files at hand, the calendars write in MS Sans Serif 8 point (an 11-pixel
// em in a 13-pixel line), the face having every Polish letter of the day and month
// names itself rather than borrowing them from another face.
TEST_F(TClockFixture, CalendarsWriteInMsSansSerif)
{
    const QStringList files = FallbackFontFiles(QStringLiteral("MS Sans Serif"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        if (!QFile::exists(file)) GTEST_SKIP() << file.toStdString() << " is not installed";
    }
    // The fonts loaded here are gone again for the tests that follow.
    struct TApplicationFonts {
        ~TApplicationFonts() { QFontDatabase::removeAllApplicationFonts(); }
    } loaded;
    LoadFallbackFonts();
    Make();
    for (const TOvcCalendar* calendar : {kalendarz->OvcCalendar1, kalendarz->OvcCalendar2, kalendarz->OvcCalendar3}) {
        const QFont font = calendar->font();
        EXPECT_EQ(QFontInfo(font).family().toStdString(), "MS Sans Serif");
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.ascent(), 11);
        EXPECT_EQ(metrics.height(), 13);
        const QRawFont face = QRawFont::fromFont(font);
        EXPECT_EQ(face.familyName().toStdString(), "MS Sans Serif");
        for (const char16_t letter : std::u16string_view(u"\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u017A\u017C"
                                                         u"\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B")) {
            EXPECT_TRUE(face.supportsCharacter(QChar(letter))) << QString(QChar(letter)).toStdString();
        }
    }
}

TEST_F(TClockFixture, StayOnTopToggles)
{
    Make();
    zegar->show();
    const QWindow* native = zegar->windowHandle();
    for (bool expected : {false, true, false, true}) {
        zegar->Nawierzchu1Click();
        EXPECT_EQ(zegar->Nawierzchu1->isChecked(), expected);
        EXPECT_TRUE(zegar->isVisible());
        EXPECT_EQ(zegar->size(), QSize(361, 105));
        // The choice is what the toolkit maps the window with: hidden and shown again, or
        // made anew, the window keeps it, and it is the same window.
        zegar->hide();
        zegar->show();
        EXPECT_EQ(zegar->windowHandle(), native);
        EXPECT_EQ(zegar->windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
        EXPECT_EQ(zegar->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), expected);
    }
    // Chosen from the menu, the command flips the mark once.
    zegar->Nawierzchu1->trigger();
    EXPECT_FALSE(zegar->Nawierzchu1->isChecked());
}

// The menu and the calendar are served by the event loop, never inside a tick, and
// neither stops the ticks.
TEST_F(TClockFixture, ClockTicksWhileTheMenuIsOpen)
{
    Make();
    zegar->show();
    QContextMenuEvent* request =
        new QContextMenuEvent(QContextMenuEvent::Mouse, QPoint(22, 6), zegar->mapToGlobal(QPoint(22, 6)));
    QCoreApplication::postEvent(zegar.get(), request);
    zegar->Timer1Timer();
    EXPECT_FALSE(zegar->PopupMenu1->isVisible()) << "a tick runs no event loop";
    QCoreApplication::processEvents();
    EXPECT_TRUE(zegar->PopupMenu1->isVisible());
    clock.Set(At(2012, 7, 5, 9, 5, 8));
    zegar->Timer1Timer();
    EXPECT_EQ(Digits(), "09:05:08");
    EXPECT_TRUE(zegar->PopupMenu1->isVisible());
    zegar->PopupMenu1->hide();
}

TEST_F(TClockFixture, ClockTicksWhileTheCalendarIsModal)
{
    Make();
    zegar->show();
    QTimer::singleShot(0, zegar.get(), [this]() { zegar->Kalendarz1Click(); });
    zegar->Timer1Timer();
    EXPECT_FALSE(kalendarz->isVisible()) << "a tick runs no event loop";
    QCoreApplication::processEvents();  // the command runs and returns
    ASSERT_TRUE(kalendarz->isVisible());
    EXPECT_TRUE(kalendarz->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), kalendarz.get());
    clock.Set(At(2012, 7, 5, 9, 6, 0));
    zegar->Timer1Timer();
    EXPECT_EQ(Digits(), "09:06:00");
    kalendarz->close();
    EXPECT_FALSE(kalendarz->isVisible());
    EXPECT_TRUE(zegar->isVisible()) << "closing the calendar does not end the clock";
    zegar->Kalendarz1Click();
    EXPECT_TRUE(kalendarz->isVisible()) << "the command works again";
    kalendarz->close();
}

TEST_F(TClockFixture, CloseCommandEndsTheLoopWithoutTheCloseQuery)
{
    Make();
    zegar->show();
    QTimer::singleShot(0, zegar.get(), [this]() { zegar->Koniec1Click(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(zegar->HasSettings()) << "the close query did not run";
}

TEST_F(TClockFixture, CloseRequestReleasesSettingsAndMayComeTwice)
{
    Make();
    zegar->show();
    EXPECT_TRUE(zegar->HasSettings());
    EXPECT_TRUE(zegar->FormCloseQuery());
    EXPECT_FALSE(zegar->HasSettings());
    EXPECT_TRUE(zegar->close());
    EXPECT_FALSE(zegar->isVisible());
}

TEST_F(TClockFixture, LeftClickOnDateTextBeepsButNotOnDigits)
{
    Make();
    zegar->show();
    const std::uint64_t before = BeepCount();
    QTest::mouseClick(zegar->Label1, Qt::LeftButton, {}, QPoint(5, zegar->Label1->height() / 2));
    EXPECT_EQ(BeepCount(), before + 1);
    QTest::mouseClick(zegar->CLEDLabel1, Qt::LeftButton, {}, QPoint(22, 6));
    QTest::mouseClick(zegar->Shape1, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(BeepCount(), before + 1);
    QTest::mouseClick(zegar->Label1, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(BeepCount(), before + 1) << "only the left button";
}

TEST_F(TClockFixture, MenuKeyOpensAtTheTopLeftCorner)
{
    Make({"100", "200"});
    zegar->show();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), zegar->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(zegar.get(), &request);
    ASSERT_TRUE(zegar->PopupMenu1->isVisible());
    EXPECT_EQ(zegar->PopupMenu1->pos(), zegar->mapToGlobal(QPoint(0, 0)));
    zegar->PopupMenu1->hide();
}

TEST_F(TClockFixture, AccessKeyMarksInTheDateLine)
{
    Make();
    zegar->Label1->SetCaption("A&&B");
    const int doubled = zegar->Label1->width();
    zegar->Label1->SetCaption("A&B");
    const int marked = zegar->Label1->width();
    zegar->Label1->SetCaption("AB");
    EXPECT_EQ(marked, zegar->Label1->width()) << "a single & is not shown";
    EXPECT_GT(doubled, marked) << "&& shows one &";
    const int left = zegar->Label1->x();
    zegar->Label1->SetCaption("A much longer date line than before");
    EXPECT_EQ(zegar->Label1->x(), left) << "the label keeps its left edge";
}
