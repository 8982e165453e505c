/*
 * Parses the command line and either prints an answer and exits or runs the clock until its
 * message loop ends. Exit codes are 0 for the printing modes, 2 for bad usage, and for the clock
 * the quit message's code, or 1 if the loop fails.
 */
#include <string>
#include <vector>

#include "DateFormat.h"
#include "LocaleInfo.h"
#include "Options.h"
#include "Settings.h"
#include "SystemServices.h"
#include "WinApi.h"
#include "frm_Kalendarz.h"
#include "frm_Zegar.h"

using namespace ledclock;

namespace {

// The arguments after the program's name, split as Windows splits a command line.
std::vector<std::string> Arguments()
{
    std::vector<std::string> args;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    // A command line that cannot be split counts as having no arguments.
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.push_back(Narrow(argv[i]));
    // The array and its strings are one block, so one call frees them all.
    LocalFree(argv);
    return args;
}

int PrintDateLine(const TOptions& options)
{
    // Passed as a function, so the settings file is read only when DateLineText calls it.
    const auto settingsFormat = []() { return ReadDateFormat(SettingsBesideExe().Reader()); };
    WriteOut(DateLineText(options, settingsFormat, Now(), UserFormatSettings()));
    return 0;
}

// The settings file this run would read; when there is none, "none" and where it was
// looked for.
int PrintSettingsPath()
{
    const TIniFile settings = SettingsBesideExe();
    WriteOut(
        SettingsPathText(SettingsFileExists(settings) ? settings.Path() : "", {settings.Path()}, WritesToConsole()));
    return 0;
}

int RunClock(HINSTANCE instance, const TOptions& options)
{
    TfrmZegar zegar(instance, options.positions);
    // The calendar window needs the clock's handle, so it is made second and, as a later local,
    // destroyed first.
    TfrmKalendarz kalendarz(zegar.Handle(), zegar.FormatSettings());
    zegar.SetCalendarWindow(&kalendarz);
    zegar.Show();
    MSG msg;
    BOOL got;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so testing for nonzero would keep
    // looping on a failure.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return got < 0 ? 1 : static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const TOptions options = ParseOptions(Arguments());
    switch (options.mode) {
        case TRunMode::Help: WriteOut(kUsage); return 0;
        case TRunMode::Version: WriteOut("ledclock " LEDCLOCK_VERSION "\n"); return 0;
        case TRunMode::BadUsage: WriteErr("ledclock: " + options.error + "\n" + kUsage); return 2;
        case TRunMode::DateLine: return PrintDateLine(options);
        case TRunMode::SettingsPath: return PrintSettingsPath();
        case TRunMode::Clock: break;
    }
    return RunClock(instance, options);
}
