// The buttons of a toolbar, in rows: one row while the bar is docked at the top or bottom,
// one column at the left or right, and as many rows as its width leaves when it floats and
// the user drags its edge.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QList>
#include <QSize>
#include <QWidget>

class QAction;

class QtToolBarPanel : public QWidget {
 public:
  explicit QtToolBarPanel(QWidget* parent);

  // A flat button for the action (its icon, tooltip and status prompt), or a separator.
  void AddButton(QAction* action, const QSize& iconSize);
  void AddSeparator();

  // Rows as wide as width at most (at least one button each); 0: everything in one line.
  void SetRowWidth(int width);
  void SetVertical(bool vertical);
  // The number of rows (columns when vertical) laid out now.
  int Lines() const { return m_lines; }
  // The command ids of the buttons in order, 0 for a separator.
  QList<unsigned> Commands() const;

  QSize sizeHint() const override { return m_size; }
  QSize minimumSizeHint() const override { return m_size; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the buttons and separators; the size they take.
  QSize Arrange(bool place);
  void Relayout();

  QList<QWidget*> m_items;  // buttons and separators, in order
  int m_rowWidth = 0;
  bool m_vertical = false;
  int m_lines = 1;
  QSize m_size;
};
