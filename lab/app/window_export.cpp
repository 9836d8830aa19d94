// lab/app/window_export.cpp: the window's export: the picture, an operation's steps or the
// whole lesson's, as files.
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "caption_line.h"
#include "command_runner.h"
#include "export_controller.h"
#include "lesson_flow.h"
#include "main_window.h"
#include "player.h"
#include "tree_view.h"

namespace lab {

// The lesson's titles by language, and its plain title under "".
ExportResult MainWindow::exportTo(const ExportRequest &request) {
    // These values are matched by position, so a change to their order or number has to be made in
    // onExport() as well.
    return RunExport(request,
                     {session_, player_->step(), caption_->caption(), player_->operation(), view_->paintOptions(),
                      lessons_->title(), language_, runner_->lessonPlayback(), lessons_->titles()},
                     this);
}

void MainWindow::onExport() {
    ExportInteractively(lastExport_,
                        {session_, player_->step(), caption_->caption(), player_->operation(), view_->paintOptions(),
                         lessons_->title(), language_, runner_->lessonPlayback(), lessons_->titles()},
                        this, statusBar());
}

void MainWindow::onExportWebPage() {
    // The choice is written into lastExport_ itself, which is what onExport() passes on.
    lastExport_.what = ExportWhat::LessonWebPage;
    // A path already ending in .html, in any letter case, is kept. Otherwise only its folder is:
    // /a/steps.pdf becomes /a/lesson.html. With no path yet, the file name put under the home
    // folder only serves to make dir() return that folder.
    if (!lastExport_.path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        lastExport_.path = QFileInfo(lastExport_.path.isEmpty() ? QDir::home().filePath(QStringLiteral("veltrom-lab"))
                                                                : lastExport_.path)
                               .dir()
                               .filePath(QStringLiteral("lesson.html"));
    onExport();
}

}  // namespace lab
