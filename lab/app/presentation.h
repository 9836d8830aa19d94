// lab/app/presentation.h: presentation mode, for a projector.
#pragma once

class QMainWindow;

namespace lab {

class CaptionLine;
class TreeView;

// Full screen, larger caption text and the view's presentation paint; leaving it gives the
// window back as it was (maximized or normal).
class Presentation {
public:
    Presentation(QMainWindow *window, TreeView *view, CaptionLine *caption)
        : window_(window), view_(view), caption_(caption) {}

    void set(bool on);

private:
    QMainWindow *window_;
    TreeView *view_;
    CaptionLine *caption_;
    bool wasMaximized_ = false;
};

}  // namespace lab
