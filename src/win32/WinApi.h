#pragma once
// The Windows headers as the front end uses them: Windows 10 and later, UTF-16 APIs.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// These need windows.h before them.
#include <shellapi.h>
#include <windowsx.h>
