// The single-document template: it creates the document, the frame and the view from their
// class records and keeps them for the whole run.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include <string>

#include "platform/cmdtarget.h"

class CDocument;
class CFrameWnd;
class CRecentFileList;
class CWinApp;

// What a new frame needs: the application it belongs to (its host makes the frame's window,
// its name is the caption's, commands no window handles go to it), the recent-file list its
// File menu shows, and the class of its view with the document that view shows.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CWinApp* m_pApp = nullptr;
  const CRecentFileList* m_pRecentFiles = nullptr;
};

class CDocTemplate : public CCmdTarget {
 public:
  // The fields of the template string (string resourceId), separated by line breaks.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  ~CDocTemplate() override = default;
  CDocTemplate(const CDocTemplate&) = delete;
  CDocTemplate& operator=(const CDocTemplate&) = delete;

  // path null: a new, empty document; otherwise the file opened. The document, or null when it
  // could not be made or opened (a document that existed before stays as it was).
  virtual CDocument* OpenDocumentFile(const char* path) = 0;
  // Closes the frame and the document, if there are any.
  virtual void CloseAllDocuments() = 0;
  BOOL GetDocString(std::string& text, DocStringIndex index) const;
  // The document's title changed: the frame's caption follows.
  virtual void OnTitleChanged(CDocument* document) = 0;

  // The application that keeps the template (CWinApp::AddDocTemplate): its host gives the
  // template string, and it is what the documents and frames made here belong to.
  void SetApp(CWinApp* app) { m_pApp = app; }
  CWinApp* GetApp() const { return m_pApp; }

 protected:
  CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  CWinApp* m_pApp = nullptr;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                     const CRuntimeClass* viewClass);
  ~CSingleDocTemplate() override;

  CDocument* OpenDocumentFile(const char* path) override;
  void CloseAllDocuments() override;
  void OnTitleChanged(CDocument* document) override;
  CDocument* GetDocument() const { return m_pOnlyDoc; }

 private:
  CDocument* CreateDocument();
  CFrameWnd* CreateFrame(CDocument* document);
  void SetDefaultTitle(CDocument* document);
  // Forgets the document and its frame, then destroys the frame's window and both objects.
  void DestroyDocumentAndFrame(CDocument* document, CFrameWnd* frame);

  CDocument* m_pOnlyDoc = nullptr;
  CFrameWnd* m_pFrame = nullptr;
};
