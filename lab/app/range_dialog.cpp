// lab/app/range_dialog.cpp: the range random keys are drawn from.
#include "range_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

namespace lab {

// Asks for a lowest and a highest key in two spin boxes and hands them back through range(), which
// reads the boxes as they stand, whether the dialog was accepted or not.
RangeDialog::RangeDialog(KeyRange range, QWidget *parent)
    : QDialog(parent), low_(new QSpinBox(this)), high_(new QSpinBox(this)) {
    setWindowTitle(tr("Range of Random Keys"));
    auto *form = new QFormLayout(this);
    // Set before the values: a spin box starts with the range 0 to 99 and would clamp them.
    for (QSpinBox *box : {low_, high_}) box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    low_->setValue(range.low);
    high_->setValue(range.high);
    low_->setToolTip(tr("The smallest key a random key may be"));
    high_->setToolTip(tr("The largest key a random key may be"));
    form->addRow(tr("&From:"), low_);
    form->addRow(tr("&To:"), high_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Equal ends are allowed, giving a range of one key; 5 to 4 disables OK.
    auto check = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(low_->value() <= high_->value()); };
    connect(low_, &QSpinBox::valueChanged, this, check);
    connect(high_, &QSpinBox::valueChanged, this, check);
}

KeyRange RangeDialog::range() const { return KeyRange{low_->value(), high_->value()}; }

}  // namespace lab
