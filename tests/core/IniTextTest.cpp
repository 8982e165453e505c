/*
 * Checks FindIniValue, which searches the raw bytes of an INI file for a key in a section and
 * returns its value as UTF-8, or nothing. A table of tiny files covers names, quotes, comments,
 * line ends, encodings and damaged input; two more tests try very long input.
 */
#include <gtest/gtest.h>

#include "IniText.h"

using namespace ledclock;

namespace {
const auto k1250 = TAnsiCodePage::Windows1250;
const auto k1252 = TAnsiCodePage::Windows1252;
}  // namespace

TEST(FindIniValue, Table)
{
    static constexpr char kBinaryBytes[] = "\x00\xFF\xFE[s\x01\n\x80=\x81\n[s]\nk=1";
    // The bytes include a NUL, so the length comes from the array, less the terminating NUL.
    const std::string kBinary(kBinaryBytes, sizeof kBinaryBytes - 1);
    using O = std::optional<std::string>;
    const std::string longValue(3000, 'v');
    // An empty value is a result, while a missing key or section gives nothing. The first match
    // wins, but a section without the key does not end the search: a later section of the same
    // name is read too. One matching pair of quotes is taken off, so ''x'' keeps its inner pair.
    // Text that is already UTF-8 stays as it is, whatever code page is given; other bytes are
    // converted from that code page.
    const struct {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        TAnsiCodePage cp;
        O value;
    } rows[] = {
        {"plain", "[ogolne]\nFormatDaty=hh:nn\n", "ogolne", "FormatDaty", k1252, "hh:nn"},
        {"case of names", "[OGOLNE]\nformatdaty=x\n", "ogolne", "FormatDaty", k1252, "x"},
        {"blanks around", "  [ ogolne ]  \n \t FormatDaty \t=  a b  \n", "ogolne", "FormatDaty", k1252, "a b"},
        {"double quotes", "[s]\nk=\" padded \"\n", "s", "k", k1252, " padded "},
        {"single quotes", "[s]\nk='x'\n", "s", "k", k1252, "x"},
        {"one pair only", "[s]\nk=''x''\n", "s", "k", k1252, "'x'"},
        {"mismatched quotes stay", "[s]\nk=\"x'\n", "s", "k", k1252, "\"x'"},
        {"lone quote stays", "[s]\nk=\"\n", "s", "k", k1252, "\""},
        {"empty value", "[s]\nk=\n", "s", "k", k1252, ""},
        {"missing key", "[s]\nother=1\n", "s", "k", k1252, O{}},
        {"missing section", "[t]\nk=1\n", "s", "k", k1252, O{}},
        {"key in another section", "[t]\nk=1\n[s]\nj=2\n", "s", "k", k1252, O{}},
        {"key before any section", "k=1\n[s]\n", "s", "k", k1252, O{}},
        {"first key wins", "[s]\nk=1\nk=2\n", "s", "k", k1252, "1"},
        {"first section wins", "[s]\nk=1\n[s]\nk=2\n", "s", "k", k1252, "1"},
        {"repeated section read on", "[s]\nj=1\n[t]\n[s]\nk=2\n", "s", "k", k1252, "2"},
        {"comment line", "[s]\n;k=1\nk=2\n", "s", "k", k1252, "2"},
        {"indented comment", "[s]\n  ; k=1\n", "s", "k", k1252, O{}},
        {"CRLF", "[s]\r\nk=v\r\n", "s", "k", k1252, "v"},
        {"no final line end", "[s]\nk=v", "s", "k", k1252, "v"},
        {"UTF-8 BOM", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", k1252, "v"},
        {"equals in value", "[s]\nk=a=b\n", "s", "k", k1252, "a=b"},
        {"line without equals", "[s]\nk\nk=2\n", "s", "k", k1252, "2"},
        {"UTF-8 text", "[polski]\nkoniec=Zamknij aplikacj\xC4\x99\n", "polski", "koniec", k1252,
         "Zamknij aplikacj\xC4\x99"},
        {"Windows-1250 text", "[polski]\nkoniec=Zamknij aplikacj\xEA\n", "polski", "koniec", k1250,
         "Zamknij aplikacj\xC4\x99"},
        {"Windows-1252 text", "[english]\nclose=Caf\xE9\n", "english", "close", k1252, "Caf\xC3\xA9"},
        {"long value cut to 2047", "[s]\nk=" + longValue + "\n", "s", "k", k1252, std::string(2047, 'v')},
        {"NUL ends a line", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", k1252, "ab"},
        {"binary bytes", kBinary, "s", "k", k1250, "1"},
        {"unclosed section header", "[s\nk=1\n", "s", "k", k1252, "1"},
    };
    for (const auto& r : rows) EXPECT_EQ(FindIniValue(r.file, r.section, r.key, r.cp), r.value) << r.name;
}

TEST(FindIniValue, LongUtf8ValueCutsWholeCharacters)
{
    std::string value;
    for (int i = 0; i < 3000; ++i) value += "\xC4\x99";
    const auto got = FindIniValue("[s]\nk=" + value, "s", "k", k1252);
    ASSERT_TRUE(got);
    // The limit of 2047 counts characters, each two bytes here, so 4094 bytes remain and the last
    // letter is whole.
    EXPECT_EQ(got->size(), 2047u * 2);
}

TEST(FindIniValue, NoLineEndsAtAll)
{
    // The whole file is one line of two million bytes with no header and no equals sign, so
    // nothing can be found.
    const std::string file(2'000'000, 'a');
    EXPECT_FALSE(FindIniValue(file, "s", "k", k1252));
}
