/*
 * Finds and reads the settings file, and keeps the clock's dragged place in a state file.
 * OpenSettings takes the first candidate FindSettingsFile could open and hands its path to a
 * TIniFile that reads through ReadRegularFile, so the file is opened once to test it and again to
 * read it. LoadSavedPlace and StoreSavedPlace meet at the path StateFile gives; off Unix that path
 * is empty, and nothing is loaded or stored.
 */
#include "SettingsFile.h"

#include <QtGlobal>

#include "IniText.h"
#include "Settings.h"
#include "SystemServices.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#include <fstream>
#endif
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace ledclock {

TIniFile SettingsFileAt(std::string path, TAnsiCodePage codePage)
{
    return TIniFile(std::move(path), codePage,
                    [](const std::string& at) { return ReadRegularFile(at, kMaxSettingsBytes); });
}

namespace {

#ifdef Q_OS_UNIX
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives nullopt and one set to nothing gives an empty string, so the two
    // stay distinct for the caller.
    if (!value) return std::nullopt;
    return std::string(value);
}

// Opened for reading without waiting on a FIFO, and only when it is a regular file.
int OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // Asked of the open descriptor rather than the path, so the answer holds for the very file
    // that is then read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
#endif

bool IsReadableRegularFile(const std::string& path)
{
#ifdef Q_OS_UNIX
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).good();
#endif
}

}  // namespace

TSettingsSearch FindSettingsFile()
{
    TSettingsSearch search;
#ifdef Q_OS_UNIX
    const TConfigDirs dirs{Environment("XDG_CONFIG_HOME"), Environment("XDG_CONFIG_DIRS"), Environment("HOME")};
    search.tried = SettingsCandidates(ExecutablePath(), dirs);
#else
    search.tried = {SettingsPath(ExecutablePath(), kNativePathSeparators)};
#endif
    for (const std::string& candidate : search.tried) {
        if (IsReadableRegularFile(candidate)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

TIniFile OpenSettings(TAnsiCodePage codePage)
{
    return SettingsFileAt(FindSettingsFile().found, codePage);
}

std::string ReadDateFormat(const TIniFile& settings)
{
    return ReadDateFormat(settings.Reader());
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes)
{
    std::string bytes;
#ifdef Q_OS_UNIX
    // Non-blocking, so a FIFO in the file's place cannot hold the program up.
    const int fd = OpenRegularFile(path);
    if (fd < 0) return bytes;
    bytes.resize(maxBytes);
    std::size_t got = 0;
    // One read may give less than asked: with 10 bytes in the file and a cap of 64, got goes from
    // 0 to 10, the next read returns 0, and the buffer shrinks to 10.
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, bytes.data() + got, maxBytes - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    ::close(fd);
#else
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return bytes;
    std::ifstream in(path, std::ios::binary);
    bytes.resize(maxBytes);
    in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
#endif
    return bytes;
}

std::string StateFile()
{
#ifdef Q_OS_UNIX
    return StateFilePath(TStateDirs{Environment("XDG_STATE_HOME"), Environment("HOME"), std::nullopt}, false);
#else
    return {};
#endif
}

std::optional<TSavedPlace> LoadSavedPlace()
{
    const std::string path = StateFile();
    if (path.empty()) return std::nullopt;
    // One byte past the limit, so an oversized file arrives longer than kMaxStateBytes instead of
    // cut to a length that looks allowed.
    return ParseSavedPlace(ReadRegularFile(path, kMaxStateBytes + 1));
}

bool StoreSavedPlace(const TSavedPlace& place)
{
#ifdef Q_OS_UNIX
    const std::string path = StateFile();
    if (path.empty()) return false;
    const std::string dir = path.substr(0, path.rfind('/'));
    // The directories made as the user's own, readable by no one else.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        // For /home/u/.local the passes make /home, /home/u and then, with slash at npos, the
        // whole path; a directory already there counts as made.
        const std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) break;
        if (slash == std::string::npos) break;
    }
    // Beside the target, since rename replaces a file in one step only within one file system;
    // mkstemp writes the real name over the X's.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        qWarning("ledclock: the place cannot be kept in %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const std::string bytes = FormatSavedPlace(place);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that after a crash the path does not name a file whose bytes
    // never reached the disk.
    const bool whole = written == bytes.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        qWarning("ledclock: the place cannot be kept in %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
#else
    (void)place;
    return false;
#endif
}

}  // namespace ledclock
