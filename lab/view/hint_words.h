// lab/view/hint_words.h: the words of practice: its questions, its hints and
// its answers, in the current language.
#pragma once

#include <QString>

#include "../model/practice.h"

namespace lab {

// How heights and balances are written. The library's own: a leaf has
// height 1 and a node's balance is h(left) - h(right).
struct HintConventions {
    bool leafHeightZero = false;        // a leaf has height 0, a missing subtree -1
    bool balanceRightMinusLeft = false;  // balance = h(right) - h(left)
};

// The question a decision point asks, on one line: "Insert 27: where does it attach?"
QString QuestionText(const Decision &decision);
// What the student can answer it with: "click an empty place (a small ring)".
QString OptionsText(const Decision &decision);
// The hint on one line, its heights and balances as conventions write them:
// "27 > 25: go right".
QString HintText(const Hint &hint, const HintConventions &conventions = {});
// An answer on one line: "under 25, right", "the root", "LR at 30", "balanced".
QString AnswerText(DecisionKind kind, const Answer &answer);
// The button of the question's "nothing": "The root", "No node", "Balanced".
QString NothingText(DecisionKind kind);
// "LL (single right rotation)" and the rest, as the captions name them.
QString RotationNameText(enum RotationName name);  // (the enum: captions.h has a function of that name)
// "Insert 27", "Delete 20".
QString ExerciseTitle(const Exercise &exercise);

}  // namespace lab
