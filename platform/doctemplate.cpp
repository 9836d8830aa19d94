/*
 * Creates one document and one frame on first use and reuses them for each later open.
 * OpenDocumentFile lets the present document save, creates what is lacking, empties or loads the
 * document, names it and has the frame show it. The template owns both objects until
 * CloseAllDocuments, which the destructor also runs. SetApp belongs before the first open, because
 * the strings and the new objects' application come from it.
 */
#include "platform/doctemplate.h"

#include "platform/document.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/layerstrings.h"
#include "platform/winapp.h"

namespace {
// A string of the application's host; empty without one.
std::string LoadAppString(const CWinApp* app, UINT id) {
  return app != nullptr && app->GetHost() != nullptr ? app->GetHost()->LoadString(id) : std::string();
}
}  // namespace

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

BOOL CDocTemplate::GetDocString(std::string& text, DocStringIndex index) const {
  std::string all = LoadAppString(m_pApp, m_nIDResource);
  std::size_t begin = 0;
  // Each pass skips one field. With the string A\nB\nC and docName, which is 1, begin moves to 2
  // and the text is B. A field that is there but empty returns TRUE with an empty text; a missing
  // one returns FALSE.
  for (int field = 0; field < int(index); ++field) {
    begin = all.find('\n', begin);
    if (begin == std::string::npos) {
      text.clear();
      return FALSE;
    }
    ++begin;
  }
  std::size_t end = all.find('\n', begin);
  text = all.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  return TRUE;
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAllDocuments(); }

CDocument* CSingleDocTemplate::CreateDocument() {
  CDocument* document = CreateObjectOfKind<CDocument>(m_pDocClass);
  if (document == nullptr) return nullptr;
  document->SetDocTemplate(this);
  document->SetApp(m_pApp);
  return document;
}

CFrameWnd* CSingleDocTemplate::CreateFrame(CDocument* document) {
  CFrameWnd* frame = CreateObjectOfKind<CFrameWnd>(m_pFrameClass);
  if (frame == nullptr) return nullptr;
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = document;
  context.m_pApp = m_pApp;
  context.m_pRecentFiles = m_pApp != nullptr ? m_pApp->GetRecentFileList() : nullptr;
  if (!frame->LoadFrame(m_nIDResource, &context)) {
    // The template has not recorded the frame yet, so nothing else here would delete it.
    delete frame;
    return nullptr;
  }
  return frame;
}

void CSingleDocTemplate::DestroyDocumentAndFrame(CDocument* document, CFrameWnd* frame) {
  // The members are cleared first, so that a title change during the teardown finds no frame in
  // OnTitleChanged. Null arguments are fine, which lets CloseAllDocuments run again.
  m_pOnlyDoc = nullptr;
  m_pFrame = nullptr;
  if (frame != nullptr) frame->DestroyWindow();
  delete frame;
  delete document;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) {
  std::string title;
  if (!GetDocString(title, docName) || title.empty()) title = LoadAppString(m_pApp, AFX_IDS_UNTITLED);
  document->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path) {
  // One document, one frame and one view for the whole run: made on first use, then reused.
  const bool made = m_pOnlyDoc == nullptr;
  // Asked before anything is replaced, so a refusal leaves the present document and frame as they
  // are.
  if (!made && !m_pOnlyDoc->SaveModified()) return nullptr;
  CDocument* document = made ? CreateDocument() : m_pOnlyDoc;
  if (document == nullptr) return nullptr;
  CFrameWnd* frame = m_pFrame != nullptr ? m_pFrame : CreateFrame(document);
  if (frame == nullptr) {
    // Only a document made in this call is deleted; an earlier one still belongs to the template.
    if (made) delete document;
    return nullptr;
  }
  // Recorded before the document is filled, so that OnTitleChanged already recognises it and
  // updates its frame.
  m_pOnlyDoc = document;
  m_pFrame = frame;

  if (path == nullptr) {
    if (!document->OnNewDocument()) {
      if (made) DestroyDocumentAndFrame(document, frame);
      return nullptr;
    }
    SetDefaultTitle(document);
  } else {
    if (!document->OnOpenDocument(path)) {
      if (made) DestroyDocumentAndFrame(document, frame);
      return nullptr;
    }
    // Set only after the file has opened, so a failed open does not give the document the new
    // path.
    document->SetPathName(path);
  }

  if (m_pApp != nullptr && m_pApp->m_pMainWnd == nullptr) m_pApp->m_pMainWnd = frame;
  frame->InitialUpdateFrame(document, TRUE);
  return document;
}

void CSingleDocTemplate::CloseAllDocuments() { DestroyDocumentAndFrame(m_pOnlyDoc, m_pFrame); }

void CSingleDocTemplate::OnTitleChanged(CDocument* document) {
  if (m_pFrame != nullptr && document == m_pOnlyDoc) m_pFrame->OnUpdateFrameTitle();
}
