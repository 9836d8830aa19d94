// lab/app/action_states.h: which of the window's commands can be given now.
#pragma once

#include <QCoreApplication>
#include <array>

#include "action_table.h"

class QAction;

namespace lab {

class Player;
class Session;

// Enables each command by what the session's history, the player and the tree allow, and
// names what Undo and Redo would take back or carry out again (never an entry that changed
// nothing: those are no steps of Undo).
class ActionStates {
    Q_DECLARE_TR_FUNCTIONS(lab::ActionStates)
public:
    ActionStates(const std::array<QAction *, kActionCount> &actions, const Player *player, const Session *session)
        : actions_(actions), player_(player), session_(session) {}

    void update();

private:
    QAction *action(ActionId id) const { return actions_[size_t(id)]; }

    const std::array<QAction *, kActionCount> &actions_;
    const Player *player_;
    const Session *session_;
};

}  // namespace lab
