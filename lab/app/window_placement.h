// lab/app/window_placement.h: where the main window opens, and keeping it on its screen.
#pragma once

class QDockWidget;
class QMainWindow;

namespace lab {

class LabSettings;

// The window's geometry and the place of its bars and docks as remembered; a first window is
// 1100 by 720 and centred, with the dock 200 pixels wide. Then fitted to its screen.
void RestoreWindow(QMainWindow *window, const LabSettings &settings, QDockWidget *dock);
// The window inside the screen's available area, its frame included, shrunk if need be; a
// dock left floating where a larger screen had room comes back onto this one.
void FitToScreen(QMainWindow *window);

}  // namespace lab
