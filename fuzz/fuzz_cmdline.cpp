#include "FuzzInput.h"
#include "IntConv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::size_t total = 0;
    for (const std::string& arg : ledclock::SplitCommandLine(line)) {
        FUZZ_ASSERT(arg.find('"') == std::string::npos);
        total += arg.size();
    }
    FUZZ_ASSERT(total <= size);
    return 0;
}
