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
#include <cstdlib>
#include <optional>

namespace ledclock {

TIniFile::TIniFile(std::string path, TAnsiCodePage codePage) : FPath(std::move(path)), FCodePage(codePage) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    const std::string bytes = ReadRegularFile(FPath, kMaxSettingsBytes);
    if (auto value = FindIniValue(bytes, section, key, FCodePage)) return *value;
    return std::string(def);
}

namespace {

#ifdef Q_OS_UNIX
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// Opened for reading without waiting on a FIFO, and only when it is a regular file.
int OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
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
    return TIniFile(FindSettingsFile().found, codePage);
}

TReadString TIniFile::Reader() const
{
    return [this](std::string_view section, std::string_view key, std::string_view def) {
        return ReadString(section, key, def);
    };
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

}  // namespace ledclock
