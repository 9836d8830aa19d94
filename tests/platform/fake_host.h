// A window host and a drawing surface that record what the framework asks of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/view.h"
#include "platform/wnd.h"

// Turns framework calls into strings and canned answers, so a test can drive views, frames and the
// application and then compare text. The application host creates and keeps frame hosts, each
// frame host creates and keeps view hosts, and a view host owns separate surfaces for painting,
// client drawing and printing. Drawing ends up in a surface's calls, while window events go to the
// view host's log, so the order between the two is not recorded. Nothing here clears these lists;
// they grow until the test empties them.
class RecordingDC : public CDC {
 public:
  explicit RecordingDC(bool printing = false) : m_printing(printing) {}
  bool IsPrinting() const override { return m_printing; }
  std::vector<std::string> calls;

 protected:
  void DrawLine(CPoint from, CPoint to) override {
    calls.push_back("line " + Pt(from) + " " + Pt(to) + " pen " + std::to_string(GetCurrentPen().GetColor()));
  }
  void DrawRectangle(const CRect& r) override {
    // Only hollow or filled is kept, so two fills in different colours give the same record.
    calls.push_back("rect " + Pt({r.left, r.top}) + " " + Pt({r.right, r.bottom}) +
                    (GetCurrentBrush().IsHollow() ? " hollow" : " filled"));
  }
  // Exactly length characters are copied, so text needs no terminator, but length must be a real,
  // non-negative count.
  int DrawTextIn(const char* text, int length, const CRect& r, UINT format) override {
    calls.push_back("text " + std::string(text, std::size_t(length)) + " " + Pt({r.left, r.top}) + " " +
                    std::to_string(format));
    // The result is 16 whatever the text or rectangle, which keeps any layout computed from it
    // repeatable.
    return 16;
  }
  void DrawTextAt(CPoint at, const char* text, int length) override {
    calls.push_back("textout " + std::string(text, std::size_t(length)) + " " + Pt(at));
  }

 private:
  static std::string Pt(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  bool m_printing;
};

class FakeHost : public CWndHost {
 public:
  CRect ClientRect() const override { return CRect(0, 0, 800, 600); }
  void Invalidate(bool erase) override { log.push_back(erase ? "invalidate erase" : "invalidate"); }
  // The same surface is handed out each time and stays owned by the host, so releasing it has
  // nothing to do.
  CDC* GetClientDC() override { return &client; }
  void ReleaseClientDC(CDC*) override {}
  CDC* BeginPaint() override {
    log.push_back("begin paint");
    return &paint;
  }
  void EndPaint(CDC*) override { log.push_back("end paint"); }
  void DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) override {
    log.push_back("default " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  }
  CPoint ScrollPosition() const override { return scroll; }
  BOOL PreparePrinting(CPrintInfo* info) override {
    // The page limit is written even when accept is FALSE and the job is refused.
    info->m_nMaxPage = pages;
    return accept;
  }
  // Runs the view's printing directly on the printer surface, whose IsPrinting is true, so drawing
  // there lands in printer.calls.
  void Print(CView* view, CPrintInfo* info) override { view->PrintPages(&printer, info); }
  void StartPage(CDC*, CPrintInfo* info) override { log.push_back("page " + std::to_string(info->m_nCurPage)); }

  std::vector<std::string> log;
  RecordingDC paint;
  RecordingDC client;
  RecordingDC printer{true};
  CPoint scroll;
  UINT pages = 1;
  BOOL accept = TRUE;
};

// A main window without a window system: bars and menus always come into being.
class FakeFrameHost : public CFrameHost {
 public:
  CRect ClientRect() const override { return CRect(0, 0, 800, 600); }
  void Invalidate(bool) override {}
  // Client drawing and painting share one surface here, so dc.calls cannot tell them apart.
  CDC* GetClientDC() override { return &dc; }
  void ReleaseClientDC(CDC*) override {}
  CDC* BeginPaint() override { return &dc; }
  void EndPaint(CDC*) override {}
  void DefaultProcessing(UINT, WPARAM, LPARAM) override {}
  CWndHost* CreateViewHost(CView*) override {
    // Holding hosts by unique_ptr keeps the returned pointer valid when the vector grows.
    views.push_back(std::make_unique<FakeHost>());
    return views.back().get();
  }
  // The host stays in views, so its log can still be read after the view is gone.
  void DestroyViewHost(CWndHost*) override {}
  BOOL CreateToolBar(UINT, UINT, UINT) override { return TRUE; }
  BOOL LoadToolBar(UINT, UINT) override { return TRUE; }
  BOOL CreateStatusBar(UINT, UINT) override { return TRUE; }
  BOOL SetIndicators(UINT, const UINT*, int) override { return TRUE; }
  void EnableBarDocking(UINT, UINT) override {}
  void EnableFrameDocking(UINT) override {}
  void DockControlBar(UINT) override {}
  // Stays true even after ShowBar is asked to hide the bar.
  bool IsBarVisible(UINT) const override { return true; }
  void ShowBar(UINT, bool) override {}
  void SetTitle(const std::string& text) override { title = text; }
  void RecentFilesChanged() override {}
  void Destroy() override {}

  std::string title;
  RecordingDC dc;
  std::vector<std::unique_ptr<FakeHost>> views;
};

// The application's side without a window system: strings are "#id", the file dialog answers
// with nextPath (declined when empty), and message boxes are recorded.
class FakeAppHost : public CAppHost {
 public:
  CFrameHost* CreateFrameHost(CFrameWnd*, UINT, const CREATESTRUCT&) override {
    frames.push_back(std::make_unique<FakeFrameHost>());
    return frames.back().get();
  }
  // Returns at once with -1, which is neither IDOK (1) nor IDCANCEL (2).
  int RunModalDialog(CDialog*) override { return -1; }
  std::string LoadString(UINT id) override { return "#" + std::to_string(id); }
  std::string Version() override { return "0"; }
  void SetSettingsLocation(const std::string&, const std::string&) override {}
  std::string ReadSetting(const std::string& section, const std::string& entry, const std::string& fallback) override {
    // Section "A" and entry "B" share the key "A/B"; a missing key yields the fallback and stores
    // nothing.
    auto it = settings.find(section + "/" + entry);
    return it != settings.end() ? it->second : fallback;
  }
  void WriteSetting(const std::string& section, const std::string& entry, const std::string& value) override {
    settings[section + "/" + entry] = value;
  }
  void RemoveSetting(const std::string& section, const std::string& entry) override {
    settings.erase(section + "/" + entry);
  }
  bool PromptFileName(bool, const std::string&, std::string* path) override {
    // On refusal path is left untouched; otherwise nextPath is kept and answers later prompts too.
    if (nextPath.empty()) return false;
    *path = nextPath;
    return true;
  }
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  void PrintSetup() override {}
  int Snapshot(CView*, const CCommandLineInfo&) override { return 1; }
  int Run() override { return 0; }
  void Quit(int) override {}

  std::string nextPath;
  std::vector<std::string> messages;
  std::map<std::string, std::string> settings;
  std::vector<std::unique_ptr<FakeFrameHost>> frames;
};
