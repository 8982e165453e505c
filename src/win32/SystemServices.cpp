/*
 * Wraps the system services that the rest of the program uses: file reading, UTF-8 and UTF-16
 * conversion, the clock, the settings file and console output. Strings are UTF-8 on the program's
 * side, so paths and console text pass through Widen and Narrow at the system calls.
 */
#include "SystemServices.h"

#include <vector>

#include "IniText.h"
#include "WinApi.h"

namespace ledclock {

namespace {

// The standard handle, or the console of the parent process when there is none.
HANDLE OutputHandle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
    // A process can be attached to one console at a time, so the attempt is made once, whether or
    // not it succeeds.
    static bool attached = false;
    if (!attached) {
        attached = true;
        AttachConsole(ATTACH_PARENT_PROCESS);
    }
    return CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

void Write(DWORD which, std::string_view text)
{
    const HANDLE handle = OutputHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only for a console handle, which tells a console from a file or
    // pipe.
    if (GetConsoleMode(handle, &mode)) {
        std::wstring wide = Widen(text);
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

}  // namespace

std::string ReadRegularFile(const std::wstring& path, std::size_t maxBytes)
{
    std::string bytes;
    // Sharing everything lets other programs write, rename or delete the file while it is being
    // read.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    // Pipes and devices are passed over, since reading from them could block.
    if (GetFileType(file) == FILE_TYPE_DISK) {
        bytes.resize(maxBytes);
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(maxBytes), &got, nullptr)) got = 0;
        // Cuts the buffer to what was read; after a failed read that is nothing.
        bytes.resize(got);
    }
    CloseHandle(file);
    return bytes;
}

std::wstring Widen(std::string_view utf8)
{
    // The conversion call fails on a length of zero, so empty text is answered here. Otherwise the
    // first call measures and the second fills, without a terminator because the length is given.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(std::wstring_view wide)
{
    if (wide.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string ExecutablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A result equal to the buffer size means the path was cut off, so the buffer doubles,
        // from 260 to 520 and so on.
        if (n < buffer.size()) return Narrow(std::wstring_view(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
}

TDateTime Now()
{
    SYSTEMTIME t;
    // Date and time come from a single reading, so midnight cannot fall between them.
    GetLocalTime(&t);
    return EncodeDate(t.wYear, t.wMonth, t.wDay).value_or(0) +
           EncodeTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

TIniFile SettingsBesideExe()
{
    return TIniFile(SettingsPath(ExecutablePath(), kNativePathSeparators), AnsiCodePageOfNumber(GetACP()),
                    [](const std::string& path) { return ReadRegularFile(Widen(path), kMaxSettingsBytes); });
}

bool SettingsFileExists(const TIniFile& settings)
{
    const DWORD attributes = GetFileAttributesW(Widen(settings.Path()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteOut(std::string_view text)
{
    Write(STD_OUTPUT_HANDLE, text);
}

bool WritesToConsole()
{
    // Like writing, this may attach the parent's console when there is no standard handle.
    const HANDLE handle = OutputHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

void WriteErr(std::string_view text)
{
    Write(STD_ERROR_HANDLE, text);
}

}  // namespace ledclock
