// lab/app/lesson_places.cpp: where the shipped lessons are.
#include "lesson_places.h"

#include <QDir>
#include <QFileInfo>

namespace lab {

QString ShippedLessonsFolder(const QString &programFolder) {
    const QString folder = QDir(programFolder).absoluteFilePath(QStringLiteral("../share/veltrom/lessons"));
    // The path still holds ".." until cleaned: /opt/v/bin gives /opt/v/share/veltrom/lessons.
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QStringList ShippedLessons(const QString &folder) {
    // QDir takes an empty path as the current directory, whose lessons would otherwise be listed
    // as shipped ones.
    if (folder.isEmpty()) return {};
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.lesson")}, QDir::Files, QDir::Name))
        paths << dir.absoluteFilePath(name);
    return paths;
}

}  // namespace lab
