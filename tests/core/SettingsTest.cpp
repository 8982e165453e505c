#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Settings.h"

using namespace ledclock;

TEST(SettingsPath, ExtensionReplaced)
{
    const struct {
        const char* exe;
        const char* seps;
        const char* ini;
    } rows[] = {
        {"C:\\Tools\\clock.exe", "\\:", "C:\\Tools\\clock.ini"},
        {"C:\\my.tools\\clock", "\\:", "C:\\my.tools\\clock.ini"},
        {"C:clock.exe", "\\:", "C:clock.ini"},
        {"D:.x\\a.b.c", "\\:", "D:.x\\a.b.ini"},
        {"/usr/local/bin/ledclock", "/", "/usr/local/bin/ledclock.ini"},
        {"/opt/led.clock/ledclock", "/", "/opt/led.clock/ledclock.ini"},
        {"/opt/clock.bin", "/", "/opt/clock.ini"},
        {"ledclock", "/", "ledclock.ini"},
    };
    for (const auto& r : rows) EXPECT_EQ(SettingsPath(r.exe, r.seps), r.ini) << r.exe;
}

TEST(MenuCaptions, LanguageDecidesSection)
{
    struct TFile {
        std::map<std::pair<std::string, std::string>, std::string> entries;
        std::set<std::string> sectionsRead;
        TReadString Reader()
        {
            return [this](std::string_view s, std::string_view k, std::string_view def) {
                sectionsRead.insert(std::string(s));
                auto it = entries.find({std::string(s), std::string(k)});
                return it == entries.end() ? std::string(def) : it->second;
            };
        }
    };
    const struct {
        const char* lang;
        bool polishEntries, englishEntries;
        TMenuCaptions expected;
        const char* section;
    } rows[] = {
        {"en", false, false, {"Calendar", "Close", "Stay on top"}, "english"},
        {"pl", false, false, {"Kalendarz", "Zamknij aplikacj\u0119", "Na wierzchu"}, "polski"},
        {"pl", false, true, {"Kalendarz", "Zamknij aplikacj\u0119", "Na wierzchu"}, "polski"},
        {"en", true, false, {"Calendar", "Close", "Stay on top"}, "english"},
        {"pl", true, false, {"Kalendarz", "Koniec", "Na wierzchu"}, "polski"},
        {"de", false, true, {"Calendar", "Quit", "Stay on top"}, "english"},
        {"PL", true, false, {"Calendar", "Close", "Stay on top"}, "english"},
        {"pl_PL", true, false, {"Calendar", "Close", "Stay on top"}, "english"},
        {"", true, false, {"Calendar", "Close", "Stay on top"}, "english"},
    };
    for (const auto& r : rows) {
        TFile file;
        if (r.polishEntries) file.entries[{"polski", "koniec"}] = "Koniec";
        if (r.englishEntries) file.entries[{"english", "close"}] = "Quit";
        const TMenuCaptions got = ReadMenuCaptions(r.lang, file.Reader());
        EXPECT_EQ(got.kalendarz, r.expected.kalendarz) << r.lang;
        EXPECT_EQ(got.koniec, r.expected.koniec) << r.lang;
        EXPECT_EQ(got.naWierzchu, r.expected.naWierzchu) << r.lang;
        EXPECT_EQ(file.sectionsRead, std::set<std::string>{r.section}) << r.lang;
    }
}
