// lab/model/stops.h: where playback stops, and which steps a handout keeps.
#pragma once

#include <cstddef>
#include <vector>

#include "step.h"

namespace lab {

// What a lesson asks of playback at one of its operations.
struct StopMarks {
    bool lineEnd = false;      // the last operation of its lesson line
    bool pause = false;        // a `pause` follows it
    bool atRotations = false;  // `stop at rotations on` holds for it
    bool operator==(const StopMarks &o) const {
        return lineEnd == o.lineEnd && pause == o.pause && atRotations == o.atRotations;
    }
};

// Whether Play, having shown step `step` of op, waits there for the next
// Play: after the operation's last step at a line's end or a pause, and at
// each rotation (a Rotate step, the nodes still in their old places) while
// the lesson stops at rotations.
bool StopsAt(const Operation &op, size_t step, const StopMarks &marks);

// Which pictures of the steps a handout or a series keeps.
enum class StepsMode {
    All,    // every step
    Key,    // the search's end, the attach or unlink, each node out of balance,
            // each rotation before and after, the result
    Final,  // the last step of each operation
    Line,   // where playback stops: the tree after each lesson line, and each pause
};

// Whether step `step` of op is one that Key keeps (chosen by its caption's kind).
bool KeyStep(const Operation &op, size_t step);

// The steps of op that mode keeps, ascending. Key and Final keep the stops as
// well, so that a handout shows every picture at which the lesson stops.
std::vector<size_t> KeptSteps(const Operation &op, const StopMarks &marks, StepsMode mode);

}  // namespace lab
