#include "platform/qt/QtViewPrinter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/file.h"
#include "platform/host.h"
#include "platform/layerstrings.h"
#include "platform/qt/QtAppHost.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtResources.h"
#include "platform/view.h"
#include "platform/winapp.h"

BOOL QtViewPrinter::Prepare(CPrintInfo* info) {
  QPrinter* printer = m_frame->Printer();
  info->m_nMinPage = 1;
  info->m_nMaxPage = 1;
  if (info->m_bPreview || info->m_bDirect) return TRUE;
  QPrintDialog dialog(printer, m_window);
  return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

QRect QtViewPrinter::PrintedPicture(CView* view) const {
  // The view draws once on a surface that keeps nothing but where it drew, with the font of
  // the printed page.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QtPainterDC measure(&scratch, false);
  measure.ScalePicture(1.0);
  view->OnDraw(&measure);
  return QRect(QPoint(0, 0), m_window->viewport()->size().expandedTo(QSize(1, 1))) | measure.Drawn();
}

void QtViewPrinter::PrintOn(QPagedPaintDevice* device, int resolution, CView* view, CPrintInfo* info) {
  QtPainterDC dc(device, true);
  if (!dc.Painter().isActive()) return;  // the printer could not start the job
  // The view draws its picture at the size of its client area on the screen, and may draw
  // past it (the deep levels of a tree below the bottom); the page holds all of it, as large
  // as its printable area allows, in the same proportions.
  const QRect page = device->pageLayout().paintRectPixels(resolution);
  const QRect picture = PrintedPicture(view);
  const qreal scale = std::min(page.width() / qreal(picture.width()), page.height() / qreal(picture.height()));
  dc.ScalePicture(scale);
  dc.Painter().translate(-picture.topLeft());
  m_pagePrinter = device;
  view->PrintPages(&dc, info);
  m_pagePrinter = nullptr;
}

void QtViewPrinter::Print(CView* view, CPrintInfo* info) {
  QPrinter* printer = m_frame->Printer();
  const QString file = printer->outputFileName();
  if (file.isEmpty())
    PrintOn(printer, printer->resolution(), view, info);
  else
    PrintToFile(printer, file, view, info);
}

void QtViewPrinter::PrintToFile(QPrinter* printer, const QString& file, CView* view, CPrintInfo* info) {
  const std::string path = QFile::encodeName(file).toStdString();
  CAppHost& host = m_frame->Host();
  const QtResources& resources = m_frame->Resources();
  auto report = [&](const std::string& why) {
    host.MessageBox(resources.String(AFX_IDP_FAILED_TO_PRINT_FILE).toStdString() + "\n" + path + "\n" + why);
  };
  // A pipe would make the job wait for a reader for ever; a device or a folder takes no PDF.
  if (CFile::IsOtherThanFile(path.c_str())) return report(resources.String(AFX_IDP_NOT_REGULAR_FILE).toStdString());
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The printer's own PDF output, on a writer of the same page and resolution.
    QPdfWriter writer(&buffer);
    writer.setPageLayout(printer->pageLayout());
    writer.setResolution(printer->resolution());
    writer.setTitle(printer->docName());
    writer.setCreator(printer->creator());
    PrintOn(&writer, writer.resolution(), view, info);
  }
  if (bytes.isEmpty()) return report(std::strerror(EIO));
  const int error = CFile::ReplaceUsersFile(path, bytes.constData(), std::size_t(bytes.size()));
  if (error != 0) report(AfxFileErrorReason(host, error));
}

void QtViewPrinter::Preview(CView* view, CPrintInfo* info) {
  QPrintPreviewDialog dialog(m_frame->Printer(), m_window->window());
  dialog.setWindowTitle(m_frame->Resources().String(AFX_IDS_PREVIEW_TITLE));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, view, info](QPrinter* printer) {
    // The preview's own print button asks here too, with the printer's own engine instead of
    // the preview's: a file is then printed to as Print prints to it.
    const QPaintEngine* engine = printer->paintEngine();
    const bool previewing = engine != nullptr && engine->type() == QPaintEngine::Picture;
    if (!previewing && !printer->outputFileName().isEmpty())
      PrintToFile(printer, printer->outputFileName(), view, info);
    else
      PrintOn(printer, printer->resolution(), view, info);
  });
  dialog.exec();
}

void QtViewPrinter::StartPage(CPrintInfo* info) {
  if (m_pagePrinter != nullptr && info->m_nCurPage > info->m_nMinPage) m_pagePrinter->newPage();
}
