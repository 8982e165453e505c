#pragma once
#include <cstdint>
#include <string>

namespace ledclock {

// The system's default beep.
void Beep();
// How many beeps the program has given.
std::uint64_t BeepCount();

// The running program's file, as the system reports it.
std::string ExecutablePath();

}  // namespace ledclock
