/*
 * Turns the command line into a TOptions value and builds the text that --date-line prints.
 * ParseOptions walks the arguments once, offers each to the toolkit's option table before the
 * program's own names, and returns early on help, version or an error. The date-line and
 * settings-path flags are settled only after the loop, so --format may stand before or after
 * --date-line. The text of --at goes through ParseLocalDateTime, and DateLineText lets the parsed
 * format and time stand in for the settings' format and the current time.
 */
#include "Options.h"

#include <string_view>

namespace ledclock {

namespace {

// Takes exactly count digits, with no sign or space let through. On false, value may be untouched
// (text too short) or hold the digits read so far, so callers use it only after true.
bool ReadDigits(const std::string& text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The toolkit's options that the toolkit removes from the command line itself, with
// whether each takes the next argument as its value.
struct TToolkitOption {
    std::string_view name;
    bool takesValue;
};
// Names are held without dashes, since ToolkitOption strips one or two before it compares, and a
// name must match as a whole.
constexpr TToolkitOption kToolkitOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"widgetcount", false},
    {"testability", false},
    {"icon", true},
    {"qmljsdebugger", false},
};

// -NAME or --NAME, as the toolkit reads them; the style and debugger options also as
// NAME=VALUE.
const TToolkitOption* ToolkitOption(std::string_view arg, std::optional<std::string>& inlineValue)
{
    // A lone "-" stops here and ends up as a position argument. "--" gets past this test, but its
    // name is then empty and matches no entry, which leaves it to ParseOptions as the end of the
    // options.
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    std::string_view name = arg;
    const auto eq = arg.find('=');
    if (eq != std::string_view::npos) name = arg.substr(0, eq);
    for (const TToolkitOption& option : kToolkitOptions) {
        if (option.name != name) continue;
        if (eq != std::string_view::npos) {
            // "-style=fusion" gives the inline value "fusion". For the other names an equals sign
            // means no match, so "--platform=xcb" goes on to ParseOptions and is refused there as
            // an unknown option.
            if (option.name != "style" && option.name != "stylesheet" && option.name != "qmljsdebugger") return nullptr;
            inlineValue = std::string(arg.substr(eq + 1));
        }
        return &option;
    }
    return nullptr;
}

// Starts from a fresh TOptions, so nothing parsed before the error reaches the caller.
TOptions Bad(std::string message)
{
    TOptions o;
    o.mode = TRunMode::BadUsage;
    o.error = std::move(message);
    return o;
}

}  // namespace

std::optional<TDateTime> ParseLocalDateTime(const std::string& text)
{
    // Only msec needs a start value: the fraction is optional, while the other six are written by
    // ReadDigits before anything uses them.
    int year, month, day, hour, minute, second, msec = 0;
    // The length test must come first, as it makes the fixed indexes after it valid; 19 is the
    // length up to the seconds.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (text.size() > 19) {
        // The text has at least 20 characters here, so the subtraction cannot wrap; a bare dot at
        // the end gives 0 digits and is refused.
        const std::size_t digits = text.size() - 20;
        if (text[19] != '.' || digits < 1 || digits > 3 || !ReadDigits(text, 20, digits, msec)) return std::nullopt;
        // Scales a short fraction to milliseconds: ".5" reads as 5 and becomes 500, ".25" becomes
        // 250, and ".125" is left alone.
        for (std::size_t i = digits; i < 3; ++i) msec *= 10;
    }
    const auto date = EncodeDate(year, month, day);
    if (!date || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return *date + EncodeTime(hour, minute, second, msec);
}

TOptions ParseOptions(const std::vector<std::string>& args)
{
    TOptions o;
    bool dateLine = false;
    bool settingsPath = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded) {
            std::optional<std::string> inlineValue;
            if (const TToolkitOption* option = ToolkitOption(a, inlineValue)) {
                std::optional<std::string> value = inlineValue;
                // Stepping i past the value keeps the "xcb" of "-platform xcb" from being taken as
                // a position. When the option is the last argument it is still accepted, with no
                // value.
                if (option->takesValue && !value && i + 1 < args.size()) value = args[++i];
                if (option->name == "platform") o.platform = value;
                if (option->name == "display") o.display = value;
                continue;
            }
            if (a == "-h" || a == "-V") {
                o.mode = a == "-h" ? TRunMode::Help : TRunMode::Version;
                return o;
            }
        }
        // A single dash does not make an option here, so a negative coordinate such as "-5" is
        // kept as a position. After "--", text that begins with two dashes is a position as well.
        if (optionsEnded || a.rfind("--", 0) != 0) {
            if (!a.empty()) o.positions.push_back(a);
            continue;
        }
        std::string name = a;
        std::optional<std::string> value;
        if (const auto eq = a.find('='); eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        // Prefers the text after "=", even an empty one, and otherwise uses up the next argument
        // by moving the loop's own i. Call it at most once for an option, or a second argument may
        // be swallowed.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (name == "--") {
            optionsEnded = true;
        } else if (name == "--help" && !value) {
            // Returns at once, so arguments after --help are not checked, while a bad one before
            // it has already been reported.
            o.mode = TRunMode::Help;
            return o;
        } else if (name == "--version" && !value) {
            o.mode = TRunMode::Version;
            return o;
        } else if (name == "--date-line" && !value) {
            dateLine = true;
        } else if (name == "--settings-path" && !value) {
            settingsPath = true;
        } else if (name == "--format") {
            o.format = takeValue();
            if (!o.format) return Bad("--format needs a format text");
        } else if (name == "--at") {
            const auto text = takeValue();
            if (!text) return Bad("--at needs a date and time");
            o.at = ParseLocalDateTime(*text);
            if (!o.at) return Bad("--at takes YYYY-MM-DDTHH:MM:SS[.zzz], not '" + *text + "'");
        } else {
            return Bad("unknown option '" + a + "'");
        }
    }
    if (settingsPath) {
        // Counts the raw arguments, so a position or a toolkit option beside --settings-path is
        // refused too.
        if (args.size() != 1) return Bad("--settings-path takes no other arguments");
        o.mode = TRunMode::SettingsPath;
    } else if (dateLine) {
        o.mode = TRunMode::DateLine;
    } else if (o.format || o.at) {
        return Bad("--format and --at go with --date-line");
    }
    return o;
}

std::string DateLineText(const TOptions& options, const std::function<std::string()>& settingsFormat, TDateTime now,
                         const TFormatSettings& settings)
{
    const std::string format = options.format ? *options.format : settingsFormat();
    return FormatDateTime(format, options.at.value_or(now), settings) + "\n";
}

}  // namespace ledclock
