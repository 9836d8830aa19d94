// lab/app/samples.cpp: the Samples menu's ready-made operations.
#include "samples.h"

#include <QCoreApplication>

#include "classic_keys.h"

namespace lab {
namespace {

// Offers named command lists: Samples() gives the kinds with their untranslated names,
// SampleName() translates one for display, and SampleCommands() turns a kind into commands. The
// lists of keys go through Inserts(), which keeps their order; the order decides the tree's shape.
std::vector<Command> Inserts(const std::vector<int32_t> &keys) {
    std::vector<Command> commands;
    for (int32_t key : keys) commands.push_back(Command{CommandKind::Insert, key});
    return commands;
}

}  // namespace

// Built once, on the first call; the reference stays valid until the program ends.
const std::vector<Sample> &Samples() {
    static const std::vector<Sample> samples = {
        {SampleKind::LL, QT_TRANSLATE_NOOP("lab::Sample", "LL rotation: insert 30 20 10")},
        {SampleKind::RR, QT_TRANSLATE_NOOP("lab::Sample", "RR rotation: insert 10 20 30")},
        {SampleKind::LR, QT_TRANSLATE_NOOP("lab::Sample", "LR rotation: insert 30 10 20")},
        {SampleKind::RL, QT_TRANSLATE_NOOP("lab::Sample", "RL rotation: insert 10 30 20")},
        {SampleKind::Sorted, QT_TRANSLATE_NOOP("lab::Sample", "Sorted insertion: insert 1 to 15")},
        {SampleKind::TwoChildren, QT_TRANSLATE_NOOP("lab::Sample", "Deleting a node with two children")},
        {SampleKind::Classic, QT_TRANSLATE_NOOP("lab::Sample", "The classic program's 256 keys")},
    };
    return samples;
}

// Translates at each call, so a name follows the translator installed at that moment.
QString SampleName(const Sample &sample) { return QCoreApplication::translate("lab::Sample", sample.name); }

std::vector<Command> SampleCommands(SampleKind kind) {
    switch (kind) {
    case SampleKind::LL:
        return Inserts({30, 20, 10});
    case SampleKind::RR:
        return Inserts({10, 20, 30});
    case SampleKind::LR:
        return Inserts({30, 10, 20});
    case SampleKind::RL:
        return Inserts({10, 30, 20});
    case SampleKind::Sorted: {
        std::vector<int32_t> keys;
        for (int32_t k = 1; k <= 15; k++) keys.push_back(k);
        return Inserts(keys);
    }
    // When 20 is deleted it has 10 on its left and 30 on its right, with 25 below 30.
    case SampleKind::TwoChildren: {
        std::vector<Command> commands = Inserts({40, 20, 60, 10, 30, 50, 70, 25});
        commands.push_back(Command{CommandKind::Delete, 20});
        return commands;
    }
    case SampleKind::Classic: {
        std::vector<int32_t> keys = ReadClassicKeys(ClassicKeyFilePath());
        // An empty result from the key file falls back to FixedClassicKeys().
        return Inserts(keys.empty() ? FixedClassicKeys() : keys);
    }
    }
    return {};
}

}  // namespace lab
