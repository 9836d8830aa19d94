// The root of the class hierarchy and the class records that let the document template
// create the document, the frame and the view from their classes by name.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created by name
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when the class cannot be created by name.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

  static const CRuntimeClass runtimeClass;
};

// The creation function of a class record: CRuntimeClass{"CMyView", &CreateObjectOf<CMyView>, ...}.
template <class T>
CObject* CreateObjectOf() {
  return new T;
}

// The class record of T, which declares `static const CRuntimeClass runtimeClass;`.
template <class T>
const CRuntimeClass* RuntimeClassOf() {
  return &T::runtimeClass;
}

// A new object of the class record cls, when the record makes a kind of T; otherwise null,
// with nothing left behind (no record, a class that cannot be created by name, or one of
// another kind, whose object is deleted at once).
template <class T>
T* CreateObjectOfKind(const CRuntimeClass* cls) {
  CObject* object = cls != nullptr ? cls->CreateObject() : nullptr;
  if (object != nullptr && object->IsKindOf(RuntimeClassOf<T>())) return static_cast<T*>(object);
  delete object;
  return nullptr;
}
