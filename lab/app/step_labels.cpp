// lab/app/step_labels.cpp: the words that go with the step shown.
#include "step_labels.h"

#include <QLabel>
#include <QStringList>

#include "caption_line.h"
#include "lab/view/captions.h"
#include "player.h"
#include "tree_view.h"

namespace lab {

// Brings the caption, the tree's spoken description and the step counter in line with the player's
// current step. The caption is set first because the description is built from it. Without an
// operation the caption is a prompt and the counter is empty.
void StepLabels::update(const QString &language) {
    const Step &step = player_->step();
    if (!player_->hasOperation())
        caption_->setCaption(tr("Type a key and press Enter to insert it."));
    else
        caption_->setCaption(StepCaption(player_->operation(), step, language, tree_->paintOptions().conventions));
    // The painter writes a traversal's visits under the tree; the tree's description says them.
    QString description = caption_->caption();
    const CaptionKind kind = step.caption.kind;
    if (kind == CaptionKind::TraversalVisit || kind == CaptionKind::TraversalDone) {
        QStringList keys;
        for (int32_t key : step.visits()) keys << QString::number(key);
        // One arg call fills all three places in a single pass, so a percent sign within the
        // caption is not taken for a place marker.
        description = tr("%1. %2: %3").arg(description, TraversalName(step.caption.a), keys.join(QLatin1Char(' ')));
    }
    tree_->describe(description);
    if (player_->hasOperation()) {
        // Indexes count from 0, the words from 1: index 0 of 7 reads "Step 1 of 7".
        QString text = tr("Step %1 of %2").arg(player_->stepIndex() + 1).arg(player_->stepCount());
        if (player_->operationCount() > 1)
            text = tr("%1, operation %2 of %3").arg(text).arg(player_->operationIndex() + 1).arg(player_->operationCount());
        stepLabel_->setText(text);
    } else {
        stepLabel_->clear();
    }
}

}  // namespace lab
