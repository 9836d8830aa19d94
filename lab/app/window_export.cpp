// lab/app/window_export.cpp: the window's export: the picture, an operation's steps or the
// whole lesson's, as files.
#include <QStatusBar>

#include "caption_line.h"
#include "command_runner.h"
#include "export_controller.h"
#include "lesson_flow.h"
#include "main_window.h"
#include "player.h"
#include "tree_view.h"

namespace lab {

ExportResult MainWindow::exportTo(const ExportRequest &request) {
    return RunExport(request,
                     {session_, player_->step(), caption_->caption(), player_->operation(), view_->paintOptions(),
                      lessons_->title(), language_, runner_->lessonPlayback()},
                     this);
}

void MainWindow::onExport() {
    ExportInteractively(lastExport_,
                        {session_, player_->step(), caption_->caption(), player_->operation(), view_->paintOptions(),
                         lessons_->title(), language_, runner_->lessonPlayback()},
                        this, statusBar());
}

}  // namespace lab
