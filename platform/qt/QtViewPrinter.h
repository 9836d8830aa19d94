// The printing of a view's window: the print dialog, the pages on the printer, a print job
// to a file, and the preview. The view's window hands its print calls here.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QRect>
#include <QString>

#include "platform/types.h"

class CPrintInfo;
class CView;
class QAbstractScrollArea;
class QPagedPaintDevice;
class QPrinter;
class QtFrameWindow;

class QtViewPrinter {
 public:
  // window: the view's window, whose client area is the printed picture and which the
  // dialogs belong to; frame: the frame whose printer, host and resources a job uses.
  QtViewPrinter(QAbstractScrollArea* window, QtFrameWindow* frame) : m_window(window), m_frame(frame) {}
  QtViewPrinter(const QtViewPrinter&) = delete;
  QtViewPrinter& operator=(const QtViewPrinter&) = delete;

  // One page; the print dialog, unless the job is a preview or printed directly. Whether
  // the job goes on.
  BOOL Prepare(CPrintInfo* info);
  // The view's pages on the frame's printer, or in the file it prints to.
  void Print(CView* view, CPrintInfo* info);
  // The preview dialog, whose own print button prints as Print does.
  void Preview(CView* view, CPrintInfo* info);
  // A page after the first starts on a new sheet.
  void StartPage(CPrintInfo* info);

 private:
  // Prints the view's pages on device, a printer or a PDF writer of resolution dots per inch.
  void PrintOn(QPagedPaintDevice* device, int resolution, CView* view, CPrintInfo* info);
  // A print job whose printer writes a file: the PDF is made in memory and then written
  // whole, or not at all, in place of what is at path; a failure is told in a message box.
  void PrintToFile(QPrinter* printer, const QString& path, CView* view, CPrintInfo* info);
  // What a printed page shows of the view: its client area and all it draws outside it.
  QRect PrintedPicture(CView* view) const;

  QAbstractScrollArea* m_window;
  QtFrameWindow* m_frame;
  QPagedPaintDevice* m_pagePrinter = nullptr;  // the printer of the print job running now
};
