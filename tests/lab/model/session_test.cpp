// The session: run, undo, redo, reset.
#include <gtest/gtest.h>

#include <iostream>

#include "lab/model/session.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeText;

Command Insert(int32_t k) { return Command{CommandKind::Insert, k}; }
Command Delete(int32_t k) { return Command{CommandKind::Delete, k}; }

TEST(Session, UndoRestoresTheTreeBeforeNotAnInverseOperation) {
    Session session;
    session.run(Insert(10));
    session.run(Insert(20));
    session.run(Insert(30));  // a rotation: 20(10, 30)
    EXPECT_EQ(ShapeText(session.tree().shape()), "20(10, 30)");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(ShapeText(session.tree().shape()), "10(-, 20)");  // deleting 30 would leave 20(10, -)
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(ShapeText(session.tree().shape()), "20(10, 30)");
    EXPECT_FALSE(session.redo());
    EXPECT_EQ(session.position(), 3u);
}

TEST(Session, ARunAfterUndoDropsTheRedoEntries) {
    Session session;
    Captions say{{"", "watch"}};
    for (int32_t k : {5, 6, 7})
        session.run(Insert(k));
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.canRedo());
    const Operation &op = session.run(Delete(5), say);
    EXPECT_EQ(op.say, say);
    EXPECT_EQ(session.entries().size(), 2u);
    EXPECT_EQ(session.position(), 2u);
    EXPECT_FALSE(session.canRedo());
    EXPECT_EQ(ShapeText(session.tree().shape()), "-");
    session.reset();
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.undo());
    EXPECT_TRUE(session.entries().empty());
    EXPECT_EQ(session.tree().size(), 0);
}

TEST(Session, RandomRoundTrips) {
    const uint64_t seed = 77;
    std::cout << "seed " << seed << "\n";
    Random random(seed);
    Session session;
    std::vector<Shape> trees{Shape()};  // the tree after each done entry, from the start
    for (int i = 0; i < 600; i++) {
        SCOPED_TRACE("step " + std::to_string(i));
        const uint64_t r = random.next() % 10;
        if (r < 2 && session.canUndo()) {
            ASSERT_TRUE(session.undo());
            trees.pop_back();
        } else if (r < 3 && session.canRedo()) {
            ASSERT_TRUE(session.redo());
            trees.push_back(*session.entries()[session.position() - 1].after);
        } else {
            const int32_t key = random.between(1, 40);
            const Command command = r < 7 ? Insert(key) : r < 9 ? Delete(key) : Command{CommandKind::Clear, 0};
            const Operation &op = session.run(command);
            ASSERT_EQ(*op.before, trees.back());
            trees.push_back(*op.after);
        }
        ASSERT_EQ(session.tree().shape(), trees.back());
        ASSERT_EQ(test::CheckShape(session.tree().shape(), true), "");
        ASSERT_EQ(session.position() + 1, trees.size());
    }
    // Each tree is kept once: an entry's tree before is its predecessor's after.
    for (size_t i = 1; i < session.entries().size(); i++)
        ASSERT_EQ(session.entries()[i].before, session.entries()[i - 1].after) << i;
    // All the way back and forth again.
    const Shape last = session.tree().shape();
    while (session.undo()) {
    }
    EXPECT_TRUE(session.tree().shape().empty());
    while (session.redo()) {
    }
    EXPECT_EQ(session.tree().shape(), last);
    EXPECT_TRUE(PicturesMatchedLibrary());
}

TEST(Captions, ALanguageItsOwnElseThePlainOne) {
    const Captions both{{"", "plain"}, {"zh", "中文"}};
    const Captions own{{"en", "English"}};
    const struct {
        const Captions *captions;
        const char *lang;
        const char *text;
    } cases[] = {
        {&both, "zh", "中文"}, {&both, "en", "plain"}, {&both, "", "plain"}, {&own, "en", "English"}, {&own, "zh", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CaptionFor(*c.captions, c.lang), c.text) << c.lang;
}

}  // namespace
}  // namespace lab
