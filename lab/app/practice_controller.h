// lab/app/practice_controller.h: a practice session in the window. The student answers each
// decision point of an exercise on the picture; every answer is graded at once.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "lab/model/practice.h"
#include "lab/model/step.h"
#include "lab/view/hint_words.h"
#include "lab/view/scene.h"

namespace lab {

class CaptionLine;
class Player;
class TreeView;

// What a session is made of: count exercises from the generator, from one seed as typed.
struct PracticeSetup {
    int32_t count = 10;
    int32_t size = 10;
    TreeKind kind = TreeKind::Random;
    CaseFilter cases = CaseFilter::AnyRotation;
    QString seedText;
};

// The exercises a setup makes (fewer when the generator finds none for some seeds).
std::vector<Exercise> ExercisesOf(const PracticeSetup &setup);

// One thing the student can choose on the picture: a node, an empty child place, or the
// question's "nothing" (the root of an empty tree, no replacement, "balanced").
struct PracticeTarget {
    enum Kind : uint8_t { Node, Place, Nothing } kind = Node;
    int32_t key = 0;     // the node, or the place's parent
    Side side = Side::Left;
    bool operator==(const PracticeTarget &o) const {
        return kind == o.kind && key == o.key && (kind != Place || side == o.side);
    }
};

// Runs the session's exercises one by one on the window's player: at each decision point the
// player stands at the step before the answer; a right answer, or a second miss, plays the
// steps up to it. The keyboard works on the tree view (arrows move the focus among the
// targets, Enter chooses, 1 to 4 choose LL, RR, LR, RL), and its accessible description says
// the question, the options and the focus.
class PracticeController : public QObject {
    Q_OBJECT
public:
    PracticeController(Player *player, TreeView *view, CaptionLine *caption, QObject *parent = nullptr);
    ~PracticeController() override;

    void start(const PracticeSetup &setup);
    void startExercises(std::vector<Exercise> exercises, const QString &seedText);
    // Ends the session; its runs stay for the results.
    void stop();
    bool active() const { return active_; }

    // The answers, as the picture and the panel give them.
    void chooseTarget(const PracticeTarget &target);
    void chooseRotation(RotationName rotation);
    void answer(const Answer &answer);
    // The next exercise, once this one is done; the summary after the last.
    void next();
    // Shows exercise `run`'s step that answers its decision `decision` (the summary's links).
    void showDecision(size_t run, size_t decision);

    const std::vector<ExerciseRun> &runs() const { return runs_; }
    const ExerciseRun *run() const { return index_ < runs_.size() ? &runs_[index_] : nullptr; }
    size_t runIndex() const { return index_; }
    QString seedText() const { return seedText_; }
    bool finished() const { return !runs_.empty() && index_ >= runs_.size(); }
    // The question and what the last answer brought: "Right: under 25, right", a hint.
    QString question() const;
    QString options() const;
    QString feedback() const { return feedback_; }
    bool lastWrong() const { return lastWrong_; }
    std::optional<RotationName> rotation() const { return rotation_; }
    // What can be chosen on the picture now, in the order the arrows go, and the focus.
    std::vector<PracticeTarget> targets();
    int focus() const { return focus_; }
    // Whether the player stands where the question is asked (not yet playing an answer).
    bool asking() const;
    void setConventions(const HintConventions &conventions) { conventions_ = conventions; }
    // The words again, in the language now installed.
    void retranslate();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beginExercise();
    // The player shows exercise run's steps from `from` to `to`, playing them when asked.
    void show(size_t run, size_t from, size_t to, bool play);
    size_t questionStep(size_t run, size_t decision) const;
    void moveFocus(int by);
    void onStepChanged();
    void describe();

    Player *player_;
    TreeView *view_;
    CaptionLine *caption_;
    HintConventions conventions_;
    bool active_ = false;
    QString seedText_;
    std::vector<ExerciseRun> runs_;
    // Per exercise: its operation (the tree before as a first step), and for each decision
    // point the step that answers it.
    std::vector<std::shared_ptr<const Operation>> operations_;
    std::vector<std::vector<size_t>> answers_;
    size_t index_ = 0;
    size_t asked_ = 0;    // the decision point asked, in the exercise shown
    const Operation *shown_ = nullptr;  // what the player was given
    std::optional<RotationName> rotation_;
    QString feedback_;
    bool lastWrong_ = false;
    int focus_ = 0;
    QElapsedTimer clock_;
};

}  // namespace lab
