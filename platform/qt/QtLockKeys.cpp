#include "platform/qt/QtLockKeys.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#define VELTROM_HAVE_XKB 1
#endif

bool LockKeyState(LockKey key, bool* on) {
#if defined(VELTROM_HAVE_XKB) && QT_CONFIG(xcb)
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return false;
  const char* name = key == LockKey::Caps ? "Caps Lock" : key == LockKey::Num ? "Num Lock" : "Scroll Lock";
  Atom atom = XInternAtom(display, name, False);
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
