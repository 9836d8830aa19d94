// tests/lab/app/save_keeps_test.cpp: the window's Save keeps the teacher's file: a shipped
// lesson opened and saved is the same file, and one added to keeps its comments.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "lab/app/key_field.h"
#include "lab/app/main_window.h"

namespace {

QByteArray Bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WindowSave, KeepsTheOpenedLessonsTextAndAddsWhatWasTyped) {
    QSettings().clear();
    auto window = std::make_unique<lab::MainWindow>();
    window->action(lab::ActionId::Speed6)->trigger();  // instant
    const QString lesson = QStringLiteral(VELTROM_LESSONS "/1-rotations.lesson");
    const QByteArray text = Bytes(lesson);
    ASSERT_TRUE(text.contains("\n# ")) << "a lesson with comments of its own";
    ASSERT_TRUE(window->openLesson(lesson));

    QTemporaryDir dir;
    const QString same = dir.filePath(QStringLiteral("same.lesson")), more = dir.filePath(QStringLiteral("more.lesson"));
    QString error;
    ASSERT_TRUE(window->saveLesson(same, &error)) << error.toStdString();
    EXPECT_EQ(text, Bytes(same));

    // At the lesson's end, a key typed goes on its line (anywhere else it starts a detour).
    for (int i = 0; i < 100 && window->session().position() < window->session().size(); i++)
        window->action(lab::ActionId::NextOperation)->trigger();
    window->action(lab::ActionId::LastStep)->trigger();
    ASSERT_EQ(window->session().size(), window->session().position());
    QLineEdit *edit = window->keyField()->lineEdit();
    edit->setText(QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(window->saveLesson(more, &error)) << error.toStdString();
    EXPECT_EQ(text + "insert 99\n", Bytes(more));
    window.reset();
    QSettings().clear();
}

}  // namespace
