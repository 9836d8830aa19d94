/*
 * Creates an application's main window through its host, builds the view inside it, routes
 * commands and takes it all down again. LoadFrame sends WM_CREATE, whose handler passes the same
 * creation context to OnCreateClient; a failure there comes back as -1 and makes LoadFrame undo
 * the window. The frame owns the view object but not the document, which it reaches through the
 * active view. The frame's host is there only from LoadFrame to DestroyWindow, so methods that can
 * run outside that span test GetFrameHost for null.
 */
#include "platform/frame.h"

#include "platform/commands.h"
#include "platform/controlbar.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/host.h"
#include "platform/view.h"
#include "platform/winapp.h"


const CRuntimeClass CFrameWnd::runtimeClass = {"CFrameWnd", nullptr, &CWnd::runtimeClass};
const CRuntimeClass* CFrameWnd::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CFrameWnd::GetThisMessageMap() {
  // Static, because the map points at these entries and the caller gets the map's address, so both
  // must outlive the call.
  static const MessageEntry entries[] = {
      OnCreateEntry(&CFrameWnd::OnCreate),
      OnCloseEntry(&CFrameWnd::OnClose),
      OnCommandEntry(ID_VIEW_TOOLBAR, &CFrameWnd::OnViewToolBar),
      OnUpdateCommandEntry(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateViewToolBar),
      OnCommandEntry(ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewStatusBar),
      OnUpdateCommandEntry(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateViewStatusBar),
  };
  static const MessageMap map = {CWnd::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

CFrameWnd::~CFrameWnd() {
  // Runs before the delete because it still sends the view WM_DESTROY and unhooks it from its
  // document. If the window is already gone it returns at once.
  DestroyWindow();
  delete m_pOwnedView;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context) {
  CREATESTRUCT cs;
  cs.lpCreateParams = context;
  if (!PreCreateWindow(cs)) return FALSE;
  m_pApp = context != nullptr ? context->m_pApp : nullptr;
  CAppHost* appHost = m_pApp != nullptr ? m_pApp->GetHost() : nullptr;
  CFrameHost* host = appHost != nullptr ? appHost->CreateFrameHost(this, resourceId, cs) : nullptr;
  if (host == nullptr) return FALSE;
  m_pFrameHost = host;
  // Both pointers are set before WM_CREATE goes out: OnCreateClient uses the frame's host without
  // a null test, and DestroyWindow does nothing while no host is attached, so a failed creation
  // could not be undone.
  AttachHost(host);
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  auto* context = cs != nullptr ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
  return OnCreateClient(cs, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*cs*/, CCreateContext* context) {
  if (context == nullptr || context->m_pNewViewClass == nullptr) return TRUE;  // a frame without a view
  CView* view = CreateObjectOfKind<CView>(context->m_pNewViewClass);
  if (view == nullptr) return FALSE;
  CREATESTRUCT viewCs;
  CWndHost* viewHost = view->PreCreateWindow(viewCs) ? GetFrameHost()->CreateViewHost(view) : nullptr;
  if (viewHost == nullptr) {
    delete view;
    return FALSE;
  }
  view->AttachHost(viewHost);
  // From here the frame owns the view, so a failure below just returns FALSE: DestroyWindow
  // detaches the view and the destructor deletes it. The earlier failure has to delete it on the
  // spot.
  m_pOwnedView = view;
  m_pViewHost = viewHost;
  // Joined before the view's WM_CREATE, so that its handler can already reach the document.
  if (context->m_pCurrentDoc != nullptr) context->m_pCurrentDoc->AddView(view);
  if (view->SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&viewCs)) == -1) return FALSE;
  SetActiveView(view);
  return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const {
  return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::EnableDocking(UINT align) {
  if (CFrameHost* host = GetFrameHost()) host->EnableFrameDocking(align);
}

void CFrameWnd::DockControlBar(CControlBar* bar) {
  CFrameHost* host = GetFrameHost();
  if (host != nullptr && bar != nullptr) host->DockControlBar(bar->GetDlgCtrlID());
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*document*/, BOOL /*makeVisible*/) {
  if (m_pViewActive != nullptr) m_pViewActive->OnInitialUpdate();
  OnUpdateFrameTitle();
  // The document may have joined the recent-file list before this frame was the main window.
  if (CFrameHost* host = GetFrameHost()) host->RecentFilesChanged();
}

void CFrameWnd::OnUpdateFrameTitle() {
  CFrameHost* host = GetFrameHost();
  if (host == nullptr) return;
  std::string appTitle;
  CDocument* document = GetActiveDocument();
  if (document != nullptr && document->GetDocTemplate() != nullptr)
    document->GetDocTemplate()->GetDocString(appTitle, CDocTemplate::windowTitle);
  // The application's name stands in when the template gives no window title: a document titled
  // "plan.txt" in an application named "Editor" shows "plan.txt - Editor", and an untitled one
  // just "Editor".
  if (appTitle.empty() && m_pApp != nullptr && m_pApp->m_pszAppName != nullptr) appTitle = m_pApp->m_pszAppName;
  host->SetTitle(document != nullptr && !document->GetTitle().empty() ? document->GetTitle() + " - " + appTitle
                                                                      : appTitle);
}

void CFrameWnd::DestroyWindow() {
  if (m_destroyed || GetHost() == nullptr) return;
  CFrameHost* host = GetFrameHost();
  if (m_pOwnedView != nullptr && m_pOwnedView->GetHost() != nullptr) {
    m_pOwnedView->SendMessage(WM_DESTROY);
    if (CDocument* document = m_pOwnedView->GetDocument()) document->RemoveView(m_pOwnedView);
    m_pOwnedView->AttachHost(nullptr);
    host->DestroyViewHost(m_pViewHost);
    m_pViewHost = nullptr;
  }
  m_pViewActive = nullptr;
  SendMessage(WM_DESTROY);
  // Set after WM_DESTROY, whose handlers can still reach the host, and before the host's Destroy,
  // so that a call coming back from there returns at the first test.
  m_destroyed = true;
  AttachHost(nullptr);
  m_pFrameHost = nullptr;
  host->Destroy();
  if (m_pApp != nullptr && m_pApp->m_pMainWnd == this) m_pApp->OnMainWindowDestroyed();
}

void CFrameWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  // CDocument's own SaveModified refuses while there are unsaved changes, and the window then
  // stays open.
  if (document != nullptr && !document->SaveModified()) return;
  DestroyWindow();
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, ui)) return TRUE;
  // Qualified, since a plain call would re-enter this override without end.
  if (CWnd::OnCmdMsg(id, ui)) return TRUE;
  return m_pApp != nullptr && m_pApp->OnCmdMsg(id, ui);
}

void CFrameWnd::ToggleBar(UINT barId) {
  // The frame keeps no visibility flag of its own; this and the check marks below ask the host, so
  // they agree.
  if (CFrameHost* host = GetFrameHost()) host->ShowBar(barId, !host->IsBarVisible(barId));
}

void CFrameWnd::OnViewToolBar() { ToggleBar(AFX_IDW_TOOLBAR); }
void CFrameWnd::OnViewStatusBar() { ToggleBar(AFX_IDW_STATUS_BAR); }

void CFrameWnd::OnUpdateViewToolBar(CCmdUI* ui) {
  CFrameHost* host = GetFrameHost();
  ui->Enable(host != nullptr);
  ui->SetCheck(host != nullptr && host->IsBarVisible(AFX_IDW_TOOLBAR));
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* ui) {
  CFrameHost* host = GetFrameHost();
  ui->Enable(host != nullptr);
  ui->SetCheck(host != nullptr && host->IsBarVisible(AFX_IDW_STATUS_BAR));
}
