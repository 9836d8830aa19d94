// The History dock alone, on a session with a detour: the row it selects is the session's
// current one, and a click on a row asks for that row's place, never a neighbour's.
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "lab/app/history_dock.h"
#include "lab/app/history_model.h"

namespace {

using lab::Command;
using lab::CommandKind;
using lab::HistoryPosition;

// 10 20 30 on the main line, then back after 10 and 5 typed there: a detour of one entry.
struct DockWithDetour : ::testing::Test {
    void SetUp() override {
        session.run({Command{CommandKind::Insert, 10}, Command{CommandKind::Insert, 20}, Command{CommandKind::Insert, 30}});
        session.goTo(1);
        session.run(Command{CommandKind::Insert, 5});
        dock.resize(300, 400);
        dock.show();
        dock.refresh();
    }
    lab::Session session;
    lab::HistoryDock dock{&session};
};

TEST_F(DockWithDetour, SelectsTheSessionsCurrentRowAfterEachMove) {
    for (size_t at : {size_t(0), size_t(1), size_t(2)}) {
        ASSERT_TRUE(session.goTo(at));
        dock.refresh();
        const std::vector<lab::HistoryRow> rows = session.rows();
        const QModelIndex current = dock.view()->currentIndex();
        ASSERT_TRUE(current.isValid()) << at;
        EXPECT_TRUE(rows[size_t(current.row())].current) << at;
        EXPECT_TRUE(dock.view()->selectionModel()->isSelected(current)) << at;
    }
}

TEST_F(DockWithDetour, AClickOnARowAsksForThatRowsPlace) {
    const std::vector<lab::HistoryRow> rows = session.rows();
    ASSERT_EQ(5u, rows.size());  // the start, 10, 5 (the detour), 20, 30
    for (int r = 0; r < int(rows.size()); r++) {
        QSignalSpy asked(&dock, &lab::HistoryDock::goToRequested);
        const QModelIndex index = dock.model()->index(r);
        dock.view()->scrollTo(index);
        QTest::mouseClick(dock.view()->viewport(), Qt::LeftButton, {}, dock.view()->visualRect(index).center());
        ASSERT_EQ(1, asked.count()) << r;
        EXPECT_TRUE(asked.at(0).at(0).value<HistoryPosition>() == rows[size_t(r)].target) << r;
    }
}

}  // namespace
