// What the lesson tests and the lesson fuzz target compare: two histories that
// should tell the same story, operation by operation and step by step.
#pragma once

#include <string>
#include <vector>

#include "lab/model/session.h"
#include "lab/model/step.h"

namespace lab_test {

inline bool SameShape(const lab::ShapePtr &a, const lab::ShapePtr &b) {
    return a && b && *a == *b;
}

// Empty when a and b are equal in command, captions, trees and every step;
// else what differs first.
inline std::string OperationDifference(const lab::Operation &a, const lab::Operation &b) {
    if (!(a.command == b.command))
        return "command";
    if (a.say != b.say)
        return "captions";
    if (!SameShape(a.before, b.before) || !SameShape(a.after, b.after))
        return "tree before or after";
    if (a.changed != b.changed)
        return "changed";
    if (a.steps.size() != b.steps.size())
        return "number of steps";
    for (size_t i = 0; i < a.steps.size(); i++) {
        const lab::Step &x = a.steps[i], &y = b.steps[i];
        if (!SameShape(x.shape, y.shape) || x.marks != y.marks || !(x.caption == y.caption) ||
            x.visits() != y.visits())
            return "step " + std::to_string(i);
    }
    return {};
}

// Empty when the first `count` entries of a equal all of b, steps made.
inline std::string HistoryDifference(const lab::Session &a, size_t count, const lab::Session &b) {
    if (count != b.size())
        return "lengths " + std::to_string(count) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < count; i++) {
        const lab::OperationPtr x = a.operation(i), y = b.operation(i);
        if (!x || !y)
            return "entry " + std::to_string(i) + ": not made";
        const std::string why = OperationDifference(*x, *y);
        if (!why.empty())
            return "entry " + std::to_string(i) + ": " + why;
    }
    return {};
}

}  // namespace lab_test
