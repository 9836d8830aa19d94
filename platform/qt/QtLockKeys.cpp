#include "platform/qt/QtLockKeys.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#define PLATFORM_HAVE_XKB 1
#endif

namespace {
LockKeyReader g_reader = nullptr;

bool WindowSystemState(LockKey key, bool* on) {
#if defined(PLATFORM_HAVE_XKB) && QT_CONFIG(xcb)
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return false;
  // The panes are read whenever the program goes idle: look the names up once per display.
  static Display* atomsOf = nullptr;
  static Atom atoms[3];
  if (atomsOf != display) {
    atoms[0] = XInternAtom(display, "Caps Lock", False);
    atoms[1] = XInternAtom(display, "Num Lock", False);
    atoms[2] = XInternAtom(display, "Scroll Lock", False);
    atomsOf = display;
  }
  const Atom atom = atoms[key == LockKey::Caps ? 0 : key == LockKey::Num ? 1 : 2];
  Bool state = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr)) return false;
  *on = state != False;
  return true;
#else
  (void)key;
  (void)on;
  return false;
#endif
}
}  // namespace

void SetLockKeyReader(LockKeyReader reader) { g_reader = reader; }

bool LockKeyState(LockKey key, bool* on) { return g_reader != nullptr ? g_reader(key, on) : WindowSystemState(key, on); }
