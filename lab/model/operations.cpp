// lab/model/operations.cpp: operations carried out on the library and told in steps.
#include "operations.h"

#include <memory>

namespace lab {

namespace {

bool g_matched = true;

Operation Finish(Operation op, ShapePtr before, const LabTree &tree, Caption caption) {
    op.before = std::move(before);
    op.after = std::make_shared<const Shape>(tree.shape());
    op.changed = *op.before != *op.after;
    if (!op.changed)
        op.after = op.before;
    Step step;
    step.shape = op.after;
    step.caption = caption;
    op.steps.push_back(std::move(step));
    return op;
}

}  // namespace

Operation BuildInsert(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Insert, key};
    auto before = std::make_shared<const Shape>(tree.shape());
    bool done = tree.insert(key);
    return Finish(std::move(op), before, tree,
                  Caption{done ? CaptionKind::InsertDone : CaptionKind::InsertPresent, key, 0, 0, Rotation::None});
}

Operation BuildDelete(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Delete, key};
    auto before = std::make_shared<const Shape>(tree.shape());
    bool done = tree.remove(key);
    return Finish(std::move(op), before, tree,
                  Caption{done ? CaptionKind::DeleteDone : CaptionKind::DeleteAbsent, key, 0, 0, Rotation::None});
}

Operation BuildFind(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Find, key};
    auto before = std::make_shared<const Shape>(tree.shape());
    bool found = tree.contains(key);
    return Finish(std::move(op), before, tree,
                  Caption{found ? CaptionKind::FindFound : CaptionKind::FindAbsent, key, 0, 0, Rotation::None});
}

Operation BuildClear(LabTree &tree) {
    Operation op;
    op.command = Command{CommandKind::Clear, 0};
    auto before = std::make_shared<const Shape>(tree.shape());
    int32_t n = tree.size();
    tree.clear();
    return Finish(std::move(op), before, tree, Caption{CaptionKind::Cleared, 0, 0, n, Rotation::None});
}

Operation Build(LabTree &tree, const Command &command) {
    switch (command.kind) {
    case CommandKind::Insert:
        return BuildInsert(tree, command.key);
    case CommandKind::Delete:
        return BuildDelete(tree, command.key);
    case CommandKind::Find:
        return BuildFind(tree, command.key);
    case CommandKind::Clear:
        break;
    }
    return BuildClear(tree);
}

Operation BuildTraversal(const LabTree &tree, Traversal order) {
    Operation op;
    op.command = Command{CommandKind::Find, 0};
    op.before = std::make_shared<const Shape>(tree.shape());
    op.after = op.before;
    Step step;
    step.shape = op.before;
    step.caption = Caption{CaptionKind::TraversalDone, 0, 0, static_cast<int32_t>(order), Rotation::None};
    op.steps.push_back(std::move(step));
    return op;
}

bool PicturesMatchedLibrary() { return g_matched; }

}  // namespace lab
