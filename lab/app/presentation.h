// lab/app/presentation.h: presentation mode, for a projector.
#pragma once

#include <QFrame>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace lab {

class CaptionLine;
class TreeView;

// What presentation mode works with: the window, its tree and caption, and the actions its
// remote's keys reach and its bar of controls shows.
struct PresentationParts {
    QMainWindow *window;
    TreeView *view;
    CaptionLine *caption;
    QAction *toggle;       // presentation mode itself (F5); Escape leaves it too
    QAction *stepForward;
    QAction *stepBack;     // also Page Up
    QAction *blank;        // B: the screen goes black, B again or a step brings it back
    std::vector<QAction *> controls;  // the bar's buttons, in order
};

// Full screen with nothing but the tree and its caption, both drawn large. Menu bar,
// toolbars, docks and status bar are hidden, and shown again as they were on leaving. A thin
// bar of playback controls appears at the top of the screen while the mouse moves, and
// goes 2 s after it stops, and the pointer with it. Every shortcut of the window keeps working.
class Presentation : public QObject {
    Q_OBJECT
public:
    static constexpr int kBarMs = 2000;  // how long the bar stays after the mouse stops

    explicit Presentation(const PresentationParts &parts);
    ~Presentation() override;

    void set(bool on);
    bool active() const { return active_; }
    bool blanked() const;
    QToolBar *bar() const { return bar_; }
    void retranslate();

    // The screen black or the tree back; only while presenting.
    void setBlank(bool blank);
    // A step asked for: a blanked screen comes back.
    void unblank();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();
    void leave();
    void showBar();
    void placeOverlays();
    void setRemoteKeys(bool on);
    void setPointerShown(bool shown);

    PresentationParts parts_;
    QToolBar *bar_;
    QWidget *blank_;
    QAction *leave_;  // the bar's way out
    QTimer barTimer_;
    bool active_ = false;
    bool wasMaximized_ = false;
    bool pointerShown_ = true;  // false: hidden by an override cursor of ours
    std::vector<QPointer<QWidget>> hidden_;    // the window's parts hidden for presenting
    std::vector<QPointer<QWidget>> tracking_;  // widgets given mouse tracking for presenting
    QPointer<QWidget> focus_;                  // the focus before presenting
    QMargins margins_;                         // round the tree and caption before presenting
    QFrame::Shape frame_ = QFrame::NoFrame;    // the tree's frame before presenting
};

}  // namespace lab
