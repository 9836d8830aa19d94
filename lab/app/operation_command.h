// lab/app/operation_command.h: one operation of the session as an entry of the undo stack.
#pragma once

#include <QUndoCommand>

#include "lab/model/command.h"

namespace lab {

class Session;

// The session has already carried the operation out when the command is pushed, so the
// stack's first redo() does nothing; later ones and every undo() step the session by its
// entries: one, or a random tree's clear and keys as one row of the history.
class OperationCommand : public QUndoCommand {
public:
    OperationCommand(Session *session, const Command &command);
    // A random tree of `keys` keys: the `entries` entries before the session's position.
    static OperationCommand *RandomTree(Session *session, int keys, size_t entries);

    void undo() override;
    void redo() override;
    const Command &command() const { return command_; }
    // The history's words for command, in the current language.
    static QString TextFor(const Command &command);
    void retranslate();

private:
    Session *session_;
    Command command_;
    size_t entries_ = 1;
    int randomKeys_ = 0;  // a random tree's keys, else 0
    bool done_ = true;
};

}  // namespace lab
