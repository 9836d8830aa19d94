// The window's table of actions: one row for every command, words in both languages, keys
// that no two commands share, and the window built from it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <map>
#include <set>

#include "lab/app/main_window.h"
#include "lab/view/translation.h"

namespace {

using lab::ActionId;
using lab::ActionRow;
using lab::MainWindow;

// Only ASCII letters count and the first one ends the search: "Play" gives true, while "6",
// Chinese text and an empty string give false.
bool HasLatinLetter(const QString &text) {
    for (QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    return false;
}

TEST(ActionTable, EveryCommandHasOneRowWithWordsInBothLanguages) {
    // Each call of actionRows() gives words in the language installed at that moment, so the
    // tables must be read between the switches. English goes back in before the last read, which
    // also leaves the shared application in English for the tests that follow.
    lab::InstallTranslators(*qApp, QStringLiteral("en"));
    const std::vector<ActionRow> english = MainWindow::actionRows();
    lab::InstallTranslators(*qApp, QStringLiteral("zh"), {QStringLiteral("lab_app")});
    const std::vector<ActionRow> chinese = MainWindow::actionRows();
    const std::vector<lab::MenuRow> chineseMenus = MainWindow::menuRows();
    lab::InstallTranslators(*qApp, QStringLiteral("en"));
    const std::vector<lab::MenuRow> englishMenus = MainWindow::menuRows();

    // These two stop the test on a mismatch, because the loop uses one index for both tables. With
    // the check for repeated ids below, the count also means that no command is left without a
    // row.
    ASSERT_EQ(size_t(lab::kActionCount), english.size());
    ASSERT_EQ(english.size(), chinese.size());
    std::set<int> ids;
    std::set<std::string> names;
    for (size_t i = 0; i < english.size(); i++) {
        // Rows are paired by position, so both languages must list the commands in the same order.
        const ActionRow &en = english[i], &zh = chinese[i];
        const std::string name = en.name;
        // insert() returns false in second when the value is already in the set, which is how a
        // repeated id or name shows.
        EXPECT_TRUE(ids.insert(int(en.id)).second) << name << " has two rows";
        EXPECT_TRUE(names.insert(name).second) << name << " names two actions";
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(en.text.isEmpty()) << name;
        EXPECT_FALSE(en.tip.isEmpty()) << name;
        EXPECT_FALSE(zh.text.isEmpty()) << name;
        EXPECT_FALSE(zh.tip.isEmpty()) << name;
        // Words, not a language's own name, read differently in Chinese.
        if (en.id != ActionId::LanguageEn && HasLatinLetter(en.text)) {
            EXPECT_NE(en.text, zh.text) << name << ": " << en.text.toStdString();
            EXPECT_NE(en.tip, zh.tip) << name << ": " << en.tip.toStdString();
        }
        // A row may go without a slot only when its flags mark it as a dock's toggle.
        EXPECT_TRUE(en.slot != nullptr || (en.flags & lab::kDockToggle)) << name << " does nothing";
    }
    for (size_t i = 0; i < englishMenus.size(); i++) {
        EXPECT_FALSE(englishMenus[i].title.isEmpty()) << englishMenus[i].name;
        EXPECT_NE(englishMenus[i].title, chineseMenus[i].title) << englishMenus[i].name;
    }
}

// A key given to two commands is an ambiguous shortcut: Qt then carries out neither.
TEST(ActionTable, NoTwoCommandsShareAKey) {
    std::map<QString, std::string> owner;
    for (const ActionRow &row : MainWindow::actionRows()) {
        EXPECT_FALSE(row.keys.isEmpty()) << row.name << " has no key";
        for (const QKeySequence &key : row.keys) {
            // The portable form does not depend on the language or the platform, so equal keys
            // give equal text; an empty key sequence gives an empty string.
            const QString text = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(text.isEmpty()) << row.name;
            // emplace() keeps an entry that is already there, so on a clash it still points to the
            // first owner and the message can name both. A key listed twice in one row fails here
            // too.
            const auto [it, fresh] = owner.emplace(text, row.name);
            EXPECT_TRUE(fresh) << text.toStdString() << " is the key of both " << it->second << " and " << row.name;
        }
    }
}

class ActionTableWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the window is built, so that it cannot start from settings an earlier
        // test left behind.
        QSettings().clear();
        window = std::make_unique<MainWindow>();
        window->setLanguageChoice(QStringLiteral("en"));
    }
    void TearDown() override {
        // The window goes first, so that anything stored while it is destroyed is cleared as well.
        window.reset();
        QSettings().clear();
    }
    std::unique_ptr<MainWindow> window;
};

TEST_F(ActionTableWindow, EachRowIsAnActionOfTheWindowWithItsNameKeysAndMenu) {
    std::set<QAction *> inMenus;
    // findChildren() searches all levels, so the actions of submenus are gathered too.
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
        for (QAction *a : menu->actions()) inMenus.insert(a);
    for (const ActionRow &row : MainWindow::actionRows()) {
        QAction *a = window->action(row.id);
        ASSERT_NE(nullptr, a) << row.name;
        EXPECT_EQ(QString::fromLatin1(row.name), a->objectName());
        // Lists compare in order, so the action must hold the row's keys in the same sequence.
        EXPECT_EQ(row.keys, a->shortcuts()) << row.name;
        // A row with MenuId::None must be in no menu, except ClearRecent, which must be in one
        // whatever its row says.
        EXPECT_EQ(row.menu != lab::MenuId::None || row.id == ActionId::ClearRecent, inMenus.count(a) == 1) << row.name;
        // Undo, Redo and Play name what they would do.
        if (row.id != ActionId::Undo && row.id != ActionId::Redo && row.id != ActionId::PlayPause) {
            EXPECT_EQ(row.text, a->text()) << row.name;
        }
    }
    // A few of the keys users know, each reaching its command.
    const struct {
        QKeySequence key;
        const char *name;
    } known[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Space), "playPause"}, {QKeySequence(Qt::Key_F9), "history"},
        {QKeySequence(Qt::ALT | Qt::Key_6), "speed6"},         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_7), "sample7"},
        {QKeySequence(Qt::CTRL | Qt::Key_4), "levelOrder"},    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), "clearRecent"},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), "redo"},          {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), "languageZh"},
    };
    // These pairs are written out apart from the table, so a key changed there fails here even
    // though the loop above still agrees with it.
    for (const auto &k : known) {
        // Stays empty when no action has the key, which then fails the comparison with the
        // expected name.
        QString found;
        for (int id = 0; id < lab::kActionCount; id++) {
            if (window->action(ActionId(id))->shortcuts().contains(k.key)) found = window->action(ActionId(id))->objectName();
        }
        EXPECT_EQ(QString::fromLatin1(k.name), found) << k.key.toString().toStdString();
    }
}

}  // namespace
