// The built program in a real window (the shared fixture of tests/support/real_window.h): the
// keyboard and mouse driven with xdotool, pictures of the window taken with ImageMagick's
// import. For what only a real window shows: where the window system sends a key
// after a dialog closes.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "tests/support/real_window.h"

namespace {

class RealWindowTest : public RealWindowFixture {
 protected:
  void SetUp() override {
    // By the ASCII part of its title ("无标题 - Veltrom").
    StartProgram(VELTROM_BINARY, {}, "Veltrom$");
  }

  // The program's shown windows whose titles match name.
  QStringList Windows(const QString& name) {
    return Tool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(program.processId()), "--name", name})
        .split('\n', Qt::SkipEmptyParts);
  }

  // A window of the program besides the main one, with a title that matches name, once it is
  // shown (the about box by the ASCII part of its title; the floating toolbar, whose title is
  // all Chinese, by having one); empty when none appears.
  QString OtherWindow(const QString& name) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      for (const QString& id : Windows(name))
        if (id != window) return id;
      QThread::msleep(50);
    }
    return QString();
  }

  // Waits until the window is no longer shown.
  void WaitUntilGone(const QString& id) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (!Windows(".*").contains(id)) return;
      QThread::msleep(50);
    }
    ADD_FAILURE() << "window " << id.toStdString() << " stayed open";
  }

  // A window's place and size on the screen.
  QRect Geometry(const QString& id) {
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : Tool("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
      const QString value = line.section('=', 1);
      if (line.startsWith("X=")) x = value.toInt();
      if (line.startsWith("Y=")) y = value.toInt();
      if (line.startsWith("WIDTH=")) width = value.toInt();
      if (line.startsWith("HEIGHT=")) height = value.toInt();
    }
    return QRect(x, y, width, height);
  }

  // Presses the left button at from, moves through the points, lets go at the last one.
  void Drag(QPoint from, const QList<QPoint>& through) {
    QStringList args{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
    for (QPoint at : through) args << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    args << "mouseup" << "1";
    Tool("xdotool", args);
  }

  // Drags the toolbar out of the frame by its gripper, at the left end of the bar under the
  // menu bar: toolBar is then its own window, and oneRow the place and size it starts with.
  void FloatToolBar() {
    const QRect frame = Geometry(window);
    Drag(frame.topLeft() + QPoint(4, 35), {frame.topLeft() + QPoint(10, 45), QPoint(150, 500), QPoint(300, 650)});
    toolBar = OtherWindow(".");  // the toolbar's own window, "显隐工具栏", while it floats
    ASSERT_FALSE(toolBar.isEmpty()) << "the toolbar did not float";
    oneRow = Geometry(toolBar);
    ASSERT_GT(oneRow.width(), 4 * oneRow.height()) << "a floating toolbar starts in one row";
  }

  // The window's picture once it has settled and shows what ready says; the window system
  // and the program go at their own pace, slower still on a loaded machine or in a sanitizer
  // build, so ask again until then.
  QImage Settled(const std::function<bool(const QImage&)>& ready) {
    QImage shot;
    for (int attempt = 0; attempt < 40; ++attempt) {
      shot = server.Settled(window, dir.path() + "/shot.ppm");
      if (!shot.isNull() && ready(shot)) return shot;
      QThread::msleep(50);
    }
    ADD_FAILURE() << "the window never showed what was waited for";
    return shot;
  }

  void CloseTheAboutBoxWithEnterAndSeeTheTree(const QList<QStringList>& press);

  QString toolBar;  // the floating toolbar's own window
  QRect oneRow;
};

// The rows in which after differs from before, other than where after is pure blue (the frame
// of an announcement's preview).
QList<int> ChangedRows(const QImage& before, const QImage& after) {
  QList<int> rows;
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
      const QRgb now = after.pixel(x, y) & 0xFFFFFF;
      if (now != (before.pixel(x, y) & 0xFFFFFF) && now != 0x0000FF) {
        rows << y;
        break;
      }
    }
  return rows;
}

// Builds the tree, opens the about box and closes it with the Enter that press sends; then
// the tree must still be there.
void RealWindowTest::CloseTheAboutBoxWithEnterAndSeeTheTree(const QList<QStringList>& press) {
  const QImage start = Settled([](const QImage&) { return true; });
  Tool("xdotool", {"mousemove", "--window", window, "400", "300", "click", "1"});  // the tree of 256 keys
  // The tree of 256 keys fills most of the view; a smaller change is the window still settling.
  const QImage tree = Settled([&](const QImage& shot) {
    const QList<int> rows = ChangedRows(start, shot);
    return !rows.isEmpty() && rows.back() - rows.front() > 150;
  });

  // Help > About with the keyboard, then Enter on its OK button: the key goes down in the
  // dialog and comes up over the view.
  Tool("xdotool", {"key", "alt+h", "a"});
  const QString about = OtherWindow("Veltrom");  // "关于 Veltrom"
  ASSERT_FALSE(about.isEmpty()) << "the about box did not appear";
  for (const QStringList& args : press) Tool("xdotool", args);
  WaitUntilGone(about);

  // INSERT comes after that key-up: once its announcement shows, the key-up has been handled.
  Tool("xdotool", {"key", "Insert"});
  const QImage after = Settled([&](const QImage& shot) { return !ChangedRows(tree, shot).isEmpty(); });
  // All that changed is the announcement's text line (and its blue frame): the tree is there.
  const QList<int> rows = ChangedRows(tree, after);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_LE(rows.back() - rows.front(), 30) << "rows " << rows.front() << " to " << rows.back() << " changed";
}

TEST_F(RealWindowTest, EnterThatClosesTheAboutBoxLeavesTheTree) {
  CloseTheAboutBoxWithEnterAndSeeTheTree({{"key", "Return"}});
}

// Held past the window system's repeat delay (660 ms): the repeats of the key that closed the
// dialog go down over the view, and the key comes up there once.
TEST_F(RealWindowTest, EnterHeldUntilItRepeatsOverTheViewLeavesTheTree) {
  CloseTheAboutBoxWithEnterAndSeeTheTree({{"keydown", "Return"}, {"sleep", "1.5"}, {"keyup", "Return"}});
}

TEST_F(RealWindowTest, LockPaneFollowsCapsLockPressedWhileAnotherWindowHasTheKeyboard) {
  const QImage before = Settled([](const QImage&) { return true; });
  // The keyboard goes to the root window, and the pointer too (keys go to the window under
  // it otherwise), so the program sees no key event of Caps Lock.
  const QString root = Tool("xdotool", {"search", "--maxdepth", "0", "--name", ".*"}).section('\n', 0, 0);
  ASSERT_FALSE(root.isEmpty());
  const QRect frame = Geometry(window);
  Tool("xdotool", {"mousemove", QString::number(frame.right() + 100), QString::number(frame.bottom() + 100)});
  Tool("xdotool", {"windowfocus", "--sync", root});
  Tool("xdotool", {"key", "Caps_Lock"});
  // The status bar's right half (the lock panes) shows it.
  auto panes = [](const QImage& shot) { return shot.copy(shot.width() / 2, shot.height() - 24, shot.width() / 2, 24); };
  const QImage after = Settled([&](const QImage& shot) { return panes(shot) != panes(before); });
  EXPECT_NE(panes(before), panes(after));
  Tool("xdotool", {"key", "Caps_Lock"});
}

TEST_F(RealWindowTest, FloatingToolbarTakesRowsFromItsDraggedEdgeAndDocksAgain) {
  ASSERT_NO_FATAL_FAILURE(FloatToolBar());
  const QString bar = toolBar;
  const QRect frame = Geometry(window);

  // Its right edge dragged to a third of its width: the buttons wrap into rows.
  const QPoint edge(oneRow.right() - 1, oneRow.center().y());
  Drag(edge, {edge - QPoint(10, 0), QPoint(oneRow.left() + oneRow.width() / 3, edge.y())});
  // The program and the window system take the drag's moves at their own pace, and the
  // bar may wrap before it has reached its last width: wait for the size the drag ends at.
  const auto wrapped = [&](const QRect& r) {
    return r.width() <= oneRow.width() / 3 + 8 && r.height() >= 2 * oneRow.height() - 8;
  };
  QRect rows;
  for (int attempt = 0; attempt < 200 && !wrapped(rows = Geometry(bar)); ++attempt) QThread::msleep(50);
  EXPECT_LE(rows.width(), oneRow.width() / 3 + 8);
  EXPECT_GE(rows.height(), 2 * oneRow.height() - 8) << "two or more rows";

  // Back by its gripper onto the top of the frame: docked, its own window gone.
  const QPoint gripper(rows.left() + 5, rows.center().y());
  Drag(gripper, {gripper + QPoint(5, -10), frame.topLeft() + QPoint(300, 60), frame.topLeft() + QPoint(300, 35)});
  WaitUntilGone(bar);
}

TEST_F(RealWindowTest, FloatingToolbarPassingOverADockAreaKeepsTheSizeOfItsButtons) {
  ASSERT_NO_FATAL_FAILURE(FloatToolBar());
  const QString bar = toolBar;
  const QRect frame = Geometry(window);

  // By its gripper over the frame's left side, where it would dock on end, and on out to the
  // right of the frame, where it floats again: the button held down all the way.
  const QPoint gripper(oneRow.left() + 5, oneRow.center().y());
  const QPoint left = frame.topLeft() + QPoint(10, frame.height() / 2);
  Tool("xdotool", {"mousemove", QString::number(gripper.x()), QString::number(gripper.y()), "mousedown", "1",
                   "mousemove", QString::number(gripper.x() + 5), QString::number(gripper.y() - 5), "mousemove",
                   QString::number(left.x() + 200), QString::number(left.y()), "mousemove", QString::number(left.x()),
                   QString::number(left.y())});
  QThread::msleep(500);
  const QPoint away(frame.right() + 50, frame.top() + 100);
  Tool("xdotool", {"mousemove", QString::number(left.x() + 200), QString::number(left.y()), "mousemove",
                   QString::number(away.x()), QString::number(away.y()), "mouseup", "1"});
  // Floating again in one row, as large as its buttons: not as tall as a column of them.
  const auto fitted = [&](const QRect& r) { return r.height() <= oneRow.height() + 8 && r.width() >= oneRow.width() - 8; };
  QRect after;
  for (int attempt = 0; attempt < 100 && !fitted(after = Geometry(bar)); ++attempt) QThread::msleep(50);
  EXPECT_LE(after.height(), oneRow.height() + 8) << after.width() << "x" << after.height();
  EXPECT_GE(after.width(), oneRow.width() - 8) << after.width() << "x" << after.height();
  QStringList floating = Windows(".");  // a shown window with a title, besides the main one
  floating.removeAll(window);
  EXPECT_FALSE(floating.isEmpty()) << "it docked";
}

}  // namespace
