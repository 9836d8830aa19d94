// lab/app/view_options.h: what the tree view writes beside its nodes, and in which conventions.
#pragma once

#include <array>

#include "action_table.h"

class QAction;

namespace lab {

class LabSettings;
class TreeView;

// The labels (heights, balance factors) and the conventions (how the balance is written, a
// leaf's height) as the View menu's actions, the tree view's paint options and the settings
// hold them. Made with the settings' choices: they are given to the view and checked in the
// menu. Each change is then read from the actions, drawn and remembered.
class ViewOptions {
public:
    ViewOptions(LabSettings *settings, TreeView *view, const std::array<QAction *, kActionCount> &actions);

    void labelsChanged();
    void conventionsChanged();

private:
    QAction *action(ActionId id) const { return actions_[size_t(id)]; }

    LabSettings *settings_;
    TreeView *view_;
    const std::array<QAction *, kActionCount> &actions_;
};

}  // namespace lab
