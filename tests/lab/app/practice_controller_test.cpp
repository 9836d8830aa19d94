// Practice in the window, offscreen: each kind of decision point graded through the
// controller, one right and one wrong answer, and the keyboard's way through an exercise.
#include <gtest/gtest.h>

#include <QTest>

#include "lab/app/caption_line.h"
#include "lab/app/player.h"
#include "lab/app/practice_controller.h"
#include "lab/app/tree_view.h"
#include "lab/view/translation.h"

namespace {

using lab::Answer;
using lab::DecisionKind;
using lab::ExerciseOp;
using lab::PracticeTarget;
using lab::Side;

class PracticeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.setInstant(true);  // an answer's steps show at once
        view.resize(640, 420);
        view.show();
        QObject::connect(&player, &lab::Player::stepChanged, &view, &lab::TreeView::sceneChanged);
    }
    // Starts a session of the one exercise.
    void Start(std::vector<int32_t> keys, ExerciseOp op, int32_t key) {
        practice.startExercises({lab::MakeExercise(std::move(keys), op, key)}, QStringLiteral("7"));
        ASSERT_TRUE(practice.active());
    }
    DecisionKind Asked() const { return practice.run()->current()->kind; }

    lab::Player player;
    lab::TreeView view{&player};
    lab::CaptionLine caption;
    lab::PracticeController practice{&player, &view, &caption};
};

// 30(20(10, 25), 40) + 27: under 25 on the right, then 30 out of balance, then LR at 30.
// 20(10, 30(25)) - 20: its successor 25 takes its place (the right subtree is higher).
struct GradingCase {
    const char *name;
    std::vector<int32_t> keys;
    ExerciseOp op;
    int32_t key;
    size_t before;  // right answers given before the decision tried
    DecisionKind kind;
    PracticeTarget wrong;
    const char *hint;  // what the wrong answer's hint says
    PracticeTarget right;
    lab::CaptionKind shown;  // the step the right answer plays up to
};

const lab::RotationName kLR = lab::RotationName::LR;

TEST_F(PracticeControllerTest, EachKindGradesARightAndAWrongAnswer) {
    const std::vector<int32_t> tree = {30, 20, 40, 10, 25};
    const GradingCase cases[] = {
        {"attach", tree, ExerciseOp::Insert, 27, 0, DecisionKind::Attach, {PracticeTarget::Place, 25, Side::Left},
         "27 > 25: go right", {PracticeTarget::Place, 25, Side::Right}, lab::CaptionKind::InsertAttach},
        {"replace", {20, 10, 30, 25}, ExerciseOp::Delete, 20, 0, DecisionKind::Replace,
         {PracticeTarget::Node, 10, Side::Left}, "the successor takes its place, not the predecessor",
         {PracticeTarget::Node, 25, Side::Left}, lab::CaptionKind::DeleteMoved},
        {"balance", tree, ExerciseOp::Insert, 27, 1, DecisionKind::Balance, {PracticeTarget::Nothing, 0, Side::Left},
         "Not balanced: 30 has balance +2", {PracticeTarget::Node, 30, Side::Left}, lab::CaptionKind::OutOfBalance},
        {"rotation", tree, ExerciseOp::Insert, 27, 2, DecisionKind::Rotation, {PracticeTarget::Node, 20, Side::Left},
         "at the node out of balance, 30", {PracticeTarget::Node, 30, Side::Left}, lab::CaptionKind::InsertDone},
    };
    for (const GradingCase &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.keys, c.op, c.key);
        for (size_t i = 0; i < c.before; ++i) practice.answer(practice.run()->current()->right);
        ASSERT_EQ(c.kind, Asked());
        if (c.kind == DecisionKind::Rotation) practice.chooseRotation(kLR);
        practice.chooseTarget(c.wrong);
        EXPECT_TRUE(practice.lastWrong());
        EXPECT_NE(std::string::npos, practice.feedback().toStdString().find(c.hint)) << practice.feedback().toStdString();
        ASSERT_EQ(c.kind, Asked()) << "a first miss gives a second try";
        if (c.kind == DecisionKind::Rotation) practice.chooseRotation(kLR);
        practice.chooseTarget(c.right);
        EXPECT_FALSE(practice.lastWrong());
        const lab::DecisionRecord &record = practice.run()->records().at(c.before);
        EXPECT_FALSE(record.firstRight);
        EXPECT_EQ(1, record.hints);
        EXPECT_FALSE(record.revealed);
        EXPECT_EQ(c.shown, player.step().caption.kind);
    }
}

TEST_F(PracticeControllerTest, TheSecondMissShowsTheStepAndMovesOn) {
    Start({30, 20, 40, 10, 25}, ExerciseOp::Insert, 27);
    practice.chooseTarget({PracticeTarget::Place, 10, Side::Left});
    practice.chooseTarget({PracticeTarget::Place, 10, Side::Right});
    EXPECT_EQ(DecisionKind::Balance, Asked());
    EXPECT_TRUE(practice.run()->records().at(0).revealed);
    EXPECT_EQ(lab::CaptionKind::InsertAttach, player.step().caption.kind);
    EXPECT_NE(std::string::npos, practice.feedback().toStdString().find("under 25, right"));
}

TEST_F(PracticeControllerTest, ARotationIsNotGradedBeforeItIsChosen) {
    Start({30, 20, 40, 10, 25}, ExerciseOp::Insert, 27);
    practice.answer(practice.run()->current()->right);
    practice.answer(practice.run()->current()->right);
    practice.chooseTarget({PracticeTarget::Node, 30, Side::Left});
    EXPECT_EQ(DecisionKind::Rotation, Asked());
    EXPECT_TRUE(practice.run()->records().size() == 2);
}

// The arrows go among the targets in the tree's order, left to right; 1 to 4 choose the
// rotation; Enter answers, and after the last answer goes on.
TEST_F(PracticeControllerTest, TheKeyboardAnswersAWholeExercise) {
    Start({30, 20, 40, 10, 25}, ExerciseOp::Insert, 27);
    view.setFocus();
    // The empty places left to right: under 10 (two), under 25 (two), under 40 (two).
    ASSERT_EQ(6u, practice.targets().size());
    for (int i = 0; i < 3; ++i) QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_TRUE(practice.targets()[size_t(practice.focus())] == (PracticeTarget{PracticeTarget::Place, 25, Side::Right}));
    EXPECT_NE(-1, view.accessibleDescription().indexOf(QStringLiteral("Focus: under 25, right")));
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(DecisionKind::Balance, Asked());
    // Nodes in key order, then "balanced": 30 is the fourth of 10 20 25 27 30 40.
    for (int i = 0; i < 4; ++i) QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Enter);
    ASSERT_EQ(DecisionKind::Rotation, Asked());
    EXPECT_NE(-1, view.accessibleDescription().indexOf(QStringLiteral("LL, RR, LR, RL")));
    QTest::keyClick(&view, Qt::Key_3);  // LR
    for (int i = 0; i < 2; ++i) QTest::keyClick(&view, Qt::Key_Left);  // from 10 round to 40, then 30
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_TRUE(practice.run()->done());
    EXPECT_EQ(3, practice.run()->score().firstTry);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_TRUE(practice.finished());
}

// The hint and the controller's own words come in the language chosen.
TEST_F(PracticeControllerTest, AWrongAnswerIsToldInChinese) {
    ASSERT_TRUE(lab::InstallTranslators(*QCoreApplication::instance(), QStringLiteral("zh"), {QStringLiteral("lab_app")}));
    Start({30, 20, 40, 10, 25}, ExerciseOp::Insert, 27);
    practice.chooseTarget({PracticeTarget::Place, 25, Side::Left});
    const QString said = practice.feedback();
    lab::InstallTranslators(*QCoreApplication::instance(), QStringLiteral("en"));
    EXPECT_EQ(QStringLiteral("27 > 25：向右。再试一次。"), said) << said.toStdString();
}

// Whatever else takes the player (an undo, a key typed) ends the session; its runs stay.
TEST_F(PracticeControllerTest, AnotherOperationOnThePlayerEndsTheSession) {
    Start({30, 20, 40, 10, 25}, ExerciseOp::Insert, 27);
    practice.answer(practice.run()->current()->right);
    player.showNothing();
    EXPECT_FALSE(practice.active());
    EXPECT_EQ(1u, practice.runs().at(0).records().size());
    practice.chooseTarget({PracticeTarget::Node, 30, Side::Left});
    EXPECT_EQ(1u, practice.runs().at(0).records().size()) << "a click after the end was graded";
}

}  // namespace
