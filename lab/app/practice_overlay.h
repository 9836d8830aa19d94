// lab/app/practice_overlay.h: practice's marks over the tree view.
#pragma once

#include <QWidget>

namespace lab {

class PracticeController;
class TreeView;

// Lies over the tree view's viewport, letting every mouse event through: while a question is
// open it draws the empty places as small rings (where a key can attach) and a focus mark on
// the target the keyboard is at.
class PracticeOverlay : public QWidget {
    Q_OBJECT
public:
    PracticeOverlay(PracticeController *practice, TreeView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PracticeController *practice_;
    TreeView *view_;
};

}  // namespace lab
