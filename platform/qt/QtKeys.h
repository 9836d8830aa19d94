// Translation of Qt's input events into the platform's message parameters.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QKeyEvent>
#include <QVector>

#include "platform/types.h"

// The virtual-key code of the event's key; 0 for keys the platform has no code for.
UINT VirtualKey(const QKeyEvent& event);
UINT VirtualKey(int qtKey);
// The other way, for input the layer makes itself (a snapshot's replay): the Qt key of a
// virtual-key code (0 for none), and the text the window system gives a press of it.
int QtKey(UINT virtualKey);
QString KeyText(int qtKey);
// The character codes the key typed, as character messages: none for INSERT, DELETE and keys
// that type nothing.
QVector<UINT> Characters(const QKeyEvent& event);
// Key message lParam: a repeat count of 1 and the key flags (KF_...).
LPARAM KeyLParam(UINT flags);
// Mouse message wParam: the buttons held and the modifier keys (MK_...).
WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
