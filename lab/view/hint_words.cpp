// lab/view/hint_words.cpp: the words of practice, through Qt's translation.
#include "hint_words.h"

#include <QCoreApplication>

#include "captions.h"

namespace lab {

namespace {

// The context of practice's texts in the translation files.
class HintWords {
    // Gives the class a static tr() without making it a QObject. The context written here is the
    // one the translation files must use: under another name the lookups find nothing and the
    // English source text is shown.
    Q_DECLARE_TR_FUNCTIONS(lab::Practice)
};

// Plain digits with no grouping by locale: 1000 stays "1000".
QString Key(int32_t key) { return QString::number(key); }

// A balance with its sign and a true minus: "+2", "−1", "0".
QString Signed(int32_t value) {
    if (value > 0) return QStringLiteral("+%1").arg(value);
    // The sign is already in the text, so the number is negated to keep arg from writing a second
    // one: -2 becomes U+2212 followed by 2.
    if (value < 0) return QStringLiteral("\u2212%1").arg(-value);
    return QStringLiteral("0");
}

// Both conventions differ by one everywhere, a missing subtree included: a leaf goes from 1 to 0
// and nothing from 0 to -1. Comparisons between two heights hold in either.
int32_t Height(int32_t libraryHeight, const HintConventions &c) {
    return c.leafHeightZero ? libraryHeight - 1 : libraryHeight;
}

// The library counts left minus right, so the other convention only flips the sign: heights 3 and
// 1 give 2, or -2 when right minus left is wanted.
int32_t Balance(int32_t libraryBalance, const HintConventions &c) {
    return c.balanceRightMinusLeft ? -libraryBalance : libraryBalance;
}

// The direction is taken from the library's sign and only the number from the conventions. A
// library balance of 1 therefore reads "leans left (+1)" or "leans left (−1)", but never "leans
// right".
QString Lean(int32_t libraryBalance, const HintConventions &c) {
    const QString value = Signed(Balance(libraryBalance, c));
    if (libraryBalance > 0) return HintWords::tr("leans left (%1)").arg(value);
    if (libraryBalance < 0) return HintWords::tr("leans right (%1)").arg(value);
    return HintWords::tr("is even (0)");
}

QString Heights(const Hint &h, const HintConventions &c) {
    return HintWords::tr("h(left) = %1, h(right) = %2")
        .arg(Height(h.leftHeight, c))
        .arg(Height(h.rightHeight, c));
}

}  // namespace

// An operation other than Insert is worded as a deletion.
QString ExerciseTitle(const Exercise &e) {
    return e.op == ExerciseOp::Insert ? HintWords::tr("Insert %1").arg(Key(e.key))
                                      : HintWords::tr("Delete %1").arg(Key(e.key));
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later; the return below it then yields an empty text.
QString QuestionText(const Decision &d) {
    switch (d.kind) {
    case DecisionKind::Attach: return HintWords::tr("Insert %1: where does it attach?").arg(Key(d.target));
    case DecisionKind::Replace: return HintWords::tr("Delete %1: which node takes its place?").arg(Key(d.target));
    case DecisionKind::Balance: return HintWords::tr("Is the tree still balanced? Which node is the first out of balance?");
    case DecisionKind::Rotation: return HintWords::tr("Which rotation, and at which node?");
    case DecisionKind::Final: return HintWords::tr("What is the final tree?");
    }
    return QString();
}

QString OptionsText(const Decision &d) {
    switch (d.kind) {
    case DecisionKind::Attach:
        // An empty tree has no node to attach under, so the button is the one answer offered. The
        // button names quoted in these texts repeat those of NothingText, and a translation has to
        // keep the two alike.
        return d.tree.empty() ? HintWords::tr("Choose “The root”.")
                              : HintWords::tr("Click the empty place where it attaches (a small ring).");
    case DecisionKind::Replace:
        return HintWords::tr("Click the node that takes its place, or choose “No node”.");
    case DecisionKind::Balance:
        return HintWords::tr("Click the first node out of balance, or choose “Balanced”.");
    case DecisionKind::Rotation:
        return HintWords::tr("Choose LL, RR, LR or RL, then click its pivot.");
    case DecisionKind::Final: return QString();
    }
    return QString();
}

// Empty for Rotation and Final, which have no "nothing" answer; AnswerText likewise reads none for
// the other three kinds only.
QString NothingText(DecisionKind kind) {
    switch (kind) {
    case DecisionKind::Attach: return HintWords::tr("The root");
    case DecisionKind::Replace: return HintWords::tr("No node");
    case DecisionKind::Balance: return HintWords::tr("Balanced");
    case DecisionKind::Rotation:
    case DecisionKind::Final: break;
    }
    return QString();
}

// The enum's value is used as an index without a check, so RotationName must count from 0 in the
// order LL, RR, LR, RL. AnswerText has a table that relies on the same order.
QString RotationNameText(enum RotationName name) {
    // The captions' own names, so that a question and a picture name a rotation alike.
    static const Rotation rotations[] = {Rotation::LL, Rotation::RR, Rotation::LR, Rotation::RL};
    return RotationWords(rotations[int(name)]);
}

QString HintText(const Hint &h, const HintConventions &c) {
    const QString node = Key(h.node);
    switch (h.kind) {
    case HintKind::None: return QString();
    case HintKind::NotInTree: return HintWords::tr("%1 is not in the tree").arg(node);
    // Both strings go into one arg call, which fills the markers together: the hint's key is %1
    // and the node compared with is %2.
    case HintKind::GoLeft: return HintWords::tr("%1 < %2: go left").arg(Key(h.key), node);
    case HintKind::GoRight: return HintWords::tr("%1 > %2: go right").arg(Key(h.key), node);
    case HintKind::EmptyTree: return HintWords::tr("The tree is empty: the key becomes the root");
    case HintKind::NoChild: return HintWords::tr("%1 has no child: nothing takes its place").arg(node);
    case HintKind::OneChild: return HintWords::tr("%1 has one child: that child takes its place").arg(node);
    case HintKind::Predecessor:
        // Both wordings carry the same three markers, so one chain of arguments serves either. The
        // kind was settled before this point; equal heights, say 2 and 2, fit this sentence
        // because of its ≥.
        return (h.otherConvention
                    ? HintWords::tr("%1 has two children and h(left) = %2 ≥ h(right) = %3: here the predecessor "
                                    "takes its place, not the successor")
                    : HintWords::tr("%1 has two children and h(left) = %2 ≥ h(right) = %3: the largest key on its "
                                    "left takes its place"))
            .arg(node)
            .arg(Height(h.leftHeight, c))
            .arg(Height(h.rightHeight, c));
    case HintKind::Successor:
        // The right height comes first in the sentence but is still %3: markers go by argument
        // number, not by position. With left 1 and right 2 it reads "h(right) = 2 > h(left) = 1".
        return (h.otherConvention
                    ? HintWords::tr("%1 has two children and h(right) = %3 > h(left) = %2: here the successor "
                                    "takes its place, not the predecessor")
                    : HintWords::tr("%1 has two children and h(right) = %3 > h(left) = %2: the smallest key on "
                                    "its right takes its place"))
            .arg(node)
            .arg(Height(h.leftHeight, c))
            .arg(Height(h.rightHeight, c));
    case HintKind::NotBalanced:
        return HintWords::tr("Not balanced: %1 has balance %2").arg(node, Signed(Balance(h.balance, c)));
    case HintKind::Heights: return HintWords::tr("Heights at %1: %2").arg(node, Heights(h, c));
    case HintKind::LowerFirst:
        return HintWords::tr("Heights at %1: %2, but a lower node on the path comes first").arg(node, Heights(h, c));
    case HintKind::HeavyChild:
        // Lean supplies whole translated phrases, giving for instance "30 leans left (+2); its
        // heavy child 20 leans right (−1)".
        return HintWords::tr("%1 %2; its heavy child %3 %4")
            .arg(node, Lean(h.balance, c), Key(h.child), Lean(h.childBalance, c));
    case HintKind::PivotUnbalanced:
        return HintWords::tr("The rotation turns at the node out of balance, %1").arg(node);
    case HintKind::FinalDiffers:
        // Checked before missing: here the final tree has nothing at that place, so the sentence
        // names the student's key and not node.
        if (h.extra) return HintWords::tr("The final tree has no node where yours has %1").arg(Key(h.key));
        return h.missing ? HintWords::tr("Where the final tree has %1, yours has nothing").arg(node)
                         : HintWords::tr("Where the final tree has %1, yours has %2").arg(node, Key(h.key));
    }
    return QString();
}

QString AnswerText(DecisionKind kind, const Answer &a) {
    switch (kind) {
    case DecisionKind::Attach:
        if (a.none) return HintWords::tr("the root");
        // A negative side is left; zero and above read as right.
        return a.side < 0 ? HintWords::tr("under %1, left").arg(Key(a.key)) : HintWords::tr("under %1, right").arg(Key(a.key));
    case DecisionKind::Replace: return a.none ? HintWords::tr("no node") : Key(a.key);
    case DecisionKind::Balance: return a.none ? HintWords::tr("balanced") : Key(a.key);
    case DecisionKind::Rotation: {
        // The bare letters stay untranslated, as in the hint that asks for them; RotationNameText
        // gives the longer names.
        static const char *const names[] = {"LL", "RR", "LR", "RL"};
        return HintWords::tr("%1 at %2").arg(QLatin1String(names[int(a.rotation)]), Key(a.key));
    }
    case DecisionKind::Final: return QString::fromStdString(DescribeAnswer(kind, a));
    }
    return QString();
}

}  // namespace lab
