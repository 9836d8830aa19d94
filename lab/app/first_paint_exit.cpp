// lab/app/first_paint_exit.cpp: ends the program once its window has been painted.
#include "first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace lab {

bool FirstPaintExit::eventFilter(QObject *watched, QEvent *event) {
    if (!queued_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
        queued_ = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lab
