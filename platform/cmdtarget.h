// Table-driven routing of messages and commands.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// Each class that handles messages or commands has its own table of entries and names the
// table of its base class, so that a lookup walks from the most derived class upward, as a
// virtual call would. A class declares
//
//     static const MessageMap* GetThisMessageMap();
//     const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
//
// and defines its table with the entry makers below:
//
//     const MessageMap* CMyView::GetThisMessageMap() {
//       static const MessageEntry entries[] = {
//           OnCommandEntry(ID_MY_COMMAND, &CMyView::OnMyCommand),
//           OnLButtonDownEntry(&CMyView::OnLButtonDown),
//       };
//       static const MessageMap map = {CScrollView::GetThisMessageMap(), entries, std::size(entries)};
//       return &map;
//     }
//
// The entry makers fix each handler's signature, so a handler of the wrong type does not compile.
#pragma once

#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/object.h"
#include "platform/types.h"

class CCmdTarget;
class CCmdUI;

// How the dispatcher calls a handler.
enum class HandlerSig {
  Void,         // void ()                       commands, WM_DESTROY
  UpdateUI,     // void (CCmdUI*)                 command state queries
  Mouse,        // void (UINT flags, CPoint)      WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK
  Key,          // void (UINT code, UINT repeat, UINT flags)   WM_KEYDOWN, WM_KEYUP, WM_CHAR
  Create,       // int (LPCREATESTRUCT)           WM_CREATE
};

using GenericHandler = void (CCmdTarget::*)();

struct MessageEntry {
  UINT message;    // WM_... ; WM_COMMAND for commands and their state queries
  UINT id;         // the command id; 0 for window messages
  HandlerSig sig;
  GenericHandler handler;
};

struct MessageMap {
  const MessageMap* base;  // the table of the base class, null at the root
  const MessageEntry* entries;
  std::size_t count;
};

// Entry makers. T is the class that declares the handler.
// A handler is stored as GenericHandler and turned back into its own type, the one its
// entry's signature names, before it is called. All these member pointers have one size and
// representation, so the bytes are copied unchanged.
namespace message_entry_detail {
template <class To, class From>
To CopyHandler(From handler) {
  static_assert(sizeof(To) == sizeof(From), "member function pointers differ in size");
  To result;
  std::memcpy(&result, &handler, sizeof result);
  return result;
}
template <class F>
GenericHandler Erase(F handler) {
  return CopyHandler<GenericHandler>(handler);
}
}  // namespace message_entry_detail

// The handler of an entry as the type that its signature names.
template <class F>
F RestoreHandler(GenericHandler handler) {
  return message_entry_detail::CopyHandler<F>(handler);
}

template <class T>
MessageEntry OnCommandEntry(UINT id, void (T::*h)()) {
  return {WM_COMMAND, id, HandlerSig::Void,
          message_entry_detail::Erase(static_cast<void (CCmdTarget::*)()>(h))};
}
template <class T>
MessageEntry OnUpdateCommandEntry(UINT id, void (T::*h)(CCmdUI*)) {
  return {WM_COMMAND, id, HandlerSig::UpdateUI,
          message_entry_detail::Erase(static_cast<void (CCmdTarget::*)(CCmdUI*)>(h))};
}
template <class T>
MessageEntry OnMouseEntry(UINT message, void (T::*h)(UINT, CPoint)) {
  return {message, 0, HandlerSig::Mouse,
          message_entry_detail::Erase(static_cast<void (CCmdTarget::*)(UINT, CPoint)>(h))};
}
template <class T>
MessageEntry OnKeyEntry(UINT message, void (T::*h)(UINT, UINT, UINT)) {
  return {message, 0, HandlerSig::Key,
          message_entry_detail::Erase(static_cast<void (CCmdTarget::*)(UINT, UINT, UINT)>(h))};
}
template <class T>
MessageEntry OnLButtonDownEntry(void (T::*h)(UINT, CPoint)) { return OnMouseEntry(WM_LBUTTONDOWN, h); }
template <class T>
MessageEntry OnLButtonDblClkEntry(void (T::*h)(UINT, CPoint)) { return OnMouseEntry(WM_LBUTTONDBLCLK, h); }
template <class T>
MessageEntry OnCharEntry(void (T::*h)(UINT, UINT, UINT)) { return OnKeyEntry(WM_CHAR, h); }
template <class T>
MessageEntry OnKeyDownEntry(void (T::*h)(UINT, UINT, UINT)) { return OnKeyEntry(WM_KEYDOWN, h); }
template <class T>
MessageEntry OnKeyUpEntry(void (T::*h)(UINT, UINT, UINT)) { return OnKeyEntry(WM_KEYUP, h); }
template <class T>
MessageEntry OnDestroyEntry(void (T::*h)()) {
  return {WM_DESTROY, 0, HandlerSig::Void,
          message_entry_detail::Erase(static_cast<void (CCmdTarget::*)()>(h))};
}
template <class T>
MessageEntry OnCloseEntry(void (T::*h)()) {
  return {WM_CLOSE, 0, HandlerSig::Void,
          message_entry_detail::Erase(static_cast<void (CCmdTarget::*)()>(h))};
}
template <class T>
MessageEntry OnCreateEntry(int (T::*h)(LPCREATESTRUCT)) {
  return {WM_CREATE, 0, HandlerSig::Create,
          message_entry_detail::Erase(static_cast<int (CCmdTarget::*)(LPCREATESTRUCT)>(h))};
}

// The state of one command's menu item or toolbar button, filled in by the routing.
class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; }
  virtual void SetCheck(int check = 1) { m_checked = check != 0; }

  UINT m_nID;
  bool m_enabled = false;
  bool m_checked = false;
};

class CCmdTarget : public CObject {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  // Runs the command id (ui null) or fills in its state (ui non-null). True when some table
  // on the route has an entry for the id. A command that no table handles is disabled.
  // The base searches this object's own tables; windows, documents and the application
  // override it to pass the command on along the route: view, document, frame, application.
  virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui);

  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

 protected:
  // The first entry for (message, id) in this object's tables, most derived first; null if none.
  const MessageEntry* FindEntry(UINT message, UINT id) const;
  // The same, for an entry with the given signature only.
  const MessageEntry* FindEntry(UINT message, UINT id, HandlerSig sig) const;
  // Calls a handler whose signature takes no argument or a CCmdUI.
  void CallCommandEntry(const MessageEntry& entry, CCmdUI* ui);
};
