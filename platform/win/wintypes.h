// Basic types of the old platform, as the system's code uses them.
// Handles are small numbers issued by the window model (or by gdi for
// device contexts and GDI objects); 0 is "no handle".
#pragma once
#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT16 = std::int16_t;
using UINT16 = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

using HANDLE = std::uint32_t;
using HWND = HANDLE;
using HMENU = HANDLE;
using HACCEL = HANDLE;
using HINSTANCE = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HFONT = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HBITMAP = HANDLE;
using HGLOBAL = HANDLE;
using HFILE = int;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct RECT { int left, top, right, bottom; };
struct POINT { int x, y; };

inline constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr LPARAM MAKELONG(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
inline constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
