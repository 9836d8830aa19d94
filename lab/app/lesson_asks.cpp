// lab/app/lesson_asks.cpp: a lesson's questions for the class.
#include "lesson_asks.h"

#include <QAbstractButton>
#include <QEvent>

#include "caption_line.h"
#include "lab/model/session.h"
#include "lab/view/hint_words.h"
#include "player.h"

namespace lab {
namespace {

// Stops a lesson's playback one step short of an answer and puts the question in the caption line.
// setLesson() files the ask bits by lesson line; then each stepChanged of the player leads to
// onStepChanged(), which goes from the session's position to an entry, from the entry to its
// lesson line, and from the line's bits to the answering step. revealed_ remembers which answers
// were asked for or passed, so that a question doesn't stop playback again. reveal() just moves
// the player one step on.
DecisionKind KindOf(unsigned ask, const Operation &op) {
    switch (ask) {
    case kAskAttach: return op.command.kind == CommandKind::Delete ? DecisionKind::Replace : DecisionKind::Attach;
    case kAskUnbalanced: return DecisionKind::Balance;
    case kAskRotation: return DecisionKind::Rotation;
    default: return DecisionKind::Final;
    }
}

}  // namespace

LessonAsks::LessonAsks(Player *player, const Session *session, CaptionLine *caption, QAbstractButton *reveal,
                       QObject *parent)
    : QObject(parent), player_(player), session_(session), caption_(caption), reveal_(reveal) {
    reveal_->hide();
    reveal_->setObjectName(QStringLiteral("revealButton"));
    retranslate();
    // A plain QObject gets no LanguageChange of its own, so the button's is watched instead.
    reveal_->installEventFilter(this);
    connect(player_, &Player::stepChanged, this, &LessonAsks::onStepChanged);
    connect(reveal_, &QAbstractButton::clicked, this, &LessonAsks::reveal);
}

void LessonAsks::setLesson(const Lesson &lesson, size_t entries) {
    asks_.clear();
    revealed_.clear();
    for (const LessonLine &line : lesson.lines)
        if (line.ask != 0) asks_[line.line] = line.ask;
    // Set before the call below, which reads it to tell the lesson's entries from later ones.
    count_ = entries;
    onStepChanged();
}

// Finds the answer by the captions of the steps. 0 can stand for "none" because a question is
// asked on the step before its answer, and step 0 has none before it.
size_t LessonAsks::AnswerStep(const Operation &op, unsigned ask) {
    auto first = [&op](auto wanted) -> size_t {
        for (size_t i = 0; i < op.steps.size(); ++i)
            if (wanted(op.steps[i].caption.kind)) return i;
        return 0;
    };
    switch (ask) {
    case kAskAttach:
        return first([](CaptionKind k) {
            return k == CaptionKind::InsertAttach || k == CaptionKind::DeleteReplace || k == CaptionKind::DeleteUnlink;
        });
    case kAskUnbalanced:
        // When no node goes out of balance, the closing step is the answer.
        if (const size_t s = first([](CaptionKind k) { return k == CaptionKind::OutOfBalance; })) return s;
        return first([](CaptionKind k) { return k == CaptionKind::InsertDone || k == CaptionKind::DeleteDone; });
    case kAskRotation: return first([](CaptionKind k) { return k == CaptionKind::Rotate; });
    case kAskFinal: return op.steps.size() - 1;
    default: return 0;
    }
}

void LessonAsks::onStepChanged() {
    asking_ = false;
    // Only while the lesson's own operations are played: the session stands just after the
    // operation on screen, on the lesson's main line.
    const size_t position = session_->position();
    // The position counts the entries carried out, so at position 3 the operation on screen is
    // entry 2. At 0 the subtraction would wrap round; the entry is then a filler that the test of
    // position below rejects.
    const size_t entry = position > 0 ? position - 1 : 0;
    // The order matters: command(entry) is asked for only once the position is known to lie within
    // the lesson. Comparing the commands makes sure that the player shows this very entry.
    const bool ours = !asks_.empty() && player_->hasOperation() && session_->onMainLine() && position > 0 &&
                      position <= count_ && session_->command(entry) == player_->operation().command;
    const auto found = ours ? asks_.find(session_->lessonLine(entry)) : asks_.end();
    if (found != asks_.end()) {
        const Operation &op = player_->operation();
        const size_t at = size_t(player_->stepIndex());
        // Lowest bit first, and one question at a time. The mark is kept by entry and step, so two
        // questions answered by the same step share it and the first stands for both.
        for (unsigned bit = kAskAttach; bit <= kAskFinal; bit <<= 1) {
            if (!(found->second & bit)) continue;
            const size_t answer = AnswerStep(op, bit);
            if (answer == 0) continue;
            // An answer already seen is never asked for: with the answer at step 4, a jump to step
            // 5 marks it, and going back to step 3 stays quiet.
            if (at >= answer) revealed_.insert({entry, answer});
            if (at + 1 != answer || revealed_.count({entry, answer})) continue;
            Decision d;
            d.kind = KindOf(bit, op);
            d.target = op.command.key;
            question_ = QuestionText(d);
            asking_ = true;
            revealed_.insert({entry, answer});  // it stops playback once
            break;
        }
    }
    reveal_->setVisible(asking_);
    if (!asking_) return;
    if (player_->playing()) player_->pause();
    caption_->setCaption(question_);
}

bool LessonAsks::eventFilter(QObject *watched, QEvent *event) {
    if (watched == reveal_ && event->type() == QEvent::LanguageChange) retranslate();
    return QObject::eventFilter(watched, event);
}

void LessonAsks::retranslate() {
    reveal_->setText(tr("Reve&al"));
    reveal_->setToolTip(tr("Show the step that answers the lesson's question"));
}

// The question is put away before the player moves, so none stands when the answering step
// arrives.
void LessonAsks::reveal() {
    reveal_->hide();
    asking_ = false;
    player_->stepForward();
}

}  // namespace lab
