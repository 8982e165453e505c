/*
 * Checks where the clock looks for its settings file, what it takes from it and what it reports
 * about it. Paths, directories and file contents go in as plain values, so the cases need no file
 * on disk. Settings are read through a TReadString, a callback given section, key and default that
 * answers with the entry or the default. Replacing that callback lets some cases record what was
 * asked for as well as check the result.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "Settings.h"

using namespace ledclock;

// Only a dot after the last separator starts an extension, so the one in "my.tools" stays and
// ".ini" is appended. Of several dots in the name the last one counts: "a.b.c" becomes "a.b.ini".
// Each character of seps is a separator of its own, which lets the colon in "C:clock.exe" end the
// drive.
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

TEST(SettingsCandidates, BesideTheExecutableThenUserThenSystem)
{
    using V = std::vector<std::string>;
    const std::string beside = "/usr/bin/ledclock.ini";
    const std::string user = "/home/ann/.config/ledclock/ledclock.ini";
    const std::string system = "/etc/xdg/ledclock/ledclock.ini";
    // Stands for a variable that is not set, as distinct from one set to an empty string; the rows
    // show that both lead to the same defaults.
    const std::optional<std::string> unset;
    const struct {
        const char* name;
        // The members are, in order, the values of XDG_CONFIG_HOME, XDG_CONFIG_DIRS and HOME. Only
        // absolute paths count. A relative first value falls back to HOME, and without a usable
        // HOME there is no user candidate. The second is split at colons and its usable entries
        // replace /etc/xdg, which returns only when none is left: "a:b" gives /etc/xdg,
        // ":rel/dir::/opt/xdg:" gives /opt/xdg alone.
        TConfigDirs dirs;
        V expected;
    } rows[] = {
        {"nothing set", {unset, unset, unset}, {beside, system}},
        {"defaults from HOME", {unset, unset, "/home/ann"}, {beside, user, system}},
        {"HOME with a trailing slash", {unset, unset, "/home/ann/"}, {beside, user, system}},
        {"HOME is the root", {unset, unset, "/"}, {beside, "/.config/ledclock/ledclock.ini", system}},
        {"relative HOME is ignored", {unset, unset, "ann"}, {beside, system}},
        {"XDG_CONFIG_HOME wins over HOME",
         {"/cfg", unset, "/home/ann"},
         {beside, "/cfg/ledclock/ledclock.ini", system}},
        {"empty XDG_CONFIG_HOME", {"", unset, "/home/ann"}, {beside, user, system}},
        {"relative XDG_CONFIG_HOME", {"cfg", unset, "/home/ann"}, {beside, user, system}},
        {"system dirs in order",
         {unset, "/opt/xdg:/etc/xdg/", "/home/ann"},
         {beside, user, "/opt/xdg/ledclock/ledclock.ini", system}},
        {"empty and relative entries skipped",
         {unset, ":rel/dir::/opt/xdg:", unset},
         {beside, "/opt/xdg/ledclock/ledclock.ini"}},
        {"empty XDG_CONFIG_DIRS", {unset, "", unset}, {beside, system}},
        {"only relative entries", {unset, "a:b", unset}, {beside, system}},
    };
    for (const auto& r : rows) EXPECT_EQ(SettingsCandidates("/usr/bin/ledclock", r.dirs), r.expected) << r.name;
}

TEST(MenuCaptions, LanguageDecidesSection)
{
    // A settings file held in memory that also notes which sections were asked for.
    struct TFile {
        std::map<std::pair<std::string, std::string>, std::string> entries;
        std::set<std::string> sectionsRead;
        TReadString Reader()
        {
            // The callback holds a pointer to this object, so the TFile must outlive it; the loop
            // below keeps it in a local variable during the read.
            return [this](std::string_view s, std::string_view k, std::string_view def) {
                sectionsRead.insert(std::string(s));
                auto it = entries.find({std::string(s), std::string(k)});
                return it == entries.end() ? std::string(def) : it->second;
            };
        }
    };
    // Only the exact text "pl" selects the Polish section; "PL", "pl_PL", "de" and an empty string
    // all select the English one. A missing entry falls back to the caption of the chosen
    // language, never to the other section: "pl" with only an English entry keeps its built-in
    // captions.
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
        // Comparing the whole set shows that the chosen section was read and the other was not
        // touched.
        EXPECT_EQ(file.sectionsRead, std::set<std::string>{r.section}) << r.lang;
    }
}

// Byte F1 is U+0144 in Windows-1250, so the caption read has to come out as UTF-8 for that letter.
// The c after it is written as \x63 because a hexadecimal escape takes in every hex digit that
// follows, and a plain c would become part of it.
TEST(ClockSettings, FromTheFileInTheUsersLanguage)
{
    // Windows-1250 bytes, CRLF, as a Polish user's editor writes them.
    const std::string polish =
        "[ogolne]\r\nFormatDaty=dddd d mmmm\r\n[polski]\r\nkoniec=Zako\xF1\x63z\r\n[english]\r\nclose=Quit\r\n";
    // The first two rows share one file and differ in language and code page. The row that is not
    // an INI file passes its length, 10, because the string would otherwise end at the first zero
    // byte. The last row shows that an entry present but empty is kept instead of the default, and
    // that section and key names match in any case.
    const struct {
        const char* what;
        std::string bytes;
        const char* language;
        TAnsiCodePage codePage;
        TClockSettings expected;
    } rows[] = {
        {"Polish",
         polish,
         "pl",
         AnsiCodePageOfNumber(1250),
         {"dddd d mmmm", {"Kalendarz", "Zako\u0144cz", "Na wierzchu"}, {}}},
        {"English", polish, "en", AnsiCodePageOfNumber(1252), {"dddd d mmmm", {"Calendar", "Quit", "Stay on top"}, {}}},
        {"no file",
         "",
         "pl",
         AnsiCodePageOfNumber(1250),
         {"dddd, dd.mm.yyyy", {"Kalendarz", "Zamknij aplikacj\u0119", "Na wierzchu"}, {}}},
        {"not an INI file",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "en",
         AnsiCodePageOfNumber(1252),
         {"dddd, dd.mm.yyyy", {"Calendar", "Close", "Stay on top"}, {}}},
        {"an empty format kept",
         "[OGOLNE]\nformatdaty=\n",
         "en",
         AnsiCodePageOfNumber(1252),
         {"", {"Calendar", "Close", "Stay on top"}, {}}},
    };
    for (const auto& row : rows) {
        const TClockSettings got = ReadClockSettings(row.language, IniFileReader(row.bytes, row.codePage));
        EXPECT_EQ(got.dateFormat, row.expected.dateFormat) << row.what;
        EXPECT_EQ(got.captions.kalendarz, row.expected.captions.kalendarz) << row.what;
        EXPECT_EQ(got.captions.koniec, row.expected.captions.koniec) << row.what;
        EXPECT_EQ(got.captions.naWierzchu, row.expected.captions.naWierzchu) << row.what;
    }
}

// 1250 is the only number here with a table of its own; the others, 65001 and 0 among them, give
// Windows-1252.
TEST(ClockSettings, CodePageOfTheSystemsNumber)
{
    EXPECT_EQ(AnsiCodePageOfNumber(1250), TAnsiCodePage::Windows1250);
    for (unsigned other : {1252u, 1251u, 65001u, 437u, 0u}) {
        EXPECT_EQ(AnsiCodePageOfNumber(other), TAnsiCodePage::Windows1252) << other;
    }
}

TEST(ClockSettings, TheKeysListedAreTheKeysRead)
{
    // What the clock asks the file for, in both languages, against what it says it reads.
    std::set<std::string> read;
    // Answers with the default, as an empty file would, and notes each request in the form
    // "[section] key".
    const TReadString record = [&read](std::string_view section, std::string_view key, std::string_view def) {
        read.insert("[" + std::string(section) + "] " + std::string(key));
        return std::string(def);
    };
    // One call reads the captions of one language only, so both are needed to collect every key.
    ReadClockSettings("pl", record);
    ReadClockSettings("en", record);
    std::set<std::string> listed;
    std::istringstream lines(SettingsKeysText());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string section, key;
        // The first word of a line is the section with its brackets, and the words after it are
        // its keys, which gives the same form as the recorder's.
        words >> section;
        while (words >> key) listed.insert(section + " " + key);
    }
    // Equality works both ways: a key read but not listed fails, and so does one listed but never
    // read.
    EXPECT_EQ(listed, read);
}

TEST(ClockSettings, WhatItSaysOfItsFile)
{
    const std::string keys = "keys it may hold:\n" + SettingsKeysText();
    // The paths tried are printed only when none was found; the first row passes one that does not
    // appear. With forReader set, the list of keys follows in either case.
    const struct {
        std::string found;
        std::vector<std::string> tried;
        bool forReader;
        std::string text;
    } cases[] = {
        {"/opt/ledclock.ini", {"/opt/ledclock.ini"}, false, "/opt/ledclock.ini\n"},
        {"", {"/a/ledclock.ini", "/b/ledclock.ini"}, false, "none\ntried: /a/ledclock.ini\ntried: /b/ledclock.ini\n"},
        {"", {}, false, "none\n"},
        {"C:\\x\\ledclock.ini", {"C:\\x\\ledclock.ini"}, true, "C:\\x\\ledclock.ini\n" + keys},
        {"", {"C:\\x\\ledclock.ini"}, true, "none\ntried: C:\\x\\ledclock.ini\n" + keys},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsPathText(c.found, c.tried, c.forReader), c.text) << c.found << " " << c.forReader;
    }
}
