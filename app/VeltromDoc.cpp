/*
 * Gives the platform a document class that it can create at run time through the class record. New
 * documents and messages are left to CDocument, and Serialize neither reads nor writes the
 * archive.
 */
#include "app/VeltromDoc.h"

const CRuntimeClass CVeltromDoc::runtimeClass = {"CVeltromDoc", &CreateObjectOf<CVeltromDoc>, &CDocument::runtimeClass};

const CRuntimeClass* CVeltromDoc::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CVeltromDoc::GetThisMessageMap() {
  static const MessageMap map = {CDocument::GetThisMessageMap(), nullptr, 0};
  return &map;
}

CVeltromDoc::CVeltromDoc() = default;

CVeltromDoc::~CVeltromDoc() = default;

BOOL CVeltromDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void CVeltromDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // nothing to store: the document has no content
  } else {
    // nothing to load
  }
}
