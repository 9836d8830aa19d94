/*
 * Carries commands from menus, toolbar buttons and keys to the frame, and the frame's answers back
 * to the actions. A triggered action or a matching key ends in Run, which asks OnCmdMsg for the
 * command's state and sends WM_COMMAND only when it is handled and enabled. UpdateStates puts the
 * same question for the actions when a menu opens and when the window refreshes. Keys come through
 * an event filter on the whole application, so it has to sort out the ones meant for this window.
 * Detach must be called before the frame goes, since Run and UpdateStates use m_frame until it is
 * null.
 */
#include "platform/qt/QtFrameCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStatusBar>

#include "platform/commands.h"
#include "platform/frame.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtResources.h"
#include "platform/qt/QtStatusPanes.h"
#include "platform/recentfilelist.h"

namespace {
// The menus' own style: a disabled item can be highlighted, by the pointer or by the arrow
// keys, and its prompt then shows in the status bar, as an enabled item's does.
class MenuStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};
}  // namespace

QtFrameCommands::QtFrameCommands(QtFrameWindow* window, CFrameWnd* frame, const QtResources& resources,
                                 unsigned resourceId, const CRecentFileList* recentFiles)
    : QObject(window),
      m_window(window),
      m_frame(frame),
      m_resources(resources),
      m_recentFiles(recentFiles),
      m_menuStyle(new MenuStyle(QApplication::style()->name())) {
  // setStyle does not take ownership, so this object must own the style. It is made from the
  // style's name, with a base style of its own, because a QProxyStyle given the application's
  // style object would take that over.
  m_menuStyle->setParent(this);
  CreateMenus(resourceId);
  for (const AcceleratorResource& accelerator : m_resources.Accelerators(resourceId))
    m_accelerators.append({accelerator.keys, accelerator.id});
  qApp->installEventFilter(this);
}

QtFrameCommands::~QtFrameCommands() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

QString QtFrameCommands::Prompt(unsigned id) const { return m_resources.String(id).section('\n', 0, 0); }
QString QtFrameCommands::ToolTip(unsigned id) const { return m_resources.String(id).section('\n', 1, 1); }

void QtFrameCommands::CreateMenus(unsigned resourceId) {
  for (const MenuResource& menuResource : m_resources.Menu(resourceId)) {
    QMenu* menu = m_window->menuBar()->addMenu(menuResource.text);
    menu->setStyle(m_menuStyle);
    connect(menu, &QMenu::aboutToShow, this, &QtFrameCommands::UpdateStates);
    // Qt shows the prompts of enabled items only; a disabled one's is shown here, and taken
    // away when the menu's highlight leaves it for no item.
    connect(menu, &QMenu::hovered, this, [this](QAction* action) {
      QStatusBar* bar = m_window->StatusPanes();
      // Set on each highlight, so moving on to an enabled item drops the flag and leaves the
      // message to Qt.
      m_disabledPromptShown = bar != nullptr && !action->isEnabled() && !action->isSeparator();
      if (m_disabledPromptShown) bar->showMessage(action->statusTip());
    });
    // A prompt left by the last item highlighted goes with the menu.
    connect(menu, &QMenu::aboutToHide, this, [this] {
      if (!m_disabledPromptShown) return;
      m_disabledPromptShown = false;
      if (QStatusBar* bar = m_window->StatusPanes()) bar->clearMessage();
    });
    for (const MenuItemResource& item : menuResource.items) {
      if (item.separator) {
        menu->addSeparator();
        continue;
      }
      QAction* action = CreateAction(item.id, item.text);
      action->setEnabled(!item.disabled);
      menu->addAction(action);
      // The item with this id only marks the place of the list: the file items go in before it,
      // and it shows itself when there are none.
      if (item.id == ID_FILE_MRU_FILE1) {
        m_fileMenu = menu;
        m_recentPlaceholder = action;
        // Whatever changed the list, the menu shows it as it is when it opens.
        connect(menu, &QMenu::aboutToShow, this, &QtFrameCommands::UpdateRecentFiles);
      }
    }
  }
  UpdateRecentFiles();
}

void QtFrameCommands::Detach() {
  m_frame = nullptr;
  qApp->removeEventFilter(this);
}

bool QtFrameCommands::TranslateAccelerator(const QKeyEvent& event) {
  // Other modifier bits, such as the keypad's, are dropped so that they cannot spoil the
  // comparison: Ctrl with the keypad's plus matches an entry for Ctrl and plus.
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QKeyCombination pressed(modifiers, Qt::Key(event.key()));
  for (const Accelerator& accelerator : m_accelerators) {
    if (accelerator.keys != pressed) continue;
    Run(accelerator.id);
    return true;
  }
  return false;
}

bool QtFrameCommands::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (m_disabledPromptShown && (type == QEvent::MouseMove || type == QEvent::KeyPress)) {
    // The filter runs before the menu sees the event, so activeAction() would still give the old
    // item here; the queued call looks once the menu has handled it.
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // Once the menu has moved its highlight: onto no item, the prompt goes.
      QMetaObject::invokeMethod(
          this,
          [this, menu = QPointer<QMenu>(menu)] {
            if (menu == nullptr || !m_disabledPromptShown || menu->activeAction() != nullptr) return;
            m_disabledPromptShown = false;
            if (QStatusBar* bar = m_window->StatusPanes()) bar->clearMessage();
          },
          Qt::QueuedConnection);
    }
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Qt hands a key to the window's QWindow before the focus widget; that first pass is let
  // through, so the key is not handled twice.
  if (widget == nullptr) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // The release of a key that an accelerator took is not a key of its own either.
  if (type == QEvent::KeyRelease) {
    // Tested ahead of the window check below, since the command may have opened a dialog and the
    // release then goes to another window.
    if (key.key() != m_acceleratorKey) return false;
    // A held key can send auto-repeat releases too; the key is forgotten only at the real one.
    if (!key.isAutoRepeat()) m_acceleratorKey = 0;
    return true;
  }
  if (m_frame == nullptr || widget->window() != m_window || QApplication::activePopupWidget() != nullptr ||
      QApplication::activeModalWidget() != nullptr)
    return false;
  if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier) {
    const QList<QAction*> menus = m_window->menuBar()->actions();
    if (menus.isEmpty()) return false;
    m_window->menuBar()->setActiveAction(menus.front());
    return true;
  }
  if (!TranslateAccelerator(key)) return false;
  m_acceleratorKey = key.key();
  return true;
}

QAction* QtFrameCommands::CreateAction(unsigned id, const QString& text) {
  auto* action = new QAction(text, this);
  action->setStatusTip(Prompt(id));
  action->setToolTip(ToolTip(id).isEmpty() ? Prompt(id) : ToolTip(id));
  action->setIconVisibleInMenu(false);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  m_actions.insert(id, action);
  return action;
}

// A toolbar button for a command that has a menu item shares its action, so both change state
// together.
QAction* QtFrameCommands::ActionFor(unsigned id) {
  QAction* action = m_actions.value(id);
  return action != nullptr ? action : CreateAction(id, Prompt(id));
}

void QtFrameCommands::Run(unsigned id) {
  if (m_frame == nullptr) return;
  CCmdUI state(id);
  if (!m_frame->OnCmdMsg(id, &state) || !state.m_enabled) return;
  m_frame->SendMessage(WM_COMMAND, id);
  // Still valid when the command closed the frame: Destroy leaves the window's deletion to the
  // event loop.
  m_window->RefreshWhenIdle();
}

void QtFrameCommands::UpdateState(unsigned id, QAction* action) {
  CCmdUI state(id);
  const bool handled = m_frame->OnCmdMsg(id, &state);
  action->setEnabled(handled && state.m_enabled);
  // An action becomes checkable the first time its command reports a check, and stays so. Qt flips
  // a checkable item when it is clicked; setChecked puts back what the frame reports, without
  // running the command.
  if (state.m_checked && !action->isCheckable()) action->setCheckable(true);
  if (action->isCheckable()) action->setChecked(state.m_checked);
}

void QtFrameCommands::UpdateStates() {
  if (m_frame == nullptr) return;
  for (auto it = m_actions.begin(); it != m_actions.end(); ++it) UpdateState(it.key(), it.value());
  for (QAction* action : m_recentActions) UpdateState(action->data().toUInt(), action);
}

void QtFrameCommands::UpdateRecentFiles() {
  if (m_fileMenu == nullptr || m_recentPlaceholder == nullptr) return;
  std::vector<std::string> files;
  for (int i = 0; m_recentFiles != nullptr && i < m_recentFiles->GetCount(); ++i) files.push_back((*m_recentFiles)[i]);
  // This runs on every refresh, so an unchanged list ends here and its items are kept.
  if (files == m_recentShown && m_recentActions.size() == int(files.size())) return;
  for (QAction* action : m_recentActions) {
    m_fileMenu->removeAction(action);
    delete action;
  }
  m_recentActions.clear();
  m_recentShown = files;
  m_recentPlaceholder->setVisible(files.empty());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const unsigned id = ID_FILE_MRU_FILE1 + unsigned(i);
    // The label's one mnemonic is its number: an '&' of the name is shown as itself.
    const QString name = QString::fromStdString(files[i]).replace('&', QLatin1String("&&"));
    // The name goes in last, so a %1 in it is not replaced. A second file a&b.txt gets the label
    // "&2 a&&b.txt".
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), this);
    action->setStatusTip(Prompt(id));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    m_fileMenu->insertAction(m_recentPlaceholder, action);
    m_recentActions.append(action);
  }
}
