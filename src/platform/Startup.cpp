#include "Startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <system_error>

#include "X11.h"

#ifdef LEDCLOCK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef LEDCLOCK_HAVE_XCB
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace ledclock {

#ifdef LEDCLOCK_HAVE_XCB
namespace {

bool XDisplayAnswers(const std::string& name)
{
    if (name.empty()) return false;
    xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
}

// The compositor's socket as Wayland clients find it: WAYLAND_DISPLAY, a name in the
// runtime directory or a path.
bool WaylandDisplayAnswers(const std::string& name)
{
    if (name.empty()) return false;
    std::string path = name;
    if (path.front() != '/') {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) return false;
        path = runtime.toStdString() + "/" + name;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

bool CannotOpen(const std::string& xName, const std::string& waylandName)
{
    if (xName.empty() && waylandName.empty()) {
        std::fputs("ledclock: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
    } else if (waylandName.empty()) {
        std::fprintf(stderr, "ledclock: cannot open display \"%s\"\n", xName.c_str());
    } else if (xName.empty()) {
        std::fprintf(stderr, "ledclock: cannot open display \"%s\"\n", waylandName.c_str());
    } else {
        std::fprintf(stderr, "ledclock: cannot open display \"%s\" or \"%s\"\n", xName.c_str(), waylandName.c_str());
    }
    return false;
}

}  // namespace
#endif

bool ChooseDisplay(const std::optional<std::string>& platform, const std::optional<std::string>& display)
{
#ifdef LEDCLOCK_HAVE_XCB
    const std::string xName = display ? *display : qEnvironmentVariable("DISPLAY").toStdString();
    const std::string chosen = platform ? *platform : qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    if (!chosen.empty()) {
        // The user's choice stands; one of X without an X display is answered here, not
        // by the toolkit's abort.
        return chosen != "xcb" || XDisplayAnswers(xName) || CannotOpen(xName, {});
    }
    if (XDisplayAnswers(xName)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    // An X display named on the command line is the one meant.
    const std::string waylandName = display ? std::string() : qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    // A compositor may hand its connection over in WAYLAND_SOCKET instead.
    if ((!display && qEnvironmentVariableIsSet("WAYLAND_SOCKET")) || WaylandDisplayAnswers(waylandName)) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    }
    return CannotOpen(xName, waylandName);
#else
    (void)platform;
    (void)display;
    return true;
#endif
}

void ReportDisplayLimits()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fputs("ledclock: on Wayland the compositor decides where the clock goes and whether it stays on top\n",
                   stderr);
    }
}

void PrepareDisplayConnection()
{
    // The clock's window is small and repainted twice a second: sending its pixels down
    // the connection costs less than shared memory, whose reuse needs a round trip to
    // the server before each repaint. A setting the user made stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

void TuneDisplayConnection()
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        // Room for a whole repaint in the connection's buffer, so that sending one never
        // waits for the server to catch up (the system caps the size it grants).
        const int size = 1 << 20;
        setsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }
#endif
}

TFontConfigWarmUp::TFontConfigWarmUp()
{
#ifdef LEDCLOCK_HAVE_FONTCONFIG
#ifdef __GLIBC__
    // One heap for all threads: the configuration then lives where the rest of the
    // program's memory does, and what parsing it freed is reused there, rather than
    // left in a heap of the helper's own (about 0.1 MB). The program's threads do
    // little, so they never wait on each other for memory. A setting the user made stands.
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
#endif
    // Loading the configuration is safe from any thread; whichever thread finishes
    // first supplies the one the whole process uses. Without a thread to spare, the
    // first text loads it, as it would anyway.
    try {
        FThread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
#endif
}

TFontConfigWarmUp::~TFontConfigWarmUp()
{
    Finish();
}

void TFontConfigWarmUp::Finish()
{
    if (FThread.joinable()) FThread.join();
}

namespace {

// Where Debian's fonts-wine keeps them, outside the font path. MS Sans Serif is read
// from its bitmap-only TrueType file, whose 13-pixel strike is the 8-point face (an
// 11-pixel em) with the letters of Central European text too. The .fon files beside it
// hold each face in one code page, which the font engine does not map to Unicode: text
// asked of them would be drawn in another face.
struct TFallbackFont {
    const char* family;
    const char* files[2];  // unused places are null
};
const TFallbackFont kFallbackFonts[] = {
    {"Tahoma", {"/usr/share/wine/fonts/tahomabd.ttf", "/usr/share/wine/fonts/tahoma.ttf"}},
    {"MS Sans Serif", {"/usr/share/wine/fonts/ms_sans_serif.ttf"}},
};

}  // namespace

QStringList FallbackFontFiles(const QString& family)
{
    QStringList files;
    for (const TFallbackFont& font : kFallbackFonts) {
        if (family != QLatin1String(font.family)) continue;
        for (const char* path : font.files) {
            if (path) files << QString::fromLatin1(path);
        }
    }
    return files;
}

void LoadFallbackFonts()
{
    for (const TFallbackFont& font : kFallbackFonts) {
        const QString family = QString::fromLatin1(font.family);
        if (QFontDatabase::hasFamily(family)) continue;
        for (const QString& path : FallbackFontFiles(family)) {
            if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
        }
    }
}

}  // namespace ledclock
