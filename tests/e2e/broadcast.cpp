// Sends a message to every top-level window, as Windows does when the system time, the
// displays or the settings change, once for each line read on stdin ("WPARAM LPARAM", both
// 0 when left out; an LPARAM that is not a number is text, passed as a pointer to it, as
// WM_SETTINGCHANGE carries the name of what changed), and writes "sent" when the windows
// have had it. It writes "ready" first: a test
// starts it once, ahead of time, since a Windows program takes far longer to start under
// Wine than the moment it is wanted for.
//   broadcast MESSAGE
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

void Say(HANDLE out, const char* text)
{
    DWORD written = 0;
    WriteFile(out, text, static_cast<DWORD>(lstrlenA(text)), &written, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const auto message = static_cast<UINT>(std::strtoul(argv[1], nullptr, 0));
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    Say(out, "ready\n");
    char line[64];
    std::size_t length = 0;
    char c = 0;
    DWORD got = 0;
    while (ReadFile(in, &c, 1, &got, nullptr) && got == 1) {
        if (c != '\n') {
            if (length + 1 < sizeof line) line[length++] = c;
            continue;
        }
        line[length] = '\0';
        length = 0;
        char* rest = nullptr;
        const WPARAM wParam = std::strtoull(line, &rest, 0);
        while (*rest == ' ') ++rest;
        std::wstring text;
        LPARAM lParam = 0;
        if (*rest != '\0' && (*rest < '0' || *rest > '9') && *rest != '-') {
            for (const char* t = rest; *t != '\0' && *t != '\r'; ++t) text += static_cast<wchar_t>(*t);
            lParam = reinterpret_cast<LPARAM>(text.c_str());
        } else {
            lParam = static_cast<LPARAM>(std::strtoll(rest, nullptr, 0));
        }
        SendMessageTimeoutW(HWND_BROADCAST, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, nullptr);
        Say(out, "sent\n");
    }
    return 0;
}
