// lab/app/action_states.cpp: which of the window's commands can be given now.
#include "action_states.h"

#include <QAction>
#include <new>

#include "history_model.h"
#include "lab/model/session.h"
#include "player.h"

namespace lab {

void ActionStates::update() {
    QAction *undo = action(ActionId::Undo);
    QAction *redo = action(ActionId::Redo);
    // The entries Undo and Redo would reach, as the session finds them.
    size_t back = session_->position();
    while (back > 0 && !session_->changed(back - 1)) back--;
    size_t ahead = session_->position();
    while (ahead < session_->size() && !session_->changed(ahead)) ahead++;
    const bool canUndo = session_->canUndo(), canRedo = session_->canRedo();
    undo->setEnabled(canUndo);
    redo->setEnabled(canRedo);
    undo->setText(canUndo ? tr("&Undo %1").arg(HistoryModel::TextFor(session_->command(back - 1))) : tr("&Undo"));
    redo->setText(canRedo ? tr("&Redo %1").arg(HistoryModel::TextFor(session_->command(ahead))) : tr("&Redo"));
    action(ActionId::BackToLesson)->setEnabled(session_->awayFromLesson());
    const bool some = player_->hasOperation();
    action(ActionId::PlayPause)->setText(player_->playing() ? tr("&Pause") : tr("&Play"));
    action(ActionId::PlayPause)->setEnabled(some);
    action(ActionId::StepBack)->setEnabled(some && !player_->atStart());
    action(ActionId::StepForward)->setEnabled(some && !player_->atEnd());
    action(ActionId::FirstStep)->setEnabled(some && player_->stepIndex() > 0);
    action(ActionId::LastStep)->setEnabled(some && player_->stepIndex() + 1 < player_->stepCount());
    action(ActionId::GoOn)->setEnabled(some && !player_->playing());
    action(ActionId::EndOfLine)->setEnabled(some && !player_->atEnd());
    action(ActionId::PreviousOperation)->setEnabled(player_->operationIndex() > 0);
    action(ActionId::NextOperation)->setEnabled(player_->operationIndex() + 1 < player_->operationCount());
    bool keys = true;  // when the tree cannot be had, Clear stays offered
    try {
        keys = session_->tree().size() > 0;
    } catch (const std::bad_alloc &) {
    }
    for (ActionId id : {ActionId::Clear, ActionId::InOrder, ActionId::PreOrder, ActionId::PostOrder, ActionId::LevelOrder})
        action(id)->setEnabled(keys);
    // Save writes the whole line of work, wherever playback stands in it.
    action(ActionId::Save)->setEnabled(session_->size() > 0);
    action(ActionId::SaveAs)->setEnabled(session_->size() > 0);
}

}  // namespace lab
