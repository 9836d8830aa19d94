#include "platform/qt/QtLockKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>

#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>

namespace {
LockKeyReader g_reader = nullptr;
QList<QtLockKeyWatcher*> g_watchers;

// The X display of the application, or null on another platform (offscreen, Wayland).
Display* X11Display() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->display() : nullptr;
}

bool WindowSystemState(LockKey key, bool* on) {
  Display* display = X11Display();
  if (display == nullptr) return false;
  const char* name = key == LockKey::Caps ? "Caps Lock" : key == LockKey::Num ? "Num Lock" : "Scroll Lock";
  const Atom atom = XInternAtom(display, name, False);
  Bool state = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr)) return false;
  *on = state != False;
  return true;
}
}  // namespace

void SetLockKeyReader(LockKeyReader reader) { g_reader = reader; }

bool LockKeyState(LockKey key, bool* on) { return g_reader != nullptr ? g_reader(key, on) : WindowSystemState(key, on); }

QtLockKeyWatcher::QtLockKeyWatcher(std::function<void()> changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed)) {
  g_watchers.append(this);
  Display* display = X11Display();
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (display == nullptr || !XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return;
  // The server tells every client that asks of each change of the lights, whichever window
  // has the keyboard; Qt reads the events and hands them to this filter.
  if (!XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask)) return;
  XFlush(display);
  m_xkbEvent = event;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

QtLockKeyWatcher::~QtLockKeyWatcher() {
  g_watchers.removeAll(this);
  if (m_xkbEvent >= 0 && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool QtLockKeyWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (m_xkbEvent < 0 || eventType != "xcb_generic_event_t" || message == nullptr) return false;
  // An xcb event: its type in the first byte (the top bit marks a sent event), the XKB
  // event's own kind in the second.
  const auto* bytes = static_cast<const unsigned char*>(message);
  if ((bytes[0] & 0x7F) == m_xkbEvent && bytes[1] == XkbIndicatorStateNotify) m_changed();
  return false;
}

void QtLockKeyWatcher::NotifyAll() {
  for (QtLockKeyWatcher* watcher : QList<QtLockKeyWatcher*>(g_watchers)) watcher->m_changed();
}
