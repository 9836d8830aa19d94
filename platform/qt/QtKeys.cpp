/*
 * Translates keys, typed text and mouse state between Qt's events and the platform's message
 * parameters. Runs of consecutive codes, such as letters and digits, are computed by offset; other
 * keys go through one table that is searched in both directions. For input the layer makes itself,
 * QtKey's result is the key that KeyText takes. Nothing here keeps state, so the functions can be
 * called in any order.
 */
#include "platform/qt/QtKeys.h"

namespace {
struct KeyCode {
  int qt;
  UINT vk;
};

// The first match wins, so the order matters where two Qt keys share a code: QtKey gives Key_Tab
// for VK_TAB, not Key_Backtab, and Key_Return for VK_RETURN, not Key_Enter.
const KeyCode kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},     {Qt::Key_End, 0x23},          {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},           {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},         {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
};
}  // namespace

UINT VirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return UINT('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return UINT('0' + (qtKey - Qt::Key_0));
  // Key_F5 lies 4 after Key_F1, so it gives 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return UINT(0x70 + (qtKey - Qt::Key_F1));
  for (const KeyCode& key : kKeys) {
    if (key.qt == qtKey) return key.vk;
  }
  return 0;
}

UINT VirtualKey(const QKeyEvent& event) { return VirtualKey(event.key()); }

int QtKey(UINT virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + int(virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + int(virtualKey - '0');
  for (const KeyCode& key : kKeys) {
    if (key.vk == virtualKey) return key.qt;
  }
  return 0;
}

QString KeyText(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Delete: return QStringLiteral("\x7f");  // as X11 gives it
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    default:
      if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return QString(QChar('a' + (qtKey - Qt::Key_A)));
      if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return QString(QChar('0' + (qtKey - Qt::Key_0)));
      return QString();
  }
}

QVector<UINT> Characters(const QKeyEvent& event) {
  QVector<UINT> codes;
  // INSERT and DELETE type nothing in this layer's programs (X11 gives DELETE the text 0x7F).
  if (event.key() == Qt::Key_Insert || event.key() == Qt::Key_Delete) return codes;
  const QString text = event.text();
  // One code per UTF-16 unit: a character outside the basic plane gives two.
  for (QChar c : text) codes.append(c.unicode());
  return codes;
}

// The flags fill the upper 16 bits: 0x2000 gives 0x20000001.
LPARAM KeyLParam(UINT flags) { return LPARAM(1u | (uint32_t(flags) << 16)); }

// Buttons and modifiers without a test here, such as Alt, are dropped.
WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}
