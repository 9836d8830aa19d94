// lab/app/lesson_files.cpp: the window's lesson files: open, save, recent and shipped lessons.
#include "lesson_files.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>
#include <new>

#include "error_box.h"
#include "lab/lesson/replace_file.h"
#include "lab/view/captions.h"
#include "lab_settings.h"
#include "lesson_places.h"

namespace lab {
namespace {

// Opens, saves and lists lesson files for the window, which lends two callbacks: open_ to open a
// path and lesson_ to make the text to be written. A file's text travels with it: read() leaves it
// in readText_, opened() moves it to keptText_, and write() hands that to lesson_ and keeps the
// result for the next save. So opened() belongs after a read() that succeeded. savedPath_ decides
// whether save() must ask for a name, and both opened() and write() put their path at the head of
// the recent lessons.
constexpr int kRecentLessons = 8;

}  // namespace

// The window becomes the QObject parent and so deletes this object. A null shippedFolder means
// that the folder is looked up at the first scan.
LessonFiles::LessonFiles(LabSettings *settings, QMainWindow *window, std::function<bool(const QString &)> open,
                         std::function<std::string(std::string_view)> lesson, const QString &shippedFolder)
    : QObject(window),
      settings_(settings),
      window_(window),
      open_(std::move(open)),
      lesson_(std::move(lesson)),
      shippedFolder_(shippedFolder) {}

void LessonFiles::setMenus(QMenu *recent, QAction *clearRecent, QMenu *shipped) {
    recentMenu_ = recent;
    clearRecent_ = clearRecent;
    shippedMenu_ = shipped;
    // Menus hide their actions' tips unless told otherwise, and the full path stands only there
    // and in the status bar.
    recentMenu_->setToolTipsVisible(true);
    shippedMenu_->setToolTipsVisible(true);
    // The shipped lessons are looked for when the menu first opens, not at start-up.
    connect(shippedMenu_, &QMenu::aboutToShow, this, &LessonFiles::rebuildShippedMenu);
    rebuildRecentMenu();
}

void LessonFiles::setLanguage(const QString &language) { language_ = language; }

void LessonFiles::open() {
    const QString folder = lessonPath_.isEmpty() ? QDir::homePath() : QFileInfo(lessonPath_).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(window_, tr("Open Lesson"), folder, tr("Lessons (*.lesson);;All files (*)"));
    if (!path.isEmpty()) open_(path);
}

void LessonFiles::save() {
    // Empty after opened(), so the first Save of an opened lesson asks where to put it instead of
    // writing over the file it came from.
    if (savedPath_.isEmpty())
        saveAs();
    else
        saveTo(savedPath_);
}

void LessonFiles::saveAs() {
    // Beside the lesson opened last when that folder is writable (a shipped one is not).
    QString start = QDir::home().filePath(tr("lesson") + QStringLiteral(".lesson"));
    if (!lessonPath_.isEmpty()) {
        const QFileInfo last(lessonPath_);
        // The folder is tested, not the file. In a folder that can't be written, only the file's
        // name is kept and home is proposed.
        start = QFileInfo(last.absolutePath()).isWritable() ? last.absoluteFilePath()
                                                            : QDir::home().filePath(last.fileName());
    }
    QString path = QFileDialog::getSaveFileName(window_, tr("Save Lesson"), start, tr("Lessons (*.lesson)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".lesson");
    saveTo(path);
}

void LessonFiles::saveTo(const QString &path) {
    QString error;
    if (write(path, &error))
        window_->statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
    else
        ShowError(window_, tr("Lesson Not Saved"), error);
}

// On failure the user has been told, and *lesson, readText_ and the paths are as they were.
bool LessonFiles::read(const QString &path, Lesson *lesson) {
    std::string text;
    LessonParse parse = ReadLessonFile(QFile::encodeName(path).toStdString(), &text);
    if (!parse.ok()) {
        QStringList lines;
        // At most 20 errors are listed: of 23, the box shows 20 and "and 3 more".
        const size_t shown = std::min<size_t>(parse.errors.size(), 20);
        for (size_t i = 0; i < shown; i++) lines << LessonErrorText(parse.errors[i]);
        if (parse.errors.size() > shown) lines << tr("and %1 more").arg(parse.errors.size() - shown);
        ShowError(window_, tr("Lesson Not Opened"),
                  tr("%1 was not opened, and nothing of it was carried out:\n\n%2")
                      .arg(QDir::toNativeSeparators(path), lines.join(QLatin1Char('\n'))));
        return false;
    }
    *lesson = std::move(parse.lesson);
    readText_ = std::move(text);  // for Save to keep
    return true;
}

// Paths, kept text and recent list change only after the file is replaced, so a failed save leaves
// them as they were and the reason in *error.
bool LessonFiles::write(const QString &path, QString *error) {
    std::string text;
    try {
        // The callback gets a view of keptText_, so the new text is built apart and moved in only
        // at the end.
        text = lesson_(keptText_);
    } catch (const std::bad_alloc &) {
        *error = tr("%1: not enough memory to write the lesson").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const FileOutcome outcome = ReplaceFile(QFile::encodeName(path).toStdString(), text);
    if (!outcome.ok()) {
        *error = tr("%1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(outcome.message.c_str()));
        return false;
    }
    lessonPath_ = savedPath_ = path;
    keptText_ = std::move(text);
    addRecent(path);
    emit saved();
    return true;
}

// Expects readText_ to hold the text of this very file, as read() left it.
void LessonFiles::opened(const QString &path) {
    lessonPath_ = path;
    savedPath_.clear();
    keptText_ = std::move(readText_);
    // A moved-from string may hold anything; this makes it surely empty.
    readText_.clear();
    addRecent(path);
}

void LessonFiles::clearRecent() {
    settings_->setRecentLessons({});
    rebuildRecentMenu();
}

void LessonFiles::addRecent(const QString &path) {
    // Made absolute so that one file reached by two spellings of its path, relative and absolute,
    // is listed once.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = settings_->recentLessons();
    // Removing before prepending moves a known lesson to the front without a double. A new one
    // added to eight makes nine, and the oldest goes.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentLessons) recent.removeLast();
    settings_->setRecentLessons(recent);
    rebuildRecentMenu();
}

void LessonFiles::rebuildRecentMenu() {
    // There may be no menu yet: the list is then only stored, and setMenus() builds the menu from
    // it.
    if (recentMenu_ == nullptr) return;
    // clear() deletes the actions the menu itself owns; clearRecent_ must have another owner,
    // since it is added again below.
    recentMenu_->clear();
    const QStringList recent = settings_->recentLessons();
    for (int i = 0; i < recent.size(); i++) {
        // A copy, since the handler runs long after this list is gone.
        const QString path = recent[i];
        QAction *a = recentMenu_->addAction(tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] {
            // Only a lesson that failed to open and is no longer there is dropped; one that merely
            // has errors stays listed. The list is read afresh, as it may have changed since the
            // menu was built.
            if (!open_(path) && !QFileInfo::exists(path)) {
                QStringList kept = settings_->recentLessons();
                kept.removeAll(path);
                settings_->setRecentLessons(kept);
                rebuildRecentMenu();
            }
        });
    }
    if (recent.isEmpty()) recentMenu_->addAction(tr("No recent lessons"))->setEnabled(false);
    recentMenu_->addSeparator();
    clearRecent_->setEnabled(!recent.isEmpty());
    recentMenu_->addAction(clearRecent_);
}

// Brings shipped_ up to date with the folder, parsing only what is new or changed.
void LessonFiles::scanShipped() {
    if (shippedFolder_.isNull())
        shippedFolder_ = ShippedLessonsFolder(QCoreApplication::applicationDirPath());
    // A lesson added, removed or replaced changes the folder's time.
    const QDateTime folderTime = QFileInfo(shippedFolder_).lastModified();
    // scanned_ makes the first call go through whatever the folder's time is.
    if (scanned_ && folderTime == folderTime_) return;
    scanned_ = true;
    folderTime_ = folderTime;
    std::vector<Shipped> now;
    for (const QString &path : ShippedLessons(shippedFolder_)) {
        const QFileInfo info(path);
        Shipped lesson{path, info.lastModified(), info.size(), Lesson()};
        // Path, time and size all have to agree for the titles to be reused without reading the
        // file again.
        const auto known = std::find_if(shipped_.begin(), shipped_.end(), [&lesson](const Shipped &s) {
            return s.path == lesson.path && s.modified == lesson.modified && s.size == lesson.size;
        });
        if (known != shipped_.end()) {
            lesson.titles = known->titles;
        } else {
            const LessonParse parse = ReadLessonFile(QFile::encodeName(path).toStdString());
            // A lesson that doesn't parse stays in the list with empty titles; the menu then shows
            // its file name.
            if (parse.ok()) {
                lesson.titles.title = parse.lesson.title;
                lesson.titles.titles = parse.lesson.titles;
            }
        }
        now.push_back(std::move(lesson));
    }
    // Replaced only now, because the loop searches the old list. Lessons gone from the folder drop
    // out here.
    shipped_ = std::move(now);
}

void LessonFiles::rebuildShippedMenu() {
    scanShipped();
    shippedMenu_->clear();
    for (const Shipped &lesson : shipped_) {
        const std::string own = TitleFor(lesson.titles, language_.toStdString());
        const QString title = own.empty() ? QFileInfo(lesson.path).completeBaseName() : QString::fromStdString(own);
        QAction *a = shippedMenu_->addAction(title);
        a->setToolTip(QDir::toNativeSeparators(lesson.path));
        // Copied for the handler: lesson refers into shipped_, which a later scan replaces.
        const QString path = lesson.path;
        connect(a, &QAction::triggered, this, [this, path] { open_(path); });
    }
    if (shipped_.empty()) shippedMenu_->addAction(tr("No lessons installed"))->setEnabled(false);
}

}  // namespace lab
