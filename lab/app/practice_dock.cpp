// lab/app/practice_dock.cpp: the practice panel.
#include "practice_dock.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "lab/view/hint_words.h"
#include "practice_controller.h"

namespace lab {
namespace {

// Each summary row stores which run it belongs to and which decision it shows, so a click can be
// traced back without parsing the row's text.
constexpr int kRunRole = Qt::UserRole;
constexpr int kDecisionRole = Qt::UserRole + 1;

// One decimal is kept: 12345 ms gives "12.3".
QString Seconds(uint64_t ms) { return QString::number(double(ms) / 1000.0, 'f', 1); }

QString KindName(DecisionKind kind) {
    switch (kind) {
    case DecisionKind::Attach: return PracticeDock::tr("where it attaches");
    case DecisionKind::Replace: return PracticeDock::tr("what takes its place");
    case DecisionKind::Balance: return PracticeDock::tr("balance");
    case DecisionKind::Rotation: return PracticeDock::tr("rotation");
    case DecisionKind::Final: return PracticeDock::tr("final tree");
    }
    return QString();
}

}  // namespace

// Creates the widgets once and leaves their texts to retranslate() and their state to refresh().
// The panel grades nothing itself: its buttons call the controller, and the controller's changed
// signal brings the result back through refresh().
PracticeDock::PracticeDock(PracticeController *practice, QAction *saveResults, QWidget *parent)
    : QDockWidget(parent), practice_(practice) {
    setObjectName(QStringLiteral("practiceDock"));
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    title_ = new QLabel(body);
    title_->setObjectName(QStringLiteral("practiceTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    question_ = new QLabel(body);
    question_->setObjectName(QStringLiteral("practiceQuestion"));
    question_->setWordWrap(true);
    feedback_ = new QLabel(body);
    feedback_->setObjectName(QStringLiteral("practiceFeedback"));
    feedback_->setWordWrap(true);
    nothing_ = new QPushButton(body);
    nothing_->setObjectName(QStringLiteral("practiceNothing"));
    auto *turns = new QHBoxLayout;
    rotationGroup_ = new QButtonGroup(this);
    static const char *const names[] = {"LL", "RR", "LR", "RL"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QLatin1String(names[i]), body);
        b->setObjectName(QStringLiteral("practice%1").arg(QLatin1String(names[i])));
        b->setCheckable(true);
        // The button's id is its position in names, which the click handler casts to RotationName,
        // so this order must match the enum's.
        rotationGroup_->addButton(b, i);
        turns->addWidget(b);
        rotations_[size_t(i)] = b;
    }
    next_ = new QPushButton(body);
    next_->setObjectName(QStringLiteral("practiceNext"));
    stop_ = new QPushButton(body);
    stop_->setObjectName(QStringLiteral("practiceStop"));
    score_ = new QLabel(body);
    score_->setObjectName(QStringLiteral("practiceScore"));
    score_->setWordWrap(true);
    summary_ = new QListWidget(body);
    summary_->setObjectName(QStringLiteral("practiceSummary"));
    // A button of its own that triggers the action: an action shown on a button as well as in the
    // menu would have its shortcut twice, and neither would work.
    save_ = new QPushButton(body);
    save_->setObjectName(QStringLiteral("practiceSave"));
    saveAction_ = saveResults;
    connect(save_, &QPushButton::clicked, saveResults, &QAction::trigger);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(next_);
    buttons->addWidget(stop_);
    column->addWidget(title_);
    column->addWidget(question_);
    column->addWidget(nothing_);
    column->addLayout(turns);
    column->addWidget(feedback_);
    column->addLayout(buttons);
    column->addWidget(score_);
    column->addWidget(summary_, 1);
    column->addWidget(save_);
    column->addStretch();
    setWidget(body);

    connect(nothing_, &QPushButton::clicked, this,
            [this] { practice_->chooseTarget({PracticeTarget::Nothing, 0, Side::Left}); });
    // idClicked comes from the user's clicks and not from setChecked, so refresh() can set the
    // buttons without choosing a rotation again.
    connect(rotationGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { practice_->chooseRotation(RotationName(id)); });
    connect(next_, &QPushButton::clicked, practice_, &PracticeController::next);
    connect(stop_, &QPushButton::clicked, practice_, &PracticeController::stop);
    // Activation lets a row be opened from the keyboard, and the click signal lets a single click
    // do it.
    connect(summary_, &QListWidget::itemActivated, this, &PracticeDock::onSummaryItem);
    connect(summary_, &QListWidget::itemClicked, this, &PracticeDock::onSummaryItem);
    connect(practice_, &PracticeController::changed, this, &PracticeDock::refresh);
    // Comes last, because it fills in the texts of widgets that must all exist by then and ends by
    // calling refresh().
    retranslate();
}

void PracticeDock::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDockWidget::changeEvent(event);
}

void PracticeDock::retranslate() {
    setWindowTitle(tr("Practice"));
    setAccessibleName(tr("Practice"));
    summary_->setAccessibleName(tr("The exercises done, and each step missed"));
    next_->setText(tr("&Next Exercise"));
    stop_->setText(tr("S&top"));
    rotations_[0]->setToolTip(RotationNameText(RotationName::LL));
    rotations_[1]->setToolTip(RotationNameText(RotationName::RR));
    rotations_[2]->setToolTip(RotationNameText(RotationName::LR));
    rotations_[3]->setToolTip(RotationNameText(RotationName::RL));
    // The visible text is just two letters, so the full wording of the tooltip also serves as the
    // name for screen readers.
    for (QPushButton *b : rotations_) b->setAccessibleName(b->toolTip());
    save_->setText(saveAction_->text());
    // Makes the next refresh build the rows again in the new language; without it a finished
    // session would keep its old words.
    summaryFilled_ = false;
    practice_->retranslate();
    refresh();
}

// Reads everything afresh from the controller, so it can be called at any time and in any state.
// `run` is null before a session and after the last exercise, and `d` is also null when the
// exercise is done, so both are tested before use.
void PracticeDock::refresh() {
    const ExerciseRun *run = practice_->run();
    const Decision *d = run ? run->current() : nullptr;
    const bool asking = practice_->asking();
    if (!practice_->active()) {
        title_->setText(tr("Practice ▸ Start (Ctrl+P) begins a session."));
    } else if (run) {
        title_->setText(tr("Exercise %1 of %2: %3")
                            .arg(practice_->runIndex() + 1)
                            .arg(practice_->runs().size())
                            .arg(ExerciseTitle(run->exercise())));
    } else {
        title_->setText(tr("Practice: the session is done"));
    }
    question_->setText(practice_->question());
    feedback_->setText(practice_->feedback());
    feedback_->setStyleSheet(practice_->lastWrong() ? QStringLiteral("color: #b00020;") : QString());
    // The same rule as in PracticeController::targets(), with the empty tree read from the
    // question instead of the scene.
    const bool hasNothing = d && (d->kind == DecisionKind::Replace || d->kind == DecisionKind::Balance ||
                                  (d->kind == DecisionKind::Attach && d->tree.empty()));
    nothing_->setVisible(hasNothing);
    if (d) nothing_->setText(NothingText(d->kind));
    // While an answer plays, the buttons of the coming question are already visible but cannot be
    // pressed.
    nothing_->setEnabled(asking);
    const bool turning = d && d->kind == DecisionKind::Rotation;
    for (size_t i = 0; i < rotations_.size(); ++i) {
        rotations_[i]->setVisible(turning);
        rotations_[i]->setEnabled(asking);
        const bool chosen = practice_->rotation() && size_t(*practice_->rotation()) == i;
        if (rotations_[i]->isChecked() != chosen) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for the moment of the change. Otherwise the last rotation would still look chosen
            // after the controller had cleared it.
            rotationGroup_->setExclusive(false);
            rotations_[i]->setChecked(chosen);
            rotationGroup_->setExclusive(true);
        }
    }
    next_->setVisible(practice_->active() && run && run->done());
    // On the last exercise the same button leads to the summary: with 10 exercises the index is 9,
    // and 9 + 1 reaches the count.
    next_->setText(practice_->runIndex() + 1 >= practice_->runs().size() ? tr("&Summary") : tr("&Next Exercise"));
    stop_->setVisible(practice_->active() && !practice_->finished());
    const Score total = SessionScore(practice_->runs());
    // Depends on the runs and not on the session being active, so the score and the save button
    // remain after a stop.
    score_->setVisible(!practice_->runs().empty());
    score_->setText(tr("Session: %1 of %2 at the first try, %3 hint(s), %4 step(s) shown, %5 s")
                        .arg(total.firstTry)
                        .arg(total.answers)
                        .arg(total.hints)
                        .arg(total.revealed)
                        .arg(Seconds(total.ms)));
    fillSummary();
    summary_->setVisible(practice_->finished());
    save_->setVisible(!practice_->runs().empty());
}

// One row per exercise with its score, and under it one row per missed step: click to see it.
// Filled once when the session ends, so that a click on a row never empties the list under it.
void PracticeDock::fillSummary() {
    if (!practice_->finished()) {
        // Clearing here also resets the flag, so the next session to finish fills the list anew.
        summary_->clear();
        summaryFilled_ = false;
        return;
    }
    if (summaryFilled_) return;
    summaryFilled_ = true;
    summary_->clear();
    const std::vector<ExerciseRun> &runs = practice_->runs();
    for (size_t i = 0; i < runs.size(); ++i) {
        const Score s = runs[i].score();
        auto *head = new QListWidgetItem(tr("%1. %2: %3 of %4 at the first try, %5 s")
                                             .arg(i + 1)
                                             .arg(ExerciseTitle(runs[i].exercise()))
                                             .arg(s.firstTry)
                                             .arg(s.answers)
                                             .arg(Seconds(s.ms)),
                                         summary_);
        head->setData(kRunRole, int(i));
        // -1 marks a heading, which has no step to show; onSummaryItem ignores it.
        head->setData(kDecisionRole, -1);
        const std::vector<DecisionRecord> &records = runs[i].records();
        for (size_t j = 0; j < records.size(); ++j) {
            const DecisionRecord &r = records[j];
            // A step counts as missed when the first try was wrong, even if a later try was right.
            if (r.firstRight) continue;
            auto *missed = new QListWidgetItem(tr("    ▸ %1: yours %2, right %3")
                                                   .arg(KindName(r.kind), AnswerText(r.kind, r.first),
                                                        AnswerText(r.kind, r.right)),
                                               summary_);
            missed->setData(kRunRole, int(i));
            // The position in records() is later used as the decision number in showDecision, so
            // the two must keep the same order.
            missed->setData(kDecisionRole, int(j));
            missed->setToolTip(tr("Show this step"));
        }
    }
}

void PracticeDock::onSummaryItem(QListWidgetItem *item) {
    const int decision = item->data(kDecisionRole).toInt();
    if (decision >= 0) practice_->showDecision(size_t(item->data(kRunRole).toInt()), size_t(decision));
}

}  // namespace lab
