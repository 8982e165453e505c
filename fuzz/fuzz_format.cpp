/*
 * Formats a fuzzed date with a fuzzed format and locale texts, then checks the length cap and that
 * valid UTF-8 in gives valid UTF-8 out. The first byte's bits choose which settings are replaced,
 * and the text after the date is split between format and locale.
 */
#include <cmath>

#include "DateFormat.h"
#include "FuzzInput.h"
#include "LocalePictures.h"
#include "Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    const auto knobs = in.Take<std::uint8_t>();
    double value = in.Take<double>();
    if (!std::isfinite(value)) value = 0;
    const std::string_view rest = in.Rest();
    // Locale data from the input too: the inserted formats and separators.
    const std::size_t cut = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]) % (rest.size() + 1);
    ledclock::TFormatSettings fs;
    // The byte that sets the cut stays in the text: with 10 bytes and a first byte of 25, 25 % 11
    // = 3 gives a 3-byte format and a 7-byte locale.
    const std::string_view format = rest.substr(0, cut);
    const std::string_view locale = rest.substr(cut);
    if (knobs & 16) {
        // The locale's own pictures, read in either dialect.
        ledclock::TLocaleTexts texts;
        texts.dialect = (knobs & 32) ? ledclock::TPictureDialect::Qt : ledclock::TPictureDialect::Windows;
        texts.shortDatePicture = texts.longDatePicture = texts.timePicture = std::string(locale);
        fs = ledclock::FormatSettingsOf(texts);
    }
    // These come after the pictures so that they override what FormatSettingsOf filled in.
    if (knobs & 1) fs.shortDateFormat = std::string(locale);
    if (knobs & 2) fs.longTimeFormat = std::string(locale);
    if (knobs & 4) fs.dateSeparator = std::string(ledclock::Utf8Prefix(locale, 2));
    if (knobs & 8) fs.timeAMString = std::string(locale);
    const std::string out = ledclock::FormatDateTime(format, value, fs);
    FUZZ_ASSERT(ledclock::Utf8Length(out) <= ledclock::kMaxFormattedChars);
    if (ledclock::IsValidUtf8(format) && ledclock::IsValidUtf8(locale)) FUZZ_ASSERT(ledclock::IsValidUtf8(out));
    return 0;
}
