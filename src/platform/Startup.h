#pragma once
#include <QStringList>
#include <optional>
#include <string>
#include <thread>

namespace ledclock {

// Start-up of the display connection and the fonts.

// Before the application object exists: which display the clock runs on, where the
// user has not chosen (platform: a -platform argument; QT_QPA_PLATFORM): an X display
// when one answers (display: a -display argument, else DISPLAY), since the window's
// place, shape and stacking work there, also under Xwayland; else a Wayland compositor.
// With neither, or with X chosen and no X display, says so in one line on stderr and
// returns false.
bool ChooseDisplay(const std::optional<std::string>& platform, const std::optional<std::string>& display);

// Once the application object exists: one line on stderr where the display leaves the
// window's place and stacking to others.
void ReportDisplayLimits();

// Before the application object exists: how the windows' pixels reach the display.
void PrepareDisplayConnection();
// Once it exists: a connection that takes a whole repaint without waiting.
void TuneDisplayConnection();

// Reads the system's font configuration on a helper thread while the application
// object connects to the display, so that laying out the first text does not wait for
// it. Finish (or the destructor) waits for the thread; nothing of it runs afterwards.
// The thread reads the environment: make it once the environment is set, and change
// nothing in it until Finish.
class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp();
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;
    void Finish();

private:
    std::thread FThread;
};

// The faces the windows are designed with (Tahoma, MS Sans Serif) made available
// where the system keeps them outside the font path; a family the system already
// knows, or whose files are missing, is left as it is.
void LoadFallbackFonts();
// The files LoadFallbackFonts reads for a family; none for other families.
QStringList FallbackFontFiles(const QString& family);

}  // namespace ledclock
