// lab/app/export_dialog.h: File > Export: what to write, in which format, where.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "lab/view/export.h"

// A request carries the starting values into the dialog and the user's choices out of it. The kind
// decides how the path is read, as a folder for a series and otherwise as a file, and whether the
// format is free or fixed to PDF.
class QComboBox;
class QDoubleSpinBox;
class QCheckBox;
class QLineEdit;
class QLabel;

namespace lab {

enum class ExportWhat { Picture, OperationSeries, OperationHandout, LessonSeries, LessonHandout, LessonWebPage };

struct ExportRequest {
    ExportWhat what = ExportWhat::Picture;
    ExportFormat format = ExportFormat::Png;
    double scale = 1;
    bool presentation = false;
    // Which steps a series or a handout keeps; none given: DefaultSteps(what).
    std::optional<StepsMode> steps;
    int perPage = 4;                   // a handout's pictures a page
    ExportCode code = ExportCode::None;  // the code beside each picture
    QString path;  // a file, or the folder of a series
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const ExportRequest &initial, QWidget *parent = nullptr);
    ExportRequest request() const;
    static bool IsSeries(ExportWhat what) { return what == ExportWhat::OperationSeries || what == ExportWhat::LessonSeries; }
    static bool IsHandout(ExportWhat what) { return what == ExportWhat::OperationHandout || what == ExportWhat::LessonHandout; }
    // Every step in a series of pictures; the key steps in a handout.
    static StepsMode DefaultSteps(ExportWhat what) { return IsHandout(what) ? StepsMode::Key : StepsMode::All; }

private:
    void browse();
    void update();

    QComboBox *what_;
    QComboBox *format_;
    QDoubleSpinBox *scale_;
    QComboBox *steps_;
    QComboBox *perPage_;
    bool stepsChosen_ = false;  // the steps were given or chosen, not the default of what
    QCheckBox *presentation_;
    QComboBox *code_ = nullptr;
    QLineEdit *path_;
    QLabel *hint_;
};

}  // namespace lab
