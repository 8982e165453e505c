# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64):
#   cmake -S . -B build-cross -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLEDCLOCK_CORE_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LEDCLOCK_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model: GoogleTest's headers use std::mutex and std::condition_variable,
# which the win32 thread model's libstdc++ (GCC 12) does not have.
set(CMAKE_C_COMPILER ${LEDCLOCK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LEDCLOCK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LEDCLOCK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LEDCLOCK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so that the executables run (under Wine or
# on Windows) without the toolchain's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
