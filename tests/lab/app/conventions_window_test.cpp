// tests/lab/app/conventions_window_test.cpp: View > Conventions in the window: the caption and
// what a screen reader hears follow the choice, which is remembered; the tree's accessible
// description holds its shape in the window's language.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <memory>

#include "lab/app/caption_line.h"
#include "lab/app/key_field.h"
#include "lab/app/lab_settings.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"
#include "lab/app/tree_view.h"

namespace {

using lab::ActionId;
using lab::Conventions;
using lab::MainWindow;

class ConventionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        window = std::make_unique<MainWindow>();
        window->setLanguageChoice(QStringLiteral("en"));
        window->action(ActionId::Speed6)->trigger();  // instant
    }
    void TearDown() override {
        window.reset();
        QSettings().clear();
    }
    void Type(const QString &text) {
        QLineEdit *edit = window->keyField()->lineEdit();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString Heard() const { return window->findChild<lab::TreeView *>(QStringLiteral("treeView"))->accessibleDescription(); }
    QString Caption() const { return window->captionLine()->caption(); }
    // Steps back to the step that names the node out of balance.
    void BackToTheNodeOutOfBalance() {
        lab::Player *player = window->player();
        while (player->stepIndex() > 0 && !Caption().contains(QStringLiteral("out of balance")))
            window->action(ActionId::StepBack)->trigger();
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(ConventionsWindowTest, TheScreenReaderHearsTheShapeOfEveryStep) {
    Type(QStringLiteral("30 20 10"));  // the last one rotates: 20 becomes the root
    const QString shape = QStringLiteral("root 20; 20: left 10, right 30; 10: leaf; 30: leaf");
    EXPECT_TRUE(Heard().startsWith(Caption())) << Heard().toStdString();
    EXPECT_TRUE(Heard().endsWith(shape)) << Heard().toStdString();
    // A step before the rotation has the shape of its own moment.
    BackToTheNodeOutOfBalance();
    EXPECT_TRUE(Heard().endsWith(QStringLiteral("root 30; 30: left 20; 20: left 10; 10: leaf"))) << Heard().toStdString();
    window->setLanguageChoice(QStringLiteral("zh"));
    EXPECT_TRUE(Heard().endsWith(QString::fromUtf8("根 30；30：左 20；20：左 10；10：叶"))) << Heard().toStdString();
}

TEST_F(ConventionsWindowTest, TheCaptionFollowsTheChoiceWhichIsRemembered) {
    Type(QStringLiteral("30 20 10"));
    BackToTheNodeOutOfBalance();
    ASSERT_TRUE(Caption().contains(QStringLiteral("(+2)"))) << Caption().toStdString();
    window->action(ActionId::BalanceRightLeft)->trigger();
    EXPECT_TRUE(Caption().contains(QStringLiteral("(\u22122)"))) << Caption().toStdString();
    EXPECT_TRUE(Heard().contains(QStringLiteral("(\u22122)"))) << Heard().toStdString();
    EXPECT_FALSE(window->action(ActionId::BalanceLeftRight)->isChecked());
    window->action(ActionId::LeafHeight0)->trigger();
    EXPECT_EQ(0, window->findChild<lab::TreeView *>(QStringLiteral("treeView"))->paintOptions().conventions.leafHeight);

    const lab::LabSettings settings;
    EXPECT_EQ(Conventions::Balance::RightMinusLeft, settings.conventions().balance);
    EXPECT_EQ(0, settings.conventions().leafHeight);
    // A new window starts with the choice made.
    window = std::make_unique<MainWindow>();
    EXPECT_TRUE(window->action(ActionId::BalanceRightLeft)->isChecked());
    EXPECT_TRUE(window->action(ActionId::LeafHeight0)->isChecked());
    EXPECT_FALSE(window->action(ActionId::LeafHeight1)->isChecked());
    window->action(ActionId::BalanceLeftRight)->trigger();
    window->action(ActionId::LeafHeight1)->trigger();
    EXPECT_EQ(Conventions(), lab::LabSettings().conventions());
}

}  // namespace
