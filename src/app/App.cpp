#include "App.h"

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QPixmapCache>
#include <cstdio>

#include "AppIcon.h"
#include "LocaleData.h"
#include "Options.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "Startup.h"
#include "frm_Kalendarz.h"
#include "frm_Zegar.h"

namespace ledclock {

namespace {

int PrintDateLine(const TOptions& options)
{
    // Text mode needs no display: only the locale and the settings file.
    const QLocale locale;
    const auto settingsFormat = [&locale]() {
        return ReadDateFormat(OpenSettings(AnsiCodePageOf(LanguageCodeOf(locale))));
    };
    const std::string line = DateLineText(options, settingsFormat, TSystemClock().Now(), FormatSettingsFrom(locale));
    std::fwrite(line.data(), 1, line.size(), stdout);
    return 0;
}

// The settings file this run would read; when there is none, "none" and where it was
// looked for.
int PrintSettingsPath()
{
    const TSettingsSearch search = FindSettingsFile();
    const std::string text = SettingsPathText(search.found, search.tried, isatty(STDOUT_FILENO));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// How desktops know the clock: its name (the windows' class), its desktop entry and its
// icon (the installed PNG's pixels).
void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("ledclock"));
    QGuiApplication::setDesktopFileName(QStringLiteral(LEDCLOCK_APP_ID));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(AppIcon())));
}

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

}  // namespace

int RunApplication(int argc, char** argv)
{
    const TOptions options = ParseOptions(ArgumentsOf(argc, argv));
    switch (options.mode) {
        case TRunMode::Help: std::fputs(kUsage, stdout); return 0;
        case TRunMode::Version: std::printf("ledclock %s\n", LEDCLOCK_VERSION); return 0;
        case TRunMode::BadUsage: std::fprintf(stderr, "ledclock: %s\n%s", options.error.c_str(), kUsage); return 2;
        case TRunMode::DateLine: {
            QCoreApplication app(argc, argv);
            return PrintDateLine(options);
        }
        case TRunMode::SettingsPath: {
            QCoreApplication app(argc, argv);
            return PrintSettingsPath();
        }
        case TRunMode::Clock: break;
    }

    if (!ChooseDisplay(options.platform, options.display)) return 1;
    PrepareDisplayConnection();
    // Started once the environment is as the toolkit reads it: the font configuration
    // reads it on that thread, and setting a variable meanwhile may free what it reads.
    TFontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    SetApplicationIdentity();
    TuneDisplayConnection();
    ReportDisplayLimits();
    fontConfig.Finish();
    LoadFallbackFonts();
    const TSystemClock clock;
    auto* zegar = new TfrmZegar(clock, options.positions);
    auto* kalendarz = new TfrmKalendarz(zegar, clock, zegar->FormatSettings());
    zegar->SetCalendarWindow(kalendarz);
    zegar->show();
    // Making a window puts the icon's pixmap in Qt's pixmap cache, whose upkeep would wake
    // the clock once more half a minute later; nothing asks the cache for it again.
    QPixmapCache::clear();
    const int status = QApplication::exec();
    delete kalendarz;
    delete zegar;
    return status;
}

}  // namespace ledclock
