// Test doubles for the view: a drawing surface that records what is drawn, a window host that
// records what the view asks of the window, and a fixture that gives every test a fresh view
// and fresh process-wide demonstration state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/VeltromView.h"
#include "platform/gdi.h"
#include "platform/wnd.h"

// Records each primitive as one line of text:
//   line X1,Y1-X2,Y2            rect L,T,R,B            (with the default pen and brush)
//   rect L,T,R,B pen=RRGGBB hollow                       (otherwise)
//   text "T" L,T,R,B flags=F    textout X,Y "T"
class RecordingDC : public CDC {
 public:
  std::vector<std::string> ops;

 protected:
  void DrawLine(CPoint from, CPoint to) override;
  void DrawRectangle(const CRect& rect) override;
  int DrawTextIn(const char* text, int length, const CRect& rect, UINT format) override;
  void DrawTextAt(CPoint topLeft, const char* text, int length) override;
};

// Records what the view asks of its window into a shared log:
//   "default MSG"   "invalidate erase"   "getdc"   "releasedc"
// The client surface's drawing goes to clientDC.
class FakeHost : public CWndHost {
 public:
  CRect client = CRect(0, 0, 800, 600);
  std::vector<std::string> log;
  RecordingDC clientDC;

  CRect ClientRect() const override { return client; }
  void Invalidate(bool erase) override;
  CDC* GetClientDC() override;
  void ReleaseClientDC(CDC* dc) override;
  CDC* BeginPaint() override { return &paintDC; }
  void EndPaint(CDC*) override {}
  void DefaultProcessing(UINT message, WPARAM, LPARAM) override;

 private:
  RecordingDC paintDC;
};

// Resets every process-wide variable of the demonstrations and makes a view by its class
// record, attached to a fake host. VELTROM_DRIVE_A points at a fresh folder of the test's own.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Input, as the window would send it.
  void Click();
  void DoubleClick();  // down, up, double click, up
  void Key(UINT message, UINT code);
  void Command(UINT id);
  // A paint on a fresh recording surface; returns what it drew.
  std::vector<std::string> Paint();

  // The key file's place, and writing a file there.
  std::string KeyFilePath() const { return m_driveA + "/avl.txt"; }
  void WriteKeyFileText(const std::string& text) const;

  std::unique_ptr<CVeltromView> m_view;
  FakeHost m_host;
  std::string m_driveA;
};

// Text of the keys of a tree, in key order: "1 2 3".
std::string KeysOf(Tree* tree);
// Number of nodes in a tree.
int NodeCount(Tree* tree);
// A fresh empty folder under the test temporary folder.
std::string MakeTempFolder();
// Returns to the program's own state of the generator and the shared variables.
void ResetDemonstrationState();
