// lab/app/practice_dialog.cpp: what a practice session or an exercise sheet is made of.
#include "practice_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

namespace lab {

// Builds the form from an existing setup and hands the edited values back through setup(). The two
// lists work by position: an entry's row number is the value of its enum, in both directions. OK
// is available only while the seed has something other than spaces in it, so an accepted dialog
// always carries a seed.
PracticeDialog::PracticeDialog(const PracticeSetup &setup, const QString &title, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("practiceDialog"));
    setWindowTitle(title);
    auto *form = new QFormLayout(this);
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("practiceCount"));
    count_->setRange(1, 100);
    count_->setValue(setup.count);
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("practiceSize"));
    // The spin box pulls a larger or smaller size from the setup into this range.
    size_->setRange(1, kMaxExerciseSize);
    size_->setValue(setup.size);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("practiceKind"));
    // The order must follow TreeKind, because the row is cast to it and back; a new kind needs its
    // row at the same position.
    kind_->addItems({tr("Random keys"), tr("Sorted runs"), tr("Fibonacci tree")});
    kind_->setCurrentIndex(int(setup.kind));
    cases_ = new QComboBox(this);
    cases_->setObjectName(QStringLiteral("practiceCases"));
    // Bound to the order of CaseFilter in the same way.
    cases_->addItems({tr("Any rotation"), tr("LR/RL only"), tr("Deletions of a node with two children"),
                      tr("Deletions with several rotations")});
    cases_->setCurrentIndex(int(setup.cases));
    seed_ = new QLineEdit(this);
    seed_->setObjectName(QStringLiteral("practiceSeed"));
    // A fresh seed is shown, so that it can be written down and given again.
    seed_->setText(setup.seedText.isEmpty() ? QString::number(QRandomGenerator::global()->bounded(1000000))
                                            : setup.seedText);
    seed_->setToolTip(tr("A number, or any text such as a student number: the same seed gives the same exercises"));
    form->addRow(tr("&Exercises:"), count_);
    form->addRow(tr("Tree &size:"), size_);
    form->addRow(tr("Tree &kind:"), kind_);
    form->addRow(tr("&Cases:"), cases_);
    form->addRow(tr("S&eed:"), seed_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the seed's first text is set, so it runs for later edits.
    connect(seed_, &QLineEdit::textChanged, this, [this, buttons](const QString &text) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
    });
    form->addRow(buttons);
    // The seed is what a student is given to type.
    seed_->setFocus(Qt::OtherFocusReason);
    seed_->selectAll();
}

// Reads the widgets as they stand, whether or not the dialog was accepted, so the caller has to
// check the result of the dialog first. The seed is trimmed because a stray space around it would
// otherwise make a different text.
PracticeSetup PracticeDialog::setup() const {
    PracticeSetup s;
    s.count = count_->value();
    s.size = size_->value();
    s.kind = TreeKind(kind_->currentIndex());
    s.cases = CaseFilter(cases_->currentIndex());
    s.seedText = seed_->text().trimmed();
    return s;
}

}  // namespace lab
