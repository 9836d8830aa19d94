// The snapshot export: the main frame laid out offscreen with its view's client area at the
// size asked for, the inputs replayed on it as the window system delivers them, and the
// view's picture written to a file, whole or not at all.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <string>
#include <utility>

class CCommandLineInfo;
class CView;
class QSize;
class QtFrameWindow;
class QtViewWidget;

class QtSnapshot {
 public:
  // programName: what its messages on the standard error begin with.
  explicit QtSnapshot(std::string programName) : m_programName(std::move(programName)) {}

  // Takes the snapshot that info asks for of view, shown in frame; the program's exit
  // status: 0 written, 1 not written (told on the standard error), 2 a name of no format.
  int Write(QtFrameWindow* frame, CView* view, const CCommandLineInfo& info) const;

 private:
  std::string m_programName;
};

// Grows or shrinks the frame until the view's client area has that size, each side 1 or
// more, as a snapshot needs it; whether it has.
bool SizeClientArea(QtFrameWindow* frame, QtViewWidget* view, const QSize& size);
