// lab/app/lesson_places.h: where the shipped lessons are.
#pragma once

#include <QString>
#include <QStringList>

namespace lab {

// share/veltrom/lessons beside the program's folder (bin/../share/veltrom/lessons): where the
// package installs them, and where the build copies them beside a built program. Empty when it
// does not exist.
QString ShippedLessonsFolder(const QString &programFolder);
// The folder's *.lesson files, sorted by name.
QStringList ShippedLessons(const QString &folder);

}  // namespace lab
