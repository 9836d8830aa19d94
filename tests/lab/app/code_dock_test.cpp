// The Code dock: the line it lights in the library's source for each code point, the
// pseudo-code lines of a step, and the dock in the window (View ▸ Code, both languages).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "lab/app/code_dock.h"
#include "lab/app/export_dialog.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"

namespace lab {
namespace {

// The text of each lit block of view, in order.
QStringList LitTexts(const QPlainTextEdit *view) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection &s : view->extraSelections()) texts << s.cursor.block().text();
    return texts;
}

int LitBlock(const QPlainTextEdit *view) {
    const auto lit = view->extraSelections();
    return lit.size() == 1 ? lit.front().cursor.blockNumber() : -1;
}

// For each code point, the library's view shows the file of its tagged line, lights that one
// line (which holds the code point's call: see the listing's test) and has it in sight.
TEST(CodeDock, LightsTheTaggedLineOfEachCodePointAndScrollsToIt) {
    CodeDock dock;
    dock.resize(500, 300);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    dock.showTab(CodeDock::Tab::Library);
    const CodeListing &listing = CodeListing::Library();
    for (int id = 0; id < TREE_AT_COUNT; id++) {
        const TreeAt at = TreeAt(id);
        SCOPED_TRACE(listing.tag(at).toStdString());
        dock.showCodePoint(at);
        const CodeLine line = listing.lineOf(at);
        ASSERT_TRUE(line.valid());
        EXPECT_EQ(dock.litLibrary(), line);
        QPlainTextEdit *view = dock.libraryView();
        ASSERT_EQ(LitBlock(view), line.line);
        EXPECT_EQ(view->document()->findBlockByNumber(line.line).text(), listing.text(line));
        EXPECT_EQ(view->toPlainText(), listing.files()[size_t(line.file)].lines.join(QLatin1Char('\n')));
        EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center()));
        // Every code point is some line of the pseudo-code too.
        EXPECT_FALSE(LitTexts(dock.pseudoView()).isEmpty());
    }
    dock.showCodePoint(TREE_AT_COUNT);
    EXPECT_TRUE(dock.libraryView()->extraSelections().isEmpty());
    EXPECT_TRUE(dock.pseudoView()->extraSelections().isEmpty());
}

// On a projector the code is larger, and back again after.
TEST(CodeDock, PresentationEnlargesTheCode) {
    CodeDock dock;
    const double normal = dock.libraryView()->font().pointSizeF();
    dock.setPresentation(true);
    EXPECT_GE(dock.libraryView()->font().pointSizeF(), 20);
    EXPECT_GE(dock.pseudoView()->font().pointSizeF(), 20);
    dock.setPresentation(false);
    EXPECT_EQ(dock.libraryView()->font().pointSizeF(), normal);
}

class CodeDockWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        window = std::make_unique<MainWindow>();
        window->setLanguageChoice(QStringLiteral("en"));
        window->action(ActionId::Speed6)->trigger();  // instant
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        QSettings().clear();
    }
    // Steps of the operation shown from its first until one of kind.
    bool StepTo(CaptionKind kind) {
        Player *player = window->player();
        player->firstStep();
        for (int i = 0; i < player->stepCount(); i++, player->stepForward())
            if (player->step().caption.kind == kind) return true;
        return false;
    }
    std::unique_ptr<MainWindow> window;
};

TEST_F(CodeDockWindow, ViewCodeShowsTheDockWhoseTabsHaveNames) {
    CodeDock *dock = window->codeDock();
    EXPECT_FALSE(dock->isVisible());  // until asked for
    window->action(ActionId::Code)->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->pseudoView()->accessibleName(), QStringLiteral("Pseudo-code"));
    EXPECT_EQ(dock->libraryView()->accessibleName(), QStringLiteral("The library's source"));
    EXPECT_TRUE(dock->pseudoView()->font().fixedPitch() ||
                dock->pseudoView()->font().styleHint() == QFont::Monospace);
    EXPECT_GE(dock->libraryView()->font().pointSizeF(), 12);
    window->action(ActionId::Code)->trigger();
    EXPECT_FALSE(dock->isVisible());
}

// During an RL rotation the dock follows the steps: its first half, then its second.
TEST_F(CodeDockWindow, LightsTheRunningLineOfAnRLRotationInBothTabs) {
    window->action(ActionId::Code)->trigger();
    window->runCommands({{CommandKind::Insert, 10}, {CommandKind::Insert, 30}, {CommandKind::Insert, 20}});
    CodeDock *dock = window->codeDock();
    ASSERT_TRUE(StepTo(CaptionKind::RotateHalf));
    const CodeListing &listing = CodeListing::Library();
    EXPECT_EQ(listing.text(dock->litLibrary()), listing.text(listing.lineOf(TREE_AT_RIGHT_LEFT_FIRST)));
    EXPECT_EQ(LitTexts(dock->pseudoView()), QStringList{QStringLiteral("▶     1. rotate right at the right child")});
    window->player()->stepForward();
    EXPECT_EQ(dock->litLibrary(), listing.lineOf(TREE_AT_RIGHT_LEFT_SECOND));
    EXPECT_EQ(LitTexts(dock->pseudoView()), QStringList{QStringLiteral("▶     2. rotate left at node")});
    // The closing step was made by no line.
    window->player()->lastStep();
    EXPECT_FALSE(dock->litLibrary().valid());
    EXPECT_TRUE(dock->pseudoView()->extraSelections().isEmpty());
}

// The search's end lights what it found, not only where it compared.
TEST_F(CodeDockWindow, LightsTheEndOfASearch) {
    window->runCommands({{CommandKind::Insert, 10}, {CommandKind::Find, 10}, {CommandKind::Find, 5}});
    EXPECT_EQ(LitTexts(window->codeDock()->pseudoView()),
              QStringList{QStringLiteral("▶ the path ends: k is not in the tree")});
    window->player()->previousOperation();
    window->player()->lastStep();
    EXPECT_EQ(LitTexts(window->codeDock()->pseudoView()), QStringList{QStringLiteral("▶     equal: found")});
}

TEST_F(CodeDockWindow, PseudoCodeInChinese) {
    window->setLanguageChoice(QStringLiteral("zh"));
    CodeDock *dock = window->codeDock();
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("代码"));
    EXPECT_TRUE(dock->pseudoView()->toPlainText().startsWith(QStringLiteral("插入(k)")));
    EXPECT_FALSE(dock->pseudoView()->toPlainText().contains(QStringLiteral("rotate")));
    window->setLanguageChoice(QStringLiteral("en"));
    EXPECT_TRUE(dock->pseudoView()->toPlainText().startsWith(QStringLiteral("insert(k)")));
}

// A lesson's code line shows its tab, or hides the dock; a lesson without one leaves it.
TEST_F(CodeDockWindow, ALessonsCodeLineShowsItsTabOrHidesTheDock) {
    QTemporaryDir dir;
    auto open = [&](const char *name, const char *text) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        return window->openLesson(path);
    };
    CodeDock *dock = window->codeDock();
    ASSERT_TRUE(open("c.lesson", "code c\ninsert 10 30 20\n"));
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->tab(), CodeDock::Tab::Library);
    ASSERT_TRUE(open("pseudo.lesson", "code pseudo\ninsert 1\n"));
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->tab(), CodeDock::Tab::Pseudo);
    ASSERT_TRUE(open("none.lesson", "insert 2\n"));
    EXPECT_TRUE(dock->isVisible());
    ASSERT_TRUE(open("off.lesson", "code off\ninsert 3\n"));
    EXPECT_FALSE(dock->isVisible());
}

// The Export dialog's choice of code reaches the file.
TEST_F(CodeDockWindow, TheExportDialogsCodeChoiceReachesTheFile) {
    window->runCommands({{CommandKind::Insert, 10}, {CommandKind::Find, 10}});
    QTemporaryDir dir;
    ExportRequest initial;
    initial.code = ExportCode::C;
    initial.format = ExportFormat::Svg;
    initial.path = dir.filePath(QStringLiteral("found.svg"));
    ExportDialog dialog(initial, window.get());
    ExportRequest request = dialog.request();
    EXPECT_EQ(request.code, ExportCode::C);
    ASSERT_TRUE(window->exportTo(request).ok);
    QFile file(request.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("tree/tree_lookup.c:"));
    auto *choice = dialog.findChild<QComboBox *>(QStringLiteral("exportCode"));
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findData(int(ExportCode::None)));
    EXPECT_EQ(dialog.request().code, ExportCode::None);
}

}  // namespace
}  // namespace lab
