/*
 * Loads and stores the dragged place in a small file under the user's local application data. Both
 * directions get the path from StateFile and give up when it is empty.
 */
#include "StateFile.h"

#include <string>
#include <vector>

#include "SystemServices.h"
#include "WinApi.h"

namespace ledclock {

namespace {

std::wstring StateFile()
{
    // With no buffer the call returns the size including the terminator, and on success the length
    // without it: a value of 4 characters gives n = 5, then got = 4. If got reaches n, the
    // variable grew in between.
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (n == 0) return {};
    std::vector<wchar_t> value(n);
    const DWORD got = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), n);
    if (got == 0 || got >= n) return {};
    return Widen(
        StateFilePath(TStateDirs{std::nullopt, std::nullopt, Narrow(std::wstring_view(value.data(), got))}, true));
}

bool WriteWhole(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(file);
}

}  // namespace

std::optional<TSavedPlace> LoadSavedPlace()
{
    const std::wstring path = StateFile();
    if (path.empty()) return std::nullopt;
    // The extra byte makes an oversized file come out longer than kMaxStateBytes instead of
    // looking complete.
    return ParseSavedPlace(ReadRegularFile(path, kMaxStateBytes + 1));
}

bool StoreSavedPlace(const TSavedPlace& place)
{
    const std::wstring path = StateFile();
    if (path.empty()) return false;
    const std::wstring dir = path.substr(0, path.rfind(L'\\'));
    if (!CreateDirectoryW(dir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    // The new file beside the old, so that the rename stays on one volume.
    wchar_t temporary[MAX_PATH + 1];
    if (dir.size() > MAX_PATH - 14 || !GetTempFileNameW(dir.c_str(), L"sta", 0, temporary)) return false;
    const HANDLE file =
        CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool kept = false;
    if (file != INVALID_HANDLE_VALUE) {
        const bool whole = WriteWhole(file, FormatSavedPlace(place));
        // Closing comes first in the condition, so the handle is closed even after a failed write
        // and before the move.
        kept = CloseHandle(file) && whole &&
               MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!kept) DeleteFileW(temporary);
    return kept;
}

}  // namespace ledclock
