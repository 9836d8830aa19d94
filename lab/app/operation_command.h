// lab/app/operation_command.h: one operation of the session as an entry of the undo stack.
#pragma once

#include <QUndoCommand>

#include "lab/model/command.h"

namespace lab {

class Session;

// The session has already carried the operation out when the command is pushed, so the
// stack's first redo() does nothing; later ones and every undo() step the session by one
// entry, which keeps the stack's index and the session's position equal.
class OperationCommand : public QUndoCommand {
public:
    OperationCommand(Session *session, const Command &command);

    void undo() override;
    void redo() override;
    const Command &command() const { return command_; }
    // The history's words for command, in the current language.
    static QString TextFor(const Command &command);
    void retranslate() { setText(TextFor(command_)); }

private:
    Session *session_;
    Command command_;
    bool done_ = true;
};

}  // namespace lab
