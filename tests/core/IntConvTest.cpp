/*
 * Runs a table of texts through StrToIntStrict and compares each result with an optional 32-bit
 * value, where {} means that the text must be refused.
 */
#include <gtest/gtest.h>

#include "IntConv.h"

using namespace ledclock;

TEST(StrToIntStrict, Table)
{
    // Hex may fill all 32 bits and wraps into the sign, so $FFFFFFFF is -1, while decimal must fit
    // the signed range. Leading spaces pass; a trailing space or a tab does not.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } rows[] = {
        {"100", 100},
        {"-5", -5},
        {"+7", 7},
        {"$64", 100},
        {"0x10", 16},
        {"0X1f", 31},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"FFFFFFFF", {}},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$100000000", {}},
        {"2147483647", INT32_MAX},
        {"2147483648", {}},
        {"-2147483648", INT32_MIN},
        {"-2147483649", {}},
        {" 50", 50},
        {"   -50", -50},
        {"50 ", {}},
        {"\t50", {}},
        {"", {}},
        {"   ", {}},
        {"+", {}},
        {"-", {}},
        {"$", {}},
        {"0x", {}},
        {"1e3", {}},
        {"abc", {}},
        {"12a", {}},
        {"+-5", {}},
        {"- 5", {}},
        {"0", 0},
        {"000000000000000000012", 12},
        {"$0000000000FF", 255},
        {"0x-5", {}},
    };
    for (const auto& r : rows) EXPECT_EQ(StrToIntStrict(r.text), r.value) << "'" << r.text << "'";
}
