#include "platform/qt/QtSnapshot.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <cstdio>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/commandlineinfo.h"
#include "platform/file.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtViewWidget.h"
#include "platform/view.h"

namespace {

void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButtons held) {
  const QPointF point(target->width() / 2, target->height() / 2);
  QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

// One input of a snapshot, delivered to the widgets as the window system delivers it.
void Replay(QtFrameWindow* frame, QtViewWidget* view, const SnapshotInput& input) {
  QWidget* surface = view->viewport();
  switch (input.kind) {
    case SnapshotInput::Click:
      SendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::NoButton);
      break;
    case SnapshotInput::DblClick:
      SendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::NoButton);
      SendMouse(surface, QEvent::MouseButtonDblClick, Qt::LeftButton);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::NoButton);
      break;
    case SnapshotInput::Key: {
      const int key = QtKey(input.code);
      SendKey(view, key, KeyText(key));
      break;
    }
    case SnapshotInput::Command:
      frame->RunCommand(input.code);
      break;
  }
}

}  // namespace

// A bar shows in each direction in which the client area is smaller than the view's scroll
// size, and the view keeps the bars it has while that stays true: near the scroll size a
// frame of one size has two ways to be, with bars and without. So the frame goes to the one
// wanted from the side that gives it: first to an area that turns the bars wanted on and
// the others off, then to the client area and the bars wanted. It is squeezed once first, so
// that the view never holds its picture of the old size while it makes the one of the new
// size: the two would be the largest blocks of the whole run. The frame's own parts (the menu
// bar, which wraps on a narrow frame, the toolbar, the status bar) are measured again after
// every step.
bool SizeClientArea(QtFrameWindow* frame, QtViewWidget* view, const QSize& size) {
  if (frame->layout() != nullptr) frame->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  frame->setMinimumSize(0, 0);
  // The room of the vertical bar is a width, that of the horizontal bar a height.
  const QSize bars = view->BarsBeside(size);
  const QSize anyBars = view->BarsBeside(QSize(0, 0));
  const bool horizontalBar = bars.height() > 0;
  const bool verticalBar = bars.width() > 0;
  // On the way: no room for the bars wanted (they come on), and room beside the client area
  // for the other direction's bar where a bar is not wanted (it goes, whatever the other does).
  // A side that is longer than the scroll size by a bar needs no way round, so that a large
  // snapshot takes one step and makes one picture of its size.
  const QSize shorter = view->BarsBeside(size - anyBars);
  const QSize onTheWay = size + QSize(horizontalBar || shorter.height() == 0 ? 0 : anyBars.width(),
                                      verticalBar || shorter.width() == 0 ? 0 : anyBars.height());
  const QSize areas[] = {onTheWay, size + bars, size + bars, size + bars};
  frame->resize(frame->minimumSizeHint());
  QCoreApplication::processEvents();
  for (const QSize& area : areas) {
    if (view->viewport()->size() == size) break;
    frame->resize(frame->size() - view->AreaWithBars() + area);
    QCoreApplication::processEvents();
  }
  return view->viewport()->size() == size;
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }
#endif

// Code compiled for AVX (Qt's fills of the picture) may leave the upper halves of the vector
// registers in use; the SSE code that follows (zlib's deflate in the PNG writer) then runs
// slower on CPUs that pay for each switch between the two. Clearing them once before the
// encoding leaves its bytes as they were. Only on a CPU that has AVX, asked at run time.
void ClearUpperVectorHalves() {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx")) ZeroUpperHalves();
#endif
}

// The picture format of a file name's extension, lower case; empty when no writer knows it.
QByteArray PictureFormat(const QString& file) {
  const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
  return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

}  // namespace

int QtSnapshot::Write(QtFrameWindow* frame, CView* view, const CCommandLineInfo& info) const {
  // The name as given, byte for byte; Qt sees it only for its extension.
  const std::string& name = info.m_strSnapshotFile;
  const QString file = QFile::decodeName(QByteArray::fromStdString(name));
  const QByteArray format = PictureFormat(file);
  if (format.isEmpty()) {
    QStringList known;
    for (const QByteArray& name : QImageWriter::supportedImageFormats()) known << QString::fromLatin1(name);
    std::fprintf(stderr, "%s: cannot tell a picture format from the name '%s'; it must end in one of: %s\n",
                 m_programName.c_str(), info.m_strSnapshotFile.c_str(), qPrintable(known.join(", ")));
    return 2;
  }
  // A pipe would make the program wait for a reader for ever, a device or a folder is no
  // place for a picture.
  if (CFile::IsOtherThanFile(name.c_str())) {
    std::fprintf(stderr, "%s: cannot write the picture to '%s': it is not a regular file\n", m_programName.c_str(),
                 name.c_str());
    return 1;
  }
  QtViewWidget* widget = frame != nullptr ? frame->ViewWidget() : nullptr;
  if (widget == nullptr || view == nullptr || widget->View() != view) return 1;
  // Laid out as on the screen, but never painted there: the picture is the view's own image,
  // so the window system's copy of the whole frame is neither drawn nor held.
  frame->setUpdatesEnabled(false);
  // Nor is it animated: every step of a toolbar's animation would resize the view's picture.
  frame->setAnimated(false);
  frame->show();
  QCoreApplication::processEvents();
  const QSize size(info.m_snapshotSize.cx, info.m_snapshotSize.cy);
  if (!SizeClientArea(frame, widget, size)) {
    std::fprintf(stderr, "%s: the view cannot be made %dx%d\n", m_programName.c_str(), size.width(),
                 size.height());
    return 1;
  }
  // The paint that a window's appearing on the screen would have brought.
  widget->Invalidate(true);
  widget->PaintPending();
  for (const SnapshotInput& input : info.m_snapshotEvents) {
    Replay(frame, widget, input);
    widget->PaintPending();
  }
  // Encoded in memory first: the picture's writer never meets a failing file (libpng would
  // say so in a line of its own), and the file gets the whole picture or nothing.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  ClearUpperVectorHalves();
  if (!writer.write(widget->BackingImage())) {
    std::fprintf(stderr, "%s: cannot write the picture to '%s': %s\n", m_programName.c_str(), name.c_str(),
                 qPrintable(writer.errorString()));
    return 1;
  }
  // Written beside the picture's file and renamed over it: an old picture stays whole until
  // the new one is.
  const int error = CFile::ReplaceUsersFile(name, bytes.constData(), std::size_t(bytes.size()));
  if (error != 0) {
    std::fprintf(stderr, "%s: cannot write the picture to '%s': %s\n", m_programName.c_str(), name.c_str(),
                 std::strerror(error));
    return 1;
  }
  return 0;
}
