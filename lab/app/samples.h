// lab/app/samples.h: the Samples menu's ready-made operations.
#pragma once

#include <QString>
#include <vector>

#include "lab/model/command.h"

namespace lab {

enum class SampleKind { LL, RR, LR, RL, Sorted, TwoChildren, Classic };

struct Sample {
    SampleKind kind;
    const char *name;  // the menu's words, translated in the context "lab::Sample"
};

const std::vector<Sample> &Samples();
// The sample's commands, on an empty tree (the window clears first). The classic program's
// keys come from its key file when there is one.
std::vector<Command> SampleCommands(SampleKind kind);
QString SampleName(const Sample &sample);

}  // namespace lab
