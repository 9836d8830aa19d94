// The main window's toolbar: its buttons in a panel of rows (QtToolBarPanel), docked at a
// side of the window or floating in a window of its own, where the user drags its right or
// bottom edge to give it the shape of more rows or fewer.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QToolBar>

class QtToolBarPanel;

class QtFloatingToolBar : public QToolBar {
 public:
  QtFloatingToolBar(const QString& title, QWidget* parent);

  QtToolBarPanel* Panel() const { return m_panel; }

 protected:
  bool event(QEvent* event) override;

 private:
  // A floating bar takes the shape the user drags its right or bottom edge to; true when
  // the event was such a drag.
  bool Reshape(QEvent* event);
  // Floating, the bar's window takes the size of its buttons, once the events waiting now
  // have been handled.
  void FitWhenIdle();

  QtToolBarPanel* m_panel;
  Qt::Edges m_drag;  // the edge being dragged now
};
