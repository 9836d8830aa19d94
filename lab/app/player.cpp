// lab/app/player.cpp: playback of operations, step by step, with the nodes moving between steps.
#include "player.h"

#include <QEasingCurve>
#include <algorithm>
#include <utility>

namespace lab {
namespace {

// At 1x a step moves for 450 ms and is held for 550 ms before the next one.
constexpr int kMoveMs = 450;
constexpr int kHoldMs = 550;

// Stands in where there is no operation. It has one step, so `steps.size() - 1` and step() work on
// it without a special case.
OperationPtr EmptyOperation() {
    static const OperationPtr empty = [] {
        auto op = std::make_shared<Operation>();
        op->command.kind = CommandKind::Clear;
        op->before = op->after = std::make_shared<const Shape>();
        Step step;
        step.shape = op->after;
        step.caption.kind = CaptionKind::EmptyTree;
        op->steps.push_back(step);
        return OperationPtr(op);
    }();
    return empty;
}

}  // namespace

// The animation carries t_ from 0 to 1 and the hold timer waits between steps; playing is the two
// taking turns through onFinished and onHoldDone.
Player::Player(QObject *parent) : QObject(parent) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    hold_.setSingleShot(true);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        t_ = value.toDouble();
        emit momentChanged();
    });
    connect(&animation_, &QVariantAnimation::finished, this, &Player::onFinished);
    connect(&hold_, &QTimer::timeout, this, &Player::onHoldDone);
    current_ = EmptyOperation();
}

// Gives the current operation without asking the source again. A missing source or a null result
// becomes the empty operation, so callers need no null check.
OperationPtr Player::at(size_t index) const {
    if (index == index_ && current_) return current_;
    OperationPtr op = source_ ? source_(index) : nullptr;
    return op ? op : EmptyOperation();
}

void Player::setOperations(std::vector<OperationPtr> operations, int index, int step, bool play) {
    // index counts in the list after the nulls are gone: in {a, null, b}, index 1 is b.
    operations.erase(std::remove(operations.begin(), operations.end(), nullptr), operations.end());
    const size_t count = operations.size();
    auto list = std::make_shared<const std::vector<OperationPtr>>(std::move(operations));
    // The lambda shares ownership of the list, which therefore lives as long as the source does.
    setOperations(count, [list](size_t i) { return (*list)[i]; }, index, step, play);
}

// Replaces the list and shows one step of it. A negative step means the last one and a too large
// one is cut: with 5 steps, -1 and 9 both give step 4.
void Player::setOperations(size_t count, OperationSource source, int index, int step, bool play, StopSource stops) {
    if (count == 0 || !source) {
        showNothing();
        return;
    }
    // The picture on screen stays alive as the start of the first move.
    fromOwner_ = current_;
    // Taken before step_ changes, and pointing into the operation that fromOwner_ keeps alive.
    const Step *previous = &fromOwner_->steps[std::min(step_, fromOwner_->steps.size() - 1)];
    count_ = count;
    source_ = std::move(source);
    stops_ = std::move(stops);
    empty_ = false;
    index_ = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(count_) - 1));
    origin_ = index_;
    // Without the reset, at() would return the old list's operation whenever the new index equals
    // the old one.
    current_.reset();
    current_ = at(index_);
    const size_t steps = current_->steps.size();
    step_ = step < 0 ? steps - 1 : std::min(static_cast<size_t>(step), steps - 1);
    if (play && instant_) {
        // Instant: what playing would stop on, at once.
        const auto [stopIndex, stopStep] = nextStop();
        // index_ is set before at() is called, so a current_ left in place would be returned for
        // the new index.
        current_.reset();
        index_ = stopIndex;
        current_ = at(index_);
        step_ = std::min(stopStep, current_->steps.size() - 1);
    }
    animation_.stop();
    hold_.stop();
    from_ = previous;
    t_ = 0;
    if (instant_ || !play) t_ = 1;
    const bool wasPlaying = playing_;
    playing_ = play && !instant_;
    emit stepChanged();
    if (t_ < 1) {
        animation_.setDuration(moveMs());
        animation_.start();
    } else {
        emit momentChanged();
    }
    if (wasPlaying != playing_) emit playingChanged(playing_);
}

// Counts as one operation of one step, so atStart and atEnd are both true; empty_ tells it from a
// real list and keeps play and extend from acting.
void Player::showNothing() {
    animation_.stop();
    hold_.stop();
    count_ = 1;
    source_ = nullptr;
    current_ = EmptyOperation();
    index_ = step_ = origin_ = 0;
    stops_ = nullptr;
    empty_ = true;
    t_ = 1;
    from_ = nullptr;
    fromOwner_.reset();
    const bool wasPlaying = playing_;
    playing_ = false;
    emit stepChanged();
    emit momentChanged();
    if (wasPlaying) emit playingChanged(false);
}

// The operations so far must keep their places, since index_ and current_ stay as they are.
void Player::extend(size_t count) {
    if (empty_ || count <= count_) return;
    count_ = count;
    emit stepChanged();  // "operation 2 of 3" now
}

bool Player::atEnd() const { return index_ + 1 >= count_ && step_ + 1 >= operation().steps.size(); }

bool Player::atStart() const { return index_ == 0 && step_ == 0; }

// At rest `from` is null and t is 1, so the target step is drawn alone. The pointers hold until
// the player moves on.
Moment Player::moment() const {
    Moment m;
    m.to = &step();
    m.from = t_ < 1 ? from_ : nullptr;
    m.t = m.from ? t_ : 1;
    return m;
}

void Player::setSpeed(double speed) { speed_ = std::clamp(speed, 0.25, 4.0); }

void Player::setInstant(bool instant) {
    instant_ = instant;
    if (instant_ && playing_) {
        // Instant: no motion, straight to where playing would stop.
        playing_ = false;
        const auto [index, step] = nextStop();
        goTo(index, step, false);
        emit playingChanged(false);
    }
}

void Player::play() {
    if (empty_ || playing_) return;
    if (instant_) {
        // At the list's end, from the start again, as when playing.
        const auto [index, step] = atEnd() ? std::pair<size_t, size_t>(0, 0) : nextStop();
        goTo(index, step, false);
        return;
    }
    playing_ = true;
    emit playingChanged(true);
    if (atEnd())
        goTo(origin_, 0, false);  // from where it started again
    // Lets playback leave the stop it stands on; without it the hold's end would find the same
    // stop and end playing at once.
    leaving_ = true;
    // The first wait is half a hold, 275 ms at 1x. If a move is still running, onFinished starts
    // the hold instead.
    if (animation_.state() != QAbstractAnimation::Running) hold_.start(holdMs() / 2);
}

void Player::goOn() {
    // At the end there is nowhere to go on to: the remote does not start the lesson over.
    if (!playing_ && !atEnd()) play();
}

// Goes to the last step of the first operation, the current one included, marked as a line's end
// or a pause. With marks on operations 2 and 4, a call from 3 leads to 4; with none ahead, to the
// list's last operation.
void Player::endOfLine() {
    pause();
    size_t index = count_ - 1;
    if (stops_) {
        for (size_t i = index_; i < count_; i++) {
            const StopMarks marks = stops_(i);
            if (marks.lineEnd || marks.pause) {
                index = i;
                break;
            }
        }
    }
    goTo(index, at(index)->steps.size() - 1, true);
}

bool Player::stopsHere() const { return stops_ && StopsAt(operation(), step_, stops_(index_)); }

// Searches from the step after the current one, then from step 0 of each later operation: at
// operation 1, step 2, it begins with step 3. With no stop ahead the answer is the list's last
// step.
std::pair<size_t, size_t> Player::nextStop() const {
    size_t index = index_, step = step_ + 1;
    for (; stops_ && index < count_; index++, step = 0) {
        const StopMarks marks = stops_(index);
        // Operations without marks are passed over before at() asks the source for them.
        if (!marks.atRotations && !marks.lineEnd && !marks.pause) continue;
        const OperationPtr op = at(index);
        for (; step < op->steps.size(); step++)
            if (StopsAt(*op, step, marks)) return {index, step};
    }
    return {count_ - 1, at(count_ - 1)->steps.size() - 1};
}

// A move under way runs to its end; onFinished then starts no hold, because playing_ is false.
void Player::pause() {
    if (!playing_) return;
    playing_ = false;
    hold_.stop();
    emit playingChanged(false);
}

void Player::togglePlay() { playing_ ? pause() : play(); }

void Player::stepForward() {
    pause();
    if (step_ + 1 < operation().steps.size())
        goTo(index_, step_ + 1, true);
    else if (index_ + 1 < count_)
        goTo(index_ + 1, 0, true);
}

void Player::stepBack() {
    pause();
    if (step_ > 0)
        goTo(index_, step_ - 1, true);
    else if (index_ > 0)
        goTo(index_ - 1, at(index_ - 1)->steps.size() - 1, true);
}

void Player::firstStep() {
    pause();
    goTo(index_, 0, true);
}

void Player::lastStep() {
    pause();
    goTo(index_, operation().steps.size() - 1, true);
}

void Player::nextOperation() {
    pause();
    if (index_ + 1 < count_) goTo(index_ + 1, 0, true);
}

void Player::previousOperation() {
    pause();
    if (index_ > 0) goTo(index_ - 1, 0, true);
}

// The path the steps take within a list. index must be below count_; step is cut to the
// operation's last.
void Player::goTo(size_t index, size_t step, bool animate) {
    // The same place is not skipped during a move, so the call can cut that move short.
    if (index == index_ && step == step_ && animation_.state() != QAbstractAnimation::Running) return;
    animation_.stop();
    hold_.stop();
    // Kept before current_ changes, because from_ is a plain pointer into this operation's steps.
    fromOwner_ = current_;
    from_ = &fromOwner_->steps[step_];
    if (index != index_) {
        current_ = at(index);
        index_ = index;
    }
    step_ = std::min(step, current_->steps.size() - 1);
    t_ = animate && !instant_ ? 0 : 1;
    emit stepChanged();
    if (t_ < 1) {
        animation_.setDuration(moveMs());
        animation_.start();
    } else {
        emit momentChanged();
        // An unanimated change has no finished signal, so the hold that keeps playback going
        // starts here.
        if (playing_) hold_.start(holdMs());
    }
}

void Player::onFinished() {
    t_ = 1;
    emit momentChanged();
    if (playing_) {
        // The last step ends playback without a hold. A stop does too, unless play was pressed
        // during this very move.
        if (atEnd() || (!leaving_ && stopsHere())) {
            playing_ = false;
            emit playingChanged(false);
        } else {
            hold_.start(holdMs());
        }
    }
}

void Player::onHoldDone() {
    if (!playing_) return;
    // Used up here, so that it excuses one stop and the next one counts.
    const bool leaving = std::exchange(leaving_, false);
    if (atEnd() || (!leaving && stopsHere())) {
        playing_ = false;
        emit playingChanged(false);
        return;
    }
    if (step_ + 1 < operation().steps.size())
        goTo(index_, step_ + 1, true);
    else
        goTo(index_ + 1, 0, true);
}

// At 2x a move takes 450 / 2 = 225 ms, at 0.25x 1800 ms.
int Player::moveMs() const { return std::max(1, static_cast<int>(kMoveMs / speed_)); }

int Player::holdMs() const { return std::max(1, static_cast<int>(kHoldMs / speed_)); }

}  // namespace lab
