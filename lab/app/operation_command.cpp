// lab/app/operation_command.cpp: one operation of the session as an entry of the undo stack.
#include "operation_command.h"

#include <QCoreApplication>

#include "lab/model/session.h"

namespace lab {

OperationCommand::OperationCommand(Session *session, const Command &command)
    : session_(session), command_(command) {
    setText(TextFor(command));
}

// The session must already stand just after these entries. A clear followed by 5 keys gives `keys`
// 5 and `entries` 6, so one undo takes back all six.
OperationCommand *OperationCommand::RandomTree(Session *session, int keys, size_t entries) {
    // The constructor needs some command; its "Insert 0" text is replaced by retranslate() once
    // randomKeys_ is set, which takes at least 1 key.
    auto *made = new OperationCommand(session, Command{CommandKind::Insert, 0});
    made->entries_ = entries;
    made->randomKeys_ = keys;
    made->retranslate();
    return made;
}

// QUndoCommand stores its text as a finished string, so after a language change it has to be built
// again here.
void OperationCommand::retranslate() {
    if (randomKeys_ == 1)
        setText(QCoreApplication::translate("lab::OperationCommand", "Random tree of 1 key"));
    else if (randomKeys_ > 1)
        setText(QCoreApplication::translate("lab::OperationCommand", "Random tree of %1 keys").arg(randomKeys_));
    else
        setText(TextFor(command_));
}

// Steps are relative: from position 9 with 6 entries this goes to 3, so commands must be undone in
// stack order.
void OperationCommand::undo() { session_->goTo(session_->position() - entries_); }

void OperationCommand::redo() {
    // QUndoStack::push() calls redo() at once; moving then would count the entries twice.
    if (done_) {
        done_ = false;
        return;
    }
    session_->goTo(session_->position() + entries_);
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
        // Clear has no key to show and takes the return after the switch.
        break;
    }
    return QCoreApplication::translate("lab::OperationCommand", "Clear");
}

}  // namespace lab
