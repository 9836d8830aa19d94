// lab/app/lesson_files.h: the window's lesson files: open, save, recent and shipped lessons.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/lesson/lesson.h"

class QAction;
class QMainWindow;
class QMenu;

namespace lab {

class LabSettings;

// Asks for lesson files, writes them, and keeps two menus: the lessons opened or saved last
// (remembered in the settings) and the lessons shipped with the program. The shipped lessons
// are read once, and again only when their folder has changed since.
class LessonFiles : public QObject {
    Q_OBJECT
public:
    // open runs the lesson at a path in the window, false when it was not opened; lesson gives
    // the history as a lesson file's text, for Save, keeping the text it is handed (that of
    // the lesson opened or saved last, "" for none) where the history still follows it
    // (LessonTextOf). The shipped lessons are those of shippedFolder, or when it is null those
    // found beside the program (ShippedLessonsFolder).
    LessonFiles(LabSettings *settings, QMainWindow *window, std::function<bool(const QString &)> open,
                std::function<std::string(std::string_view kept)> lesson, const QString &shippedFolder = QString());

    // The menus it fills: the recent lessons, with clearRecent at their foot, and the shipped
    // lessons, listed as that menu opens.
    void setMenus(QMenu *recent, QAction *clearRecent, QMenu *shipped);
    // The lab's language ("en" or "zh"): the shipped lessons' titles are given in it.
    void setLanguage(const QString &language);

    // Open, Save and Save As. Save writes without asking to the file saved last; it asks
    // until a first save, and again after a lesson is opened, which is never overwritten unasked.
    void open();
    void save();
    void saveAs();
    // The lesson at path; false, its errors shown with their line numbers, when it has any.
    bool read(const QString &path, Lesson *lesson);
    // Puts the history as a lesson at path in place of what was there, whole or not at all;
    // false with `error` naming the file and the reason. The path becomes the one Save writes.
    bool write(const QString &path, QString *error);
    // A lesson was opened from path (read last): it leads the recent lessons, the dialogs start
    // beside it, and Save keeps its text where the history still follows it.
    void opened(const QString &path);
    void clearRecent();
    // The recent lessons listed again in the lab's language now.
    void retranslate() { rebuildRecentMenu(); }

signals:
    // The history was written whole to a lesson file.
    void saved();

private:
    struct Shipped {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        Lesson titles;  // the lesson's titles only; empty when the file does not parse
    };

    // Writes to path, said in the status bar, or the error shown.
    void saveTo(const QString &path);
    void addRecent(const QString &path);
    void rebuildRecentMenu();
    void rebuildShippedMenu();
    // The shipped lessons, listed again only when their folder changed, and then each file read
    // again only when its time or size changed.
    void scanShipped();

    LabSettings *settings_;
    QMainWindow *window_;
    std::function<bool(const QString &)> open_;
    std::function<std::string(std::string_view)> lesson_;
    std::string readText_;    // the text of the lesson read last
    std::string keptText_;    // the text of the lesson opened or saved last, for Save to keep
    QMenu *recentMenu_ = nullptr;
    QAction *clearRecent_ = nullptr;
    QMenu *shippedMenu_ = nullptr;
    QString language_ = QStringLiteral("en");
    QString lessonPath_;  // the lesson opened or saved last: where the file dialogs start
    QString savedPath_;   // where Save writes without asking
    QString shippedFolder_;
    QDateTime folderTime_;
    bool scanned_ = false;
    std::vector<Shipped> shipped_;
};

}  // namespace lab
