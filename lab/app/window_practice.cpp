// lab/app/window_practice.cpp: the window's practice: a session in the picture, its panel
// and its results file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>

#include "caption_line.h"
#include "error_box.h"
#include "history_dock.h"
#include "lesson_asks.h"
#include "lab/lesson/replace_file.h"
#include "lab/view/sheets.h"
#include "main_window.h"
#include "player.h"
#include "practice_dialog.h"
#include "practice_dock.h"
#include "practice_overlay.h"
#include "tree_view.h"

namespace lab {
namespace {

// The last setup, offered again next time (a class keeps its seed from one lesson to the next).
PracticeSetup ReadSetup() {
    QSettings s;
    PracticeSetup setup;
    // A missing value takes the setup's own default, and a stored one is forced into range: 250
    // becomes 100, and text that is no number reads as 0 and becomes 1.
    setup.count = std::clamp(s.value(QStringLiteral("practice/count"), setup.count).toInt(), 1, 100);
    setup.size = std::clamp(s.value(QStringLiteral("practice/size"), setup.size).toInt(), 1, int(kMaxExerciseSize));
    // The clamp comes before the cast, so a stray number in the settings cannot become a value
    // outside 0 to 2.
    setup.kind = TreeKind(std::clamp(s.value(QStringLiteral("practice/kind"), 0).toInt(), 0, 2));
    setup.cases = CaseFilter(std::clamp(s.value(QStringLiteral("practice/cases"), 0).toInt(), 0, 3));
    setup.seedText = s.value(QStringLiteral("practice/seed")).toString();
    return setup;
}

void WriteSetup(const PracticeSetup &setup) {
    QSettings s;
    s.setValue(QStringLiteral("practice/count"), setup.count);
    s.setValue(QStringLiteral("practice/size"), setup.size);
    // The enums are stored as plain numbers, so reordering their values would change what an
    // already stored setup means. The keys must match those in ReadSetup().
    s.setValue(QStringLiteral("practice/kind"), int(setup.kind));
    s.setValue(QStringLiteral("practice/cases"), int(setup.cases));
    s.setValue(QStringLiteral("practice/seed"), setup.seedText);
}

}  // namespace

void MainWindow::createPractice() {
    practiceSetup_ = ReadSetup();
    practice_ = new PracticeController(player_, view_, caption_, this);
    new PracticeOverlay(practice_, view_);
    practiceDock_ = new PracticeDock(practice_, action(ActionId::PracticeSaveResults), this);
    addDockWidget(Qt::RightDockWidgetArea, practiceDock_);
    practiceDock_->hide();
    connect(practice_, &PracticeController::changed, this, [this] {
        // The results can be saved only while there are runs to write; the state is looked up
        // afresh at each change.
        action(ActionId::PracticeSaveResults)->setEnabled(!practice_->runs().empty());
    });
    // Set by hand once, as the handler above runs only when the controller reports a change.
    action(ActionId::PracticeSaveResults)->setEnabled(false);
    auto *reveal = new QPushButton(this);
    statusBar()->addPermanentWidget(reveal);
    lessonAsks_ = new LessonAsks(player_, &session_, caption_, reveal, this);
}

void MainWindow::askLesson(const Lesson &lesson) {
    lessonAsks_->setLesson(lesson, session_.size());  // the lesson is the whole main line
}

void MainWindow::onPracticeStart() {
    PracticeDialog dialog(practiceSetup_, tr("Practice"), this);
    if (dialog.exec() != QDialog::Accepted) return;
    practiceSetup_ = dialog.setup();
    // Stored before the start, so a setup that yields no exercise is also offered again next time.
    WriteSetup(practiceSetup_);
    view_->fit();
    practice_->start(practiceSetup_);
    // A controller that is not active after start() is taken to mean that no exercise could be
    // made, and the dock is then left as it was.
    if (!practice_->active()) {
        ShowError(this, tr("Practice"), tr("No exercise of that kind fits trees of %1 keys.").arg(practiceSetup_.size));
        return;
    }
    // Shown before the test below, which looks at where the dock stands and whether it already
    // shares tabs.
    practiceDock_->show();
    // The first time, a tab beside the history's, for the whole height.
    if (tabifiedDockWidgets(practiceDock_).isEmpty() && !practiceDock_->isFloating() &&
        dockWidgetArea(practiceDock_) == dockWidgetArea(historyDock_) && historyDock_->isVisible())
        tabifyDockWidget(historyDock_, practiceDock_);
    // As a tab, the dock could otherwise stay hidden behind the history.
    practiceDock_->raise();
    view_->setFocus(Qt::OtherFocusReason);
}

// The sheet where the user names it, and its key beside it: NAME-key.pdf.
void MainWindow::onPracticePrintSheet() {
    PracticeDialog dialog(practiceSetup_, tr("Print Sheet"), this);
    if (dialog.exec() != QDialog::Accepted) return;
    practiceSetup_ = dialog.setup();
    WriteSetup(practiceSetup_);
    QString path = QFileDialog::getSaveFileName(this, tr("Print Sheet"),
                                                QDir::home().filePath(QStringLiteral("exercises.pdf")), tr("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    // The line above ensures a four-character ending, which is cut here: unit.PDF gives
    // unit-key.pdf.
    const QString key = path.left(path.size() - 4) + QStringLiteral("-key.pdf");
    const std::vector<Exercise> exercises = ExercisesOf(practiceSetup_);
    // Checked before any file is written, so a setup that yields too few exercises leaves no short
    // sheet behind.
    if (int(exercises.size()) < practiceSetup_.count) {
        ShowError(this, tr("Print Sheet"),
                  tr("Only %1 of %2 exercises of that kind fit trees of %3 keys; nothing was written.")
                      .arg(exercises.size())
                      .arg(practiceSetup_.count)
                      .arg(practiceSetup_.size));
        return;
    }
    const ExportResult result = WriteExerciseSheets(path, key, exercises, practiceSetup_.seedText);
    if (!result.ok) {
        ShowError(this, tr("Print Sheet"), result.error);
        return;
    }
    // Both paths go into one arg() call, so a "%2" within the first path is left as it is.
    statusBar()->showMessage(tr("Sheet %1 and its key %2 written")
                                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(key)),
                             5000);
}

void MainWindow::onPracticeSaveResults() {
    if (practice_->runs().empty()) return;
    QString path = QFileDialog::getSaveFileName(this, tr("Save Results"),
                                                QDir::home().filePath(QStringLiteral("practice-results.csv")),
                                                tr("Results (*.csv)"));
    if (path.isEmpty()) return;
    // Only a name without a suffix gets one: marks becomes marks.csv, while marks.txt stays.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    // The whole text is made in memory before ReplaceFile() is called.
    const std::string text = ResultsCsv(practice_->seedText().toStdString(), practice_->runs());
    // encodeName() gives the path in the bytes the file system uses, which plain UTF-8 need not
    // match.
    const FileOutcome written = ReplaceFile(QFile::encodeName(path).toStdString(), text);
    if (!written.ok()) {
        ShowError(this, tr("Save Results"),
                  tr("%1: %2").arg(path, QString::fromLocal8Bit(written.message.c_str())));
        return;
    }
    statusBar()->showMessage(tr("Results saved to %1").arg(QDir::toNativeSeparators(path)), 5000);
}

}  // namespace lab
