// The main window's status bar: the message pane, which shows the idle text or a command's
// prompt, and the lock-key panes, which follow the window system's word of the locks.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QHash>
#include <QStatusBar>

#include "platform/types.h"

class QLabel;
class QtResources;

class QtStatusPanes : public QStatusBar {
 public:
  QtStatusPanes(const QtResources& resources, QWidget* parent);

  // The panes by the ids of their strings; 0 is the message pane. False when a pane's string
  // is missing.
  bool SetIndicators(const UINT* ids, int count);
  // Reads the locks again and shows them.
  void UpdateLockPanes();

  QLabel* MessagePane() const { return m_messagePane; }
  QLabel* Pane(unsigned id) const { return m_panes.value(id); }

 private:
  const QtResources& m_resources;
  QLabel* m_messagePane = nullptr;
  QHash<unsigned, QLabel*> m_panes;
};
