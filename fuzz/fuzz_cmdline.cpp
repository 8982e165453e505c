#include <algorithm>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Options.h"
#include "Placement.h"

// The command line as the program gets it: arguments separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const ledclock::TOptions options = ledclock::ParseOptions(args);
    FUZZ_ASSERT((options.mode == ledclock::TRunMode::BadUsage) == !options.error.empty());
    for (const std::string& position : options.positions) {
        FUZZ_ASSERT(!position.empty());
        FUZZ_ASSERT(std::find(args.begin(), args.end(), position) != args.end());
    }
    // Any positions place the window without overflow or a crash.
    const ledclock::TPrimaryDisplay display{{-1920, 0}, 1280, 720, 1.5};
    (void)ledclock::PlaceClockWindow(options.positions, display, 542, 158);
    return 0;
}
