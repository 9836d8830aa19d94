// Views: the windows that show a document, and the scroll view the program's view derives from.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include <string>

#include "platform/wnd.h"

class CDocument;

// What a print job knows about itself, shared by the printing hooks.
class CPrintInfo {
 public:
  BOOL m_bDirect = FALSE;   // print without the print dialog
  BOOL m_bPreview = FALSE;  // the print preview, not the printer
  UINT m_nCurPage = 1;
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 1;
};

class CView : public CWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  CDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CDocument* document) { m_pDocument = document; }

  // Draws the view's picture on the surface: the screen during a paint, or a printer page.
  virtual void OnDraw(CDC* dc) = 0;
  // Before every OnDraw: sets up the surface (a scroll view shifts it by the scroll position).
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
  // After the document is new or opened. The base invalidates the whole view.
  virtual void OnInitialUpdate();

  // What a screen reader says of the view (UTF-8): its name, and a description of what it
  // shows beyond that (empty for none). The layer asks once it is idle after messages, paints
  // or drawing outside a paint, and tells the reader when either changed. The base has neither.
  virtual std::string GetAccessibleName() const { return std::string(); }
  virtual std::string GetAccessibleDescription() const { return std::string(); }

  // Printing hooks, called by the print and print-preview commands.
  virtual BOOL OnPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // The print dialog, or the default printer for printing without it: nonzero to go on.
  BOOL DoPreparePrinting(CPrintInfo* info);

  // The platform's print commands, for the view's table (print, print without the dialog, and
  // print preview).
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  // The pages of a print job on the printer's surface: the beginning hook, then for every page
  // from m_nMinPage to m_nMaxPage OnPrepareDC and OnDraw, then the end hook. The host calls it.
  void PrintPages(CDC* dc, CPrintInfo* info);

  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;  // the view, then its document

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  // The base handling of WM_DESTROY; a view's own OnDestroy calls it first.
  void OnDestroy();
  // Erase (as the invalidation asked), OnPrepareDC, OnDraw.
  void OnPaint() override;

 private:
  void RunPrintJob(CPrintInfo* info);

  CDocument* m_pDocument = nullptr;
};

class CScrollView : public CView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  // Page and line steps left at sizeDefault take the layer's own steps.
  static constexpr CSize sizeDefault = CSize(0, 0);

  // The picture's total size in pixels: MM_TEXT, one unit per pixel, is the one mapping mode
  // this layer draws in. A scroll bar shows only in a direction in which the client area is
  // smaller than the total.
  void SetScrollSizes(int mapMode, CSize total, CSize page = sizeDefault, CSize line = sizeDefault);
  CSize GetTotalSize() const { return m_total; }
  CPoint GetScrollPosition() const;

  // Shifts a screen surface by the scroll position; printer surfaces are not shifted.
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

 private:
  CSize m_total;
};
