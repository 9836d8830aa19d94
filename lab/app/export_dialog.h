// lab/app/export_dialog.h: File > Export: what to write, in which format, where.
#pragma once

#include <QDialog>
#include <QString>

#include "lab/view/export.h"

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
    QString path;  // a file, or the folder of a series
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const ExportRequest &initial, QWidget *parent = nullptr);
    ExportRequest request() const;
    static bool IsSeries(ExportWhat what) { return what == ExportWhat::OperationSeries || what == ExportWhat::LessonSeries; }
    static bool IsHandout(ExportWhat what) { return what == ExportWhat::OperationHandout || what == ExportWhat::LessonHandout; }

private:
    void browse();
    void update();

    QComboBox *what_;
    QComboBox *format_;
    QDoubleSpinBox *scale_;
    QCheckBox *presentation_;
    QLineEdit *path_;
    QLabel *hint_;
};

}  // namespace lab
