/*
 * Cuts a fuzzer's byte buffer into typed values from the front and leaves the tail as text; it
 * points into the buffer, so the bytes must outlive it.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Takes fixed-size values off the front of the fuzzer's bytes; the rest is text.
class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
    template <typename T>
    T Take()
    {
        T value{};
        // Short input fills only the first bytes of the value and leaves the others zero, so
        // nothing past the end is read.
        const std::size_t n = FSize < sizeof(T) ? FSize : sizeof(T);
        if (n != 0) std::memcpy(&value, FData, n);
        FData += n;
        FSize -= n;
        return value;
    }
    std::string_view Rest() const { return {reinterpret_cast<const char*>(FData), FSize}; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
};

#define FUZZ_ASSERT(cond)          \
    do {                           \
        if (!(cond)) std::abort(); \
    } while (0)
