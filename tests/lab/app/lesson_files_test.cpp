// The lesson files of the window: the shipped lessons' menu in the lab's language, listed
// again when a lesson is added to their folder, and the recent lessons kept in the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>

#include "lab/app/lab_settings.h"
#include "lab/app/lesson_files.h"

namespace {

// A failed ASSERT returns from this helper alone, so the caller runs on, though the test is marked
// failed. The file is flushed and closed when `file` goes out of scope.
void Write(const QString &path, const QByteArray &text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList Titles(QMenu *menu) {
    // The menu is never popped up here, so the signal is sent by hand to give its listeners the
    // chance to refill it before the actions are read.
    emit menu->aboutToShow();
    QStringList titles;
    for (QAction *a : menu->actions())
        if (!a->isSeparator()) titles << a->text();
    return titles;
}

class LessonFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        ASSERT_TRUE(folder.isValid());
        Write(folder.filePath(QStringLiteral("1-rotations.lesson")), "title Rotations\ntitle.zh 旋转\ninsert 30 20 10\n");
        // No title line, so the menu is expected to fall back on the file's name without its
        // extension, "2-broken", in either language.
        Write(folder.filePath(QStringLiteral("2-broken.lesson")), "jump 5\n");
        settings = std::make_unique<lab::LabSettings>();
        files = std::make_unique<lab::LessonFiles>(
            settings.get(), &window, [this](const QString &path) { opened << path; return true; },
            [](std::string_view) { return std::string(); }, folder.path());
        files->setMenus(&recent, &clear, &shipped);
        files->setLanguage(QStringLiteral("en"));
    }
    void TearDown() override {
        // Goes first, while the settings, menus and window it was given pointers to still exist.
        files.reset();
        QSettings().clear();
    }

    QTemporaryDir folder;
    QMainWindow window;
    QMenu recent, shipped;
    QAction clear;
    QStringList opened;
    // Declared before `files`, so destroyed after it: `files` holds a raw pointer to this object.
    std::unique_ptr<lab::LabSettings> settings;
    std::unique_ptr<lab::LessonFiles> files;
};

TEST_F(LessonFilesTest, TheShippedLessonsAreListedInTheLabsLanguageAndAgainWhenOneIsAdded) {
    EXPECT_EQ(QStringList({QStringLiteral("Rotations"), QStringLiteral("2-broken")}), Titles(&shipped));
    files->setLanguage(QStringLiteral("zh"));
    EXPECT_EQ(QStringList({QStringLiteral("旋转"), QStringLiteral("2-broken")}), Titles(&shipped));

    Write(folder.filePath(QStringLiteral("3-deletion.lesson")), "title Deletion\ninsert 1\n");
    // However coarse the file system's clock, the folder's time moves on.
    struct stat info {};
    ASSERT_EQ(0, stat(QFile::encodeName(folder.path()).constData(), &info));
    // Access time first, then modification time: the first keeps its whole seconds, the second
    // goes ten seconds ahead.
    const struct timespec times[2] = {{info.st_atime, 0}, {info.st_mtime + 10, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, QFile::encodeName(folder.path()).constData(), times, 0));
    EXPECT_EQ(QStringList({QStringLiteral("旋转"), QStringLiteral("2-broken"), QStringLiteral("Deletion")}),
              Titles(&shipped));

    shipped.actions().last()->trigger();
    EXPECT_EQ(QStringList({folder.filePath(QStringLiteral("3-deletion.lesson"))}), opened);
}

TEST_F(LessonFilesTest, RecentLessonsLeadWithTheLastAndAreRememberedUntilCleared) {
    const QString a = folder.filePath(QStringLiteral("1-rotations.lesson"));
    const QString b = folder.filePath(QStringLiteral("2-broken.lesson"));
    // The order goes a, then b a, then a b: opening a lesson again moves it to the front instead
    // of listing it twice.
    files->opened(a);
    files->opened(b);
    files->opened(a);
    // A new LabSettings, not the fixture's, so the list has to come from what was stored.
    EXPECT_EQ(QStringList({a, b}), lab::LabSettings().recentLessons());
    EXPECT_EQ(QStringList({QStringLiteral("&1 1-rotations.lesson"), QStringLiteral("&2 2-broken.lesson"), clear.text()}),
              Titles(&recent));
    EXPECT_TRUE(clear.isEnabled());
    // Index 1 is the second lesson, b. `opened` then holds b alone, because files->opened() notes
    // a lesson without calling the open callback.
    recent.actions().value(1)->trigger();
    EXPECT_EQ(QStringList({b}), opened);

    files->clearRecent();
    EXPECT_TRUE(lab::LabSettings().recentLessons().isEmpty());
    EXPECT_FALSE(clear.isEnabled());
}

TEST_F(LessonFilesTest, AWriteThatCannotBeMadeSaysWhereAndWhyAndChangesNothing) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString path = folder.filePath(QStringLiteral("missing/lesson.lesson"));
    QString error;
    EXPECT_FALSE(files->write(path, &error));
    // Only the path and colon are compared, as the reason after them is the system's wording.
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": "))) << error.toStdString();
    EXPECT_TRUE(lab::LabSettings().recentLessons().isEmpty());
}

}  // namespace
