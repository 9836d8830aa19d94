// The state of the lock keys, where the window system can tell, and word of its changes.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

enum class LockKey { Caps, Num, Scroll };

// True with *on set when the state is known; false when the window system does not say
// (the offscreen platform, Wayland).
bool LockKeyState(LockKey key, bool* on);

// Where the state comes from: the window system unless a test puts a reader of its own in
// place (null restores the window system's).
using LockKeyReader = bool (*)(LockKey key, bool* on);
void SetLockKeyReader(LockKeyReader reader);

// Calls changed whenever the window system says that the lock keys' lights changed (an XKB
// indicator event on X11), whichever window has the keyboard. It asks nothing in between:
// where the window system says nothing (offscreen, Wayland), changed is never called.
class QtLockKeyWatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  QtLockKeyWatcher(std::function<void()> changed, QObject* parent);
  ~QtLockKeyWatcher() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // Tells every watcher that the locks changed, as the window system's event does.
  static void NotifyAll();

 private:
  std::function<void()> m_changed;
  int m_xkbEvent = -1;  // the XKB extension's event code on this display; -1: none
};
