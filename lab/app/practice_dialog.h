// lab/app/practice_dialog.h: what a practice session or an exercise sheet is made of.
#pragma once

#include <QDialog>

#include "practice_controller.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace lab {

// The number of exercises, the trees' size and kind, the cases they cover and the seed (a
// number or any text, such as a student number).
class PracticeDialog : public QDialog {
    Q_OBJECT
public:
    PracticeDialog(const PracticeSetup &setup, const QString &title, QWidget *parent = nullptr);
    PracticeSetup setup() const;

private:
    QSpinBox *count_;
    QSpinBox *size_;
    QComboBox *kind_;
    QComboBox *cases_;
    QLineEdit *seed_;
};

}  // namespace lab
