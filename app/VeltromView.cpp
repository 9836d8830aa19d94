/*
 * Turns window messages into steps and announcements, and redraws g_tree in full at each paint.
 * Clicks, the space key and the menu command all end in StepRequest, which changes the tree and
 * then invalidates the view. OnDraw runs two pre-order walks that turn a node's depth and path
 * code into layout positions; their visitors read the surface and width from m_dc and
 * m_clientWidth, so both are set before the walks. The box walk also stores each rectangle in its
 * ViewNode, which ShowPending later frames outside any paint.
 */
#include "app/VeltromView.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/KeyDemo.h"
#include "app/KeyFile.h"
#include "app/StepDemo.h"
#include "app/TreeDescription.h"
#include "app/TreeLayout.h"
#include "app/ViewNode.h"
#include "app/Visualizer.h"
#include "app/resource.h"

namespace {

const char kHint[] = "Click to step, Double Click to reset";
const char kInsertPreview[] = "About to insert %d(Press INSERT to finish)";
const char kDeletePreview[] = "About to delete %d(Press DELETE to finish)";
// Without DT_VCENTER the text starts at the top of its rectangle, so the layout's rectangles alone
// decide its height on the screen.
constexpr UINT kTextFlags = DT_CENTER | DT_SINGLELINE;
constexpr UINT kCharSpace = 32;
constexpr int kPreviewLeft = 10;
constexpr int kPreviewAboveBottom = 40;

// The text line of an announcement of g_pendingKey; its length.
int FormatPending(char (&text)[64], int32_t deleting) {
  // The longest result, a deletion of -2147483648, takes 51 characters, so 64 bytes hold it with
  // its terminator.
  return std::snprintf(text, sizeof text, deleting ? kDeletePreview : kInsertPreview, static_cast<int>(g_pendingKey));
}

}  // namespace

// A constant initializer, so the record is complete before any code runs.
const CRuntimeClass CVeltromView::runtimeClass = {"CVeltromView", &CreateObjectOf<CVeltromView>,
                                                  &CScrollView::runtimeClass};

const CRuntimeClass* CVeltromView::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CVeltromView::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      OnCommandEntry(ID_VIEW_TREE, &CVeltromView::OnTree),
      OnLButtonDownEntry(&CVeltromView::OnLButtonDown),
      OnLButtonDblClkEntry(&CVeltromView::OnLButtonDblClk),
      OnDestroyEntry(&CVeltromView::OnDestroy),
      OnCharEntry(&CVeltromView::OnChar),
      OnKeyDownEntry(&CVeltromView::OnKeyDown),
      OnKeyUpEntry(&CVeltromView::OnKeyUp),
      // Standard printing commands
      OnCommandEntry(ID_FILE_PRINT, &CView::OnFilePrint),
      OnCommandEntry(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect),
      OnCommandEntry(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
  };
  // Linking to CScrollView's map lets messages without an entry here reach the base handlers.
  static const MessageMap map = {CScrollView::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

CVeltromView::CVeltromView() : m_pending(0) {}

BOOL CVeltromView::PreCreateWindow(CREATESTRUCT& cs) { return CScrollView::PreCreateWindow(cs); }

void CVeltromView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  // MM_TEXT makes one logical unit one pixel, the unit in which the node boxes are kept.
  SetScrollSizes(MM_TEXT, CSize(100, 100));
}

// ---- Painting ------------------------------------------------------------------------------

void CVeltromView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (g_tree) {
    const int32_t width = client.right - client.left;
    // DrawEdge and DrawNodeBox cast this to unsigned, where a negative width would become a huge
    // one.
    m_clientWidth = width > 0 ? width : 0;
    m_dc = dc;
    // All edges first, so that every box covers the lines that cross it.
    tree_walk_preorder(g_tree->root, DrawEdgeVisitor, this);
    tree_walk_preorder(g_tree->root, DrawNodeBoxVisitor, this);
  }
  CRect hint = LayoutHintRect(client);
  dc->DrawText(kHint, int(std::strlen(kHint)), &hint, kTextFlags);
}

// Walks down from the root by key comparison, doubling the code at each level, then taking 1 off
// for left or adding 1 for right. With root 50, left child 30 and its right child 40, the code of
// 40 goes 0, -1, then -2 + 1 = -1. Depth 3 has the codes -3, -1, 1 and 3, but -1 also occurs at
// depth 2, so a code places a node only together with its depth.
int32_t CVeltromView::PathCode(Tree* tree, TreeNode* node, int32_t parent) {
  TreeNode* target = parent ? node_ancestor(node, 1) : node;
  if (!target) return 0;
  // Unsigned arithmetic: well defined however deep a hand-made tree goes.
  uint32_t code = 0;
  for (TreeNode* at = tree->root; at && at != target;) {
    code *= 2;
    if (tree->compare_keys(at->key, target->key) > 0) {
      at = at->left;
      code -= 1;
    } else {
      at = at->right;
      code += 1;
    }
  }
  return static_cast<int32_t>(code);
}

void CVeltromView::DrawEdge(TreeNode* node) {
  const int32_t depth = node_depth(node);
  // The root has no edge above it, and PathCode must not be asked for its parent.
  if (depth <= 1) return;
  const uint32_t width = uint32_t(m_clientWidth);
  const CPoint from = LayoutEdgeStart(width, depth, PathCode(g_tree, node, 1));
  const CPoint to = LayoutEdgeEnd(width, depth, PathCode(g_tree, node, 0));
  m_dc->MoveTo(from.x, from.y);
  m_dc->LineTo(to.x, to.y);
}

void CVeltromView::DrawNodeBox(TreeNode* node) {
  const int32_t depth = node_depth(node);
  const int32_t code = PathCode(g_tree, node, 0);
  const uint32_t width = uint32_t(m_clientWidth);
  char text[kKeyTextSize];
  const int length = KeyToText(node->key, text);
  const CRect box = LayoutNodeBox(width, depth, code);
  m_dc->Rectangle(box);
  // Kept for ShowPending, which runs between paints and has no layout of its own.
  AsViewNode(node)->box = box;
  CRect textRect = LayoutKeyTextRect(width, depth, code);
  m_dc->DrawText(text, length, &textRect, kTextFlags);
}

int32_t CVeltromView::DrawEdgeVisitor(TreeNode* node, void* view) {
  static_cast<CVeltromView*>(view)->DrawEdge(node);
  return 1;
}

int32_t CVeltromView::DrawNodeBoxVisitor(TreeNode* node, void* view) {
  static_cast<CVeltromView*>(view)->DrawNodeBox(node);
  return 1;
}

// ---- Screen readers ------------------------------------------------------------------------

std::string CVeltromView::GetAccessibleName() const { return DescribeTree(g_tree); }

std::string CVeltromView::GetAccessibleDescription() const {
  if (!m_pending) return std::string();
  char text[64];
  const int length = FormatPending(text, m_pendingDeletion);
  // snprintf reports failure as a negative length, which would turn into an enormous size_t.
  return std::string(text, std::size_t(length > 0 ? length : 0));
}

// ---- Printing ------------------------------------------------------------------------------

BOOL CVeltromView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CVeltromView::OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CVeltromView::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

// ---- Step demonstration --------------------------------------------------------------------

void CVeltromView::Step() { RunStep(); }

void CVeltromView::StepRequest() {
  Step();
  Invalidate(TRUE);
}

void CVeltromView::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {
  Default();
  StepRequest();
}

// Windows delivers the first click of the pair as a plain button press, so OnLButtonDown has
// already made a step; the reset discards that progress before stepping again.
void CVeltromView::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {
  Default();
  ResetSteps();
  StepRequest();
}

void CVeltromView::OnChar(UINT code, UINT /*repeat*/, UINT /*flags*/) {
  Default();
  if (code == kCharSpace) StepRequest();
}

void CVeltromView::OnTree() { StepRequest(); }

void CVeltromView::OnDestroy() {
  CView::OnDestroy();
  // The tree is process-wide, so it does not go away with the view object by itself.
  ReleaseCurrentTree();
}

// ---- Keyboard demonstration ----------------------------------------------------------------

void CVeltromView::OnKeyDown(UINT code, UINT /*repeat*/, UINT /*flags*/) {
  Default();
  if (code != VK_INSERT && code != VK_DELETE) return;
  const bool deleting = code == VK_DELETE;
  switch (deleting ? PressDeleteKey(&m_pending) : PressInsertKey(&m_pending)) {
    case KeyPressResult::Announce:
      // Remembered because GetAccessibleDescription builds the same text later, when the key code
      // is gone.
      m_pendingDeletion = deleting ? 1 : 0;
      ShowPending(m_pendingDeletion);
      break;
    case KeyPressResult::Complete:
      // The full repaint shows the changed tree and also wipes the announcement, which was drawn
      // outside OnDraw.
      Invalidate(TRUE);
      break;
    case KeyPressResult::Nothing:
      break;
  }
}

void CVeltromView::OnKeyUp(UINT code, UINT /*repeat*/, UINT /*flags*/) {
  Default();
  if (code != VK_RETURN) return;
  ReleaseEnterKey(&m_pending);
  Invalidate(TRUE);
}

void CVeltromView::ShowPending(int32_t deleting) {
  CDC* dc = GetDC();
  if (!dc) return;
  CRect client;
  GetClientRect(&client);

  char text[64];
  const int length = FormatPending(text, deleting);
  // A deletion frames the tree's own node of the key (in a pool tree, its pool slot); an
  // insertion the node the new key will hang under.
  TreeNode* node = deleting ? tree_find(g_tree, g_pendingKey, nullptr)
                            : tree_find_last(g_tree, g_pendingKey);

  // The baseline of reference is the client area's bottom: a height of 600 puts the text at y =
  // 560.
  dc->TextOut(kPreviewLeft, client.bottom - kPreviewAboveBottom, text, length);
  // With no node to frame, the text line alone is the announcement.
  if (node) {
    CPen frame(PS_SOLID, 1, RGB(0, 0, 255));
    // A hollow brush leaves the box's inside unpainted, so the key under the frame stays readable.
    CBrush* hollow = static_cast<CBrush*>(GetStockObject(NULL_BRUSH));
    CBrush* oldBrush = dc->SelectObject(hollow);
    CPen* oldPen = dc->SelectObject(&frame);
    dc->Rectangle(AsViewNode(node)->box);
    // The old objects go back first, because GDI does not delete a pen that is still selected; the
    // stock brush is never deleted.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    frame.DeleteObject();
  }
  ReleaseDC(dc);
}
