#include "app_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Visualizer.h"
#include "platform/object.h"

namespace {

std::string Rect(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

int32_t CountVisitor(TreeNode*, void* count) {
  ++*static_cast<int*>(count);
  return 1;
}

void AppendKeys(const TreeNode* node, std::string* out) {
  if (!node) return;
  AppendKeys(node->left, out);
  if (!out->empty()) *out += " ";
  *out += std::to_string(node->key);
  AppendKeys(node->right, out);
}

}  // namespace

void RecordingDC::DrawLine(CPoint from, CPoint to) {
  ops.push_back("line " + std::to_string(from.x) + "," + std::to_string(from.y) + "-" +
                std::to_string(to.x) + "," + std::to_string(to.y));
}

void RecordingDC::DrawRectangle(const CRect& rect) {
  std::string op = "rect " + Rect(rect);
  const CPen& pen = GetCurrentPen();
  const CBrush& brush = GetCurrentBrush();
  if (pen.GetColor() != RGB(0, 0, 0) || brush.IsHollow()) {
    char color[8];
    std::snprintf(color, sizeof color, "%02X%02X%02X", GetRValue(pen.GetColor()),
                  GetGValue(pen.GetColor()), GetBValue(pen.GetColor()));
    op += std::string(" pen=") + color + (brush.IsHollow() ? " hollow" : "");
  }
  ops.push_back(op);
}

int RecordingDC::DrawTextIn(const char* text, int length, const CRect& rect, UINT format) {
  ops.push_back("text \"" + std::string(text, size_t(length)) + "\" " + Rect(rect) +
                " flags=" + std::to_string(format));
  return 16;
}

void RecordingDC::DrawTextAt(CPoint topLeft, const char* text, int length) {
  ops.push_back("textout " + std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) + " \"" +
                std::string(text, size_t(length)) + "\"");
}

void FakeHost::Invalidate(bool erase) { log.push_back(erase ? "invalidate erase" : "invalidate"); }

CDC* FakeHost::GetClientDC() {
  log.push_back("getdc");
  return &clientDC;
}

void FakeHost::ReleaseClientDC(CDC*) { log.push_back("releasedc"); }

void FakeHost::DefaultProcessing(UINT message, WPARAM, LPARAM) {
  log.push_back("default " + std::to_string(message));
}

void ViewTest::SetUp() {
  ResetDemonstrationState();
  m_driveA = MakeTempFolder();
  setenv("VELTROM_DRIVE_A", m_driveA.c_str(), 1);
  m_view.reset(static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject()));
  ASSERT_NE(m_view, nullptr);
  m_view->AttachHost(&m_host);
}

void ViewTest::TearDown() {
  m_view->AttachHost(nullptr);
  m_view.reset();
  ResetDemonstrationState();
  unsetenv("VELTROM_DRIVE_A");
  std::error_code ignored;
  std::filesystem::remove_all(m_driveA, ignored);
}

void ViewTest::Click() {
  m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

void ViewTest::DoubleClick() {
  Click();
  m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

void ViewTest::Key(UINT message, UINT code) { m_view->SendMessage(message, code, 1); }

void ViewTest::Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }

std::vector<std::string> ViewTest::Paint() {
  RecordingDC dc;
  m_view->OnDraw(&dc);
  return dc.ops;
}

void ViewTest::WriteKeyFileText(const std::string& text) const {
  std::ofstream(KeyFilePath(), std::ios::binary) << text;
}

std::string KeysOf(Tree* tree) {
  std::string out;
  if (tree) AppendKeys(tree->root, &out);
  return out;
}

int NodeCount(Tree* tree) {
  int count = 0;
  if (tree) tree_walk_preorder(tree->root, CountVisitor, &count);
  return count;
}

std::string MakeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/veltrom-test-XXXXXX";
  if (!mkdtemp(&pattern[0])) ADD_FAILURE() << "no temporary folder";
  return pattern;
}

void ResetDemonstrationState() {
  ReleaseCurrentTree();
  g_stepCount = 0;
  g_pendingKey = -1;
  for (ViewNode& slot : g_pool) slot = ViewNode();
  for (int32_t& key : g_keys) key = 0;
  srand(1);
}
