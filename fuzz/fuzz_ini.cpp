/*
 * Looks up fixed section and key pairs in a fuzzed settings text, read in either code page, and
 * checks that a value found keeps to the length cap and is valid UTF-8.
 */
#include "FuzzInput.h"
#include "IniText.h"
#include "Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    const auto codePage =
        (in.Take<std::uint8_t>() & 1) ? ledclock::TAnsiCodePage::Windows1250 : ledclock::TAnsiCodePage::Windows1252;
    const std::string_view file = in.Rest();
    for (const auto& [section, key] :
         {std::pair{"ogolne", "FormatDaty"}, std::pair{"polski", "koniec"}, std::pair{"", ""}}) {
        if (const auto value = ledclock::FindIniValue(file, section, key, codePage)) {
            FUZZ_ASSERT(ledclock::Utf8Length(*value) <= ledclock::kMaxIniValueChars);
            FUZZ_ASSERT(ledclock::IsValidUtf8(*value));
        }
    }
    return 0;
}
