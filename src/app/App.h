#pragma once

namespace ledclock {

// The program's entry: the text-mode options, or the application with its two windows.
int RunApplication(int argc, char** argv);

}  // namespace ledclock
