// lab/app/window_placement.cpp: where the main window opens, and keeping it on its screen.
#include "window_placement.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include "lab_settings.h"

namespace lab {
namespace {

// The window, with a frame of that size round it, made no larger than area and moved into it.
void FitInside(QWidget *window, QSize frame, const QRect &area) {
    QRect outer(window->frameGeometry().topLeft(), (window->size() + frame).boundedTo(area.size()));
    outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
    window->resize(outer.size() - frame);
    window->move(outer.topLeft());  // the frame's place, whoever draws the frame
}

}  // namespace

void RestoreWindow(QMainWindow *window, const LabSettings &settings, QDockWidget *dock) {
    if (!window->restoreGeometry(settings.geometry())) {
        window->resize(1100, 720);
        // Centred on the screen it opens on; FitToScreen() shrinks it where that is small.
        window->move(window->screen()->availableGeometry().center() - window->rect().center());
    }
    if (!window->restoreState(settings.windowState())) window->resizeDocks({dock}, {200}, Qt::Horizontal);
    FitToScreen(window);
}

void FitToScreen(QMainWindow *window) {
    const QRect available = window->screen()->availableGeometry();
    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        if (dock->isFloating() && !available.contains(dock->frameGeometry()))
            FitInside(dock, dock->frameGeometry().size() - dock->size(), available);
    if (window->isMaximized() || window->isFullScreen()) return;
    // The frame's size is known once the window manager has framed the window; until then,
    // room for a title bar and thin borders.
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isNull()) frame = QSize(8, 36);
    FitInside(window, frame, available);
}

}  // namespace lab
