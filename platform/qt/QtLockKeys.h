// The state of the lock keys, where the window system can tell.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

enum class LockKey { Caps, Num, Scroll };

// True with *on set when the state is known; false when the window system does not say
// (the offscreen platform, Wayland).
bool LockKeyState(LockKey key, bool* on);

// Where the state comes from: the window system unless a test puts a reader of its own in
// place (null restores the window system's).
using LockKeyReader = bool (*)(LockKey key, bool* on);
void SetLockKeyReader(LockKeyReader reader);
