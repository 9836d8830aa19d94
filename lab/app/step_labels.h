// lab/app/step_labels.h: the words that go with the step shown.
#pragma once

#include <QCoreApplication>

class QLabel;

namespace lab {

class CaptionLine;
class Player;
class TreeView;

// Keeps the caption line, the step label ("Step 2 of 5, operation 1 of 3") and the tree's
// accessible description in step with the player, its balance written as the tree's
// conventions say.
class StepLabels {
    Q_DECLARE_TR_FUNCTIONS(lab::StepLabels)
public:
    StepLabels(const Player *player, CaptionLine *caption, QLabel *stepLabel, TreeView *tree)
        : player_(player), caption_(caption), stepLabel_(stepLabel), tree_(tree) {}

    // The step shown now, in `language` ("en" or "zh").
    void update(const QString &language);

private:
    const Player *player_;
    CaptionLine *caption_;
    QLabel *stepLabel_;
    TreeView *tree_;
};

}  // namespace lab
