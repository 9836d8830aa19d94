// lab/app/range_dialog.h: the range random keys are drawn from.
#pragma once

#include <QDialog>

#include "lab/model/keys.h"

class QSpinBox;

namespace lab {

class RangeDialog : public QDialog {
    Q_OBJECT
public:
    RangeDialog(KeyRange range, QWidget *parent = nullptr);
    KeyRange range() const;

private:
    QSpinBox *low_;
    QSpinBox *high_;
};

}  // namespace lab
