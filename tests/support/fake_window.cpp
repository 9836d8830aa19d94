/*
 * Turns drawing calls and window requests into text, counters and flags that can be compared
 * afterwards. Each drawing override packs its arguments with the selected pen and brush into one
 * DrawOp for Record, which counts it, may keep it as text and hands it to the callback. The view
 * hosts hand out those surfaces, log requests and note mismatched returns. The application host
 * creates and owns frame hosts, which create and own view hosts.
 */
#include "tests/support/fake_window.h"

#include <cstdio>

#include "platform/doctemplate.h"
#include "platform/recentfilelist.h"
#include "platform/winapp.h"

namespace {

std::string Point(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string Rect(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

std::string PenColor(const CPen& pen) {
  char color[8];
  std::snprintf(color, sizeof color, "%02X%02X%02X", GetRValue(pen.GetColor()),
                GetGValue(pen.GetColor()), GetBValue(pen.GetColor()));
  return color;
}

std::string AsText(const DrawOp& op) {
  // Only the colour is compared, so a black pen of another width or style also counts as the
  // default.
  const bool defaultPen = op.pen->GetColor() == RGB(0, 0, 0);
  switch (op.kind) {
    case DrawOp::Line:
      return "line " + Point(op.from) + "-" + Point(op.to) +
             (defaultPen ? "" : " pen=" + PenColor(*op.pen));
    case DrawOp::Rectangle:
      // A hollow brush forces the long form even with a black pen: rect 0,0,10,10 pen=000000
      // hollow.
      if (defaultPen && !op.brush->IsHollow()) return "rect " + Rect(op.rect);
      return "rect " + Rect(op.rect) + " pen=" + PenColor(*op.pen) +
             (op.brush->IsHollow() ? " hollow" : "");
    case DrawOp::Text:
      // The copy is bounded by length because text has no terminator; length must not be negative,
      // as the cast would make it huge.
      return "text \"" + std::string(op.text, size_t(op.length)) + "\" " + Rect(op.rect) +
             " flags=" + std::to_string(op.format);
    case DrawOp::TextOut:
      return "textout " + Point(op.at) + " \"" + std::string(op.text, size_t(op.length)) + "\"";
  }
  return std::string();
}

}  // namespace

// ---- RecordingDC --------------------------------------------------------------------------

void RecordingDC::Clear() {
  ops.clear();
  for (int& count : m_counts) count = 0;
}

void RecordingDC::Record(const DrawOp& op) {
  // kind is the index here, so m_counts needs an entry for each enumerator of DrawOp::Kind.
  ++m_counts[op.kind];
  if (keepOps) ops.push_back(AsText(op));
  // op lives only for this call and borrows its pointers, so a callback must copy what it wants to
  // keep.
  if (onDraw) onDraw(op);
}

void RecordingDC::DrawLine(CPoint from, CPoint to) {
  DrawOp op{DrawOp::Line, from, to, CRect(), CPoint(), "", 0, 0, &GetCurrentPen(), &GetCurrentBrush()};
  Record(op);
}

void RecordingDC::DrawRectangle(const CRect& rect) {
  DrawOp op{DrawOp::Rectangle, CPoint(), CPoint(), rect, CPoint(), "", 0, 0, &GetCurrentPen(),
            &GetCurrentBrush()};
  Record(op);
}

int RecordingDC::DrawTextIn(const char* text, int length, const CRect& rect, UINT format) {
  DrawOp op{DrawOp::Text, CPoint(), CPoint(), rect, CPoint(), text, length, format,
            &GetCurrentPen(), &GetCurrentBrush()};
  Record(op);
  return 16;
}

void RecordingDC::DrawTextAt(CPoint topLeft, const char* text, int length) {
  DrawOp op{DrawOp::TextOut, CPoint(), CPoint(), CRect(), topLeft, text, length, 0,
            &GetCurrentPen(), &GetCurrentBrush()};
  Record(op);
}

// ---- FakeHost -----------------------------------------------------------------------------

void FakeHost::Log(std::string entry) {
  if (keepLog) log.push_back(std::move(entry));
}

void FakeHost::Invalidate(bool erase) {
  ++invalidations;
  if (!erase) ++unerased;
  invalid = true;
  Log(erase ? "invalidate erase" : "invalidate");
}

CDC* FakeHost::GetClientDC() {
  ++clientDCs;
  Log("getdc");
  return clientSurface;
}

void FakeHost::ReleaseClientDC(CDC* dc) {
  // Also a fault when nothing is outstanding, or when clientSurface was swapped between the two
  // calls. An earlier fault is kept.
  if ((dc != clientSurface || clientDCs == 0) && fault.empty())
    fault = "a client surface given back that was not handed out";
  // Stops at zero, so a surplus release cannot hide a later missing one.
  if (clientDCs > 0) --clientDCs;
  Log("releasedc");
}

CDC* FakeHost::BeginPaint() {
  paintDC.Clear();
  Log("begin paint");
  return paintSurface;
}

void FakeHost::EndPaint(CDC* dc) {
  if (dc != paintSurface && fault.empty()) fault = "a paint ended on another surface";
  invalid = false;
  Log("end paint");
}

void FakeHost::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
  if (keepLog)
    Log("default " + std::to_string(message) + " " + std::to_string(wParam) + " " +
        std::to_string(lParam));
}

BOOL FakeHost::PreparePrinting(CPrintInfo* info) {
  info->m_nMaxPage = pages;
  return accept;
}

void FakeHost::Print(CView* view, CPrintInfo* info) {
  Log(info->m_bDirect ? "print direct" : "print");
  view->PrintPages(&printer, info);
}

void FakeHost::PrintPreview(CView* view, CPrintInfo* info) {
  Log("preview");
  view->PrintPages(&printer, info);
}

void FakeHost::StartPage(CDC*, CPrintInfo* info) { Log("page " + std::to_string(info->m_nCurPage)); }

// ---- FakeFrameHost and FakeAppHost --------------------------------------------------------

CWndHost* FakeFrameHost::CreateViewHost(CView*) {
  // Each host is held by pointer, so the address returned stays valid when the vector grows.
  views.push_back(std::make_unique<FakeHost>());
  return views.back().get();
}

void FakeFrameHost::RecentFilesChanged() {
  recentFiles.clear();
  const CRecentFileList* list = m_recentFileList;
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) recentFiles.push_back((*list)[i]);
}

CFrameHost* FakeAppHost::CreateFrameHost(CFrameWnd*, UINT, const CREATESTRUCT& cs) {
  // lpCreateParams must be null or point to a CCreateContext, as the cast checks nothing. The
  // frame host keeps the list's pointer, so the list must outlive its later refreshes.
  const auto* context = static_cast<const CCreateContext*>(cs.lpCreateParams);
  frames.push_back(std::make_unique<FakeFrameHost>(context != nullptr ? context->m_pRecentFiles : nullptr));
  return frames.back().get();
}

std::string FakeAppHost::ReadSetting(const std::string& section, const std::string& entry,
                                     const std::string& fallback) {
  auto it = settings.find(section + "/" + entry);
  return it != settings.end() ? it->second : fallback;
}

bool FakeAppHost::PromptFileName(bool, const std::string&, std::string* path) {
  // Declining leaves *path untouched. nextPath is not used up, so later prompts get the same
  // answer.
  if (nextPath.empty()) return false;
  *path = nextPath;
  return true;
}

// Each record holds a class name, a factory and the address of the base class's record.
const CRuntimeClass PlainDoc::runtimeClass = {"PlainDoc", &CreateObjectOf<PlainDoc>, &CDocument::runtimeClass};
const CRuntimeClass PlainFrame::runtimeClass = {"PlainFrame", &CreateObjectOf<PlainFrame>, &CFrameWnd::runtimeClass};
const CRuntimeClass PlainView::runtimeClass = {"PlainView", &CreateObjectOf<PlainView>, &CView::runtimeClass};
