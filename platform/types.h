// Plain value types and constants shared by the platform layer and the program.
// Nothing here depends on a windowing toolkit.
#pragma once

#include <cstdint>

using BOOL = int32_t;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A colour as red, green and blue bytes, red in the lowest byte.
constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return uint8_t(c); }
constexpr uint8_t GetGValue(COLORREF c) { return uint8_t(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return uint8_t(c >> 16); }

struct CPoint {
  int32_t x = 0;
  int32_t y = 0;
  constexpr CPoint() = default;
  constexpr CPoint(int32_t px, int32_t py) : x(px), y(py) {}
  friend constexpr bool operator==(CPoint a, CPoint b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator!=(CPoint a, CPoint b) { return !(a == b); }
};

struct CSize {
  int32_t cx = 0;
  int32_t cy = 0;
  constexpr CSize() = default;
  constexpr CSize(int32_t w, int32_t h) : cx(w), cy(h) {}
  friend constexpr bool operator==(CSize a, CSize b) { return a.cx == b.cx && a.cy == b.cy; }
  friend constexpr bool operator!=(CSize a, CSize b) { return !(a == b); }
};

// A rectangle in pixels. It covers the columns left to right - 1 and the rows top to bottom - 1.
struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  constexpr CRect() = default;
  constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  friend constexpr bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  friend constexpr bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};

// Window messages that the layer delivers to a window's message table.
enum : UINT {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_COMMAND = 0x0111,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
};

// Packing of message parameters, as the layer fills them in.
//   mouse messages: wParam = button and modifier flags, lParam = MAKELPARAM(x, y)
//   WM_KEYDOWN, WM_KEYUP: wParam = virtual-key code, lParam = repeat count | (flags << 16)
//   WM_CHAR: wParam = character code, lParam as for the key messages
//   WM_COMMAND: wParam = command id
constexpr LPARAM MAKELPARAM(int32_t low, int32_t high) {
  return LPARAM(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}
constexpr int32_t GET_X_LPARAM(LPARAM p) { return int16_t(uint16_t(uint32_t(p))); }
constexpr int32_t GET_Y_LPARAM(LPARAM p) { return int16_t(uint16_t(uint32_t(p) >> 16)); }
constexpr UINT KF_REPEAT = 0x4000;  // in the key flags: the key was already down (auto-repeat)
constexpr UINT KF_UP = 0x8000;      // in the key flags: the key is being released

// Button and modifier flags of the mouse messages.
enum : UINT {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// Virtual-key codes the program and the accelerator table use.
enum : UINT {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F6 = 0x75,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
};

// Flags of CDC::DrawText.
enum : UINT {
  DT_LEFT = 0x00,
  DT_CENTER = 0x01,
  DT_SINGLELINE = 0x20,
};

// Pen styles and stock objects.
enum : int { PS_SOLID = 0 };
enum : int { WHITE_BRUSH = 0, NULL_BRUSH = 5, BLACK_PEN = 7 };

// Mapping mode of the scroll view: one logical unit per device pixel.
enum : int { MM_TEXT = 1 };

// The window's creation parameters, as PreCreateWindow sees them.
struct CREATESTRUCT {
  int32_t x = 0;
  int32_t y = 0;
  int32_t cx = 0;
  int32_t cy = 0;
  UINT style = 0;
  UINT dwExStyle = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  void* lpCreateParams = nullptr;  // a frame's creation context (CCreateContext*)
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Show commands of CWnd::ShowWindow.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

// Results of a modal dialog, and the ids of its standard buttons.
enum : int { IDOK = 1, IDCANCEL = 2 };
