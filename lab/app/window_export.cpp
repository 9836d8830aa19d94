// lab/app/window_export.cpp: the window's export: the picture, an operation's steps or the
// whole lesson's, as files.
#include <QDir>
#include <QStatusBar>
#include <new>

#include "caption_line.h"
#include "error_box.h"
#include "lab/view/captions.h"
#include "main_window.h"
#include "memory_guard.h"
#include "player.h"
#include "tree_view.h"

namespace lab {

ExportResult MainWindow::exportTo(const ExportRequest &request) {
    ExportOptions options;
    options.format = request.format;
    options.scale = request.scale;
    options.paint = view_->paintOptions();
    options.paint.presentation = request.presentation;
    options.title = lessonTitle_.isEmpty() ? tr("Veltrom Lab") : lessonTitle_;
    std::vector<ExportPage> pages;
    std::vector<OperationPtr> keep;
    auto addSteps = [this, &pages](const Operation &op) {
        for (const Step &step : op.steps) pages.push_back(ExportPage{&step, StepCaption(op, step, language_)});
    };
    switch (request.what) {
    case ExportWhat::Picture:
        return ExportPicture(request.path, ExportPage{&player_->step(), caption_->caption()}, options);
    case ExportWhat::OperationSeries:
    case ExportWhat::OperationHandout:
        addSteps(player_->operation());
        break;
    case ExportWhat::LessonSeries:
    case ExportWhat::LessonHandout:
        // Made here, operation by operation; past the most one export holds, it refuses them all.
        try {
            for (size_t i = 0; i < session_.position() && pages.size() <= kMaxExportPages; i++) {
                keep.push_back(session_.operation(i));
                addSteps(*keep.back());
            }
        } catch (const std::bad_alloc &) {
            return ExportResult{false,
                                tr("%1: not enough memory for the steps of the lesson; nothing was written")
                                    .arg(QDir::toNativeSeparators(request.path)),
                                0};
        }
        break;
    }
    if (ExportDialog::IsSeries(request.what))
        return ExportSeries(request.path, QStringLiteral("lesson"), pages, options);
    return ExportHandout(request.path, pages, options);
}

void MainWindow::onExport() {
    ExportRequest initial = lastExport_;
    if (initial.path.isEmpty()) initial.path = QDir::home().filePath(QStringLiteral("veltrom-lab.png"));
    ExportDialog dialog(initial, this);
    if (dialog.exec() != QDialog::Accepted) return;
    lastExport_ = dialog.request();
    ExportResult result;
    if (!memory_->run([&] { result = exportTo(lastExport_); }, tr("Nothing was exported."))) return;
    if (result.ok)
        statusBar()->showMessage(tr("Exported %n file(s) to %1", nullptr, result.files)
                                     .arg(QDir::toNativeSeparators(lastExport_.path)), 5000);
    else
        ShowError(this, tr("Export Failed"), result.error);
}

}  // namespace lab
