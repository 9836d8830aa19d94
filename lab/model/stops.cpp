// lab/model/stops.cpp: where playback stops, and which steps a handout keeps.
#include "stops.h"

namespace lab {

namespace {

// KeyStep asks this of the next step's caption: while the next step is still a comparison, the
// search has not ended.
bool IsCompare(CaptionKind kind) {
    return kind == CaptionKind::InsertCompare || kind == CaptionKind::DeleteCompare ||
           kind == CaptionKind::FindCompare;
}

}  // namespace

bool StopsAt(const Operation &op, size_t step, const StopMarks &marks) {
    // Tested before any indexing, so an operation without steps has no stop and a step past the
    // end is not read.
    if (step >= op.steps.size())
        return false;
    // lineEnd and pause count at the last step alone. A last step with neither set goes on to the
    // rotation test.
    if (step + 1 == op.steps.size() && (marks.lineEnd || marks.pause))
        return true;
    // RotateHalf and RotateMoved do not match, so a double rotation told by Rotate, RotateHalf and
    // RotateMoved stops once, before the nodes move.
    return marks.atRotations && op.steps[step].caption.kind == CaptionKind::Rotate;
}

bool KeyStep(const Operation &op, size_t step) {
    if (step >= op.steps.size())
        return false;
    if (step + 1 == op.steps.size())
        return true;  // the result
    // The last step has returned above, so step + 1 is a valid index here.
    const CaptionKind next = op.steps[step + 1].caption.kind;
    switch (op.steps[step].caption.kind) {
    // With FindCompare, FindCompare, FindFound, the first is dropped because a comparison follows,
    // the second because FindFound tells the end. An InsertCompare before InsertAttach is kept.
    case CaptionKind::InsertCompare:
    case CaptionKind::DeleteCompare:
    case CaptionKind::FindCompare:
        // The search's end: its last compare, unless the next step tells where it ended.
        return !IsCompare(next) && next != CaptionKind::DeleteFound && next != CaptionKind::FindFound &&
               next != CaptionKind::FindAbsent && next != CaptionKind::InsertPresent &&
               next != CaptionKind::DeleteAbsent;
    case CaptionKind::InsertAttach:
    case CaptionKind::InsertPresent:
    case CaptionKind::OutOfBalance:
    case CaptionKind::Rotate:
    case CaptionKind::RotateHalf:
    case CaptionKind::RotateMoved:
    case CaptionKind::InsertDone:
    case CaptionKind::DeleteAbsent:
    case CaptionKind::DeleteFound:
    case CaptionKind::DeleteReplace:
    case CaptionKind::DeleteUnlink:
    case CaptionKind::DeleteMoved:
    case CaptionKind::DeleteDone:
    case CaptionKind::FindFound:
    case CaptionKind::FindAbsent:
    case CaptionKind::Cleared:
    case CaptionKind::TraversalDone:
    case CaptionKind::EmptyTree:
    case CaptionKind::Refused:
        return true;
    // These two are still kept as an operation's last step, by the early return above.
    case CaptionKind::HeightsUpdated:
    case CaptionKind::TraversalVisit:
        return false;
    }
    return true;
}

std::vector<size_t> KeptSteps(const Operation &op, const StopMarks &marks, StepsMode mode) {
    std::vector<size_t> kept;
    const size_t count = op.steps.size();
    for (size_t step = 0; step < count; step++) {
        // The stops are the starting value and the modes can add to it but not take away, so no
        // mode loses a stop. Line adds nothing, and its list may be empty.
        bool keep = StopsAt(op, step, marks);
        switch (mode) {
        case StepsMode::All: keep = true; break;
        case StepsMode::Key: keep = keep || KeyStep(op, step); break;
        case StepsMode::Final: keep = keep || step + 1 == count; break;
        case StepsMode::Line: break;
        }
        if (keep)
            kept.push_back(step);
    }
    return kept;
}

}  // namespace lab
