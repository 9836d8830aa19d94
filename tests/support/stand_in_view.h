// A stand-in view for the tests of windows on the Qt backend: it records what reaches it (the
// mouse, the keys, the paints and the printed pages, where its picture lands on the page) and
// draws a box, so that a test of the layer's example or of the program's frame can see what
// the frame hands its view. A test adds the commands of its own program in a class of its own
// derived from this one.
#pragma once

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <iterator>
#include <string>
#include <vector>

#include "platform/commands.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/view.h"
#include "platform/winapp.h"

namespace testsupport {

class StandInView : public CScrollView {
 public:
  static constexpr COLORREF kPreviewColor = RGB(0, 0, 255);  // blue

  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

  void OnInitialUpdate() override {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
  }
  void OnDraw(CDC* dc) override {
    ++paints;
    if (dc->IsPrinting()) {
      ++printedPages;
      RecordPrinting(dc);
    }
    dc->Rectangle(10, 10, 50, 30);
    if (below.Width() > 0) dc->Rectangle(below.left, below.top, below.right, below.bottom);
  }
  // Where the picture of the client area and a line of text land on the printer's page.
  void RecordPrinting(CDC* dc) {
    auto* surface = dynamic_cast<QtPainterDC*>(dc);
    // A printer, or the PDF writer of a job printed to a file.
    auto* printer = surface != nullptr ? dynamic_cast<QPagedPaintDevice*>(surface->Painter().device()) : nullptr;
    if (printer == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const QTransform transform = surface->Painter().transform();
    printedPicture = transform.mapRect(QRectF(0, 0, client.Width(), client.Height()));
    printedBelow = transform.mapRect(QRectF(below.left, below.top, below.Width(), below.Height()));
    printedTextHeight = transform.m22() * QFontMetricsF(surface->Painter().font(), printer).height();
    printedPage = printer->pageLayout().paintRectPixels(printer->logicalDpiX());
  }
  // The preview of the keyboard demonstration: a blue frame drawn outside a paint.
  void DrawPreview() {
    CDC* dc = GetDC();
    CPen pen(PS_SOLID, 1, kPreviewColor);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(100, 100, 140, 120);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    pen.DeleteObject();
    ReleaseDC(dc);
  }
  void Record(const char* what, UINT a) {
    Default();
    seen.push_back(std::string(what) + " " + std::to_string(a));
  }
  void OnLButtonDown(UINT, CPoint) { Record("down", 0); }
  void OnLButtonUp(UINT, CPoint) { Record("up", 0); }
  void OnLButtonDblClk(UINT, CPoint) { Record("dblclk", 0); }
  // 'p' takes printing away, or gives it back: a state that an input changes.
  void OnChar(UINT c, UINT, UINT) {
    Record("char", c);
    if (c == 'p') printAllowed = !printAllowed;
  }
  void OnUpdateFilePrint(CCmdUI* ui) { ui->Enable(printAllowed); }
  void OnKeyDown(UINT c, UINT, UINT flags) { Record((flags & KF_REPEAT) ? "keydown repeat" : "keydown", c); }
  void OnKeyUp(UINT c, UINT, UINT) { Record("keyup", c); }
  std::string GetAccessibleName() const override { return name; }
  std::string GetAccessibleDescription() const override { return description; }

  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        OnLButtonDownEntry(&StandInView::OnLButtonDown),
        OnMouseEntry(WM_LBUTTONUP, &StandInView::OnLButtonUp),
        OnLButtonDblClkEntry(&StandInView::OnLButtonDblClk),
        OnCharEntry(&StandInView::OnChar),
        OnKeyDownEntry(&StandInView::OnKeyDown),
        OnKeyUpEntry(&StandInView::OnKeyUp),
        OnCommandEntry(ID_FILE_PRINT, &CView::OnFilePrint),
        OnUpdateCommandEntry(ID_FILE_PRINT, &StandInView::OnUpdateFilePrint),
        OnCommandEntry(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect),
        OnCommandEntry(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
    };
    static const MessageMap map = {CScrollView::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

  std::vector<std::string> seen;
  bool printAllowed = true;
  int paints = 0;
  int printedPages = 0;
  std::string name;
  std::string description;
  QRectF printedPicture;
  CRect below;  // a box drawn outside the client area when not empty (the deep levels of a tree)
  QRectF printedBelow;
  qreal printedTextHeight = 0;
  QRect printedPage;
};

inline const CRuntimeClass StandInView::runtimeClass = {"StandInView", &CreateObjectOf<StandInView>,
                                                       &CScrollView::runtimeClass};

}  // namespace testsupport
