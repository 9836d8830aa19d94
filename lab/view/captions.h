// lab/view/captions.h: the words of the pictures, through Qt's translation.
#pragma once

#include <QString>

#include "../lesson/lesson.h"
#include "../model/conventions.h"
#include "../model/step.h"

namespace lab {

// A step's one-line caption in the current language, e.g.
// "30 is out of balance (+2): rotate right at 30", the balance written as conventions say.
QString CaptionText(const Caption &caption, const Conventions &conventions = {});
// The lesson's own caption (its `say` lines) for lang ("en" or "zh"), or "".
QString LessonCaption(const Operation &operation, const QString &lang);
// The step's caption, after the lesson's own when there is one:
// "20 rises: a single right rotation — Rotate at 30: LL (single right rotation)".
QString StepCaption(const Operation &operation, const Step &step, const QString &lang,
                    const Conventions &conventions = {});
QString RotationWords(Rotation rotation);  // "LL (single right rotation)"
QString TraversalName(int kind);          // "In-order": a Traversal as int
QString LessonErrorText(const LessonError &error);  // "line 3: unknown command “jump”" (translated)

}  // namespace lab
