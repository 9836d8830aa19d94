// The document: it holds no data. New, Open and Save act only on its title and file.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include "platform/document.h"

class CVeltromDoc : public CDocument {
 public:
  CVeltromDoc();
  ~CVeltromDoc() override;

  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};
