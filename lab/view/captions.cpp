// lab/view/captions.cpp: the words of the pictures, through Qt's translation.
#include "captions.h"

#include <QCoreApplication>

namespace lab {

namespace {

QString Tr(const char *text, const char *comment = nullptr, int n = -1) {
    return QCoreApplication::translate("lab::Captions", text, comment, n);
}

// Balance factors with their sign: "+2", "−2" (a true minus).
QString Signed(int value) {
    if (value > 0) return QStringLiteral("+%1").arg(value);
    if (value < 0) return QStringLiteral("\u2212%1").arg(-value);
    return QStringLiteral("0");
}

QString Key(int32_t key) { return QString::number(key); }

// What a rotation does at the node out of balance, as a verb phrase.
QString RotationDeed(Rotation rotation, int32_t node) {
    switch (rotation) {
    case Rotation::LL: return Tr("rotate right at %1").arg(Key(node));
    case Rotation::RR: return Tr("rotate left at %1").arg(Key(node));
    case Rotation::LR: return Tr("rotate left at its left child, then right at %1").arg(Key(node));
    case Rotation::RL: return Tr("rotate right at its right child, then left at %1").arg(Key(node));
    case Rotation::None: break;
    }
    return QString();
}

QString TraversalName(int kind) {
    switch (Traversal(kind)) {
    case Traversal::InOrder: return Tr("In-order");
    case Traversal::PreOrder: return Tr("Pre-order");
    case Traversal::PostOrder: return Tr("Post-order");
    case Traversal::LevelOrder: return Tr("Level-order");
    }
    return QString();
}

QString Compare(const char *left, const char *right, const Caption &c) {
    return (c.a == 0 ? Tr(left) : Tr(right)).arg(Key(c.key), Key(c.node));
}

}  // namespace

QString CaptionText(const Caption &c) {
    switch (c.kind) {
    case CaptionKind::InsertCompare:
        return Compare("Insert %1: smaller than %2, go left", "Insert %1: larger than %2, go right", c);
    case CaptionKind::InsertAttach:
        if (c.a < 0) return Tr("%1 becomes the root").arg(Key(c.key));
        return (c.a == 0 ? Tr("%1 is attached as the left child of %2") : Tr("%1 is attached as the right child of %2"))
            .arg(Key(c.key), Key(c.node));
    case CaptionKind::InsertPresent:
        return Tr("%1 is already in the tree: nothing changes").arg(Key(c.key));
    case CaptionKind::HeightsUpdated:
        return Tr("Heights updated on the way up from %1 to %2").arg(Key(c.key), Key(c.node));
    case CaptionKind::OutOfBalance:
        if (c.rotation != Rotation::None)
            return Tr("%1 is out of balance (%2): %3").arg(Key(c.node), Signed(c.a), RotationDeed(c.rotation, c.node));
        return Tr("%1 is out of balance (%2)").arg(Key(c.node), Signed(c.a));
    case CaptionKind::Rotate:
        return Tr("%1 at %2: %3").arg(RotationName(c.rotation), Key(c.node), RotationDeed(c.rotation, c.node));
    case CaptionKind::RotateMoved:
        return Tr("After the %1 rotation at %2, the nodes are in their new places")
            .arg(RotationName(c.rotation).section(QLatin1Char(' '), 0, 0), Key(c.node));
    case CaptionKind::InsertDone:
        return Tr("%1 is inserted, and the tree is balanced").arg(Key(c.key));
    case CaptionKind::DeleteCompare:
        return Compare("Delete %1: smaller than %2, go left", "Delete %1: larger than %2, go right", c);
    case CaptionKind::DeleteAbsent:
        return Tr("%1 is not in the tree: nothing changes").arg(Key(c.key));
    case CaptionKind::DeleteReplace:
        return (c.a == 0 ? Tr("%1 has two children: its predecessor %2 takes its place")
                         : Tr("%1 has two children: its successor %2 takes its place"))
            .arg(Key(c.key), Key(c.node));
    case CaptionKind::DeleteUnlink:
        return Tr("%1 is unlinked, its child (if any) takes its place").arg(Key(c.key));
    case CaptionKind::DeleteDone:
        return Tr("%1 is deleted, and the tree is balanced").arg(Key(c.key));
    case CaptionKind::FindCompare:
        return Compare("Find %1: smaller than %2, go left", "Find %1: larger than %2, go right", c);
    case CaptionKind::FindFound:
        return Tr("%1 is found").arg(Key(c.key));
    case CaptionKind::FindAbsent:
        return Tr("%1 is not in the tree").arg(Key(c.key));
    case CaptionKind::Cleared:
        return Tr("The tree is cleared: %n key(s) removed", nullptr, c.a);
    case CaptionKind::TraversalVisit:
        return Tr("%1: visit %2").arg(TraversalName(c.a), Key(c.node));
    case CaptionKind::TraversalDone:
        return Tr("%1 traversal done").arg(TraversalName(c.a));
    case CaptionKind::EmptyTree:
        return Tr("The tree is empty");
    case CaptionKind::DeleteFound:
        return Tr("Delete %1: found, this node is removed").arg(Key(c.key));
    case CaptionKind::DeleteMoved:
        return (c.a == 0 ? Tr("The predecessor %2 moves into the place of %1, and %1 is unlinked")
                         : Tr("The successor %2 moves into the place of %1, and %1 is unlinked"))
            .arg(Key(c.key), Key(c.node));
    case CaptionKind::Refused:
        return Tr("The tree refused %1 (out of memory, or the tree is as tall as it may be): nothing changes")
            .arg(Key(c.key));
    }
    return QString();
}

QString LessonCaption(const Operation &operation, const QString &lang) {
    return QString::fromStdString(CaptionFor(operation.say, lang.toStdString()));
}

QString StepCaption(const Operation &operation, const Step &step, const QString &lang) {
    const QString own = LessonCaption(operation, lang);
    const QString text = CaptionText(step.caption);
    if (own.isEmpty()) return text;
    return Tr("%1 \u2014 %2", "the lesson's caption, then the step's").arg(own, text);
}

QString RotationName(Rotation rotation) {
    switch (rotation) {
    case Rotation::LL: return Tr("LL (single right rotation)");
    case Rotation::RR: return Tr("RR (single left rotation)");
    case Rotation::LR: return Tr("LR (double rotation: left, then right)");
    case Rotation::RL: return Tr("RL (double rotation: right, then left)");
    case Rotation::None: break;
    }
    return QString();
}

QString LessonErrorText(const LessonError &error) {
    const QString d = QString::fromStdString(error.detail);
    QString what;
    switch (error.kind) {
    case LessonErrorKind::UnknownCommand: what = Tr("unknown command \u201c%1\u201d").arg(d); break;
    case LessonErrorKind::MissingArgument: what = Tr("missing argument after \u201c%1\u201d").arg(d); break;
    case LessonErrorKind::ExtraArgument: what = Tr("extra argument \u201c%1\u201d").arg(d); break;
    case LessonErrorKind::BadNumber: what = Tr("\u201c%1\u201d is not a number").arg(d); break;
    case LessonErrorKind::KeyOutOfRange:
        what = Tr("key %1 is out of range (keys are -2147483648 to 2147483647)").arg(d);
        break;
    case LessonErrorKind::CountTooLarge:
        what = Tr("random count %1 is too large (at most %2)").arg(d).arg(kLessonMaxRandom);
        break;
    case LessonErrorKind::TooManyOperations:
        what = Tr("the lesson has more than %1 operations").arg(kLessonMaxOperations);
        break;
    case LessonErrorKind::CaptionWithoutCommand: what = Tr("\u201c%1\u201d has no command after it").arg(d); break;
    case LessonErrorKind::DuplicateCaption: what = Tr("a second \u201c%1\u201d for the same command").arg(d); break;
    case LessonErrorKind::LineTooLong:
        what = Tr("the line is longer than %1 characters").arg(kLessonMaxLineChars);
        break;
    case LessonErrorKind::NotText: {
        QString why = d;
        if (error.detail == "NUL byte") why = Tr("NUL byte");
        else if (error.detail == "invalid UTF-8") why = Tr("invalid UTF-8");
        else if (error.detail == "control character") why = Tr("control character");
        what = Tr("not a text file (%1)").arg(why);
        break;
    }
    case LessonErrorKind::TooLarge: what = Tr("the file is larger than 1 MiB"); break;
    case LessonErrorKind::NotRegularFile: what = Tr("not a regular file"); break;
    case LessonErrorKind::CannotRead: what = Tr("cannot read the file: %1").arg(d); break;
    }
    if (error.line > 0) return Tr("line %1: %2").arg(error.line).arg(what);
    return what;
}

}  // namespace lab
