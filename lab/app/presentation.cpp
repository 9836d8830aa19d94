// lab/app/presentation.cpp: presentation mode, for a projector.
#include "presentation.h"

#include <QApplication>
#include <QMainWindow>

#include "caption_line.h"
#include "tree_view.h"

namespace lab {

void Presentation::set(bool on) {
    PaintOptions options = view_->paintOptions();
    options.presentation = on;
    view_->setPaintOptions(options);
    QFont font = QApplication::font();
    if (on) font.setPointSizeF(font.pointSizeF() * 1.6);
    caption_->setFont(font);
    if (on) {
        wasMaximized_ = window_->isMaximized();
        window_->showFullScreen();
    } else if (wasMaximized_) {
        window_->showMaximized();
    } else {
        window_->showNormal();
    }
}

}  // namespace lab
