// CVeltromView: the program's one view. It paints the current tree g_tree (a box with its key
// for every node, a line from every parent to each child, and the hint line) and turns mouse,
// keyboard and menu input into the steps of the step demonstration and the announcements of
// the keyboard demonstration, repainting after every change of the tree.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include <cstdint>

#include "platform/view.h"
#include "tree/tree.h"

class CVeltromView : public CScrollView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  // The path code of node in tree, or, with parent nonzero, the code of node's parent (node
  // must not then be the root). node must be linked into tree.
  static int32_t PathCode(Tree* tree, TreeNode* node, int32_t parent);

  // Framework operations
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;
  // For screen readers: the tree (its node count and root key), and the pending announcement.
  std::string GetAccessibleName() const override;
  std::string GetAccessibleDescription() const override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  CVeltromView();
  friend CObject* CreateObjectOf<CVeltromView>();

  // Printing
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

  // Message handlers
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnChar(UINT code, UINT repeat, UINT flags);
  void OnKeyDown(UINT code, UINT repeat, UINT flags);
  void OnKeyUp(UINT code, UINT repeat, UINT flags);
  void OnDestroy();

  // Command handlers
  void OnTree();

 private:
  // One step of the step demonstration, then a repaint of the whole view.
  void StepRequest();
  void Step();
  // Draws the announcement of g_pendingKey straight onto the window: its text line and a
  // blue frame around the node it concerns.
  void ShowPending(int32_t deleting);

  // Painting, called only from the walks in OnDraw.
  void DrawEdge(TreeNode* node);
  void DrawNodeBox(TreeNode* node);
  static int32_t DrawEdgeVisitor(TreeNode* node, void* view);
  static int32_t DrawNodeBoxVisitor(TreeNode* node, void* view);

  CDC* m_dc = nullptr;        // the surface of the paint in progress; not owned
  int32_t m_pending;          // 1 while an announcement of the keyboard demonstration waits
  int32_t m_clientWidth = 0;  // client width at the last paint that had a tree; never negative
  int32_t m_pendingDeletion = 0;  // the pending announcement is of a deletion (1) or an insertion
};
