// lab/view/captions.cpp: the words of the pictures, through Qt's translation.
#include "captions.h"

namespace lab {

QString CaptionText(const Caption &caption) {
    (void)caption;
    return QString();
}

QString StepCaption(const Operation &operation, const Step &step, const QString &lang) {
    (void)operation;
    (void)lang;
    return CaptionText(step.caption);
}

QString RotationName(Rotation rotation) {
    (void)rotation;
    return QString();
}

QString LessonErrorText(const LessonError &error) {
    return QString::fromStdString(error.detail);
}

}  // namespace lab
