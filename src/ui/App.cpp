/*
 * Turns the command line into one run of the program and its exit status. Help, version, usage
 * errors and the date line finish without a QApplication. Clock mode works through the display
 * steps in a fixed order around the QApplication constructor, then builds both windows and stays
 * in the event loop until it ends.
 */
#include "App.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "LocaleData.h"
#include "Options.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "Startup.h"
#include "frm_Kalendarz.h"
#include "frm_Zegar.h"

namespace ledclock {

TfrmZegar* frmZegar = nullptr;
TfrmKalendarz* frmKalendarz = nullptr;

namespace {

int PrintDateLine(const TOptions& options)
{
    // Text mode needs no display: only the locale and the settings file.
    const QLocale locale;
    std::string format;
    // A format from the command line wins, and the settings file is then not opened at all.
    if (options.format) {
        format = *options.format;
    } else {
        // applicationFilePath needs a live QCoreApplication, which RunApplication creates just
        // before calling here.
        const std::string exe = QCoreApplication::applicationFilePath().toStdString();
        const TIniFile ini(SettingsPath(exe, kNativePathSeparators), AnsiCodePageOf(ReadLocaleString(locale)));
        format = ini.ReadString(kGeneralSection, kDateFormatKey, kDefaultDateFormat);
    }
    const TDateTime at = options.at ? *options.at : TSystemClock().Now();
    const std::string line = FormatDateTime(format, at, FormatSettingsFrom(locale));
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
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
        case TRunMode::Clock: break;
    }

    TFontConfigWarmUp fontConfig;
    // Qt picks its platform while QApplication is being constructed, so the choice has to be
    // settled before that.
    if (!ChooseDisplay(options.platform, options.display)) return 1;
    PrepareDisplayConnection();
    QApplication app(argc, argv);
    TuneDisplayConnection();
    ReportDisplayLimits();
    fontConfig.Finish();
    LoadFallbackFonts();
    const TSystemClock clock;
    auto* zegar = new TfrmZegar(clock, options.positions);
    auto* kalendarz = new TfrmKalendarz(zegar, clock, zegar->FormatSettings());
    zegar->show();
    const int status = QApplication::exec();
    // The calendar was built on zegar and its format settings, so it goes first, and both go
    // before app leaves scope.
    delete kalendarz;
    delete zegar;
    return status;
}

}  // namespace ledclock
