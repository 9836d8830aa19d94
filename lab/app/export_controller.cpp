// lab/app/export_controller.cpp: File > Export carried out.
#include "export_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <memory>
#include <cstdio>
#include <new>

#include "lab/view/captions.h"
#include "lab/view/web_page.h"

namespace lab {

namespace {

class ExportWords {
    Q_DECLARE_TR_FUNCTIONS(lab::ExportController)
};

}  // namespace

ExportResult RunExport(const ExportRequest &request, const ExportSource &source, QWidget *parent) {
    ExportOptions options;
    options.format = request.format;
    options.scale = request.scale;
    options.paint = source.paint;
    options.paint.presentation = request.presentation;
    options.title = source.title.isEmpty() ? ExportWords::tr("Veltrom Lab") : source.title;
    if (request.what == ExportWhat::Picture)
        return ExportPicture(request.path, ExportPage{&source.step, source.caption}, options);

    if (request.what == ExportWhat::LessonWebPage) {
        auto title = [&](const char *lang) {
            auto it = source.titles.find(lang);
            if (it == source.titles.end()) it = source.titles.find("");
            return it == source.titles.end() || it->second.empty() ? options.title : QString::fromStdString(it->second);
        };
        WebPageSource page{source.session, 0, source.session.position(), title("en"), title("zh"), options.paint,
                           source.lang};
        return ExportWebPage(request.path, page);
    }

    LessonPages lesson;
    try {
        if (request.what == ExportWhat::LessonSeries || request.what == ExportWhat::LessonHandout) {
            lesson = PagesOf(source.session, 0, source.session.position(), source.lang);
        } else {
            for (const Step &step : source.operation.steps)
                lesson.pages.push_back(ExportPage{&step, StepCaption(source.operation, step, source.lang)});
        }
    } catch (const std::bad_alloc &) {
        return ExportResult{false,
                            ExportWords::tr("%1: not enough memory for the steps of the lesson; nothing was written")
                                .arg(QDir::toNativeSeparators(request.path)),
                            0};
    }
    options.moreSteps = lesson.more;

    std::unique_ptr<QProgressDialog> progress;
    if (parent != nullptr) {
        progress = std::make_unique<QProgressDialog>(ExportWords::tr("Exporting %1...").arg(QDir::toNativeSeparators(request.path)),
                                                     ExportWords::tr("Cancel"), 0, int(lesson.pages.size()), parent);
        progress->setObjectName(QStringLiteral("exportProgress"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        options.progress = [&progress](size_t done, size_t total) {
            progress->setMaximum(int(total));
            progress->setValue(int(done));  // a modal dialog's setValue lets events through
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        };
    }
    if (ExportDialog::IsSeries(request.what))
        return ExportSeries(request.path, QStringLiteral("lesson"), lesson.pages, options);
    return ExportHandout(request.path, lesson.pages, options);
}

void ExportInteractively(ExportRequest &last, const ExportSource &source, QWidget *parent, QStatusBar *status) {
    ExportRequest initial = last;
    if (initial.path.isEmpty()) initial.path = QDir::home().filePath(QStringLiteral("veltrom-lab.png"));
    ExportDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    last = dialog.request();
    ExportResult result;
    try {
        result = RunExport(last, source, parent);
    } catch (const std::bad_alloc &) {
        result = {false, ExportWords::tr("Not enough memory. Nothing was exported."), 0};
    }
    if (result.ok) {
        if (status != nullptr)
            status->showMessage(ExportWords::tr("Exported %n file(s) to %1", nullptr, result.files)
                                    .arg(QDir::toNativeSeparators(last.path)),
                                5000);
        return;
    }
    if (result.cancelled) {
        if (status != nullptr) status->showMessage(ExportWords::tr("Export cancelled; the old files are as they were."), 5000);
        return;
    }
    std::fprintf(stderr, "veltrom-lab: %s\n", result.error.toLocal8Bit().constData());
    auto *box = new QMessageBox(QMessageBox::Warning, ExportWords::tr("Export Failed"), result.error, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("errorBox"));
    box->open();
}

}  // namespace lab
