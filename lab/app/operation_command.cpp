// lab/app/operation_command.cpp: one operation of the session as an entry of the undo stack.
#include "operation_command.h"

#include <QCoreApplication>

#include "lab/model/session.h"

namespace lab {

OperationCommand::OperationCommand(Session *session, const Command &command)
    : session_(session), command_(command) {
    setText(TextFor(command));
}

void OperationCommand::undo() { session_->undo(); }

void OperationCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    session_->redo();
}

QString OperationCommand::TextFor(const Command &command) {
    const QString key = QString::number(command.key);
    switch (command.kind) {
    case CommandKind::Insert:
        return QCoreApplication::translate("lab::OperationCommand", "Insert %1").arg(key);
    case CommandKind::Delete:
        return QCoreApplication::translate("lab::OperationCommand", "Delete %1").arg(key);
    case CommandKind::Find:
        return QCoreApplication::translate("lab::OperationCommand", "Find %1").arg(key);
    case CommandKind::Clear:
        break;
    }
    return QCoreApplication::translate("lab::OperationCommand", "Clear");
}

}  // namespace lab
