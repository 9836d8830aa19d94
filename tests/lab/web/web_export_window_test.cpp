// tests/lab/web/web_export_window_test.cpp: File > Export as Web Page in the window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "lab/app/export_dialog.h"
#include "lab/app/main_window.h"

namespace {

QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page is made with both languages' translators in turn: the window speaks its own
// language after, and the page is --render's whatever language the window speaks, with the
// conventions the window uses.
TEST(WebExportWindow, TheActionWritesRendersPageAndTheWindowKeepsItsLanguage) {
    QSettings().clear();
    auto window = std::make_unique<lab::MainWindow>();
    window->setLanguageChoice(QStringLiteral("zh"));
    const QString lesson = QStringLiteral(LAB_LESSONS "/1-rotations.lesson");
    ASSERT_TRUE(window->openLesson(lesson));
    const QString open = window->action(lab::ActionId::Open)->text();
    ASSERT_NE(open, QStringLiteral("&Open Lesson..."));
    QTemporaryDir dir;
    // The window's page, with its conventions, is --render's with the same ones.
    const struct {
        lab::ActionId balance, leaf;
        QStringList options;
    } cases[] = {
        {lab::ActionId::BalanceLeftRight, lab::ActionId::LeafHeight1, {}},
        {lab::ActionId::BalanceRightLeft, lab::ActionId::LeafHeight0,
         {QStringLiteral("--balance"), QStringLiteral("right-left"), QStringLiteral("--leaf-height"), QStringLiteral("0")}},
    };
    for (const auto &c : cases) {
        window->action(c.balance)->trigger();
        window->action(c.leaf)->trigger();
        const QString page = dir.filePath(QStringLiteral("lesson.html"));
        lab::ExportWhat asked = lab::ExportWhat::Picture;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<lab::ExportDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            asked = dialog->request().what;
            dialog->findChild<QLineEdit *>()->setText(page);
            dialog->accept();
        });
        window->action(lab::ActionId::ExportWebPage)->trigger();
        QCoreApplication::sendPostedEvents();  // the window's language changes are seen to
        EXPECT_EQ(int(asked), int(lab::ExportWhat::LessonWebPage));
        EXPECT_EQ(window->action(lab::ActionId::Open)->text().toStdString(), open.toStdString()) << c.options.join(QLatin1Char(' ')).toStdString();

        const QString rendered = dir.filePath(QStringLiteral("rendered.html"));
        QProcess render;
        render.start(QStringLiteral(LAB_CLI_DRIVER), QStringList{QStringLiteral("--render"), lesson, QStringLiteral("--out"),
                                                                 rendered, QStringLiteral("--lang"), QStringLiteral("en")} +
                                                         c.options);
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0);
        const QByteArray bytes = Read(page);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, Read(rendered)) << c.options.join(QLatin1Char(' ')).toStdString();
        QFile::remove(page);
    }
    window.reset();
    QSettings().clear();
}

}  // namespace
