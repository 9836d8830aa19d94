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

// Turns an export request into files. Single pictures and web pages go straight to their writers;
// series and handouts first gather their pages, then write them while an optional progress
// callback reports and can cancel. The interactive entry runs the dialog before this and reports
// the outcome after it. These are free functions, so the class here gives them a shared
// translation context.
class ExportWords {
    Q_DECLARE_TR_FUNCTIONS(lab::ExportController)
};

}  // namespace

namespace {

// The current line of the history, whole wherever playback stands in it, as playback: the
// lesson's own (with its traversals and stops) while the line is just that lesson's main line;
// else its entries, each typed one a line of its own.
LessonPlayback PlaybackToExport(const ExportSource &source) {
    const Session &session = source.session;
    if (source.playback && session.onMainLine()) {
        size_t entries = 0, last = 0;
        bool same = true;
        for (const PlayItem &item : source.playback->items) {
            if (item.traversal) continue;
            // The size test comes first, so lessonLine is never asked about an entry the history
            // no longer holds.
            same = same && item.entry < session.size() && session.lessonLine(item.entry) == item.lessonLine;
            entries++;
            last = item.entry + 1;
        }
        // The lesson's own playback serves only when the history ends exactly where it does. A
        // lesson of 5 entries gives last = 5; one more typed operation makes the size 6, and the
        // line is then built from the entries instead.
        if (same && entries > 0 && last == session.size()) {
            return *source.playback;
        }
    }
    return PlaybackOf(session, 0, session.size());
}

}  // namespace

ExportResult RunExport(const ExportRequest &request, const ExportSource &source, QWidget *parent) {
    ExportOptions options;
    options.format = request.format;
    options.scale = request.scale;
    options.paint = source.paint;
    // The request decides the presentation look, whatever the window itself uses.
    options.paint.presentation = request.presentation;
    options.code = request.code;
    options.title = source.title.isEmpty() ? ExportWords::tr("Veltrom Lab") : source.title;
    if (request.what == ExportWhat::Picture)
        return ExportPicture(request.path, ExportPage{&source.step, source.caption}, options);

    if (request.what == ExportWhat::LessonWebPage) {
        // Falls back from the asked language to the plain title under "", then to options.title. A
        // title that is found but empty goes directly to options.title.
        auto title = [&](const char *lang) {
            auto it = source.titles.find(lang);
            if (it == source.titles.end()) it = source.titles.find("");
            return it == source.titles.end() || it->second.empty() ? options.title : QString::fromStdString(it->second);
        };
        // A named local because page keeps a pointer to it, which must stay valid until
        // ExportWebPage returns.
        const LessonPlayback playback = PlaybackToExport(source);
        WebPageSource page{source.session, 0, source.session.size(), title("en"), title("zh"), options.paint,
                           &playback, source.lang};
        return ExportWebPage(request.path, page);
    }

    LessonPages lesson;
    const StepsMode steps = request.steps.value_or(ExportDialog::DefaultSteps(request.what));
    try {
        if (request.what == ExportWhat::LessonSeries || request.what == ExportWhat::LessonHandout) {
            lesson = PagesOf(source.session, PlaybackToExport(source), steps, source.lang, source.paint.conventions);
        } else {
            StopMarks end;
            end.lineEnd = true;  // the operation alone: its result is where it stops
            for (size_t step : KeptSteps(source.operation, end, steps)) {
                const Step &shown = source.operation.steps[step];
                // The page points into source.operation, which must outlive the writing. The
                // number is the step's place in the operation, not among the kept ones: kept
                // indexes 0 and 4 give 1 and 5.
                lesson.pages.push_back(ExportPage{&shown, StepCaption(source.operation, shown, source.lang, source.paint.conventions), int(step) + 1});
            }
        }
    } catch (const std::bad_alloc &) {
        // Only the gathering of pages is guarded here, before a writer is called, which is why the
        // message can say that nothing was written.
        return ExportResult{false,
                            ExportWords::tr("%1: not enough memory for the steps of the lesson; nothing was written")
                                .arg(QDir::toNativeSeparators(request.path)),
                            0};
    }
    options.moreSteps = lesson.more;
    options.perPage = request.perPage;

    std::unique_ptr<QProgressDialog> progress;
    if (parent != nullptr) {
        progress = std::make_unique<QProgressDialog>(ExportWords::tr("Exporting %1...").arg(QDir::toNativeSeparators(request.path)),
                                                     ExportWords::tr("Cancel"), 0, int(lesson.pages.size()), parent);
        progress->setObjectName(QStringLiteral("exportProgress"));
        // Events are processed during the export while source still refers to the session and
        // step, so input to the parent window is blocked.
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        options.progress = [&progress](size_t done, size_t total) {
            progress->setMaximum(int(total));
            progress->setValue(int(done));  // a modal dialog's setValue lets events through
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        };
    }
    // Pictures and web pages have returned above, so whatever is not a series here is a handout.
    if (ExportDialog::IsSeries(request.what))
        return ExportSeries(request.path, QStringLiteral("lesson"), lesson.pages, options);
    return ExportHandout(request.path, lesson.pages, options);
}

void ExportInteractively(ExportRequest &last, const ExportSource &source, QWidget *parent, QStatusBar *status) {
    ExportRequest initial = last;
    // The suggested path goes into the copy, so dismissing the dialog leaves last untouched.
    if (initial.path.isEmpty()) initial.path = QDir::home().filePath(QStringLiteral("veltrom-lab.png"));
    ExportDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    // Stored before the run, so a failed or cancelled export still offers the same choices next
    // time.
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
    // Cancelling is the user's own choice, so it gets a status message and no warning box.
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
