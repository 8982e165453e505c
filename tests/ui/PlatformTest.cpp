/*
 * Checks the clock's platform helpers against real locales, images, time zones and files. Most
 * tests walk a table of inputs and expected results, and stream the row's name or input into the
 * failure message so that a broken row can be told from its neighbours. The picture tests build
 * small images in memory and compare the results pixel by pixel or rectangle by rectangle. The
 * time zone and file tests change process or disk state, and leave it to scoped objects to restore
 * the zone and delete the temporary directories.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <vector>

#include "ClockSource.h"
#include "DateFormat.h"
#include "FakeClock.h"
#include "LocaleData.h"
#include "Region.h"
#include "SavedVariable.h"
#include "SettingsFile.h"

using namespace ledclock;

TEST(LocaleData, FormatsUnderRealLocales)
{
    // Afternoon, with a one-digit day, month and hour, so that zero padding and the 12-hour clock
    // show: "h" gives 2 but "dd" gives 05. The "mm" is the month in "dd.mm" and the minutes after
    // an "h".
    const TDateTime when = At(2012, 7, 5, 14, 5, 9);
    const struct {
        const char* locale;
        const char* format;
        const char* expected;
    } rows[] = {
        {"en_US", "dddd, dd.mm.yyyy", "Thursday, 05.07.2012"},
        {"en_US", "h:mm am/pm", "2:05 pm"},
        {"en_US", "t", "2:05 PM"},
        {"en_US", "c", "7/5/12 2:05:09 PM"},
        {"en_US", "dddddd", "Thursday, July 5, 2012"},
        {"pl_PL", "dddd, dd.mm.yyyy", "czwartek, 05.07.2012"},
        {"pl_PL", "c", "5.07.2012 14:05:09"},
        {"pl_PL", "dd mmmm yyyy 'r.'", "05 lipiec 2012 r."},
        {"de_DE", "tt", "14:05:09"},
        {"C", "dddd", "Thursday"},
    };
    for (const auto& r : rows) {
        const TFormatSettings fs = FormatSettingsFrom(QLocale(QString::fromLatin1(r.locale)));
        EXPECT_EQ(FormatDateTime(r.format, when, fs), r.expected) << r.locale << " " << r.format;
    }
}

TEST(LocaleData, LanguageNames)
{
    // The C locale stands for no language, so its code is empty and not "en", although its day
    // names are English.
    const struct {
        QLocale locale;
        const char* code;
    } rows[] = {{QLocale("pl_PL"), "pl"}, {QLocale("de_DE"), "de"}, {QLocale("en_US"), "en"}, {QLocale::c(), ""}};
    for (const auto& r : rows) EXPECT_EQ(LanguageCodeOf(r.locale), r.code) << r.locale.name().toStdString();
}

TEST(NonBlackRegion, CoversExactlyTheLitPixels)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The dimmest red there is: one step above black already counts as lit.
    image.setPixel(3, 2, qRgb(1, 0, 0));
    for (int y = 4; y < 8; ++y) {
        for (int x = 5; x < 15; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    }
    // The offset moves the region, not the image: pixel (3, 2) has to appear at (103, 2). The
    // loops below ask about all 200 pixels, so a dark pixel let in fails as surely as a lit one
    // left out.
    const QRegion region = NonBlackRegion(image, QPoint(100, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(region.contains(QPoint(100 + x, y)), image.pixel(x, y) != qRgb(0, 0, 0)) << x << "," << y;
        }
    }
    // One rectangle for the single pixel and one for the 10x4 block. Without merging, the block's
    // four rows would make five in all.
    EXPECT_LE(region.rectCount(), 2) << "equal rows merge into one band";
}

TEST(ScaledOutwards, EveryTouchedPixelKept)
{
    // Left and top round down, right and bottom round up. The negative row shows why truncating is
    // not enough: -3 * 1.5 = -4.5 has to go to -5, while the right edge, -1 * 1.5 = -1.5, goes to
    // -1, which gives a width of 4. Scaling there and back may grow a rectangle, as 3-8 comes back
    // as 2-8, but never loses a pixel of it.
    const struct {
        QRect rect;
        qreal factor;
        QRect scaled;
    } rows[] = {
        {QRect(3, 4, 5, 6), 1.0, QRect(3, 4, 5, 6)},       {QRect(3, 4, 5, 6), 2.0, QRect(6, 8, 10, 12)},
        {QRect(3, 4, 5, 6), 1.5, QRect(4, 6, 8, 9)},        // 4.5-12 and 6-15, outwards
        {QRect(4, 6, 8, 9), 1.0 / 1.5, QRect(2, 4, 6, 6)},  // and back: 2.7-8 and 4-10
        {QRect(-3, 0, 2, 1), 1.5, QRect(-5, 0, 4, 2)},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ScaledOutwards(QRegion(r.rect), r.factor), QRegion(r.scaled)) << r.factor;
    }
}

TEST(ChangedTiles, FindTheTilesHoldingChangedPixels)
{
    // 37 = 4 * 8 + 5 and 21 = 2 * 8 + 5, so the cut tiles are 5 pixels wide or high, and the
    // expected rectangles must stop at the image's edge.
    QImage before(37, 21, QImage::Format_RGB32);  // tiles of 8: the last column and row are cut short
    before.fill(Qt::black);
    // Marked tiles join only sideways, within one row of tiles. In the run to the right edge, x =
    // 20, 30 and 33 fall in the tiles at 16, 24 and 32, which make one rectangle from 16 to 37, 21
    // wide.
    const struct {
        const char* what;
        std::vector<QPoint> changed;
        std::vector<QRect> expected;
    } rows[] = {
        {"nothing changed", {}, {}},
        {"first pixel", {{0, 0}}, {QRect(0, 0, 8, 8)}},
        {"last pixel, in the cut tile", {{36, 20}}, {QRect(32, 16, 5, 5)}},
        {"last pixel of a tile's cut row", {{36, 7}}, {QRect(32, 0, 5, 8)}},
        {"neighbouring tiles join", {{7, 3}, {8, 3}}, {QRect(0, 0, 16, 8)}},
        {"a run ending at the right edge", {{20, 9}, {30, 9}, {33, 9}}, {QRect(16, 8, 21, 8)}},
        {"apart in one row of tiles", {{1, 9}, {30, 9}}, {QRect(0, 8, 8, 8), QRect(24, 8, 8, 8)}},
        {"rows of tiles apart", {{9, 1}, {9, 17}}, {QRect(8, 0, 8, 8), QRect(8, 16, 8, 5)}},
    };
    for (const auto& r : rows) {
        QImage after = before.copy();
        for (const QPoint& p : r.changed) after.setPixel(p, qRgb(255, 0, 0));
        TChangedTiles tiles(before.size(), 8);
        tiles.Compare(before, after, before.rect());
        EXPECT_EQ(tiles.Rects(), r.expected) << r.what;
    }
    // Even with everything marked there is one rectangle for each row of tiles: rows are not
    // joined downwards.
    TChangedTiles all(before.size(), 8);
    all.MarkAll();
    EXPECT_EQ(all.Rects(), (std::vector<QRect>{QRect(0, 0, 37, 8), QRect(0, 8, 37, 8), QRect(0, 16, 37, 5)}));
}

// Comparing only where a picture may have changed, each area against its pixels before,
// finds the tiles that comparing all of it finds: random changes to random areas.
TEST(ChangedTiles, ComparingOnlyWhereChangedFindsThemAll)
{
    // A fixed seed repeats the same rounds in every run of a build, so the round number in a
    // failure leads back to the same picture.
    std::mt19937 random(20121218);
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int round = 0; round < 200; ++round) {
        const QImage start = image.copy();
        TChangedTiles tiles(image.size(), 8);
        // One to three areas a round, each with none to three pixels set. The image carries over
        // from round to round, so later ones start from a picture already partly lit.
        for (int n = static_cast<int>(random() % 3); n >= 0; --n) {
            // An area may start at the last pixel and reach up to 11 pixels past the right edge
            // and 7 past the bottom, so Compare also has to cope with areas that overhang the
            // image.
            const QRect area(static_cast<int>(random() % 37), static_cast<int>(random() % 21),
                             1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 8));
            // Taken before the pixels change, and only as large as the area: its (0, 0) is the
            // area's top left, not the image's.
            const QImage before = image.copy(area);
            for (int k = static_cast<int>(random() % 4); k > 0; --k) {
                const QPoint p(area.x() + static_cast<int>(random() % static_cast<unsigned>(area.width())),
                               area.y() + static_cast<int>(random() % static_cast<unsigned>(area.height())));
                if (image.rect().contains(p)) image.setPixel(p, random() % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
            }
            tiles.Compare(before, image, area);
        }
        TChangedTiles whole(image.size(), 8);
        whole.Compare(start, image, image.rect());
        ASSERT_EQ(tiles.Rects(), whole.Rects()) << "round " << round;
    }
}

// A pixel that goes dark keeps the colour it had; every other pixel is as drawn, and
// nothing outside the area changes. The pixels before are given from the area's top left.
TEST(KeepGoneDark, OnlyWhatWentDarkKeepsItsColour)
{
    const QRgb red = qRgb(255, 0, 0), dim = qRgb(1, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
    const struct {
        const char* what;
        QRgb was, now, kept;
    } rows[] = {
        {"lit, then dark", red, black, red},       {"the least lit, then dark", dim, black, dim},
        {"dark, still dark", black, black, black}, {"lit, lit in another colour", red, green, green},
        {"dark, then lit", black, green, green},
    };
    // Leaves a margin on all four sides of the 10x6 image, so a write that spills over any edge of
    // the area is noticed.
    const QRect area(3, 2, 4, 3);
    for (const auto& r : rows) {
        QImage was(area.size(), QImage::Format_RGB32), now(10, 6, QImage::Format_RGB32);
        was.fill(r.was);
        now.fill(r.now);
        // KeepGoneDark changes its second image in place, so what was drawn has to be copied first
        // to judge the pixels outside the area.
        const QImage drawn = now.copy();
        KeepGoneDark(was, now, area);
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                const QRgb expected = area.contains(x, y) ? r.kept : drawn.pixel(x, y);
                ASSERT_EQ(now.pixel(x, y), expected) << r.what << " at " << x << "," << y;
            }
        }
    }
    // Each pixel keeps its own colour: was's corners are the area's.
    QImage was(area.size(), QImage::Format_RGB32), now(10, 6, QImage::Format_RGB32);
    was.fill(black);
    // The corners (0, 0) and (3, 2) of the 4x3 picture land on (3, 2) and (6, 4) of the image.
    // Their different colours show up a swapped or missing offset.
    was.setPixel(0, 0, red);
    was.setPixel(3, 2, green);
    now.fill(black);
    KeepGoneDark(was, now, area);
    EXPECT_EQ(now.pixel(area.topLeft()), red);
    EXPECT_EQ(now.pixel(area.bottomRight()), green);
    EXPECT_EQ(now.pixel(area.topLeft() + QPoint(1, 0)), black);
}

// The system clock converts to local time itself; it must agree with Qt's conversion in
// zones of whole hours, of odd quarters and on either side of Greenwich.
TEST(SystemClock, ShowsLocalTimeInEachZone)
{
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "<+0545>-5:45", "<-0330>3:30", "Pacific/Chatham"}) {
        // Has to come before the clock, which would otherwise read the previous zone. In these TZ
        // strings the sign counts westwards: "-5:45" is 5 hours 45 minutes ahead of UTC.
        const TLocalZone local(zone);
        const TSystemClock clock;  // a new clock reads the zone on its first read
        const TDateTime now = clock.Now();
        const TDateTime after = ToDateTimeValue(QDateTime::currentDateTime());
        // Both values count in days, so the difference is scaled to milliseconds and rounded to
        // drop floating-point noise. Qt's time is read second and so cannot be the earlier one; a
        // wrong zone would be off by minutes or hours, far beyond the 100 ms allowed.
        const double ms = std::round((after - now) * static_cast<double>(kMsecPerDay));
        EXPECT_GE(ms, 0) << zone;
        EXPECT_LE(ms, 100) << zone;
    }
}

// The tests read no settings but their own (main.cpp): every place but the one beside
// the program is looked for in an empty directory, and no file is found.
TEST(SettingsFile, TestsSeeNoSettingsOfTheUsers)
{
    const TSettingsSearch search = FindSettingsFile();
    EXPECT_EQ(search.found, "") << "a settings file would change what the tests see";
    // Without a second place to look at, the loop below would pass having checked nothing.
    ASSERT_GT(search.tried.size(), 1u);
    for (std::size_t i = 1; i < search.tried.size(); ++i) {
        QDir configDir = QFileInfo(QString::fromStdString(search.tried[i])).dir();
        // From the file's own directory up to the one that holds it, which must exist and have
        // nothing in it.
        configDir.cdUp();
        EXPECT_TRUE(configDir.exists() && configDir.isEmpty()) << search.tried[i];
    }
}

TEST(SettingsFile, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string fifo = base + "/fifo.ini";
    // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // wait here for good.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SettingsFileAt(fifo, TAnsiCodePage::Windows1252).ReadString("ogolne", "FormatDaty", "def"), "def");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "a FIFO does not block";
    EXPECT_EQ(SettingsFileAt(base, TAnsiCodePage::Windows1252).ReadString("s", "k", "def"), "def") << "a directory";
    EXPECT_EQ(SettingsFileAt(base + "/none.ini", TAnsiCodePage::Windows1252).ReadString("s", "k", "def"), "def");
    // A device that never reaches an end: reading it to the end would not return.
    EXPECT_EQ(SettingsFileAt("/dev/zero", TAnsiCodePage::Windows1252).ReadString("s", "k", "def"), "def") << "a device";

    const std::string unreadable = base + "/locked.ini";
    std::ofstream(unreadable) << "[s]\nk=v\n";
    chmod(unreadable.c_str(), 0);
    // Root reads files whatever their mode, so the check would find "v" there and fail.
    if (geteuid() != 0) {
        EXPECT_EQ(SettingsFileAt(unreadable, TAnsiCodePage::Windows1252).ReadString("s", "k", "def"), "def");
    }
}

TEST(SettingsFile, EachReadGoesToTheFile)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/clock.ini";
    // Byte EA is "ę" in Windows-1250, which comes back as UTF-8 C4 99. In Windows-1252 the same
    // byte would be another letter, so this also shows that the code page given is the one used.
    std::ofstream(path) << "[polski]\r\nkoniec=Zamknij aplikacj\xEA\r\n";
    const TIniFile ini = SettingsFileAt(path, TAnsiCodePage::Windows1250);
    EXPECT_EQ(ini.ReadString("polski", "koniec", "x"), "Zamknij aplikacj\xC4\x99");
    // The same ini object is kept while the file changes under it, so a value cached at the first
    // read would show here.
    std::ofstream(path, std::ios::trunc) << "[polski]\nkoniec=Koniec\n";
    EXPECT_EQ(ini.ReadString("polski", "koniec", "x"), "Koniec");
    std::remove(path.c_str());
    EXPECT_EQ(ini.ReadString("polski", "koniec", "x"), "x") << "deleted between two reads";
}

TEST(SettingsFile, HugeFileReadInPart)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/big.ini";
    {
        // The inner block closes the stream, so that all of the file is written before it is read.
        std::ofstream out(path, std::ios::binary);
        out << "[ogolne]\nFormatDaty=hh:nn\n";
        // 50 blocks of 1 MiB with no line break make one endless line after the wanted key, which
        // stands at the very start and must still be found.
        const std::string junk(1 << 20, 'x');
        for (int i = 0; i < 50; ++i) out << junk;
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SettingsFileAt(path, TAnsiCodePage::Windows1252).ReadString("ogolne", "FormatDaty", "d"), "hh:nn");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}
