// lab/app/player.h: playback of operations, step by step, with the nodes moving between steps.
#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantAnimation>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "lab/model/step.h"
#include "lab/model/stops.h"
#include "lab/view/scene_painter.h"

namespace lab {

using OperationPtr = std::shared_ptr<const Operation>;
// Operation i of a list, made when it is shown (a session's history makes its steps on demand).
using OperationSource = std::function<OperationPtr(size_t)>;
// What a lesson asks of playback at operation i of a list (lab/model/stops.h).
using StopSource = std::function<StopMarks(size_t)>;

// Plays a list of operations (the session's line of work, or a traversal). Play runs to the
// list's end, or, for a lesson, to its next stop (StopsAt). The moment shown moves from one
// step to the next at t in [0, 1], driven by a
// QVariantAnimation; while playing, each step is held a little before the next one starts.
class Player : public QObject {
    Q_OBJECT
public:
    static constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4};

    explicit Player(QObject *parent = nullptr);

    // Shows operations[index], at its step `step` (-1: its last), playing when asked. Play at
    // the end of the list starts again from there.
    void setOperations(std::vector<OperationPtr> operations, int index, int step, bool play);
    // The same for `count` operations that source makes as they are shown, the one shown kept;
    // Play stops where stops says (without it, at the list's end only).
    void setOperations(size_t count, OperationSource source, int index, int step, bool play,
                       StopSource stops = nullptr);
    // An empty tree and no operation.
    void showNothing();
    // The list, made by the same source, now holds `count` operations (more than it did): what
    // is shown stays, and playing goes on into the new ones.
    void extend(size_t count);

    const Operation &operation() const { return *current_; }
    const Step &step() const { return operation().steps[step_]; }
    int operationIndex() const { return static_cast<int>(index_); }
    int operationCount() const { return static_cast<int>(count_); }
    int stepIndex() const { return static_cast<int>(step_); }
    int stepCount() const { return static_cast<int>(operation().steps.size()); }
    bool hasOperation() const { return !empty_; }
    bool playing() const { return playing_; }
    bool atEnd() const;
    bool atStart() const;
    // The picture to paint: the step before moving towards the current one at t.
    Moment moment() const;

    double speed() const { return speed_; }
    bool instant() const { return instant_; }
    void setSpeed(double speed);
    void setInstant(bool instant);

    void play();
    void pause();
    void togglePlay();
    // Within the list: forward from an operation's last step goes on to the next operation.
    void stepForward();
    void stepBack();
    void firstStep();
    void lastStep();
    void nextOperation();
    void previousOperation();

    // Play, or go on playing: Space, Page Down or Right after a stop.
    void goOn();
    // The last step of the current lesson line (or pause): the first line's
    // end at or after the current operation; the list's end without stops.
    void endOfLine();

signals:
    // The pair of steps changed (another step or another operation).
    void stepChanged();
    // Only t changed: repaint.
    void momentChanged();
    void playingChanged(bool playing);

private:
    void goTo(size_t index, size_t step, bool animate);
    // Operation i of the list: the one shown, or made by the source (an empty tree should it fail).
    OperationPtr at(size_t index) const;
    void onFinished();
    void onHoldDone();
    int moveMs() const;
    int holdMs() const;
    // The stop rule at the step shown, and the next stop after it (the list's end when none).
    bool stopsHere() const;
    std::pair<size_t, size_t> nextStop() const;

    size_t count_ = 1;
    OperationSource source_;
    OperationPtr current_;  // list operation index_
    size_t index_ = 0;
    size_t step_ = 0;
    size_t origin_ = 0;  // where Play at the end starts again
    const Step *from_ = nullptr;
    OperationPtr fromOwner_;
    double t_ = 1;
    bool empty_ = true;
    bool playing_ = false;
    double speed_ = 1;
    bool instant_ = false;
    StopSource stops_;
    bool leaving_ = false;  // Play goes on from the step shown, a stop or not
    QVariantAnimation animation_;
    QTimer hold_;
};

}  // namespace lab
