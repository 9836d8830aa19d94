// lab/view/captions.cpp: the words of the pictures, through Qt's translation.
#include "captions.h"

#include <QCoreApplication>

namespace lab {

namespace {

// The context of the captions' texts in the translation files.
class CaptionWords {
    // Gives the class a static tr() with the context "lab::Captions". LessonErrorText names the
    // same context as a string, so the two must change together or its translations are no longer
    // found.
    Q_DECLARE_TR_FUNCTIONS(lab::Captions)
};

// Balance factors with their sign: "+2", "−2" (a true minus).
QString Signed(int value) {
    if (value > 0) return QStringLiteral("+%1").arg(value);
    // The value is negated because the sign is already in the text: -2 gives U+2212 followed by 2.
    // Passing -2 itself would print two signs.
    if (value < 0) return QStringLiteral("\u2212%1").arg(-value);
    return QStringLiteral("0");
}

QString Key(int32_t key) { return QString::number(key); }

// What a rotation does at the node out of balance, as a verb phrase.
QString RotationDeed(Rotation rotation, int32_t node) {
    switch (rotation) {
    case Rotation::LL: return CaptionWords::tr("rotate right at %1").arg(Key(node));
    case Rotation::RR: return CaptionWords::tr("rotate left at %1").arg(Key(node));
    case Rotation::LR: return CaptionWords::tr("rotate left at its left child, then right at %1").arg(Key(node));
    case Rotation::RL: return CaptionWords::tr("rotate right at its right child, then left at %1").arg(Key(node));
    // None yields a null string; CaptionText tests for it first, so its sentence does not end in a
    // bare colon.
    case Rotation::None: break;
    }
    return QString();
}

}  // namespace

QString TraversalName(int kind) {
    // The cast narrows kind to the enum's uint8_t. A kind of 4 matches no case and gives a null
    // string, but 256 would wrap to 0 and read as in-order.
    switch (Traversal(kind)) {
    case Traversal::InOrder: return CaptionWords::tr("In-order");
    case Traversal::PreOrder: return CaptionWords::tr("Pre-order");
    case Traversal::PostOrder: return CaptionWords::tr("Post-order");
    case Traversal::LevelOrder: return CaptionWords::tr("Level-order");
    }
    return QString();
}

namespace {

// Both texts arrive translated, and a picks one: 0 is left, anything else right. Key 20 at node 30
// with a = 0 gives "Insert 20: smaller than 30, go left".
QString Compare(const Caption &c, const QString &left, const QString &right) {
    return (c.a == 0 ? left : right).arg(Key(c.key), Key(c.node));
}

}  // namespace

QString CaptionText(const Caption &c, const Conventions &conventions) {
    switch (c.kind) {
    case CaptionKind::InsertCompare:
        return Compare(c, CaptionWords::tr("Insert %1: smaller than %2, go left"), CaptionWords::tr("Insert %1: larger than %2, go right"));
    case CaptionKind::InsertAttach:
        // The root case, a = -1, must come first: the test below takes any value but 0 for a right
        // child.
        if (c.a < 0) return CaptionWords::tr("%1 becomes the root").arg(Key(c.key));
        return (c.a == 0 ? CaptionWords::tr("%1 is attached as the left child of %2") : CaptionWords::tr("%1 is attached as the right child of %2"))
            .arg(Key(c.key), Key(c.node));
    case CaptionKind::InsertPresent:
        return CaptionWords::tr("%1 is already in the tree: nothing changes").arg(Key(c.key));
    case CaptionKind::HeightsUpdated:
        if (c.key == c.node) return CaptionWords::tr("The height of %1 is updated").arg(Key(c.key));
        return CaptionWords::tr("Heights updated on the way up from %1 to %2").arg(Key(c.key), Key(c.node));
    case CaptionKind::OutOfBalance:
        // The factor passes through balanceShown before Signed adds the sign, so the sign printed
        // is the one the conventions ask for, not necessarily that of c.a.
        if (c.rotation != Rotation::None)
            return CaptionWords::tr("%1 is out of balance (%2): %3")
                .arg(Key(c.node), Signed(conventions.balanceShown(c.a)), RotationDeed(c.rotation, c.node));
        return CaptionWords::tr("%1 is out of balance (%2)").arg(Key(c.node), Signed(conventions.balanceShown(c.a)));
    case CaptionKind::Rotate:
        // Arguments go by marker number, not by place in the sentence: the rotation's words fill
        // %1 although the key, %2, is read first.
        return CaptionWords::tr("Rotate at %2: %1").arg(RotationWords(c.rotation), Key(c.node));
    // section() keeps what stands before the first space, so "LL (single right rotation)" shortens
    // to "LL".
    case CaptionKind::RotateMoved:
        return CaptionWords::tr("After the %1 rotation at %2, the nodes are in their new places")
            .arg(RotationWords(c.rotation).section(QLatin1Char(' '), 0, 0), Key(c.node));
    case CaptionKind::RotateHalf:
        // Here a is the direction of this first half, 0 for left, and node is where that single
        // rotation turns.
        return (c.a == 0 ? CaptionWords::tr("First half of the %1 rotation: rotate left at %2")
                         : CaptionWords::tr("First half of the %1 rotation: rotate right at %2"))
            .arg(RotationWords(c.rotation).section(QLatin1Char(' '), 0, 0), Key(c.node));
    case CaptionKind::InsertDone:
        return CaptionWords::tr("%1 is inserted, and the tree is balanced").arg(Key(c.key));
    case CaptionKind::DeleteCompare:
        return Compare(c, CaptionWords::tr("Delete %1: smaller than %2, go left"), CaptionWords::tr("Delete %1: larger than %2, go right"));
    case CaptionKind::DeleteAbsent:
        return CaptionWords::tr("%1 is not in the tree: nothing changes").arg(Key(c.key));
    case CaptionKind::DeleteReplace:
        // The reason given about the subtree heights rests on a alone. The caption holds no
        // heights to check, so the sentence is true only if a was set by that same comparison.
        return (c.a == 0 ? CaptionWords::tr("%1 has two children; its left subtree is at least as high, so its predecessor %2 takes its place")
                         : CaptionWords::tr("%1 has two children; its right subtree is higher, so its successor %2 takes its place"))
            .arg(Key(c.key), Key(c.node));
    case CaptionKind::DeleteUnlink:
        if (c.a == 0) return CaptionWords::tr("%1 is a leaf: it is unlinked").arg(Key(c.key));
        return CaptionWords::tr("%1 is unlinked, and its child %2 takes its place").arg(Key(c.key), Key(c.node));
    case CaptionKind::DeleteDone:
        return CaptionWords::tr("%1 is deleted, and the tree is balanced").arg(Key(c.key));
    case CaptionKind::FindCompare:
        return Compare(c, CaptionWords::tr("Find %1: smaller than %2, go left"), CaptionWords::tr("Find %1: larger than %2, go right"));
    case CaptionKind::FindFound:
        return CaptionWords::tr("%1 is found").arg(Key(c.key));
    case CaptionKind::FindAbsent:
        return CaptionWords::tr("%1 is not in the tree").arg(Key(c.key));
    case CaptionKind::Cleared:
        // The count goes in as tr's third argument, which fills %n and lets a translation choose
        // its plural form; nullptr means no disambiguation text.
        return CaptionWords::tr("The tree is cleared: %n key(s) removed", nullptr, c.a);
    case CaptionKind::TraversalVisit:
        return CaptionWords::tr("%1: visit %2").arg(TraversalName(c.a), Key(c.node));
    case CaptionKind::TraversalDone:
        return CaptionWords::tr("%1 traversal done").arg(TraversalName(c.a));
    case CaptionKind::EmptyTree:
        return CaptionWords::tr("The tree is empty");
    case CaptionKind::DeleteFound:
        return CaptionWords::tr("Delete %1: found, this node is removed").arg(Key(c.key));
    case CaptionKind::DeleteMoved:
        return (c.a == 0 ? CaptionWords::tr("The predecessor %2 moves into the place of %1, and %1 is unlinked")
                         : CaptionWords::tr("The successor %2 moves into the place of %1, and %1 is unlinked"))
            .arg(Key(c.key), Key(c.node));
    case CaptionKind::Refused:
        return CaptionWords::tr("The tree refused %1 (out of memory, or the tree is as tall as it may be): nothing changes")
            .arg(Key(c.key));
    }
    return QString();
}

QString LessonCaption(const Operation &operation, const QString &lang) {
    return QString::fromStdString(CaptionFor(operation.say, lang.toStdString()));
}

QString StepCaption(const Operation &operation, const Step &step, const QString &lang, const Conventions &conventions) {
    const QString own = LessonCaption(operation, lang);
    const QString text = CaptionText(step.caption, conventions);
    // Without a lesson caption the step's text stands alone, with no dash before it.
    if (own.isEmpty()) return text;
    // Both texts go in through one arg() call, which does not search inserted text again. With
    // chained calls, a "%2" in the lesson's own caption would be replaced by the step's text. The
    // second string is part of the translation's lookup, so changing it loses the existing
    // translation.
    return CaptionWords::tr("%1 \u2014 %2", "the lesson's caption, then the step's").arg(own, text);
}

QString RotationWords(Rotation rotation) {
    // RotateMoved and RotateHalf cut these words at the first space, so a translation must keep
    // the short name first with a space after it, or more than the name ends up in those captions.
    switch (rotation) {
    case Rotation::LL: return CaptionWords::tr("LL (single right rotation)");
    case Rotation::RR: return CaptionWords::tr("RR (single left rotation)");
    case Rotation::LR: return CaptionWords::tr("LR (double rotation: left, then right)");
    case Rotation::RL: return CaptionWords::tr("RL (double rotation: right, then left)");
    case Rotation::None: break;
    }
    return QString();
}

QString LessonErrorText(const LessonError &error) {
    // Looks a text up at run time, since it is not a literal here; one without a translation comes
    // back unchanged.
    auto words = [](const char *text) { return QCoreApplication::translate("lab::Captions", text); };
    QString detail = QString::fromStdString(error.detail);
    // For NotText the detail is itself a message to translate; for the other kinds it is inserted
    // as it stands.
    if (error.kind == LessonErrorKind::NotText) detail = words(error.detail.c_str());
    const QString limit = QString::number(LessonErrorLimit(error.kind));
    // The limit first: the detail is the file's own text and may hold a "%2".
    QString what = words(LessonErrorFormat(error.kind));
    // A format that lacks one of the markers passes through replace() unchanged, where arg() would
    // warn of a missing argument.
    what.replace(QLatin1String("%2"), limit).replace(QLatin1String("%1"), detail);
    // The line number fills the lowest marker first, as digits cannot form a new one. The message
    // goes in last because it may hold a "%1" from the lesson. A line of 0 or less leaves out the
    // prefix.
    if (error.line > 0) return words(LessonErrorLineFormat()).arg(error.line).arg(what);
    return what;
}

}  // namespace lab
