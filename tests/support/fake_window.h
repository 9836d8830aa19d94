// A drawing surface and the window hosts (view, frame, application) that record what the
// program and the framework ask of them, for the unit tests, the fuzz targets and the soak.
// None of them draws or shows anything.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/document.h"
#include "platform/frame.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/view.h"
#include "platform/wnd.h"

class CRecentFileList;

// One drawing primitive as the surface received it, in device coordinates (after the
// viewport origin), with the pen and brush selected at that moment.
struct DrawOp {
  enum Kind { Line, Rectangle, Text, TextOut };
  Kind kind;
  CPoint from, to;        // Line
  CRect rect;             // Rectangle, Text
  CPoint at;              // TextOut
  const char* text;       // Text, TextOut: length bytes, not terminated
  int length;
  UINT format;            // Text
  const CPen* pen;
  const CBrush* brush;
};

// Records each primitive as one line of text in ops (while keepOps), and hands it to onDraw:
//   line X1,Y1-X2,Y2            rect L,T,R,B            (with the default pen and brush)
//   line X1,Y1-X2,Y2 pen=RRGGBB rect L,T,R,B pen=RRGGBB hollow   (otherwise)
//   text "T" L,T,R,B flags=F    textout X,Y "T"
class RecordingDC : public CDC {
 public:
  explicit RecordingDC(bool printing = false) : m_printing(printing) {}
  bool IsPrinting() const override { return m_printing; }

  std::vector<std::string> ops;
  bool keepOps = true;                          // off for long runs that only watch onDraw
  std::function<void(const DrawOp&)> onDraw;    // sees every primitive, kept or not
  // The number of primitives of one kind drawn since the last Clear.
  int Count(DrawOp::Kind kind) const { return m_counts[kind]; }
  void Clear();

 protected:
  void DrawLine(CPoint from, CPoint to) override;
  void DrawRectangle(const CRect& rect) override;
  int DrawTextIn(const char* text, int length, const CRect& rect, UINT format) override;
  void DrawTextAt(CPoint topLeft, const char* text, int length) override;

 private:
  void Record(const DrawOp& op);
  bool m_printing;
  int m_counts[4] = {};
};

// A window of 800 by 600 pixels (client) that logs, while keepLog, what it is asked:
//   "invalidate erase"  "invalidate"  "getdc"  "releasedc"  "begin paint"  "end paint"
//   "default MSG WPARAM LPARAM"  "page N"  "print"  "print direct"  "preview"
// Paints draw on paintDC (cleared at each BeginPaint), previews on clientDC, print jobs on
// printer, unless paintSurface or clientSurface names another. A surface given back that was
// not handed out sets fault.
class FakeHost : public CWndHost {
 public:
  CRect client = CRect(0, 0, 800, 600);
  std::vector<std::string> log;
  bool keepLog = true;
  RecordingDC paintDC;
  RecordingDC clientDC;
  RecordingDC printer{true};
  CDC* paintSurface = &paintDC;    // what paints draw on, unless a test gives its own
  CDC* clientSurface = &clientDC;  // what GetClientDC hands out, likewise
  CPoint scroll;
  CSize scrollTotal;       // the last SetScrollSizes
  UINT pages = 1;          // the print dialog's page count
  BOOL accept = TRUE;      // the print dialog's answer
  int invalidations = 0;   // every Invalidate
  int unerased = 0;        // those without erase
  bool invalid = false;    // an invalidation waits for its paint
  int clientDCs = 0;       // client surfaces handed out and not given back
  std::string fault;       // the first misuse of the host, "" while there is none

  CRect ClientRect() const override { return client; }
  void Invalidate(bool erase) override;
  CDC* GetClientDC() override;
  void ReleaseClientDC(CDC* dc) override;
  CDC* BeginPaint() override;
  void EndPaint(CDC* dc) override;
  void DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) override;
  CPoint ScrollPosition() const override { return scroll; }
  void SetScrollSizes(CSize total, CSize, CSize) override { scrollTotal = total; }
  BOOL PreparePrinting(CPrintInfo* info) override;
  void Print(CView* view, CPrintInfo* info) override;
  void PrintPreview(CView* view, CPrintInfo* info) override;
  void StartPage(CDC*, CPrintInfo* info) override;

 private:
  void Log(std::string entry);
};

// A main window without a window system: bars and menus always come into being, each view
// gets a FakeHost of its own, and recentFiles is the File menu's list as the frame would show
// it, read from the list the creation context names whenever the frame is told that it
// changed (and once when the window is made).
class FakeFrameHost : public CFrameHost {
 public:
  explicit FakeFrameHost(const CRecentFileList* recentFileList = nullptr) : m_recentFileList(recentFileList) {
    RecentFilesChanged();
  }
  CRect ClientRect() const override { return CRect(0, 0, 800, 600); }
  void Invalidate(bool) override {}
  CDC* GetClientDC() override { return &dc; }
  void ReleaseClientDC(CDC*) override {}
  CDC* BeginPaint() override { return &dc; }
  void EndPaint(CDC*) override {}
  void DefaultProcessing(UINT, WPARAM, LPARAM) override {}
  CWndHost* CreateViewHost(CView* view) override;
  void DestroyViewHost(CWndHost*) override {}
  BOOL CreateToolBar(UINT, UINT, UINT) override { return TRUE; }
  BOOL LoadToolBar(UINT, UINT) override { return TRUE; }
  BOOL CreateStatusBar(UINT, UINT) override { return TRUE; }
  BOOL SetIndicators(UINT, const UINT*, int) override { return TRUE; }
  void EnableBarDocking(UINT, UINT) override {}
  void EnableFrameDocking(UINT) override {}
  void DockControlBar(UINT) override {}
  bool IsBarVisible(UINT) const override { return true; }
  void ShowBar(UINT, bool) override {}
  void SetTitle(const std::string& text) override { title = text; }
  void RecentFilesChanged() override;
  void Destroy() override {}

  std::string title;
  std::vector<std::string> recentFiles;
  RecordingDC dc;
  std::vector<std::unique_ptr<FakeHost>> views;

 private:
  const CRecentFileList* m_recentFileList;
};

// The application's side without a window system: strings are "#id", the file dialog answers
// with nextPath (declined when empty), settings live in a map ("section/entry") and message
// boxes are recorded.
class FakeAppHost : public CAppHost {
 public:
  CFrameHost* CreateFrameHost(CFrameWnd*, UINT, const CREATESTRUCT&) override;
  int RunModalDialog(CDialog*) override { return -1; }
  std::string LoadString(UINT id) override { return "#" + std::to_string(id); }
  std::string Version() override { return "0"; }
  void SetSettingsLocation(const std::string&, const std::string&) override {}
  std::string ReadSetting(const std::string& section, const std::string& entry,
                          const std::string& fallback) override;
  void WriteSetting(const std::string& section, const std::string& entry, const std::string& value) override {
    settings[section + "/" + entry] = value;
  }
  void RemoveSetting(const std::string& section, const std::string& entry) override {
    settings.erase(section + "/" + entry);
  }
  bool PromptFileName(bool open, const std::string& title, std::string* path) override;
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

// A document, frame and view with nothing of their own, for a document template in the
// framework's tests: the template makes them from these class records.
class PlainDoc : public CDocument {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

class PlainFrame : public CFrameWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

class PlainView : public CView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
  void OnDraw(CDC*) override {}
};
