// The window's groups of operations (a sample, a random tree: one row, one undo step), and
// closing the window with work not saved.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

#include "lab/app/history_model.h"
#include "lab/app/key_field.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"
#include "lab/app/samples.h"

namespace {

using lab::ActionId;

class HistoryGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        window = std::make_unique<lab::MainWindow>();
        window->setLanguageChoice(QStringLiteral("en"));
        window->action(ActionId::Speed6)->trigger();  // instant: every operation at its last step
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        QSettings().clear();
    }
    void Type(const QString &text) {
        QLineEdit *edit = window->keyField()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList Rows() const {
        QStringList rows;
        const lab::HistoryModel *model = window->historyModel();
        for (int i = 0; i < model->rowCount(); i++) rows << model->index(i, 0).data().toString();
        return rows;
    }
    // Closes the window, answering the question about unsaved work (if asked) with answer.
    bool CloseAnswering(QMessageBox::StandardButton answer, bool *asked) {
        *asked = false;
        QTimer::singleShot(0, window.get(), [this, answer, asked] {
            auto *box = window->findChild<QMessageBox *>(QStringLiteral("unsavedBox"));
            if (box == nullptr || !box->isVisible()) return;
            *asked = true;
            box->button(answer)->click();
        });
        return window->close();
    }

    std::unique_ptr<lab::MainWindow> window;
};

TEST_F(HistoryGroupTest, ASampleIsOneRowAndOneUndoStep) {
    Type(QStringLiteral("5 6"));
    window->action(ActionId::Sample1)->trigger();  // a clear, then 30 20 10
    ASSERT_EQ(6u, window->session().size());
    const QString sample = QStringLiteral("Sample: ") + lab::SampleName(lab::Samples()[0]);
    EXPECT_EQ((QStringList{QStringLiteral("<empty tree>"), QStringLiteral("Insert 5"), QStringLiteral("Insert 6"), sample}),
              Rows());
    EXPECT_EQ(3, window->historyModel()->currentRow());
    EXPECT_EQ(QStringLiteral("4 operations, one change: Undo and Redo take them together"),
              window->historyModel()->index(3, 0).data(Qt::ToolTipRole).toString());
    window->action(ActionId::Undo)->trigger();
    EXPECT_EQ(2, window->session().tree().size());
    EXPECT_EQ(2u, window->session().position());
    EXPECT_EQ(2, window->historyModel()->currentRow());
    window->action(ActionId::Redo)->trigger();
    EXPECT_EQ(3, window->session().tree().size());
    EXPECT_EQ(6u, window->session().position());
}

// Playback stepped back into the sample, then a key typed: the sample is one change, so the
// key goes after it, on the same line, and the sample keeps its row.
TEST_F(HistoryGroupTest, AKeyTypedWhilePlaybackStandsInsideAGroupGoesAfterIt) {
    Type(QStringLiteral("5"));
    window->action(ActionId::Sample1)->trigger();
    window->player()->previousOperation();
    window->player()->previousOperation();
    ASSERT_EQ(3u, window->session().position());  // just after the sample's 30
    EXPECT_EQ(2, window->historyModel()->currentRow());  // the sample's row
    Type(QStringLiteral("7"));
    EXPECT_TRUE(window->session().onMainLine());
    EXPECT_EQ(0u, window->session().detours());
    EXPECT_EQ(6u, window->session().position());
    EXPECT_EQ(4, window->session().tree().size());
    ASSERT_EQ(4, window->historyModel()->rowCount());
    EXPECT_EQ(QStringLiteral("Insert 7"), Rows().back());
    EXPECT_EQ(3, window->historyModel()->currentRow());
}

TEST_F(HistoryGroupTest, ClosingWithUnsavedWorkAsksFirst) {
    bool asked = false;
    EXPECT_TRUE(CloseAnswering(QMessageBox::Cancel, &asked));  // nothing typed: nothing to ask
    EXPECT_FALSE(asked);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Type(QStringLiteral("5"));
    ASSERT_TRUE(window->unsaved());
    EXPECT_FALSE(CloseAnswering(QMessageBox::Cancel, &asked));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(1, window->session().tree().size());
    EXPECT_TRUE(CloseAnswering(QMessageBox::Discard, &asked));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
