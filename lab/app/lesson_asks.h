// lab/app/lesson_asks.h: a lesson's questions for the class, asked as its playback reaches them.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <set>
#include <utility>

#include "lab/lesson/lesson.h"

class QAbstractButton;

namespace lab {

class CaptionLine;
class Player;
class Session;
struct Operation;

// Where an `ask` line put a question before an operation, playback stops at the step before
// the one that answers it (the attach or the replacement, the first node out of balance, the
// rotation, the final tree) and the caption line asks it; the next step, or the Reveal
// button, shows the answer. Each question stops playback once, until a lesson is opened again.
class LessonAsks : public QObject {
    Q_OBJECT
public:
    LessonAsks(Player *player, const Session *session, CaptionLine *caption, QAbstractButton *reveal,
               QObject *parent = nullptr);

    // The lesson just started: its operations are the first `entries` of the session's main line.
    void setLesson(const Lesson &lesson, size_t entries);
    // Whether a question stands, and its words.
    bool asking() const { return asking_; }
    QString question() const { return question_; }
    void reveal();

    // The step of op that answers the question of an ask bit; 0 when none does.
    static size_t AnswerStep(const Operation &op, unsigned ask);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onStepChanged();
    void retranslate();

    Player *player_;
    const Session *session_;
    CaptionLine *caption_;
    QAbstractButton *reveal_;
    std::map<int, unsigned> asks_;  // by lesson line
    size_t count_ = 0;  // the entries of the lesson: the first of the session's main line
    std::set<std::pair<size_t, size_t>> revealed_;  // entry, answering step
    bool asking_ = false;
    QString question_;
};

}  // namespace lab
