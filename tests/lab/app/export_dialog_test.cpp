// The Export dialog's steps and pictures a page: a handout's default is the key steps, a
// series' every step, until the user chooses; the choice is what the request holds.
#include <QComboBox>
#include <gtest/gtest.h>

#include "lab/app/export_dialog.h"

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
