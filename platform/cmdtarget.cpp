/*
 * Finds handlers in the chained message tables and uses them to run a command or answer a query
 * about its state. FindEntry starts at the table of the object's own class and follows the base
 * links to the root, and OnCmdMsg calls what it finds through CallCommandEntry.
 */
#include "platform/cmdtarget.h"


const CRuntimeClass CCmdTarget::runtimeClass = {"CCmdTarget", nullptr, &CObject::runtimeClass};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &runtimeClass; }

// The null base ends the walk in FindEntry, and the count of 0 keeps the null entries pointer from
// being read.
const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMap map = {nullptr, nullptr, 0};
  return &map;
}

const MessageEntry* CCmdTarget::FindEntry(UINT message, UINT id) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (std::size_t i = 0; i < map->count; ++i) {
      const MessageEntry& entry = map->entries[i];
      if (entry.message == message && entry.id == id) return &entry;
    }
  }
  return nullptr;
}

// A command can have a run entry and a state entry under the same message and id; only the
// signature tells them apart.
const MessageEntry* CCmdTarget::FindEntry(UINT message, UINT id, HandlerSig sig) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (std::size_t i = 0; i < map->count; ++i) {
      const MessageEntry& entry = map->entries[i];
      if (entry.message == message && entry.id == id && entry.sig == sig) return &entry;
    }
  }
  return nullptr;
}

void CCmdTarget::CallCommandEntry(const MessageEntry& entry, CCmdUI* ui) {
  if (entry.sig == HandlerSig::UpdateUI) {
    auto handler = RestoreHandler<void (CCmdTarget::*)(CCmdUI*)>(entry.handler);
    (this->*handler)(ui);
  } else if (entry.sig == HandlerSig::Void) {
    (this->*entry.handler)();
  }
}

BOOL CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui) {
  if (ui == nullptr) {
    const MessageEntry* entry = FindEntry(WM_COMMAND, id, HandlerSig::Void);
    if (entry == nullptr) return FALSE;
    CallCommandEntry(*entry, nullptr);
    return TRUE;
  }
  // A state query: the state handler says, or else a command with a handler is enabled.
  if (const MessageEntry* update = FindEntry(WM_COMMAND, id, HandlerSig::UpdateUI)) {
    CallCommandEntry(*update, ui);
    return TRUE;
  }
  if (FindEntry(WM_COMMAND, id, HandlerSig::Void) != nullptr) {
    // A CCmdUI starts out disabled, so a command that has only a run handler must be enabled here.
    ui->Enable(TRUE);
    return TRUE;
  }
  return FALSE;
}
