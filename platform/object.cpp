/*
 * Decides class kinship by following the records' base pointers until a null one.
 */
#include "platform/object.h"

const CRuntimeClass CObject::runtimeClass = {"CObject", nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &runtimeClass; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->m_pBaseClass) {
    // Addresses are compared, not names; a class counts as derived from itself.
    if (cls == base) return true;
  }
  return false;
}
