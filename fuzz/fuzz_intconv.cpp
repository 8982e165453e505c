#include <string>

#include "FuzzInput.h"
#include "IntConv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = ledclock::StrToIntStrict(text);
    if (value) {
        // Whatever is accepted prints back to a decimal that is accepted as the same value.
        const auto again = ledclock::StrToIntStrict(std::to_string(*value));
        FUZZ_ASSERT(again && *again == *value);
        FUZZ_ASSERT(text.empty() || text.back() != ' ');
    }
    return 0;
}
