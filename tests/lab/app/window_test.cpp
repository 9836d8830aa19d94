// Veltrom Lab's window under the offscreen platform: the key field, zoom and fit, the
// history, the language, what screen readers hear, and lessons.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QDockWidget>
#include <QFocusFrame>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QListView>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include "lab/app/caption_line.h"
#include "lab/app/export_dialog.h"
#include "lab/app/history_model.h"
#include "lab/app/lesson_places.h"
#include "lab/app/key_field.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"
#include "lab/app/presentation.h"
#include "lab/app/tree_view.h"
#include "lab/lesson/lesson.h"

namespace {

using lab::MainWindow;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        window = std::make_unique<MainWindow>();
        window->setLanguageChoice(QStringLiteral("en"));
        window->action(lab::ActionId::Speed6)->trigger();  // instant: every operation at its last step
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        QSettings().clear();
    }

    void Type(const QString &text) {
        QLineEdit *edit = window->keyField()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    int Keys() const { return window->session().tree().size(); }
    // The file's path; empty when it could not be written.
    static QString WriteFile(const QTemporaryDir &dir, const char *name, const char *text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != qint64(qstrlen(text))) return QString();
        return file.fileName();
    }
    // A click on row i of the History list, as the user gives it.
    void ClickRow(int i) {
        QListView *history = window->historyView();
        const QModelIndex index = history->model()->index(i, 0);
        history->scrollTo(index);
        QTest::mouseClick(history->viewport(), Qt::LeftButton, Qt::NoModifier, history->visualRect(index).center());
    }
    // Opens the lesson at path, answering the question about unsaved work (if asked) with answer.
    bool OpenAnswering(const QString &path, QMessageBox::StandardButton answer, bool *asked = nullptr) {
        if (asked != nullptr) *asked = false;
        QTimer::singleShot(0, window.get(), [this, answer, asked] {
            auto *box = window->findChild<QMessageBox *>(QStringLiteral("unsavedBox"));
            if (box == nullptr || !box->isVisible()) return;
            if (asked != nullptr) *asked = true;
            box->button(answer)->click();
        });
        return window->openLesson(path);
    }

    // Held by pointer so that a test can drop the window and build another one that starts from
    // other settings.
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowTest, TheKeyFieldHasTheFocusAndEnterInsertsEveryKeyOfAList) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->keyField()->lineEdit(), QApplication::focusWidget());
    Type(QStringLiteral("30, 20 10"));
    EXPECT_EQ(3, Keys());
    EXPECT_EQ(3u, window->session().size());  // one operation per key
    EXPECT_EQ(QString(), window->keyField()->message());
}

TEST_F(WindowTest, BadInputChangesNothingAndSaysWhy) {
    Type(QStringLiteral("5"));
    const struct {
        const char *typed;
        const char *says;
    } rows[] = {
        {"", "Empty"},
        {"   ", "Empty"},
        {"abc", "Not a number"},
        {"10 2x 30", "Not a number: “2x”"},
        {"2147483648", "Out of range: 2147483648"},
        {"1, -2147483649", "Out of range: -2147483649"},
    };
    QString many;
    for (int k = 1; k <= 5001; k++) many += QString::number(k) + QLatin1Char(' ');
    for (const auto &row : rows) {
        Type(QString::fromUtf8(row.typed));
        EXPECT_EQ(1, Keys()) << row.typed;
        EXPECT_EQ(1u, window->session().size()) << row.typed;
        EXPECT_TRUE(window->keyField()->message().contains(QString::fromUtf8(row.says)))
            << row.typed << ": " << window->keyField()->message().toStdString();
    }
    window->keyField()->lineEdit()->setText(many);  // more operations than the history should hold at once
    QTest::keyClick(window->keyField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(1, Keys());
    EXPECT_TRUE(window->keyField()->message().contains(QStringLiteral("Too many keys: 5001")));
    for (lab::ActionId id : {lab::ActionId::Delete, lab::ActionId::Find}) {
        window->action(id)->trigger();
        EXPECT_EQ(1u, window->session().size()) << window->action(id)->objectName().toStdString();
    }
    Type(QStringLiteral("-2147483648 2147483647"));
    EXPECT_EQ(3, Keys());
    EXPECT_EQ(QString(), window->keyField()->message());
}

TEST_F(WindowTest, ALongPastedListIsReadWholeOrRefusedAsCut) {
    // Each key takes twelve characters with its blank, so 4000 keys make 48000. Cut at 32767, the
    // text would hold 2730 whole keys and then "-199999", the start of -1999997270: a valid number
    // that nobody typed. That is why a cut text has to be refused and not read.
    auto wide = [](int count) {  // keys of eleven characters: longer than QLineEdit's default 32767 at 4000
        QString text;
        for (int k = 0; k < count; k++) text += QString::number(-2000000000 + k) + QLatin1Char(' ');
        return text;
    };
    QLineEdit *edit = window->keyField()->lineEdit();
    // The refused rows come first because the tree is not reset between rows: each must leave it
    // empty, and only the last one fills it. In the second row the 7 stands behind 300000 blanks,
    // so a text cut short would look like blank input instead of a long one.
    const struct {
        QString pasted;
        int keys;
        const char *says;
    } rows[] = {
        {wide(5001), 0, "Too many keys: 5001"},
        {QString(300000, QLatin1Char(' ')) + QStringLiteral("7"), 0, "Too long"},
        {wide(4000), 4000, ""},
    };
    for (const auto &row : rows) {
        edit->setText(row.pasted);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(row.keys, Keys()) << row.says;
        EXPECT_TRUE(window->keyField()->message().contains(QString::fromUtf8(row.says)))
            << row.says << ": " << window->keyField()->message().toStdString();
    }
}

// A label's Alt+letter works only through its buddy; without one the ampersand is drawn as text.
TEST_F(WindowTest, TheExportDialogsAltLettersAreShownAndDistinct) {
    for (const char *lang : {"en", "zh"}) {
        window->setLanguageChoice(QString::fromLatin1(lang));
        // Built anew in each round, after the language is set, so that its texts are made in that
        // language.
        lab::ExportDialog dialog(lab::ExportRequest{}, window.get());
        EXPECT_EQ(QString::fromUtf8(std::string(lang) == "zh" ? "导出" : "Export"), dialog.windowTitle());
        std::vector<QChar> letters;
        // Finds the letter after a single ampersand. A doubled one stands for a literal ampersand,
        // so both characters are skipped: "A && &B" passes over the pair and gives b. Lower case
        // is used because Alt+B and Alt+b are the same key, and a text without a letter gives a
        // null QChar.
        auto letter = [](const QString &text) {
            for (int i = 0; i + 1 < text.size(); i++) {
                if (text[i] != QLatin1Char('&')) continue;
                if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
                i++;
            }
            return QChar();
        };
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            const QChar c = letter(label->text());
            if (c.isNull()) continue;
            EXPECT_NE(nullptr, label->buddy()) << lang << ": " << label->text().toStdString();
            letters.push_back(c);
        }
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (const QChar c = letter(button->text()); !c.isNull()) letters.push_back(c);
        // Sorting brings equal letters side by side, where adjacent_find sees them: e, f, f stops
        // at the first f, while e, f, w runs to the end. The minimum of six keeps the test from
        // passing on a dialog that shows hardly any letters.
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(letters.end(), std::adjacent_find(letters.begin(), letters.end())) << lang;
        EXPECT_GE(letters.size(), 6u) << lang;
    }
}

TEST_F(WindowTest, FitIsKeptWhileTheTreeGrowsUntilTheUserZooms) {
    lab::TreeView *view = window->treeView();
    auto fits = [view] {
        const QRectF scene = view->sceneRect();
        return scene.width() * view->zoom() <= view->viewport()->width() + 0.5 &&
               scene.height() * view->zoom() <= view->viewport()->height() + 0.5;
    };
    EXPECT_TRUE(view->fitting());
    Type(QStringLiteral("1 2 3"));
    const double small = view->scene().keyPixels;
    QString keys;
    for (int k = 4; k <= 120; k++) keys += QString::number(k) + QLatin1Char(' ');
    Type(keys);
    EXPECT_TRUE(view->fitting());
    EXPECT_LT(view->scene().keyPixels, small);
    EXPECT_DOUBLE_EQ(view->fitZoom(), view->zoom());
    EXPECT_TRUE(fits());

    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_FALSE(view->fitting());
    const double zoomed = view->zoom();
    EXPECT_NEAR(zoomed, view->fitZoom() * 1.25, 1e-9);
    Type(QStringLiteral("121 122 123 124 125 126 127 128 129 130"));
    EXPECT_EQ(zoomed, view->zoom());  // the user's zoom stays
    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_NEAR(zoomed / 1.25, view->zoom(), 1e-9);

    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(view->fitting());
    EXPECT_DOUBLE_EQ(view->fitZoom(), view->zoom());
    EXPECT_TRUE(fits());
}

TEST_F(WindowTest, TheHistoryListsTheOperationsAndAClickGoesBack) {
    Type(QStringLiteral("30 20 10"));
    QListView *history = window->historyView();
    ASSERT_EQ(4, history->model()->rowCount());  // the empty tree, then one row per operation
    EXPECT_EQ(QStringLiteral("Insert 20"), history->model()->index(2, 0).data().toString());

    ClickRow(1);
    EXPECT_EQ(1, history->currentIndex().row());
    EXPECT_EQ(1u, window->session().position());
    EXPECT_EQ(1, Keys());
    EXPECT_EQ(1, window->player()->step().shape->size());

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo
    EXPECT_EQ(2u, window->session().position());
    EXPECT_EQ(2, Keys());
    QTest::keyClick(window->keyField()->lineEdit(), Qt::Key_Z, Qt::ControlModifier);  // undo, from the field too
    QTest::keyClick(window->keyField()->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(0u, window->session().position());
    EXPECT_EQ(0, Keys());

    Type(QStringLiteral("7"));  // a new operation there starts a detour; the three keys stay
    EXPECT_EQ(1u, window->session().size());
    EXPECT_TRUE(window->session().awayFromLesson());
    EXPECT_EQ(5, history->model()->rowCount());
}

// A random tree of 10^5 keys is shown at once, one history row for all its keys, and undone in
// one step; the dialog offers no more keys than the random range holds.
TEST_F(WindowTest, ARandomTreeOfUpToAHundredThousandKeysIsShownAtOnce) {
    int most = 0;
    auto answer = [&most](int keys) {
        QTimer::singleShot(0, [&most, keys] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            most = dialog->intMaximum();
            dialog->setIntValue(keys);
            dialog->accept();
        });
    };
    answer(99);
    window->action(lab::ActionId::RandomTree)->trigger();
    EXPECT_EQ(99, most);  // the default range, 1 to 99
    EXPECT_EQ(99, Keys());

    QSettings settings;
    settings.setValue(QStringLiteral("random/low"), -1000000);
    settings.setValue(QStringLiteral("random/high"), 1000000);
    window = std::make_unique<MainWindow>();
    window->show();
    Type(QStringLiteral("5"));
    answer(100000);
    window->action(lab::ActionId::RandomTree)->trigger();
    EXPECT_EQ(100000, most);
    EXPECT_EQ(100000, Keys());
    EXPECT_EQ(100002u, window->session().size());  // the key, then the clear and the random keys
    EXPECT_EQ(3, window->historyView()->model()->rowCount());  // the start, the key, the tree
    EXPECT_EQ(QStringLiteral("Random tree of 100000 keys"),
              window->historyView()->model()->index(2, 0).data().toString());
    EXPECT_EQ(100002u, window->session().position());
    EXPECT_TRUE(window->player()->atEnd());
    EXPECT_EQ(100000, window->player()->step().shape->size());  // the last insertion's last step
    window->action(lab::ActionId::Undo)->trigger();
    EXPECT_EQ(1, Keys());  // the key typed before
    EXPECT_EQ(1u, window->session().position());
    window->action(lab::ActionId::Redo)->trigger();
    EXPECT_EQ(100000, Keys());
    EXPECT_EQ(100002u, window->session().position());
    ClickRow(1);  // the key typed before
    EXPECT_EQ(1, Keys());
    EXPECT_EQ(1u, window->session().position());
    ClickRow(2);
    EXPECT_EQ(100000, Keys());
    EXPECT_EQ(100002u, window->session().position());
}

// A lesson of 10^5 insertions opens at its first step, its operations are made as they are
// shown, and a jump far back in the history gives the tree of that point.
TEST_F(WindowTest, ALessonOfAHundredThousandInsertionsOpensAndGoesFarBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.lesson"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray line = "insert";
        for (int k = 1; k <= 100000; k++) {
            line += ' ' + QByteArray::number(qint64(k) * 7919 % 1000003);  // distinct, not in order
            if (k % 400 == 0) {
                file.write(line + '\n');
                line = "insert";
            }
        }
    }
    ASSERT_TRUE(window->openLesson(path));
    EXPECT_EQ(100000u, window->session().size());
    EXPECT_EQ(100000, window->player()->operationCount());
    EXPECT_EQ(0, window->player()->operationIndex());
    EXPECT_EQ(lab::CaptionKind::InsertAttach, window->player()->step().caption.kind);  // into the empty tree
    window->action(lab::ActionId::NextOperation)->trigger();
    EXPECT_EQ(1, window->player()->operationIndex());
    EXPECT_EQ(lab::CaptionKind::InsertCompare, window->player()->step().caption.kind);
    EXPECT_EQ(1, window->player()->step().shape->size());
    ClickRow(40000);
    EXPECT_EQ(40000u, window->session().position());
    EXPECT_EQ(40000, Keys());
    EXPECT_EQ(40000, window->player()->step().shape->size());  // the entry undone to, at its end
    ClickRow(100000);
    EXPECT_EQ(100000, Keys());
}

TEST_F(WindowTest, TheLanguageSwitchRetranslatesTheWindowAndIsRemembered) {
    QAction *insert = window->action(lab::ActionId::Insert);
    EXPECT_EQ(QStringLiteral("Veltrom Lab"), window->windowTitle());
    const QString english = insert->text();
    window->action(lab::ActionId::LanguageZh)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Veltrom 实验室"), window->windowTitle());
    EXPECT_NE(english, insert->text());
    EXPECT_EQ(QStringLiteral("zh"), QSettings().value(QStringLiteral("language")).toString());
    window->action(lab::ActionId::LanguageEn)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Veltrom Lab"), window->windowTitle());
    EXPECT_EQ(english, insert->text());
}

// Each language's words fit the speed box, whichever language the window was shown in first.
TEST_F(WindowTest, TheSpeedBoxFitsItsWordsAfterALanguageSwitch) {
    // The old window is gone before the language is stored, so it cannot write over the value; the
    // next window then starts in Chinese from the setting alone.
    window.reset();
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("zh"));
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *box = window->findChild<QComboBox *>(QStringLiteral("speedBox"));
    ASSERT_NE(nullptr, box);
    for (const char *lang : {"zh", "en"}) {
        window->setLanguageChoice(QString::fromLatin1(lang));
        QCoreApplication::processEvents();
        // By default a QComboBox settles its width when first shown, so one first shown in Chinese
        // could stay too narrow for English. A new box with the same font and words has no such
        // past and gives the width really needed.
        QComboBox fresh;  // what the words need, measured by a box made now
        fresh.setFont(box->font());
        for (int i = 0; i < box->count(); i++) fresh.addItem(box->itemText(i));
        EXPECT_GE(box->width(), fresh.sizeHint().width()) << lang;
    }
}

// Captions in the order they were announced. It is global because Qt's update handler is a plain
// function pointer and cannot carry state.
std::vector<QString> g_heard;
// Keeps only name changes of the caption line and reads the name through the accessibility
// interface, the way a screen reader gets it, not from the widget.
void Listen(QAccessibleEvent *event) {
    if (event->type() == QAccessible::NameChanged && qobject_cast<lab::CaptionLine *>(event->object()))
        g_heard.push_back(QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name));
}

TEST_F(WindowTest, ScreenReadersHearEveryStepsCaption) {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Listen);
    // As a screen reader would: Qt tells of changes only while someone listens.
    QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(nullptr, accessibility);
    accessibility->setActive(true);
    g_heard.clear();

    Type(QStringLiteral("30 20 10"));  // the last one rotates
    ASSERT_FALSE(g_heard.empty());
    EXPECT_FALSE(window->captionLine()->caption().trimmed().isEmpty());
    EXPECT_EQ(window->captionLine()->caption(), g_heard.back());
    // Every step back is heard, and what is heard is what the line shows.
    lab::Player *player = window->player();
    const size_t before = g_heard.size();
    int changes = 0;
    while (player->stepIndex() > 0) {
        const QString shown = window->captionLine()->caption();
        window->action(lab::ActionId::StepBack)->trigger();
        if (window->captionLine()->caption() != shown) changes++;  // two steps may say the same
        EXPECT_EQ(window->captionLine()->caption(), g_heard.back());
    }
    EXPECT_GE(changes, 3);
    EXPECT_EQ(size_t(changes), g_heard.size() - before);  // each caption heard once
    accessibility->setActive(false);
    QAccessible::installUpdateHandler(previous);
}

TEST_F(WindowTest, ALessonWithAnErrorRunsNothingAndAGoodOneStartsAtItsFirstStep) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.lesson"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("insert 30 20\njump 5\n");
    }
    Type(QStringLiteral("99"));
    EXPECT_FALSE(window->openLesson(bad));
    EXPECT_EQ(1u, window->session().position());
    auto *box = window->findChild<QMessageBox *>(QStringLiteral("errorBox"));
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->text().contains(QStringLiteral("2"))) << box->text().toStdString();
    box->close();

    const QString good = dir.filePath(QStringLiteral("good.lesson"));
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("title Four rotations\nsay 20 rises\ninsert 30 20 10\nfind 25\n");
    }
    EXPECT_TRUE(OpenAnswering(good, QMessageBox::Discard));
    EXPECT_EQ(QStringLiteral("Four rotations — Veltrom Lab"), window->windowTitle());
    EXPECT_EQ(4u, window->session().size());  // three inserts, a find: the 99 is gone
    EXPECT_EQ(1u, window->session().position());
    EXPECT_EQ(1, window->historyModel()->currentRow());
    EXPECT_EQ(0, window->player()->operationIndex());  // at the lesson's first step
    EXPECT_EQ(0, window->player()->stepIndex());
    EXPECT_EQ(4, window->player()->operationCount());
    EXPECT_TRUE(window->captionLine()->caption().contains(QStringLiteral("20 rises")))
        << window->captionLine()->caption().toStdString();  // the lesson's own words

    const QString saved = dir.filePath(QStringLiteral("saved.lesson"));
    QString error;
    ASSERT_TRUE(window->saveLesson(saved, &error)) << error.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("insert 30"));
    EXPECT_FALSE(window->saveLesson(dir.filePath(QStringLiteral("no/such/folder/x.lesson")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x.lesson"))) << error.toStdString();
}

// The window's title, Help > Lessons and Save follow the lab's language; Save keeps every title.
TEST_F(WindowTest, ALessonsTitleIsShownInTheLabsLanguageAndSavedWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("titled.lesson"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("title Four rotations\ntitle.zh 四种旋转\ninsert 30 20 10\n");
    }
    ASSERT_TRUE(window->openLesson(path));
    EXPECT_EQ(QStringLiteral("Four rotations — Veltrom Lab"), window->windowTitle());
    window->setLanguageChoice(QStringLiteral("zh"));
    EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("四种旋转"))) << window->windowTitle().toStdString();
    EXPECT_EQ(QString::fromUtf8("四种旋转"), window->lessonTitle());

    auto *lessons = window->findChild<QMenu *>(QStringLiteral("lessonsMenu"));
    ASSERT_NE(nullptr, lessons);
    // The signal is emitted by hand so that the menu's entries can be read without opening it, and
    // again after the language changes. The first shipped lesson shares its Chinese title with the
    // opened one but not its English title, which tells the two apart at the end.
    emit lessons->aboutToShow();
    ASSERT_FALSE(lessons->actions().isEmpty());
    EXPECT_EQ(QString::fromUtf8("四种旋转"), lessons->actions().first()->text());  // 1-rotations.lesson

    const QString saved = dir.filePath(QStringLiteral("saved.lesson"));
    QString error;
    // Saved while the lab is in Chinese, yet the file must hold the plain title too, not only the
    // one on show.
    ASSERT_TRUE(window->saveLesson(saved, &error)) << error.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("title Four rotations\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("title.zh 四种旋转\n")) << text.toStdString();

    window->setLanguageChoice(QStringLiteral("en"));
    EXPECT_EQ(QStringLiteral("Four rotations — Veltrom Lab"), window->windowTitle());
    emit lessons->aboutToShow();
    EXPECT_EQ(QStringLiteral("The four rotations"), lessons->actions().first()->text());
}

TEST_F(WindowTest, SaveNeverWritesOverTheOpenedLessonWithoutAsking) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.lesson"));
    const QByteArray text = "# my own comments\ntitle Mine\ninsert 1 2 3\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    ASSERT_TRUE(window->openLesson(path));
    Type(QStringLiteral("4"));
    bool asked = false;
    QTimer::singleShot(0, window.get(), [&asked] {  // inside the file dialog, if one opens
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            asked = true;
            static_cast<QDialog *>(dialog)->reject();
        }
    });
    window->action(lab::ActionId::Save)->trigger();
    EXPECT_TRUE(asked);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, file.readAll());
}

TEST_F(WindowTest, SamplesStartAgainAndTheClassicKeysComeFromItsKeyFile) {
    Type(QStringLiteral("5 6"));
    window->action(lab::ActionId::Sample1)->trigger();  // LL: 30 20 10, after a clear
    EXPECT_EQ(3, Keys());
    EXPECT_EQ(20, window->session().tree().shape().nodes[0].key);  // 20 rose to the root
    EXPECT_EQ(6u, window->session().size());  // two inserts, the clear, three inserts

    const QString drive = QString::fromLocal8Bit(qgetenv("VELTROM_DRIVE_A"));
    ASSERT_TRUE(QDir().mkpath(drive));
    QFile file(drive + QStringLiteral("/avl.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 256; i++) file.write(QByteArray::number(1000003 * i - 7) + "\n");
    file.close();
    window->action(lab::ActionId::Sample7)->trigger();
    EXPECT_EQ(256, Keys());
    EXPECT_NE(-1, window->session().tree().shape().find(1000003 * 255 - 7));
    file.remove();
    window->action(lab::ActionId::Sample7)->trigger();  // no key file: the fixed keys
    EXPECT_EQ(256, Keys());
    EXPECT_EQ(-1, window->session().tree().shape().find(1000003 * 255 - 7));
}

TEST_F(WindowTest, TheShippedLessonsAreFoundFromTheBuildFolderAndRecentLessonsAreListed) {
    const QStringList lessons = lab::ShippedLessons(lab::ShippedLessonsFolder(QCoreApplication::applicationDirPath()));
    ASSERT_FALSE(lessons.isEmpty());
    EXPECT_TRUE(window->openLesson(lessons.first()));
    EXPECT_NE(QStringLiteral("Veltrom Lab"), window->windowTitle());
    auto *recent = window->findChild<QMenu *>(QStringLiteral("recentMenu"));
    ASSERT_NE(nullptr, recent);
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_TRUE(recent->actions().first()->text().contains(QFileInfo(lessons.first()).fileName()));
    // The setting holds the absolute path, newest first, while the menu entry only has to contain
    // the file name.
    EXPECT_EQ(QFileInfo(lessons.first()).absoluteFilePath(), QSettings().value(QStringLiteral("recentLessons")).toStringList().value(0));
}

// The leftmost column of row i of the History list where something is drawn (text or the
// selection) on the list's base; -1 when nothing is.
int LeftInk(QListView *history, int i) {
    const QImage picture = history->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect row = history->visualRect(history->model()->index(i, 0));
    const QColor base = history->palette().color(QPalette::Base);
    for (int x = row.left(); x <= row.right(); x++)
        for (int y = row.top(); y <= row.bottom(); y++) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - base.red()) + std::abs(c.green() - base.green()) + std::abs(c.blue() - base.blue()) > 96)
                return x;
        }
    return -1;
}

QString ShippedRotations() {
    const QString folder = lab::ShippedLessonsFolder(QCoreApplication::applicationDirPath());
    return folder + QStringLiteral("/1-rotations.lesson");
}

// A find and an insertion of a key already there stay in the history, dimmed, and Undo and
// Redo step over them: Ctrl+Z takes back the last change.
TEST_F(WindowTest, UndoAfterAFindTakesBackTheLastChange) {
    Type(QStringLiteral("30 20"));
    window->keyField()->lineEdit()->setText(QStringLiteral("20"));
    window->action(lab::ActionId::Find)->trigger();
    Type(QStringLiteral("30"));  // already there
    ASSERT_EQ(4u, window->session().size());
    lab::HistoryModel *model = window->historyModel();
    ASSERT_EQ(5, model->rowCount());
    const bool dimmed[] = {false, false, false, true, true};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(dimmed[i], model->index(i).data(lab::HistoryModel::NoOpRole).toBool()) << i;
    EXPECT_EQ(QStringLiteral("&Undo Insert 20"), window->action(lab::ActionId::Undo)->text());

    QTest::keyClick(window->keyField()->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(1, Keys());
    EXPECT_EQ(1u, window->session().position());
    EXPECT_EQ(1, model->currentRow());
    EXPECT_EQ(1, window->historyView()->currentIndex().row());
    EXPECT_EQ(QStringLiteral("&Redo Insert 20"), window->action(lab::ActionId::Redo)->text());
    window->action(lab::ActionId::Redo)->trigger();
    EXPECT_EQ(2, Keys());
    EXPECT_FALSE(window->action(lab::ActionId::Redo)->isEnabled());  // only no-ops are left
    EXPECT_EQ(4u, window->session().size());
}

// Enter while an operation plays: the new one waits for the end of what plays, and every
// step of all of them is shown, the rotation's included.
TEST_F(WindowTest, EnterWhilePlayingQueuesTheNewOperation) {
    window->action(lab::ActionId::Speed5)->trigger();  // 4x: playing, but briefly
    lab::Player *player = window->player();
    std::vector<std::pair<int, int>> seen;
    QObject::connect(player, &lab::Player::stepChanged, window.get(),
                     [&] { seen.emplace_back(player->operationIndex(), player->stepIndex()); });
    Type(QStringLiteral("30 20"));
    ASSERT_TRUE(player->playing());
    ASSERT_EQ(0, player->operationIndex());
    Type(QStringLiteral("10"));
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(0, player->operationIndex());  // still the first
    EXPECT_EQ(3, player->operationCount());
    EXPECT_EQ(1u, window->session().position());  // the history marks the operation on screen
    ASSERT_TRUE(QTest::qWaitFor([player] { return !player->playing(); }, 60000));
    ASSERT_EQ(3u, window->session().size());
    EXPECT_EQ(3u, window->session().position());
    EXPECT_EQ(20, window->session().tree().shape().nodes[0].key);
    bool rotationShown = false;
    for (size_t op = 0; op < 3; op++) {
        const lab::OperationPtr operation = window->session().operation(op);
        for (size_t step = 0; step < operation->steps.size(); step++) {
            const bool shown = std::find(seen.begin(), seen.end(), std::make_pair(int(op), int(step))) != seen.end();
            EXPECT_TRUE(shown) << "operation " << op << ", step " << step << " was never shown";
            rotationShown = rotationShown || (shown && operation->steps[step].caption.kind == lab::CaptionKind::Rotate);
        }
    }
    EXPECT_TRUE(rotationShown);
}

// Enter while a traversal plays: it is no entry of the history, and the operation waits for
// its end.
TEST_F(WindowTest, EnterWhileATraversalPlaysWaitsForItsEnd) {
    Type(QStringLiteral("30 20 10"));  // instant
    window->action(lab::ActionId::Speed5)->trigger();
    lab::Player *player = window->player();
    bool traversalDone = false, insertedAfter = false;
    QObject::connect(player, &lab::Player::stepChanged, window.get(), [&] {
        if (player->step().caption.kind == lab::CaptionKind::TraversalDone) traversalDone = true;
        if (window->session().size() == 4) insertedAfter = insertedAfter || traversalDone;
    });
    window->action(lab::ActionId::InOrder)->trigger();
    ASSERT_TRUE(player->playing());
    Type(QStringLiteral("5"));
    EXPECT_EQ(3u, window->session().size());  // not yet
    EXPECT_TRUE(player->playing());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().size() == 4; }, 60000));
    EXPECT_TRUE(insertedAfter);
    EXPECT_EQ(4, Keys());
}

// Opening a lesson starts it, once the unsaved work was let go: the tree cleared, the lesson's
// operations the whole history, its first step shown and its first row current.
TEST_F(WindowTest, OpeningALessonStartsItAtItsFirstOperation) {
    Type(QStringLiteral("5"));
    bool asked = false;
    EXPECT_FALSE(OpenAnswering(ShippedRotations(), QMessageBox::Cancel, &asked));
    EXPECT_TRUE(asked);
    EXPECT_EQ(1u, window->session().size());  // cancelled: the work stays
    EXPECT_EQ(QStringLiteral("Veltrom Lab"), window->windowTitle());

    for (int open = 0; open < 2; open++) {  // the second time, nothing to save: no question
        ASSERT_TRUE(OpenAnswering(ShippedRotations(), QMessageBox::Discard, &asked)) << open;
        EXPECT_EQ(open == 0, asked) << open;
        EXPECT_EQ(15u, window->session().size()) << open;  // started again, not appended
        EXPECT_EQ(1u, window->session().position()) << open;
        EXPECT_EQ(0, window->player()->operationIndex()) << open;
        EXPECT_EQ(0, window->player()->stepIndex()) << open;
        EXPECT_EQ(15, window->player()->operationCount()) << open;
        EXPECT_EQ(1, window->historyModel()->currentRow()) << open;
        EXPECT_EQ(1, window->historyView()->currentIndex().row()) << open;
        EXPECT_EQ(QStringLiteral("The four rotations — Veltrom Lab"), window->windowTitle()) << open;
        EXPECT_FALSE(window->unsaved()) << open;
    }
    window->action(lab::ActionId::Undo)->trigger();  // takes back operation 1, not operation 14
    EXPECT_EQ(0u, window->session().position());
    EXPECT_EQ(0, window->historyModel()->currentRow());

    // Save writes the whole lesson, wherever playback stands in it.
    EXPECT_TRUE(window->action(lab::ActionId::Save)->isEnabled());
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.lesson"));
    QString error;
    ASSERT_TRUE(window->saveLesson(saved, &error)) << error.toStdString();
    const lab::LessonParse parse = lab::ReadLessonFile(saved.toStdString());
    ASSERT_TRUE(parse.ok());
    size_t operations = 0;
    for (const lab::LessonLine &line : parse.lesson.lines)
        operations += line.verb == lab::LessonVerb::Clear ? 1 : line.keys.size();
    EXPECT_EQ(15u, operations);
}

// The History list follows playback, and Undo while the lesson plays takes back the operation
// on screen.
TEST_F(WindowTest, UndoWhileALessonPlaysTakesBackTheOperationOnScreen) {
    window->action(lab::ActionId::Speed3)->trigger();  // 1x: the lesson plays
    ASSERT_TRUE(window->openLesson(ShippedRotations()));
    lab::Player *player = window->player();
    window->action(lab::ActionId::NextOperation)->trigger();
    window->action(lab::ActionId::NextOperation)->trigger();
    EXPECT_EQ(3, window->historyModel()->currentRow());  // operation 3 marked
    EXPECT_EQ(3u, window->session().position());
    window->action(lab::ActionId::PlayPause)->trigger();
    ASSERT_TRUE(player->playing());
    window->action(lab::ActionId::Undo)->trigger();
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(2u, window->session().position());
    EXPECT_EQ(1, player->operationIndex());  // the tree before operation 3
    EXPECT_EQ(player->stepCount() - 1, player->stepIndex());
    EXPECT_EQ(2, Keys());
    EXPECT_EQ(2, window->historyModel()->currentRow());
}

// An operation typed back in the lesson is a detour, indented under the row it left from;
// Back to the lesson returns to the very step left, and Redo goes on along the lesson.
TEST_F(WindowTest, ADetourIsIndentedUnderItsRowAndBackToTheLessonReturnsToTheStepLeft) {
    ASSERT_TRUE(window->openLesson(ShippedRotations()));
    lab::Player *player = window->player();
    ClickRow(14);  // the lesson's 14th operation: insert 30 of the RL case, into 10
    window->action(lab::ActionId::StepBack)->trigger();
    const int step = player->stepIndex();
    ASSERT_GT(step, 0);
    EXPECT_EQ(14u, window->session().position());
    EXPECT_FALSE(window->awayBar()->isVisible());
    Type(QStringLiteral("26"));

    QListView *history = window->historyView();
    ASSERT_EQ(17, history->model()->rowCount());  // the start, 15 of the lesson, the detour
    const QModelIndex detour = history->model()->index(15, 0);
    EXPECT_EQ(QStringLiteral("Insert 26"), detour.data().toString());
    EXPECT_EQ(1, detour.data(lab::HistoryModel::DepthRole).toInt());
    EXPECT_EQ(QStringLiteral("Insert 20"), history->model()->index(16, 0).data().toString());  // the lesson goes on
    EXPECT_EQ(0, history->model()->index(16, 0).data(lab::HistoryModel::DepthRole).toInt());
    EXPECT_EQ(15, history->currentIndex().row());
    // The detour's row, selected, is drawn from one indent in; the lesson's text from the edge.
    EXPECT_GE(LeftInk(history, 15), lab::HistoryDelegate::kIndent);
    EXPECT_GE(LeftInk(history, 14), 0);
    EXPECT_LT(LeftInk(history, 14), lab::HistoryDelegate::kIndent / 2);
    EXPECT_TRUE(window->awayBar()->isVisible());
    EXPECT_EQ(3, Keys());  // 10, 30, 26

    auto *back = window->findChild<QToolButton *>(QStringLiteral("backToLessonButton"));
    ASSERT_NE(nullptr, back);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(window->session().onMainLine());
    EXPECT_EQ(14u, window->session().position());
    EXPECT_EQ(13, player->operationIndex());
    EXPECT_EQ(step, player->stepIndex());
    EXPECT_EQ(15, player->operationCount());
    EXPECT_FALSE(window->awayBar()->isVisible());
    EXPECT_EQ(17, history->model()->rowCount());  // the detour is kept
    window->action(lab::ActionId::Redo)->trigger();
    EXPECT_EQ(15u, window->session().position());
    EXPECT_EQ(3, Keys());
    EXPECT_EQ(20, window->session().tree().shape().nodes[0].key);  // the lesson's RL rotation
    EXPECT_EQ(-1, window->session().tree().shape().find(26));
}

TEST_F(WindowTest, ExportWritesTheCurrentPictureAndTheWholeHistory) {
    Type(QStringLiteral("30 20 10"));
    QTemporaryDir dir;
    lab::ExportRequest request;
    request.path = dir.filePath(QStringLiteral("tree.png"));
    lab::ExportResult result = window->exportTo(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(QImage(request.path).isNull());
    request.what = lab::ExportWhat::LessonSeries;
    request.format = lab::ExportFormat::Svg;
    request.path = dir.filePath(QStringLiteral("series"));
    ASSERT_TRUE(QDir().mkpath(request.path));
    result = window->exportTo(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    size_t steps = 0;
    for (size_t i = 0; i < window->session().size(); i++) steps += window->session().operation(i)->steps.size();
    EXPECT_EQ(int(steps), result.files);
    EXPECT_TRUE(QFileInfo::exists(request.path + QStringLiteral("/lesson-001.svg")));
    // Standing at the first operation again, the whole line is still exported.
    window->action(lab::ActionId::FirstStep)->trigger();
    window->action(lab::ActionId::Undo)->trigger();
    window->action(lab::ActionId::Undo)->trigger();
    ASSERT_EQ(1u, window->session().position());
    result = window->exportTo(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(int(steps), result.files);
}

// F5 leaves the tree and its caption alone on the screen; the remote's keys and every other
// shortcut work there; Escape gives back the window exactly as it was, a bar hidden before
// staying hidden.
TEST_F(WindowTest, PresentationShowsOnlyTheTreeAndEscapeGivesTheWindowBack) {
    Type(QStringLiteral("30 20 10"));
    auto *playBar = window->findChild<QToolBar *>(QStringLiteral("playbackToolBar"));
    ASSERT_NE(nullptr, playBar);
    playBar->hide();
    const QList<QWidget *> chrome = {window->menuBar(), window->statusBar(),
                                     window->findChild<QToolBar *>(QStringLiteral("keysToolBar")), playBar,
                                     window->findChild<QDockWidget *>(QStringLiteral("historyDock"))};
    QList<bool> before;
    for (QWidget *w : chrome) before << (w != nullptr && w->isVisible());
    ASSERT_EQ((QList<bool>{true, true, true, false, true}), before);
    const qreal captionSize = window->captionLine()->font().pointSizeF();

    QTest::keyClick(window.get(), Qt::Key_F5);
    lab::Presentation *presenting = window->presentation();
    ASSERT_TRUE(presenting->active());
    EXPECT_TRUE(window->isFullScreen());
    for (QWidget *w : chrome) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(window->treeView()->paintOptions().presentation);
    EXPECT_GT(window->captionLine()->font().pointSizeF(), captionSize * 1.5);

    // The remote: Page Up and Page Down step; B blanks, a step or B again brings the tree back.
    const int last = window->player()->stepIndex();
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    EXPECT_EQ(last - 1, window->player()->stepIndex());
    QTest::keyClick(window.get(), Qt::Key_B);
    EXPECT_TRUE(presenting->blanked());
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_FALSE(presenting->blanked());
    EXPECT_EQ(last, window->player()->stepIndex());
    // At the last step too, where Page Down moves nothing.
    QTest::keyClick(window.get(), Qt::Key_B);
    ASSERT_TRUE(presenting->blanked());
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_FALSE(presenting->blanked());
    QTest::keyClick(window.get(), Qt::Key_B);
    QTest::keyClick(window.get(), Qt::Key_B);
    EXPECT_FALSE(presenting->blanked());
    // A command of the hidden menus alone: undo.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(2, Keys());
    // F6 brings the key field, to type a key before the room.
    QTest::keyClick(window.get(), Qt::Key_F6);
    EXPECT_TRUE(window->keyField()->lineEdit()->isVisible());
    EXPECT_EQ(window->keyField()->lineEdit(), QApplication::focusWidget());
    Type(QStringLiteral("40"));
    EXPECT_EQ(3, Keys());
    EXPECT_TRUE(presenting->active());
    // Moving the mouse brings the playback bar.
    EXPECT_FALSE(presenting->bar()->isVisible());
    QTest::mouseMove(window->treeView()->viewport(), QPoint(50, 50));
    QTest::mouseMove(window->treeView()->viewport(), QPoint(60, 60));
    EXPECT_TRUE(presenting->bar()->isVisible());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(presenting->active());
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_FALSE(window->action(lab::ActionId::Presentation)->isChecked());
    QList<bool> after;
    for (QWidget *w : chrome) after << w->isVisible();
    EXPECT_EQ(before, after);
    EXPECT_FALSE(window->treeView()->paintOptions().presentation);
    EXPECT_EQ(captionSize, window->captionLine()->font().pointSizeF());
    EXPECT_FALSE(presenting->bar()->isVisible());
    // Out of presentation the remote's keys are the widgets' own again.
    const int shown = window->player()->stepIndex();
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    EXPECT_EQ(shown, window->player()->stepIndex());
    QTest::keyClick(window.get(), Qt::Key_B);
    EXPECT_FALSE(presenting->blanked());
}

// The message about bad keys, short or long, moves no button of the keys' bar.
TEST_F(WindowTest, TheBadInputMessageMovesNoButton) {
    auto *keysBar = window->findChild<QToolBar *>(QStringLiteral("keysToolBar"));
    ASSERT_NE(nullptr, keysBar);
    QWidget *insert = keysBar->widgetForAction(window->action(lab::ActionId::Insert));
    QWidget *clear = keysBar->widgetForAction(window->action(lab::ActionId::Clear));
    ASSERT_NE(nullptr, insert);
    ASSERT_NE(nullptr, clear);
    auto place = [this](QWidget *w) { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); };
    const QRect insertBefore = place(insert), clearBefore = place(clear);
    for (const char *typed : {"x", "1, -2147483649 99999999999999999999"}) {
        Type(QString::fromLatin1(typed));
        QCoreApplication::processEvents();
        ASSERT_FALSE(window->keyField()->message().isEmpty()) << typed;
        EXPECT_TRUE(window->keyField()->messageLabel()->isVisible()) << typed;
        EXPECT_EQ(insertBefore, place(insert)) << typed;
        EXPECT_EQ(clearBefore, place(clear)) << typed;
    }
}

// Tab reaches the toolbar buttons; the History list shows its focus; every dock and list is
// named for screen readers; Enter leaves the key field's text selected for the next key.
TEST_F(WindowTest, TheKeyboardReachesTheButtonsAndEveryDockAndListHasAName) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *edit = window->keyField()->lineEdit();
    Type(QStringLiteral("7"));
    EXPECT_EQ(edit, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("7"), edit->selectedText());
    QTest::keyClick(edit, Qt::Key_Tab);
    auto *keysBar = window->findChild<QToolBar *>(QStringLiteral("keysToolBar"));
    EXPECT_EQ(keysBar->widgetForAction(window->action(lab::ActionId::Insert)), QApplication::focusWidget());
    for (auto *bar : window->findChildren<QToolBar *>()) {
        for (QAction *a : bar->actions()) {
            if (auto *button = qobject_cast<QAbstractButton *>(bar->widgetForAction(a))) {
                EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << a->objectName().toStdString();
            }
        }
    }

    QFocusFrame *frame = window->findChild<QFocusFrame *>();
    ASSERT_NE(nullptr, frame);
    window->historyView()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->historyView(), frame->widget());
    EXPECT_TRUE(frame->isVisible());
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(frame->isVisible());

    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        EXPECT_FALSE(dock->accessibleName().isEmpty()) << dock->objectName().toStdString();
    for (QAbstractItemView *list : window->findChildren<QAbstractItemView *>())
        EXPECT_FALSE(list->accessibleName().isEmpty()) << list->parent()->metaObject()->className();
}

TEST_F(WindowTest, ClearTakesTheLessonsTitleFromTheWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(window->openLesson(WriteFile(dir, "titled.lesson", "title Four rotations\ninsert 30 20 10\n")));
    ASSERT_EQ(QStringLiteral("Four rotations — Veltrom Lab"), window->windowTitle());
    window->action(lab::ActionId::Clear)->trigger();
    EXPECT_EQ(QStringLiteral("Veltrom Lab"), window->windowTitle());
    EXPECT_EQ(QString(), window->lessonTitle());
}

// A window remembered larger than the screen it opens on (the projector's, after the
// laptop's) comes back inside the screen's available area, and so does a floating dock.
TEST(WindowGeometry, ARememberedGeometryThatNoLongerFitsIsFittedAgain) {
    QSettings().clear();
    auto window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    window->setGeometry(QRect(available.topLeft() + QPoint(300, 200), available.size() * 2));
    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("historyDock"));
    dock->setFloating(true);
    dock->setGeometry(QRect(available.bottomRight() + QPoint(400, 300), QSize(200, 300)));
    window->close();
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    dock = window->findChild<QDockWidget *>(QStringLiteral("historyDock"));
    ASSERT_TRUE(dock->isFloating());
    EXPECT_TRUE(available.contains(dock->frameGeometry()))
        << "the floating History at " << dock->frameGeometry().x() << "," << dock->frameGeometry().y();
    window.reset();
    QSettings().clear();
}

}  // namespace
