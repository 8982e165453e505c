/*
 * Lists where the settings file may lie and reads the clock's settings from its text.
 * SettingsCandidates gives the paths, the one beside the program first, and SettingsPathText words
 * the outcome of a search. The reading functions take a TReadString, so they work alike on
 * IniFileReader, which holds bytes handed to it, and on TIniFile, which asks for the file at every
 * value. With either source a value that is not found becomes the default given in the call.
 */
#include "Settings.h"

#include <memory>

#include "IniText.h"

namespace ledclock {

std::string SettingsPath(std::string_view exePath, std::string_view separators)
{
    const std::size_t lastSeparator = exePath.find_last_of(separators);
    const std::size_t dot = exePath.rfind('.');
    // A dot counts as an extension only after the last separator: "/opt/ledclock.exe" becomes
    // "/opt/ledclock.ini", while "/opt/app.d/ledclock" keeps its directory whole and becomes
    // "/opt/app.d/ledclock.ini".
    const bool hasExtension =
        dot != std::string_view::npos && (lastSeparator == std::string_view::npos || dot > lastSeparator);
    std::string path(hasExtension ? exePath.substr(0, dot) : exePath);
    path += ".ini";
    return path;
}

namespace {

bool IsAbsoluteDir(std::string_view dir)
{
    return !dir.empty() && dir.front() == '/';
}

// Trailing slashes are dropped before one is added, so "/etc/xdg/" and "/etc/xdg" give the same
// path; "/" alone shrinks to nothing and the added slash restores the root.
std::string Join(std::string_view dir, std::string_view name)
{
    while (!dir.empty() && dir.back() == '/') dir.remove_suffix(1);
    std::string path(dir);
    path += '/';
    path += name;
    return path;
}

std::string SettingsIn(std::string_view configDir)
{
    return Join(configDir, "ledclock/ledclock.ini");
}

}  // namespace

std::vector<std::string> SettingsCandidates(std::string_view exePath, const TConfigDirs& dirs)
{
    std::vector<std::string> candidates{SettingsPath(exePath, kNativePathSeparators)};
    // At most one user directory is listed. An xdgConfigHome that is empty or relative counts as
    // unset and lets home's .config take its turn.
    if (dirs.xdgConfigHome && IsAbsoluteDir(*dirs.xdgConfigHome)) {
        candidates.push_back(SettingsIn(*dirs.xdgConfigHome));
    } else if (dirs.home && IsAbsoluteDir(*dirs.home)) {
        candidates.push_back(SettingsIn(Join(*dirs.home, ".config")));
    }
    bool systemDir = false;
    std::string_view list = dirs.xdgConfigDirs ? std::string_view(*dirs.xdgConfigDirs) : std::string_view();
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view dir = list.substr(0, colon);
        // The list must move on before the test below, or a skipped entry would be met again
        // without end. "/a::b:/c" yields "/a" and "/c", as the empty and the relative entry are
        // passed over.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        if (!IsAbsoluteDir(dir)) continue;
        candidates.push_back(SettingsIn(dir));
        systemDir = true;
    }
    // The fallback also applies when the variable is set but holds no absolute directory.
    if (!systemDir) candidates.push_back(SettingsIn("/etc/xdg"));
    return candidates;
}

std::string SettingsKeysText()
{
    std::string text = "[";
    text += kGeneralSection;
    text += "]";
    // This list is kept by hand, so a new key in the general section shows in the output only once
    // it is added here.
    for (std::string_view key : {kDateFormatKey, kLitColourKey, kUnlitColourKey, kScaleKey, kTwelveHourKey, kSecondsKey,
                                 kBlinkKey, kOpacityKey, kLayerKey, kMovableKey, kRememberPlaceKey}) {
        text += ' ';
        text += key;
    }
    // Repeats the section and key names that ReadMenuCaptions asks for; change both together.
    text += "\n[english] calendar close stay_on_top\n[polski] kalendarz koniec na_wierzchu\n";
    return text;
}

std::string SettingsPathText(std::string_view found, const std::vector<std::string>& tried, bool forReader)
{
    std::string text;
    // The first line is the path found or the word "none", whatever forReader says; the help on
    // keys comes after it.
    if (!found.empty()) {
        text.append(found).append("\n");
    } else {
        text = "none\n";
        for (const std::string& place : tried) text.append("tried: ").append(place).append("\n");
    }
    if (forReader) text.append("keys it may hold:\n").append(SettingsKeysText());
    return text;
}

TMenuCaptions ReadMenuCaptions(std::string_view languageName, const TReadString& readString)
{
    // A language name other than kPolishLanguage gets the English section and captions.
    if (languageName == kPolishLanguage) {
        return TMenuCaptions{readString("polski", "kalendarz", "Kalendarz"),
                             readString("polski", "koniec", "Zamknij aplikacj\u0119"),
                             readString("polski", "na_wierzchu", "Na wierzchu")};
    }
    return TMenuCaptions{readString("english", "calendar", "Calendar"), readString("english", "close", "Close"),
                         readString("english", "stay_on_top", "Stay on top")};
}

TReadString IniFileReader(std::string fileBytes, TAnsiCodePage codePage)
{
    // Copies of the returned function share one block of bytes, which lives as long as the last of
    // them; the caller need not keep anything.
    return [bytes = std::make_shared<const std::string>(std::move(fileBytes)), codePage](
               std::string_view section, std::string_view key, std::string_view def) {
        return FindIniValue(*bytes, section, key, codePage).value_or(std::string(def));
    };
}

TIniFile::TIniFile(std::string path, TAnsiCodePage codePage, TReadFile readFile)
    : FPath(std::move(path)), FCodePage(codePage), FReadFile(readFile)
{
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    // Keeps no bytes between calls: FReadFile is asked again for every value, so what it returns
    // at that moment decides the result.
    return FindIniValue(FReadFile(FPath), section, key, FCodePage).value_or(std::string(def));
}

TReadString TIniFile::Reader() const
{
    // The function holds a bare pointer to this object, so the TIniFile must outlive it and stay
    // at the same address.
    return [this](std::string_view section, std::string_view key, std::string_view def) {
        return ReadString(section, key, def);
    };
}

std::string ReadDateFormat(const TReadString& readString)
{
    return readString(kGeneralSection, kDateFormatKey, kDefaultDateFormat);
}

TClockSettings ReadClockSettings(std::string_view languageName, const TReadString& readString)
{
    // A braced list is evaluated from left to right, so the date format is read first, then the
    // captions, then the look.
    return TClockSettings{ReadDateFormat(readString), ReadMenuCaptions(languageName, readString), ReadLook(readString)};
}

}  // namespace ledclock
