// lab/app/lesson_places.h: where the shipped lessons are.
#pragma once

#include <QString>
#include <QStringList>

namespace lab {

// share/veltrom/lessons beside the program's prefix (bin/../share/...); when that is missing,
// as in a build folder, the source tree's lab/lessons. Empty when neither exists.
QString ShippedLessonsFolder(const QString &programFolder);
// The folder's *.lesson files, sorted by name.
QStringList ShippedLessons(const QString &folder);

}  // namespace lab
