/*
 * Carries the toolkit-free half of painting, scrolling and printing, with the host window doing
 * the rest. Painting and printing share one path, OnPrepareDC and then OnDraw, so a view draws its
 * picture in one place. A print command first asks OnPreparePrinting and then hands the view to
 * the host, which calls back PrintPages with the printer's surface. Without a host these
 * operations do nothing.
 */
#include "platform/view.h"

#include "platform/document.h"


const CRuntimeClass CView::runtimeClass = {"CView", nullptr, &CWnd::runtimeClass};
const CRuntimeClass* CView::GetRuntimeClass() const { return &runtimeClass; }

const CRuntimeClass CScrollView::runtimeClass = {"CScrollView", nullptr, &CView::runtimeClass};
const CRuntimeClass* CScrollView::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CView::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      OnDestroyEntry(&CView::OnDestroy),
  };
  static const MessageMap map = {CWnd::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

void CView::OnPrepareDC(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CView::OnInitialUpdate() { Invalidate(TRUE); }

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CView::OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
void CView::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  if (GetHost() == nullptr || info == nullptr) return FALSE;
  return GetHost()->PreparePrinting(info);
}

void CView::OnFilePrint() {
  CPrintInfo info;
  RunPrintJob(&info);
}

void CView::OnFilePrintDirect() {
  CPrintInfo info;
  info.m_bDirect = TRUE;
  RunPrintJob(&info);
}

void CView::OnFilePrintPreview() {
  CPrintInfo info;
  info.m_bPreview = TRUE;
  RunPrintJob(&info);
}

void CView::RunPrintJob(CPrintInfo* info) {
  // Declining the print dialog abandons the job.
  if (GetHost() == nullptr || !OnPreparePrinting(info)) return;
  if (info->m_bPreview)
    GetHost()->PrintPreview(this, info);
  else
    GetHost()->Print(this, info);
}

void CView::PrintPages(CDC* dc, CPrintInfo* info) {
  if (dc == nullptr || info == nullptr) return;
  OnBeginPrinting(dc, info);
  // Pages 2 to 3 draw twice. An empty range draws nothing, yet both the beginning and the end hook
  // still run. The last page is read again on each turn, so a hook may change it during the job.
  for (UINT page = info->m_nMinPage; page <= info->m_nMaxPage && page != 0; ++page) {
    info->m_nCurPage = page;
    if (GetHost() != nullptr) GetHost()->StartPage(dc, info);
    OnPrepareDC(dc, info);
    OnDraw(dc);
    if (page == info->m_nMaxPage) break;  // the last page; the counter must not wrap
  }
  OnEndPrinting(dc, info);
}

BOOL CView::OnCmdMsg(UINT id, CCmdUI* ui) {
  // The view's own handler wins over the document's for the same command.
  if (CWnd::OnCmdMsg(id, ui)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, ui);
}

void CView::OnDestroy() { Default(); }

void CView::OnPaint() {
  if (GetHost() == nullptr) return;
  CDC* dc = GetHost()->BeginPaint();
  if (dc == nullptr) return;
  // The null info marks a screen paint; a print job passes its own.
  OnPrepareDC(dc, nullptr);
  OnDraw(dc);
  GetHost()->EndPaint(dc);
}

void CScrollView::SetScrollSizes(int /*mapMode*/, CSize total, CSize page, CSize line) {
  m_total = total;
  // The default steps: a tenth of the picture per page, a tenth of a page per line.
  if (page == sizeDefault) page = CSize(total.cx / 10, total.cy / 10);
  // Uses the page step settled just above: a total width of 1000 gives a page step of 100 and a
  // line step of 10.
  if (line == sizeDefault) line = CSize(page.cx / 10, page.cy / 10);
  if (GetHost() != nullptr) GetHost()->SetScrollSizes(total, page, line);
}

CPoint CScrollView::GetScrollPosition() const {
  return GetHost() != nullptr ? GetHost()->ScrollPosition() : CPoint();
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CView::OnPrepareDC(dc, info);
  if (dc == nullptr || dc->IsPrinting()) return;
  CPoint position = GetScrollPosition();
  // Scrolled down by 120, the origin moves to -120, so row 120 of the picture lands on the top row
  // of the client area.
  dc->SetViewportOrg(-position.x, -position.y);
}
