// lab/app/main_window.cpp: Veltrom Lab's main window.
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>

#include "action_states.h"
#include "caption_line.h"
#include "command_runner.h"
#include "help.h"
#include "key_field.h"
#include "lab/lesson/lesson.h"
#include "lesson_runner.h"
#include "lab/view/translation.h"
#include "lesson_files.h"
#include "memory_guard.h"
#include "operation_command.h"
#include "player.h"
#include "presentation.h"
#include "range_dialog.h"
#include "samples.h"
#include "step_labels.h"
#include "tree_view.h"

namespace lab {
namespace {

constexpr int kRandomTreeMax = 100000;
constexpr int kInstant = int(std::size(Player::kSpeeds));  // the last speed choice: no motion

ActionId SpeedAction(int index) { return ActionId(int(ActionId::Speed1) + index); }

}  // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      stack_(new QUndoStack(this)),
      player_(new Player(this)),
      files_(new LessonFiles(
          &settings_, this, [this](const QString &path) { return openLesson(path); },
          [this] { return LessonOf(session_, lessonPlainTitle_.toStdString(), lessonTitles_); })),
      help_(std::make_unique<Help>(this)) {
    readSettings();
    const std::vector<ActionRow> rows = actionRows();
    createDock();
    createActions(rows);
    createMenus(rows);
    createToolBars(rows);
    createCentral();
    connectSignals();
    createPractice();
    retranslate();
    restoreWindow();
    onStepChanged();
}

void MainWindow::connectSignals() {
    connect(player_, &Player::stepChanged, this, &MainWindow::onStepChanged);
    connect(player_, &Player::momentChanged, view_->viewport(), qOverload<>(&QWidget::update));
    connect(player_, &Player::playingChanged, this, &MainWindow::updateActions);
    connect(runner_, &CommandRunner::historyChanged, this, &MainWindow::updateActions);
    connect(stack_, &QUndoStack::undoTextChanged, this, &MainWindow::updateActions);
    connect(stack_, &QUndoStack::redoTextChanged, this, &MainWindow::updateActions);
    connect(keyField_, &KeyField::insertRequested, this, &MainWindow::onInsertKeys);
}

MainWindow::~MainWindow() {
    // The stack empties itself as it goes, and says so: nobody is left to show it.
    stack_->disconnect(this);
    stack_->disconnect(runner_);
    player_->disconnect(this);
}

// ---- building

void MainWindow::readSettings() {
    player_->setSpeed(settings_.speed());
    player_->setInstant(settings_.instant());
    installLanguage();
}

void MainWindow::createDock() {
    historyDock_ = new QDockWidget(this);
    historyDock_->setObjectName(QStringLiteral("historyDock"));
    history_ = new QUndoView(stack_, historyDock_);
    history_->setObjectName(QStringLiteral("historyView"));
    history_->setUniformItemSizes(true);  // thousands of rows are laid out without measuring each
    historyDock_->setWidget(history_);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
}

void MainWindow::createActions(const std::vector<ActionRow> &rows) {
    auto *speeds = new QActionGroup(this);
    auto *languages = new QActionGroup(this);
    for (const ActionRow &row : rows) {
        QAction *a = row.flags & kDockToggle ? historyDock_->toggleViewAction() : new QAction(this);
        a->setObjectName(QString::fromLatin1(row.name));
        a->setShortcuts(row.keys);
        a->setShortcutContext(Qt::WindowShortcut);
        if (row.flags & (kToggle | kSpeedChoice | kLanguageChoice)) a->setCheckable(true);
        if (row.flags & kSpeedChoice) speeds->addAction(a);
        if (row.flags & kLanguageChoice) languages->addAction(a);
        if (row.flags & kDockToggle)
            addAction(a);  // its keys work while the dock is hidden
        else if (row.flags & kToggle)
            connect(a, &QAction::toggled, this, [this, slot = row.slot] { slot(*this); });
        else
            connect(a, &QAction::triggered, this, [this, slot = row.slot] { slot(*this); });
        actions_[size_t(row.id)] = a;
    }
    checkLanguage();
    action(ActionId::ShowHeight)->setChecked(settings_.showHeight());
    action(ActionId::ShowBalance)->setChecked(settings_.showBalance());
}

void MainWindow::createMenus(const std::vector<ActionRow> &rows) {
    const std::vector<MenuRow> menus = menuRows();
    for (const MenuRow &m : menus) {
        QMenu *menu = m.parent == MenuId::None ? menuBar()->addMenu(QString()) : new QMenu(menus_[size_t(m.parent)]);
        menu->setObjectName(QString::fromLatin1(m.name));
        menus_[size_t(m.id)] = menu;
    }
    for (const ActionRow &row : rows) {
        if (row.menu == MenuId::None) continue;
        QMenu *menu = menus_[size_t(row.menu)];
        if (row.flags & kSeparatorBefore) menu->addSeparator();
        menu->addAction(action(row.id));
        for (const MenuRow &m : menus) {
            if (m.parent == MenuId::None || m.after != row.id) continue;
            menu->addSeparator();
            menu->addMenu(menus_[size_t(m.id)]);
        }
    }
    files_->setMenus(menus_[size_t(MenuId::Recent)], action(ActionId::ClearRecent), menus_[size_t(MenuId::Lessons)]);
}

void MainWindow::createToolBars(const std::vector<ActionRow> &rows) {
    auto put = [this, &rows](QToolBar *bar, BarId id) {
        std::vector<const ActionRow *> on;
        for (const ActionRow &row : rows)
            if (row.bar.bar == id) on.push_back(&row);
        std::sort(on.begin(), on.end(), [](const ActionRow *a, const ActionRow *b) { return a->bar.place < b->bar.place; });
        for (const ActionRow *row : on) bar->addAction(action(row->id));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    keysBar_ = addToolBar(QString());
    keysBar_->setObjectName(QStringLiteral("keysToolBar"));
    keyField_ = new KeyField(keysBar_);
    keysBar_->addWidget(keyField_);
    put(keysBar_, BarId::Keys);

    addToolBarBreak();  // playback on a row of its own, so that neither bar is cut off
    playBar_ = addToolBar(QString());
    playBar_->setObjectName(QStringLiteral("playbackToolBar"));
    put(playBar_, BarId::Playback);
    speedBox_ = new QComboBox(playBar_);
    speedBox_->setObjectName(QStringLiteral("speedBox"));
    // Sized again when the language changes, not only for the words it was first shown with.
    speedBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i <= kInstant; i++) speedBox_->addItem(QString());
    playBar_->addWidget(speedBox_);
    stepLabel_ = new QLabel(playBar_);
    stepLabel_->setObjectName(QStringLiteral("stepLabel"));
    stepLabel_->setContentsMargins(8, 0, 8, 0);
    playBar_->addWidget(stepLabel_);
    connect(speedBox_, &QComboBox::activated, this, &MainWindow::onSpeed);

    int index = 2;
    for (int i = 0; i < kInstant; i++)
        if (Player::kSpeeds[i] == player_->speed()) index = i;
    if (player_->instant()) index = kInstant;
    speedBox_->setCurrentIndex(index);
    action(SpeedAction(index))->setChecked(true);
}

void MainWindow::createCentral() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);
    view_ = new TreeView(player_, central);
    view_->setObjectName(QStringLiteral("treeView"));
    caption_ = new CaptionLine(central);
    caption_->setObjectName(QStringLiteral("captionLine"));
    column->addWidget(view_, 1);
    column->addWidget(caption_);
    setCentralWidget(central);
    PaintOptions options;
    options.showHeight = settings_.showHeight();
    options.showBalance = settings_.showBalance();
    view_->setPaintOptions(options);
    memory_ = std::make_unique<MemoryGuard>(caption_, statusBar());
    stepLabels_ = std::make_unique<StepLabels>(player_, caption_, stepLabel_, view_);
    presentation_ = std::make_unique<Presentation>(this, view_, caption_);
    runner_ = new CommandRunner(&session_, stack_, player_, history_, memory_.get(), this);
    states_ = std::make_unique<ActionStates>(actions_, stack_, player_, &session_);
}

void MainWindow::restoreWindow() {
    if (!restoreGeometry(settings_.geometry())) resize(1100, 720);
    if (!restoreState(settings_.windowState())) resizeDocks({historyDock_}, {200}, Qt::Horizontal);
}

// ---- language

void MainWindow::installLanguage() {
    const QString choice = settings_.language();
    language_ = choice == QLatin1String("system") ? SystemLanguage() : choice;
    InstallTranslators(*qApp, language_);
    files_->setLanguage(language_);
}

void MainWindow::checkLanguage() {
    const QString choice = settings_.language();
    action(ActionId::LanguageSystem)->setChecked(choice == QLatin1String("system"));
    action(ActionId::LanguageEn)->setChecked(choice == QLatin1String("en"));
    action(ActionId::LanguageZh)->setChecked(choice == QLatin1String("zh"));
}

void MainWindow::setLanguageChoice(const QString &choice) {
    settings_.setLanguage(choice);
    checkLanguage();
    installLanguage();
    retranslate();
}

void MainWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate() {
    if (stepLabels_ == nullptr) return;  // a language change during the window's making
    for (const ActionRow &row : actionRows()) {
        QAction *a = action(row.id);
        a->setText(row.text);
        const QString keys = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(keys.isEmpty() ? row.tip : tr("%1 (%2)").arg(row.tip, keys));
        if (row.flags & kSpeedChoice) speedBox_->setItemText(int(row.id) - int(ActionId::Speed1), row.text);
    }
    for (const MenuRow &m : menuRows()) menus_[size_t(m.id)]->setTitle(m.title);
    speedBox_->setToolTip(tr("Playback speed, 0.25× to 4×, or instant (no motion)"));
    keysBar_->setWindowTitle(tr("Keys"));
    playBar_->setWindowTitle(tr("Playback"));
    historyDock_->setWindowTitle(tr("History"));
    history_->setEmptyLabel(tr("<empty tree>"));
    history_->setToolTip(tr("The operations so far; click one to go back to it"));
    view_->setToolTip(tr("The tree: drag to pan, Ctrl+wheel to zoom"));
    view_->setAccessibleName(tr("Tree"));
    caption_->setToolTip(tr("What the step shows"));
    stepLabel_->setToolTip(tr("The step shown, and the operation it belongs to"));
    for (int i = 0; i < stack_->count(); i++)
        // The stack hands its commands out as const; they are ours, made by pushEntriesFrom.
        static_cast<OperationCommand *>(const_cast<QUndoCommand *>(stack_->command(i)))->retranslate();
    history_->update();
    files_->retranslate();
    help_->refresh();
    onStepChanged();
    showLessonTitle();
    updateTitle();
}

// ---- the tree's commands

void MainWindow::runCommands(const std::vector<Command> &commands) { runner_->run(commands); }

void MainWindow::runKeys(CommandKind kind) {
    std::vector<int32_t> keys;
    if (!keyField_->takeKeys(&keys)) return;
    runner_->runKeys(kind, keys);
    keyField_->accepted();
}

void MainWindow::onInsertKeys(const std::vector<int32_t> &keys) {
    runner_->runKeys(CommandKind::Insert, keys);
    keyField_->accepted();
}

void MainWindow::onInsert() { runKeys(CommandKind::Insert); }
void MainWindow::onDelete() { runKeys(CommandKind::Delete); }
void MainWindow::onFind() { runKeys(CommandKind::Find); }
void MainWindow::onClear() {
    view_->fit();  // the next tree is shown whole
    runner_->clear();
}

void MainWindow::onSample(int index) {
    view_->fit();  // a new tree is shown whole
    runner_->sample(Samples()[size_t(index)].kind);
}
void MainWindow::onTraversal(Traversal order) { runner_->traversal(order); }

void MainWindow::onRandomKey() {
    const KeyRange range = settings_.randomRange();
    if (!runner_->insertRandomKey(range))
        keyField_->showMessage(tr("Every key from %1 to %2 is in the tree").arg(range.low).arg(range.high));
}

void MainWindow::onRandomTree() {
    bool ok = false;
    const KeyRange range = settings_.randomRange();
    // At most as many keys as the range holds.
    const int most = int(std::min<int64_t>(kRandomTreeMax, int64_t(range.high) - range.low + 1));
    const int n = QInputDialog::getInt(this, tr("Random Tree"),
                                       tr("Number of keys (drawn from %1 to %2):").arg(range.low).arg(range.high),
                                       std::min(10, most), 1, most, 1, &ok);
    if (!ok) return;
    view_->fit();  // a new tree is shown whole
    const int keys = runner_->randomTree(n, range);
    if (keys >= 0 && keys < n)
        statusBar()->showMessage(tr("The range %1 to %2 holds only %3 keys").arg(range.low).arg(range.high).arg(keys));
}

void MainWindow::onRandomRange() {
    RangeDialog dialog(settings_.randomRange(), this);
    if (dialog.exec() == QDialog::Accepted) settings_.setRandomRange(dialog.range());
}

// ---- playback and view

void MainWindow::onStepChanged() {
    if (stepLabels_ == nullptr) return;
    view_->sceneChanged();
    stepLabels_->update(language_);
    updateActions();
}

void MainWindow::updateActions() {
    if (states_ != nullptr) states_->update();
}

void MainWindow::onSpeed(int index) {
    player_->setInstant(index >= kInstant);
    if (index < kInstant) player_->setSpeed(Player::kSpeeds[index]);
    speedBox_->setCurrentIndex(index);
    action(SpeedAction(index))->setChecked(true);
    settings_.setPlayback(player_->speed(), player_->instant());
}

void MainWindow::onLabels() {
    if (view_ == nullptr) return;
    PaintOptions options = view_->paintOptions();
    options.showHeight = action(ActionId::ShowHeight)->isChecked();
    options.showBalance = action(ActionId::ShowBalance)->isChecked();
    view_->setPaintOptions(options);
    settings_.setLabels(options.showHeight, options.showBalance);
}

void MainWindow::onPresentation() { presentation_->set(action(ActionId::Presentation)->isChecked()); }

// ---- lessons

bool MainWindow::openLesson(const QString &path) {
    Lesson lesson;
    if (!files_->read(path, &lesson)) return false;
    view_->fit();  // a lesson opens with its tree whole
    runner_->runLesson(lesson);
    askLesson(lesson);
    lessonTitles_ = lesson.titles;
    lessonPlainTitle_ = lesson.title.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(lesson.title);
    showLessonTitle();
    files_->opened(path);
    updateTitle();
    return true;
}

bool MainWindow::saveLesson(const QString &path, QString *error) { return files_->write(path, error); }

// The title of the lesson opened, in the lab's language.
void MainWindow::showLessonTitle() {
    const auto own = lessonTitles_.find(language_.toStdString());
    lessonTitle_ = own != lessonTitles_.end() ? QString::fromStdString(own->second) : lessonPlainTitle_;
}

void MainWindow::updateTitle() {
    setWindowTitle(lessonTitle_.isEmpty() ? tr("Veltrom Lab") : tr("%1 — Veltrom Lab").arg(lessonTitle_));
}

// ---- events

void MainWindow::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        keyField_->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (isFullScreen()) action(ActionId::Presentation)->setChecked(false);
    settings_.setWindow(saveGeometry(), saveState());
    QMainWindow::closeEvent(event);
}

}  // namespace lab
