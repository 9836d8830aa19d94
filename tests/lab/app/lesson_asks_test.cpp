// A lesson's `ask` lines in the window, offscreen: playback stops at the step before the one
// that answers the question, with the question on the caption line and the Reveal button,
// which shows the answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "lab/app/caption_line.h"
#include "lab/app/lesson_asks.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"

namespace {

TEST(LessonAsks, PlaybackStopsBeforeTheRotationAndTheRevealShowsIt) {
    QSettings().clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ask.lesson"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("insert 30 20\nask rotation\ninsert 10\n");
    file.close();
    lab::MainWindow window;
    window.setLanguageChoice(QStringLiteral("en"));
    window.action(lab::ActionId::Speed5)->trigger();  // 4x: a step in a quarter of a second
    ASSERT_TRUE(window.openLesson(path));
    lab::Player *player = window.player();
    player->nextOperation();
    player->nextOperation();
    ASSERT_EQ(2, player->operationIndex());
    const size_t answer = lab::LessonAsks::AnswerStep(player->operation(), lab::kAskRotation);
    ASSERT_GT(answer, 0u);
    player->play();
    for (int i = 0; i < 100 && player->playing(); ++i) QTest::qWait(50);
    EXPECT_FALSE(player->playing()) << "playback ran past the question";
    EXPECT_EQ(int(answer) - 1, player->stepIndex());
    EXPECT_EQ(QStringLiteral("Which rotation, and at which node?"), window.captionLine()->caption());
    auto *reveal = window.findChild<QAbstractButton *>(QStringLiteral("revealButton"));
    ASSERT_NE(nullptr, reveal);
    EXPECT_TRUE(reveal->isVisibleTo(&window));
    reveal->click();
    EXPECT_EQ(int(answer), player->stepIndex());
    EXPECT_EQ(lab::CaptionKind::Rotate, player->step().caption.kind);
    EXPECT_FALSE(reveal->isVisibleTo(&window));
    // Once revealed, playing on does not stop there again.
    player->firstStep();
    player->play();
    for (int i = 0; i < 100 && player->playing(); ++i) QTest::qWait(50);
    EXPECT_EQ(player->stepCount() - 1, player->stepIndex());
    QSettings().clear();
}

}  // namespace
