// The Export dialog's steps and pictures a page: a handout's default is the key steps, a
// series' every step, until the user chooses; the choice is what the request holds. And a
// lesson's stops in the window: Shift+End and Go On reach them, and its export draws them.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lab/app/export_dialog.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"

namespace {

using lab::ExportWhat;
using lab::StepsMode;

// The steps the request's export draws.
StepsMode Steps(const lab::ExportDialog &dialog) {
    const lab::ExportRequest r = dialog.request();
    return r.steps.value_or(lab::ExportDialog::DefaultSteps(r.what));
}

void Choose(lab::ExportDialog &dialog, const char *combo, int data) {
    auto *box = dialog.findChild<QComboBox *>(QLatin1String(combo));
    ASSERT_NE(nullptr, box) << combo;
    box->setCurrentIndex(box->findData(data));
}

TEST(ExportDialogSteps, EachKindHasItsDefaultUntilOneIsChosen) {
    lab::ExportRequest initial;
    initial.what = ExportWhat::LessonHandout;
    lab::ExportDialog dialog(initial);
    EXPECT_EQ(Steps(dialog), StepsMode::Key);
    EXPECT_EQ(dialog.request().perPage, 4);
    Choose(dialog, "exportWhat", int(ExportWhat::LessonSeries));
    EXPECT_EQ(Steps(dialog), StepsMode::All);
    Choose(dialog, "exportWhat", int(ExportWhat::OperationHandout));
    EXPECT_EQ(Steps(dialog), StepsMode::Key);
    Choose(dialog, "exportPerPage", 6);
    EXPECT_EQ(dialog.request().perPage, 6);
    EXPECT_FALSE(dialog.request().steps.has_value());  // the next export has its own default

    // A choice given (the last export's) stays, whatever is exported.
    initial.steps = StepsMode::Final;
    lab::ExportDialog again(initial);
    Choose(again, "exportWhat", int(ExportWhat::LessonSeries));
    EXPECT_EQ(Steps(again), StepsMode::Final);
}

}  // namespace

namespace {

// A lesson opened in the window plays and exports with its stops and traversals, as
// --render draws it.
TEST(WindowLessonExport, TheWholeLessonKeepsItsStopsAndTraversals) {
    QSettings().clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stops.lesson"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stop at rotations on\ninsert 30 20 pause 10\ntraverse in\n");
    file.close();
    lab::MainWindow window;
    window.setLanguageChoice(QStringLiteral("en"));
    window.action(lab::ActionId::Speed6)->trigger();
    ASSERT_TRUE(window.openLesson(path));
    window.action(lab::ActionId::EndOfLine)->trigger();  // the pause, after 20
    window.action(lab::ActionId::EndOfLine)->trigger();  // stays there
    EXPECT_EQ(window.player()->operationIndex(), 1);
    window.action(lab::ActionId::GoOn)->trigger();  // instant: the rotation at 30
    EXPECT_EQ(window.player()->step().caption.kind, lab::CaptionKind::Rotate);
    window.action(lab::ActionId::GoOn)->trigger();  // after 10
    window.action(lab::ActionId::GoOn)->trigger();  // the traversal
    EXPECT_TRUE(window.player()->atEnd());
    EXPECT_FALSE(window.player()->step().visits().empty());

    // Pictures of the stops: after 20, the rotation, after 10, the traversal.
    lab::ExportRequest request;
    request.what = lab::ExportWhat::LessonSeries;
    request.format = lab::ExportFormat::Svg;
    request.steps = StepsMode::Line;
    request.path = dir.filePath(QStringLiteral("line"));
    lab::ExportResult result = window.exportTo(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.files, 4);
    QFile traversal(request.path + QStringLiteral("/lesson-004.svg"));
    ASSERT_TRUE(traversal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(traversal.readAll().contains("In-order"));
    QSettings().clear();
}

}  // namespace
