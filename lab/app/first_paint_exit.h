// lab/app/first_paint_exit.h: ends the program once its window has been painted, for timing
// the start-up as a whole process.
#pragma once

#include <QObject>

namespace lab {

// Installed on the application: the first paint of any widget queues a quit, which runs once
// the window system has been handed the whole first frame.
class FirstPaintExit : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool queued_ = false;
};

}  // namespace lab
