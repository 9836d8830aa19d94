// tests/lab/view/tree_view_test.cpp: the tree view offscreen: a click told from a pan, and a
// zoomed view that follows each step's marked nodes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lab/app/action_table.h"
#include "lab/app/main_window.h"
#include "lab/app/player.h"
#include "lab/app/tree_view.h"
#include "lab/model/lab_tree.h"
#include "lab/model/operations.h"

using namespace lab;

namespace {

// A view of 640x480 showing one operation, played without motion.
class TreeViewTest : public testing::Test {
protected:
    void Show(const std::vector<int32_t> &keys, int32_t insert) {
        for (int32_t k : keys) tree.insert(k);
        player.setInstant(true);
        player.setOperations({std::make_shared<const Operation>(BuildInsert(tree, insert))}, 0, 0, false);
        view = std::make_unique<TreeView>(&player);
        QObject::connect(&player, &Player::stepChanged, view.get(), &TreeView::sceneChanged);
        view->resize(640, 480);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // The viewport pixel of a scene point.
    QPoint At(QPointF scenePoint) { return (scenePoint - view->visibleSceneRect().topLeft()).toPoint(); }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    }
    void Drag(QPoint from, QPoint to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    LabTree tree;
    Player player;
    std::unique_ptr<TreeView> view;
};

}  // namespace

// A press that moves less than the platform's drag distance is a click on what is under it; a
// longer one pans and clicks nothing.
TEST_F(TreeViewTest, AShortPressClicksALongOnePans) {
    Show({20, 10, 30}, 40);
    QSignalSpy nodes(view.get(), &TreeView::nodeClicked), places(view.get(), &TreeView::slotClicked);
    const Scene &scene = view->scene();
    const QPoint ten = At(scene.nodes[size_t(scene.indexOf(10))].box.center());
    const int near = QApplication::startDragDistance() - 1;
    Drag(ten, ten + QPoint(near / 2, near - near / 2));
    ASSERT_EQ(nodes.count(), 1);
    EXPECT_EQ(nodes.at(0).at(0).value<int32_t>(), 10);

    const QPoint place = At(view->scene().slotBox(Slot{10, Side::Left}).center());
    Drag(place, place);
    ASSERT_EQ(places.count(), 1);
    EXPECT_EQ(places.at(0).at(0).value<int32_t>(), 10);
    EXPECT_EQ(places.at(0).at(1).value<Side>(), Side::Left);

    view->zoomBy(6, QPointF(0, 0));  // wider than the view: room to pan
    const int x = view->horizontalScrollBar()->value();
    const QPoint on = At(view->scene().nodes[size_t(view->scene().indexOf(20))].box.center());
    Drag(on, on - QPoint(QApplication::startDragDistance() * 4, 0));
    EXPECT_EQ(nodes.count(), 1);
    EXPECT_EQ(places.count(), 1);
    EXPECT_EQ(view->horizontalScrollBar()->value(), x + QApplication::startDragDistance() * 4);
}

// Zoomed in, each step brings its marked nodes on screen (the view scrolls): all of them where
// they fit, else those of what happens now; and fit shows the whole tree again.
TEST_F(TreeViewTest, AZoomedViewFollowsTheStep) {
    std::vector<int32_t> keys;
    for (int32_t k = 1; k <= 63; ++k) keys.push_back(k * 2);
    Show(keys, 1);  // down the left edge, then rotations
    view->zoomBy(4, QPointF(640, 0));  // the top right corner, away from where 1 goes
    ASSERT_FALSE(view->fitting());
    const unsigned background = (1u << unsigned(Role::Path)) | (1u << unsigned(Role::Visited));
    int moved = 0, whole = 0;
    QPoint last(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    while (!player.atEnd()) {
        player.stepForward();
        const QPoint scroll(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        moved += scroll != last;
        last = scroll;
        const Scene &s = view->scene();
        const QRectF visible = view->visibleSceneRect();
        const double margin = s.keyPixels * 2;
        QRectF all, strong;
        int shown = 0, marked = 0;
        for (size_t i = 0; i < s.own; ++i) {
            if (!s.nodes[i].roles) continue;
            all |= s.nodes[i].box;
            if (s.nodes[i].roles & ~background) strong |= s.nodes[i].box;
            ++marked;
            shown += visible.contains(s.nodes[i].box);
        }
        auto fits = [&](const QRectF &r) {
            return r.width() + 2 * margin <= visible.width() && r.height() + 2 * margin <= visible.height();
        };
        const std::string at = "step " + std::to_string(player.stepIndex());
        if (fits(all)) {
            EXPECT_EQ(shown, marked) << at;
            ++whole;
        } else if (fits(strong)) {
            EXPECT_TRUE(visible.contains(strong)) << at;
        } else if (marked > 0) {
            EXPECT_GT(shown, 0) << at;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(whole, 0);
    view->fit();
    EXPECT_TRUE(view->fitting());
    EXPECT_TRUE(view->visibleSceneRect().contains(view->scene().tree));
}

// A big tree of ten-digit keys says "zoom in to read the keys" at fit, and only there: zoomed in,
// its keys are written, and the node under the pointer stays under it though the tree does not
// grow evenly. Fit and the zoom commands' tips say what they do.
TEST_F(TreeViewTest, ABigTreeSaysToZoomInUntilItsKeysRead) {
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < 255; ++i) keys.push_back((i % 2 ? -1 : 1) * (1000000000 + i * 4194301));
    Show(keys, 2147483000);
    PaintOptions o;
    o.presentation = true;
    view->setPaintOptions(o);
    view->resize(1024, 768);
    EXPECT_FALSE(view->keysReadable());
    const Scene &fit = view->scene();
    const int32_t probe = keys[40];
    const QPoint at = At(fit.nodes[size_t(fit.indexOf(probe))].box.center());
    view->zoomBy(4, QPointF(at));
    EXPECT_TRUE(view->keysReadable());
    const QRectF box = view->scene().nodes[size_t(view->scene().indexOf(probe))].box;
    EXPECT_TRUE(box.contains(view->visibleSceneRect().topLeft() + QPointF(at))) << "the node under the pointer moved away";
    view->fit();
    EXPECT_FALSE(view->keysReadable());

    for (const ActionRow &row : MainWindow::actionRows()) {
        if (row.id != ActionId::Fit && row.id != ActionId::ZoomIn && row.id != ActionId::ZoomOut) continue;
        EXPECT_FALSE(row.keys.isEmpty()) << row.name;
        const char *says = row.id == ActionId::Fit ? "whole tree" : row.id == ActionId::ZoomIn ? "larger" : "smaller";
        EXPECT_TRUE(row.tip.contains(QLatin1String(says))) << row.name << ": " << row.tip.toStdString();
    }
}

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
