// lab/app/practice_controller.cpp: a practice session in the window.
#include "practice_controller.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

#include "caption_line.h"
#include "lab/model/lab_tree.h"
#include "lab/model/operations.h"
#include "player.h"
#include "tree_view.h"

namespace lab {
namespace {

using T = QCoreApplication;  // its translate(), with the controller's context in full

// The operation of an exercise as the library does it, with the tree before as its first
// step: the picture the first question is asked on, with nothing marked.
std::shared_ptr<const Operation> OperationOf(const Exercise &exercise) {
    // The keys go in one by one in the exercise's order, because the order of insertion decides
    // the tree's shape.
    LabTree tree;
    for (int32_t key : exercise.keys) tree.insert(key);
    Command command;
    command.kind = exercise.op == ExerciseOp::Insert ? CommandKind::Insert : CommandKind::Delete;
    command.key = exercise.key;
    auto op = std::make_shared<Operation>(Build(tree, command));
    // This step carries just the shape before the operation; the rest stays at a new Step's
    // defaults. It shifts the steps made by Build up by one, so step 0 is the untouched tree, and
    // the indexes in answers_ count it.
    Step first;
    first.shape = op->before;
    op->steps.insert(op->steps.begin(), first);
    return op;
}

// For each decision point, the first step after the one before it that shows its answer.
std::vector<size_t> AnswerSteps(const Operation &op, const std::vector<Decision> &decisions) {
    std::vector<size_t> out;
    // There is at least one step here, since OperationOf has put one in front, so the subtraction
    // cannot wrap.
    const size_t last = op.steps.size() - 1;
    // The search goes on from here and moves past each answer found, so two questions of the same
    // kind, such as the two rotations of one deletion, get different steps.
    size_t at = 0;
    // Gives the first step from `at` on whose caption fits, or the last step when none does, so
    // the result is a valid index in either case.
    auto next = [&](auto wanted) {
        for (size_t i = at; i <= last; ++i)
            if (wanted(op.steps[i].caption.kind)) return i;
        return last;
    };
    for (const Decision &d : decisions) {
        size_t step = last;
        switch (d.kind) {
        case DecisionKind::Attach:
            step = next([](CaptionKind k) { return k == CaptionKind::InsertAttach; });
            break;
        case DecisionKind::Replace:
            step = next([](CaptionKind k) { return k == CaptionKind::DeleteUnlink || k == CaptionKind::DeleteMoved; });
            break;
        case DecisionKind::Balance:
            // A balance question has two kinds of answer: with nothing out of balance it is shown
            // by the closing caption, otherwise by the step that marks the unbalanced node.
            step = d.right.none ? next([](CaptionKind k) { return k == CaptionKind::InsertDone || k == CaptionKind::DeleteDone; })
                                : next([](CaptionKind k) { return k == CaptionKind::OutOfBalance; });
            break;
        case DecisionKind::Rotation:
            step = next([](CaptionKind k) { return k == CaptionKind::RotateMoved; });
            break;
        case DecisionKind::Final: break;
        }
        out.push_back(step);
        // Kept at `last` at most, so the next search still starts on a real step. With
        // OutOfBalance at step 4 and RotateMoved at step 6 of 0 to 7, the balance question gets 4,
        // the search resumes at 5, and the rotation question gets 6.
        at = std::min(step + 1, last);
    }
    return out;
}

// Turns a choice on the picture into an answer the run can grade. `taken` is false when the target
// is of a kind this question does not accept, or when a node is chosen for a rotation not yet
// named; the Answer returned then means nothing and must not be graded. A place's side becomes -1
// for left and 1 for right.
Answer AnswerFor(const Decision &d, const PracticeTarget &t, std::optional<RotationName> rotation, bool *taken) {
    *taken = true;
    switch (d.kind) {
    case DecisionKind::Attach:
        if (t.kind == PracticeTarget::Place) return Answer::Place(t.key, t.side == Side::Left ? -1 : 1);
        if (t.kind == PracticeTarget::Nothing) return Answer::Nothing();
        break;
    case DecisionKind::Replace:
    case DecisionKind::Balance:
        if (t.kind == PracticeTarget::Node) return Answer::Node(t.key);
        if (t.kind == PracticeTarget::Nothing) return Answer::Nothing();
        break;
    case DecisionKind::Rotation:
        if (t.kind == PracticeTarget::Node && rotation) return Answer::Turn(*rotation, t.key);
        break;
    case DecisionKind::Final: break;
    }
    *taken = false;
    return Answer();
}

}  // namespace

// The setup keeps the seed as typed, and it becomes a number here, so a session and anything else
// built from the same setup start from the same seed.
std::vector<Exercise> ExercisesOf(const PracticeSetup &setup) {
    return GenerateSession(setup.kind, setup.size, setup.cases, SeedFromText(setup.seedText.toStdString()),
                           setup.count);
}

// Both player signals lead to onStepChanged: asking() depends on whether the player is playing, so
// the end of playback matters as much as a new step. Clicks on the tree count as answers just
// while a session is active.
PracticeController::PracticeController(Player *player, TreeView *view, CaptionLine *caption, QObject *parent)
    : QObject(parent), player_(player), view_(view), caption_(caption) {
    connect(player_, &Player::stepChanged, this, &PracticeController::onStepChanged);
    connect(player_, &Player::playingChanged, this, &PracticeController::onStepChanged);
    connect(view_, &TreeView::nodeClicked, this, [this](int32_t key) {
        if (active_) chooseTarget({PracticeTarget::Node, key, Side::Left});
    });
    connect(view_, &TreeView::slotClicked, this, [this](int32_t parent, Side side) {
        if (active_) chooseTarget({PracticeTarget::Place, parent, side});
    });
    // The filter sees the view's events before the view does, which lets eventFilter take the
    // arrows, Enter and the digits during a session.
    view_->installEventFilter(this);
}

PracticeController::~PracticeController() = default;

void PracticeController::start(const PracticeSetup &setup) { startExercises(ExercisesOf(setup), setup.seedText); }

// Fills three lists that share one index: the run that grades, the operation to show, and the
// steps that answer its questions. The new session replaces the old one entirely, and a list in
// which no exercise has a question leaves the controller inactive.
void PracticeController::startExercises(std::vector<Exercise> exercises, const QString &seedText) {
    seedText_ = seedText;
    runs_.clear();
    operations_.clear();
    answers_.clear();
    for (Exercise &e : exercises) {
        // The run comes first because its decisions tell whether there is anything to ask.
        // Dropping it before the other two lists grow keeps the three in step.
        runs_.emplace_back(std::move(e));
        if (runs_.back().decisions().empty()) {  // refused by the library: nothing to ask
            runs_.pop_back();
            continue;
        }
        operations_.push_back(OperationOf(runs_.back().exercise()));
        answers_.push_back(AnswerSteps(*operations_.back(), runs_.back().decisions()));
    }
    index_ = 0;
    // Set before beginExercise, since onStepChanged ignores the player while no session is active.
    active_ = !runs_.empty();
    if (active_) beginExercise();
    emit changed();
}

// index_ stays as it is along with the runs, so finished() does not change: stopping halfway does
// not bring up the summary, and stopping after the last exercise keeps it.
void PracticeController::stop() {
    active_ = false;
    feedback_.clear();
    emit changed();
}

void PracticeController::beginExercise() {
    rotation_.reset();
    feedback_.clear();
    lastWrong_ = false;
    focus_ = 0;
    asked_ = 0;
    const size_t from = questionStep(index_, 0);
    // With `from` equal to `to` the copy ends on the question's own step, so pressing Play cannot
    // give the answer away.
    show(index_, from, from, false);
    // Started once the picture has been handed over, so building it is not counted in the first
    // answer's time.
    clock_.start();
}

// A question is asked on the step that answered the one before it. With answers at steps 3, 5 and
// 7, an insertion asks its questions at steps 0, 3 and 5. The first question of a deletion waits
// for the step that finds the node, or falls back to step 0 if there is none.
size_t PracticeController::questionStep(size_t run, size_t decision) const {
    if (decision > 0) return answers_[run][decision - 1];
    if (runs_[run].exercise().op == ExerciseOp::Insert) return 0;
    // A deletion is asked where the node to remove is found and marked.
    const std::vector<Step> &steps = operations_[run]->steps;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].caption.kind == CaptionKind::DeleteFound) return i;
    return 0;
}

// Hands the player a copy of the operation cut after step `to`, so that neither playback nor
// stepping forward can reach the next answer. The whole operation in operations_ is left untouched
// for later calls.
void PracticeController::show(size_t run, size_t from, size_t to, bool play) {
    const Operation &whole = *operations_[run];
    auto part = std::make_shared<Operation>(whole);
    // An index of 3 keeps the four steps 0 to 3; the minimum keeps resize from adding blank steps
    // beyond the real ones.
    part->steps.resize(std::min(to + 1, whole.steps.size()));
    // The final shape has to match the cut, or the copy would still hold the tree of the full
    // operation.
    part->after = part->steps.back().shape;
    // Set before the player gets the copy: onStepChanged compares this address with the player's
    // operation and would end the session if a signal came while it was still the old one. It is
    // compared and never dereferenced.
    shown_ = part.get();
    player_->setOperations({part}, 0, int(from), play);
}

// The gate for chooseTarget, chooseRotation and answer. It is false while steps play, so a click
// or key during playback cannot answer the next question early.
bool PracticeController::asking() const {
    return active_ && run() != nullptr && !run()->done() && !player_->playing();
}

QString PracticeController::question() const {
    if (!active_) return QString();
    // Tested before run() is dereferenced, because run() is null once the index has passed the
    // last exercise.
    if (finished()) return T::translate("lab::PracticeController", "The session is done.");
    const Decision *d = run()->current();
    return d ? QuestionText(*d) : T::translate("lab::PracticeController", "%1: done. Press Enter for the next exercise.").arg(ExerciseTitle(run()->exercise()));
}

QString PracticeController::options() const {
    const Decision *d = active_ && run() ? run()->current() : nullptr;
    return d ? OptionsText(*d) : QString();
}

std::vector<PracticeTarget> PracticeController::targets() {
    std::vector<PracticeTarget> out;
    const Decision *d = active_ && run() ? run()->current() : nullptr;
    if (d == nullptr) return out;
    // In the tree's in-order, which is left to right: the keys in order, and the empty places
    // in the gaps between them (a left place just before its parent, a right one just after).
    const Scene &scene = view_->scene();
    // Doubled keys leave odd numbers free for the gaps: around key 10 the left place sorts at 19,
    // the node at 20 and the right place at 21. Keys 10 and 11 share the gap 21, but two
    // neighbours in a search tree have just one empty place between them, so no two places tie.
    // The 64-bit type keeps the doubling from overflowing.
    std::vector<std::pair<int64_t, PracticeTarget>> placed;
    for (size_t i = 0; i < scene.own; ++i) {
        const SceneNode &n = scene.nodes[i];
        if (d->kind == DecisionKind::Attach) {
            if (n.left < 0) placed.push_back({2 * int64_t(n.key) - 1, {PracticeTarget::Place, n.key, Side::Left}});
            if (n.right < 0) placed.push_back({2 * int64_t(n.key) + 1, {PracticeTarget::Place, n.key, Side::Right}});
        } else {
            placed.push_back({2 * int64_t(n.key), {PracticeTarget::Node, n.key, Side::Left}});
        }
    }
    std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &p : placed) out.push_back(p.second);
    // An attach question offers "nothing" for an empty tree alone, where it stands for the root.
    // PracticeDock::refresh applies the same rule to its button, so the two must change together.
    const bool nothing = d->kind == DecisionKind::Replace || d->kind == DecisionKind::Balance ||
                         (d->kind == DecisionKind::Attach && scene.own == 0);
    if (nothing) out.push_back({PracticeTarget::Nothing, 0, Side::Left});
    return out;
}

// Clicks, the Enter key and the panel's button all end up here. The focus follows the target so
// that the arrows go on from the last thing chosen, and stays put when the target is not in the
// list.
void PracticeController::chooseTarget(const PracticeTarget &target) {
    if (!asking()) return;
    const std::vector<PracticeTarget> all = targets();
    const auto found = std::find(all.begin(), all.end(), target);
    if (found != all.end()) focus_ = int(found - all.begin());
    bool taken = false;
    const Answer a = AnswerFor(*run()->current(), target, rotation_, &taken);
    if (taken) {
        answer(a);
        return;
    }
    // A target of the wrong kind is not graded: it costs no attempt, and the feedback says what
    // can be chosen instead.
    lastWrong_ = false;
    feedback_ = run()->current()->kind == DecisionKind::Rotation && target.kind == PracticeTarget::Node
                    ? T::translate("lab::PracticeController", "Choose the rotation first: LL, RR, LR or RL.")
                    : options();
    describe();
    emit changed();
}

// A rotation is half an answer. It is held in rotation_ until a node is chosen as the pivot, when
// chooseTarget joins the two; choosing another rotation first simply replaces it.
void PracticeController::chooseRotation(RotationName rotation) {
    if (!asking() || run()->current()->kind != DecisionKind::Rotation) return;
    rotation_ = rotation;
    feedback_ = T::translate("lab::PracticeController", "%1: now click its pivot.").arg(RotationNameText(rotation));
    lastWrong_ = false;
    describe();
    emit changed();
}

// Grades one attempt, then either stays on the question or plays the steps that show its answer.
void PracticeController::answer(const Answer &given) {
    if (!asking()) return;
    ExerciseRun &r = runs_[index_];
    // The question and its number are copied before grading, because the run may move on to its
    // next question while the feedback and the playback still need this one.
    const size_t decision = asked_;
    const Decision d = *r.current();
    // restart() returns the milliseconds since the clock last started and sets it going again, so
    // no stretch of time is counted for two attempts.
    const Attempt attempt = r.answer(given, uint64_t(clock_.restart()));
    // Cleared after a miss too, so a second try at a rotation names both the rotation and the
    // pivot again.
    rotation_.reset();
    focus_ = 0;
    lastWrong_ = !attempt.right;
    if (attempt.right) {
        feedback_ = T::translate("lab::PracticeController", "Right: %1").arg(AnswerText(d.kind, d.right));
    } else if (attempt.revealed) {
        feedback_ = T::translate("lab::PracticeController", "%1. The answer: %2").arg(HintText(attempt.hint, conventions_), AnswerText(d.kind, d.right));
    } else {
        // The question stays open: asked_ and the picture are unchanged, and the early return
        // skips the playback.
        feedback_ = T::translate("lab::PracticeController", "%1. Try again.").arg(HintText(attempt.hint, conventions_));
        describe();
        emit changed();
        return;
    }
    ++asked_;
    if (r.done()) {
        const Score s = r.score();
        feedback_ = T::translate("lab::PracticeController", "%1 — %2 of %3 at the first try, %4 hint(s).")
                        .arg(feedback_)
                        .arg(s.firstTry)
                        .arg(s.answers)
                        .arg(s.hints);
    }
    // The steps up to the answer play; the last exercise's end shows the whole operation.
    const size_t to = r.done() ? operations_[index_]->steps.size() - 1 : answers_[index_][decision];
    // `decision` still holds the number from before the increment. With answers at 3 and 5,
    // question 1 plays from step 3 to step 5. This comes before describe(), whose text depends on
    // whether the player is playing.
    show(index_, questionStep(index_, decision), to, true);
    describe();
    emit changed();
}

// Does nothing until the exercise is done, so a question cannot be skipped. After the last
// exercise the index equals the number of runs, which makes run() null and finished() true while
// the session stays active.
void PracticeController::next() {
    if (!active_ || run() == nullptr || !run()->done()) return;
    ++index_;
    if (index_ < runs_.size())
        beginExercise();
    else
        feedback_.clear();
    describe();
    emit changed();
}

// Does not ask for an active session, since the runs and their answers outlive stop(). Indexes out
// of range are ignored.
void PracticeController::showDecision(size_t run, size_t decision) {
    if (run >= runs_.size() || decision >= answers_[run].size()) return;
    show(run, questionStep(run, decision), answers_[run][decision], true);
}

void PracticeController::moveFocus(int by) {
    const int n = int(targets().size());
    if (n == 0) return;
    // The second modulo brings a negative remainder back into range: from focus 0 of 5, a step of
    // -1 gives -1, then 4. An empty list has returned above, so there is no division by zero.
    focus_ = ((focus_ + by) % n + n) % n;
    describe();
    emit changed();
}

void PracticeController::retranslate() {
    describe();
    emit changed();
}

void PracticeController::onStepChanged() {
    if (!active_) return;
    // Something else took the player (an undo, a key typed, a lesson): the session ends there.
    if (&player_->operation() != shown_) {
        stop();
        return;
    }
    // Also reached when playback ends, which is when asking() turns true and the next question
    // appears.
    describe();
    emit changed();
}

// The question on the caption line and, for screen readers, the question, its options and
// the target in focus as the tree's description.
void PracticeController::describe() {
    if (!active_) return;
    // Left alone while an answer plays or once the exercise is done, so the question does not
    // cover the caption of the step shown.
    if (asking()) caption_->setCaption(question());
    QString text = question();
    if (!feedback_.isEmpty()) text += QLatin1Char(' ') + feedback_;
    if (asking()) {
        text += QLatin1Char(' ') + options();
        const std::vector<PracticeTarget> all = targets();
        // The list is built afresh from the scene and may be shorter than when the focus was set,
        // so the index is checked before use.
        if (focus_ >= 0 && focus_ < int(all.size())) {
            const PracticeTarget &t = all[size_t(focus_)];
            const DecisionKind kind = run()->current()->kind;
            QString focused;
            if (t.kind == PracticeTarget::Place)
                focused = AnswerText(kind, Answer::Place(t.key, t.side == Side::Left ? -1 : 1));
            else if (t.kind == PracticeTarget::Nothing)
                focused = AnswerText(kind, Answer::Nothing());
            else
                focused = QString::number(t.key);
            text += QLatin1Char(' ') + T::translate("lab::PracticeController", "Focus: %1 (%2 of %3).").arg(focused).arg(focus_ + 1).arg(all.size());
        }
        if (run()->current()->kind == DecisionKind::Rotation)
            text += QLatin1Char(' ') + T::translate("lab::PracticeController", "Keys 1 to 4 choose LL, RR, LR, RL.");
    }
    view_->setAccessibleDescription(text);
    // Sent after the description is set, since a screen reader may read it as soon as it is told
    // of the change.
    QAccessibleEvent event(view_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

bool PracticeController::eventFilter(QObject *watched, QEvent *event) {
    // Qt first offers a key as a ShortcutOverride; accepting that makes it arrive as an ordinary
    // KeyPress instead of setting off a shortcut. Both have to be handled here.
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched != view_ || !keyEvent || !active_) return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Combinations with Ctrl or Alt are passed on, so menu shortcuts keep working during a
    // session.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // While an exercise asks, its keys are the tree view's: no window shortcut (Go On's
        // Right, the player's Enter...) takes them first.
        switch (key->key()) {
        case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
        case Qt::Key_Return: case Qt::Key_Enter:
        case Qt::Key_1: case Qt::Key_2: case Qt::Key_3: case Qt::Key_4:
            event->accept();
            return true;
        default: return false;
        }
    }
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocus(-1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocus(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter has two uses: it goes on to the next exercise when this one is done, and otherwise
        // chooses the target in focus.
        if (run() != nullptr && run()->done()) {
            next();
            return true;
        }
        const std::vector<PracticeTarget> all = targets();
        if (focus_ >= 0 && focus_ < int(all.size())) chooseTarget(all[size_t(focus_)]);
        return true;
    }
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        // The four digit key codes are consecutive, so 1 to 4 become 0 to 3. The cast relies on
        // RotationName having the order LL, RR, LR, RL.
        chooseRotation(RotationName(key->key() - Qt::Key_1));
        return true;
    default: return false;
    }
}

}  // namespace lab
