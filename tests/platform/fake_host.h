// A window host and a drawing surface that record what the framework asks of them.
#pragma once

#include <string>
#include <vector>

#include "platform/view.h"
#include "platform/wnd.h"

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
    calls.push_back("rect " + Pt({r.left, r.top}) + " " + Pt({r.right, r.bottom}) +
                    (GetCurrentBrush().IsHollow() ? " hollow" : " filled"));
  }
  int DrawTextIn(const char* text, int length, const CRect& r, UINT format) override {
    calls.push_back("text " + std::string(text, std::size_t(length)) + " " + Pt({r.left, r.top}) + " " +
                    std::to_string(format));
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
    info->m_nMaxPage = pages;
    return accept;
  }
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
