// lab/app/view_options.cpp: what the tree view writes beside its nodes, and in which conventions.
#include "view_options.h"

#include <QAction>

#include "lab_settings.h"
#include "tree_view.h"

namespace lab {

// Carries the label and convention choices between the settings, the tree view's paint options and
// the menu's actions. The constructor goes from the settings to the view and the check marks; the
// two change methods go the other way, from the check marks to the view and the settings. The
// array of actions is held by reference, so it must be filled before this object is made and
// outlive it.
ViewOptions::ViewOptions(LabSettings *settings, TreeView *view, const std::array<QAction *, kActionCount> &actions)
    : settings_(settings), view_(view), actions_(actions) {
    PaintOptions options;
    options.showHeight = settings_->showHeight();
    options.showBalance = settings_->showBalance();
    options.conventions = settings_->conventions();
    view_->setPaintOptions(options);
    action(ActionId::ShowHeight)->setChecked(options.showHeight);
    action(ActionId::ShowBalance)->setChecked(options.showBalance);
    const bool rightLeft = options.conventions.balance == Conventions::Balance::RightMinusLeft;
    action(rightLeft ? ActionId::BalanceRightLeft : ActionId::BalanceLeftRight)->setChecked(true);
    action(options.conventions.leafHeight == 0 ? ActionId::LeafHeight0 : ActionId::LeafHeight1)->setChecked(true);
}

void ViewOptions::labelsChanged() {
    // Starting from the view's present options keeps the conventions, which this change does not
    // concern.
    PaintOptions options = view_->paintOptions();
    options.showHeight = action(ActionId::ShowHeight)->isChecked();
    options.showBalance = action(ActionId::ShowBalance)->isChecked();
    view_->setPaintOptions(options);
    settings_->setLabels(options.showHeight, options.showBalance);
}

void ViewOptions::conventionsChanged() {
    PaintOptions options = view_->paintOptions();
    options.conventions.balance = action(ActionId::BalanceRightLeft)->isChecked() ? Conventions::Balance::RightMinusLeft
                                                                                  : Conventions::Balance::LeftMinusRight;
    options.conventions.leafHeight = action(ActionId::LeafHeight0)->isChecked() ? 0 : 1;
    view_->setPaintOptions(options);
    settings_->setConventions(options.conventions);
}

}  // namespace lab
