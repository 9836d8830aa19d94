// Each step names the library's code point that made it: the ids come from the
// observer's callbacks as the library fires them, one per picture.
#include <gtest/gtest.h>

#include "lab/model/keys.h"
#include "lab/model/operations.h"

namespace lab {
namespace {

std::vector<TreeAt> PointsOf(const Operation &op) {
    std::vector<TreeAt> at;
    for (const Step &step : op.steps)
        at.push_back(step.at);
    return at;
}

TEST(CodePoints, EachStepRecordsTheCallbackThatMadeIt) {
    constexpr TreeAt kNone = TREE_AT_COUNT;
    const struct {
        const char *before;
        Command command;
        std::vector<TreeAt> at;
    } rows[] = {
        // An RL rotation: announced, its first half, its second half.
        {"10 30", {CommandKind::Insert, 20},
         {TREE_AT_INSERT_COMPARE, TREE_AT_INSERT_COMPARE, TREE_AT_INSERT_ATTACH, TREE_AT_INSERT_HEIGHT,
          TREE_AT_INSERT_UNBALANCED, TREE_AT_ROTATE_RIGHT_LEFT, TREE_AT_RIGHT_LEFT_FIRST, TREE_AT_RIGHT_LEFT_SECOND,
          kNone}},
        {"30 10", {CommandKind::Insert, 20},
         {TREE_AT_INSERT_COMPARE, TREE_AT_INSERT_COMPARE, TREE_AT_INSERT_ATTACH, TREE_AT_INSERT_HEIGHT,
          TREE_AT_INSERT_UNBALANCED, TREE_AT_ROTATE_LEFT_RIGHT, TREE_AT_LEFT_RIGHT_FIRST, TREE_AT_LEFT_RIGHT_SECOND,
          kNone}},
        // A single rotation is named on the picture before it and shown after it.
        {"30 20", {CommandKind::Insert, 10},
         {TREE_AT_INSERT_COMPARE, TREE_AT_INSERT_COMPARE, TREE_AT_INSERT_ATTACH, TREE_AT_INSERT_HEIGHT,
          TREE_AT_INSERT_UNBALANCED, TREE_AT_ROTATE_RIGHT, TREE_AT_ROTATE_RIGHT, kNone}},
        {"", {CommandKind::Insert, 5}, {TREE_AT_INSERT_ROOT, kNone}},
        // A search's end keeps its last comparison.
        {"10", {CommandKind::Insert, 10}, {TREE_AT_INSERT_COMPARE}},
        {"20 10 30", {CommandKind::Find, 30}, {TREE_AT_FIND_COMPARE, TREE_AT_FIND_COMPARE}},
        {"20 10 30", {CommandKind::Find, 25}, {TREE_AT_FIND_COMPARE, TREE_AT_FIND_COMPARE, TREE_AT_FIND_COMPARE}},
        {"", {CommandKind::Find, 25}, {kNone}},
        {"20 10", {CommandKind::Delete, 5}, {TREE_AT_REMOVE_COMPARE, TREE_AT_REMOVE_COMPARE, TREE_AT_REMOVE_COMPARE}},
        // A leaf unlinked, the pass's heights, the closing step.
        {"20 10 30 5", {CommandKind::Delete, 5},
         {TREE_AT_REMOVE_COMPARE, TREE_AT_REMOVE_COMPARE, TREE_AT_REMOVE_FOUND, TREE_AT_REMOVE_RELINK,
          TREE_AT_REMOVE_HEIGHT, kNone}},
        // A replacement from below: chosen, then moved in.
        {"20 10 30 25", {CommandKind::Delete, 20},
         {TREE_AT_REMOVE_FOUND, TREE_AT_REMOVE_REPLACE, TREE_AT_REMOVE_RELINK, TREE_AT_REMOVE_HEIGHT, kNone}},
        // A deletion's rotation, found on the pass.
        {"20 10 30 35", {CommandKind::Delete, 10},
         {TREE_AT_REMOVE_COMPARE, TREE_AT_REMOVE_FOUND, TREE_AT_REMOVE_RELINK, TREE_AT_REMOVE_UNBALANCED,
          TREE_AT_ROTATE_LEFT, TREE_AT_ROTATE_LEFT, kNone}},
        {"20 10", {CommandKind::Clear, 0}, {kNone}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.before) + " then key " + std::to_string(row.command.key));
        LabTree tree;
        for (int32_t key : ParseKeys(row.before).keys)
            ASSERT_TRUE(tree.insert(key));
        const Operation op = Build(tree, row.command);
        EXPECT_EQ(PointsOf(op), row.at);
    }
}

}  // namespace
}  // namespace lab
