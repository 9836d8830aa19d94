// lab/app/detour_bar.h: the bar over the tree shown while on a detour from a lesson.
#pragma once

#include <QWidget>

class QAction;
class QLabel;

namespace lab {

// Says that the work is on a detour and the lesson is kept, with a button for the way back
// (the window's Back to the lesson). Hidden until the window shows it.
class DetourBar : public QWidget {
    Q_OBJECT
public:
    DetourBar(QAction *backToLesson, QWidget *parent = nullptr);

    // Its words in the lab's language now.
    void retranslate();

private:
    QLabel *label_;
};

}  // namespace lab
