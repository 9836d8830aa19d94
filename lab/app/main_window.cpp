// lab/app/main_window.cpp: Veltrom Lab's main window.
#include "main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QFocusFrame>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "action_states.h"
#include "caption_line.h"
#include "code_dock.h"
#include "command_runner.h"
#include "help.h"
#include "history_model.h"
#include "key_field.h"
#include "lab/lesson/lesson.h"
#include "lesson_runner.h"
#include "lab/view/translation.h"
#include "lesson_files.h"
#include "memory_guard.h"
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

// The window, with a frame of that size round it, made no larger than area and moved into it.
void FitInside(QWidget *window, QSize frame, const QRect &area) {
    QRect outer(window->frameGeometry().topLeft(), (window->size() + frame).boundedTo(area.size()));
    outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
    window->resize(outer.size() - frame);
    window->move(outer.topLeft());  // the frame's place, whoever draws the frame
}

}  // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      player_(new Player(this)),
      files_(new LessonFiles(
          &settings_, this, [this](const QString &path) { return openLesson(path); },
          [this](std::string_view kept) {
              // The whole line of work, wherever playback stands in it: a lesson paused at its
              // first step is saved whole.
              const size_t at = session_.position();
              session_.goTo(session_.size());
              try {
                  std::string text = LessonTextOf(session_, lessonPlainTitle_.toStdString(), lessonTitles_, kept,
                                                    runner_->lessonPlayback());
                  session_.goTo(at);
                  return text;
              } catch (...) {
                  session_.goTo(at);  // where playback stands, whatever stopped the writing
                  throw;
              }
          })),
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
    connect(runner_, &CommandRunner::historyChanged, this, &MainWindow::onHistoryChanged);
    connect(runner_, &CommandRunner::ran, this, [this] { unsaved_ = true; });
    connect(files_, &LessonFiles::saved, this, [this] { unsaved_ = false; });
    connect(history_, &QListView::clicked, this, &MainWindow::onHistoryClicked);
    connect(history_, &QListView::activated, this, &MainWindow::onHistoryClicked);
    connect(keyField_, &KeyField::insertRequested, this, &MainWindow::onInsertKeys);
}

MainWindow::~MainWindow() {
    // The player outlives the session, which the runner would follow it into.
    player_->disconnect(this);
    player_->disconnect(runner_);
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
    // The list in a margin of the style's focus frame, which is drawn round the list while it
    // has the focus.
    auto *box = new QWidget(historyDock_);
    auto *column = new QVBoxLayout(box);
    const int h = style()->pixelMetric(QStyle::PM_FocusFrameHMargin), v = style()->pixelMetric(QStyle::PM_FocusFrameVMargin);
    column->setContentsMargins(h, v, h, v);
    historyModel_ = new HistoryModel(&session_, this);
    history_ = new QListView(box);
    history_->setObjectName(QStringLiteral("historyView"));
    history_->setModel(historyModel_);
    history_->setItemDelegate(new HistoryDelegate(history_));
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->setUniformItemSizes(true);  // thousands of rows are laid out without measuring each
    column->addWidget(history_);
    historyDock_->setWidget(box);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
    auto *focusFrame = new QFocusFrame(box);
    // The list, not the window: focus moves while the window is being taken down too.
    connect(qApp, &QApplication::focusChanged, focusFrame, [list = history_, focusFrame](QWidget *, QWidget *now) {
        focusFrame->setWidget(now == list ? list : nullptr);
    });
    // The code beside the picture, shown when asked for (View ▸ Code, a lesson's `code`).
    codeDock_ = new CodeDock(this);
    addDockWidget(Qt::RightDockWidgetArea, codeDock_);
    codeDock_->hide();
}

void MainWindow::createActions(const std::vector<ActionRow> &rows) {
    auto *speeds = new QActionGroup(this);
    auto *languages = new QActionGroup(this);
    auto *balances = new QActionGroup(this);
    auto *leaves = new QActionGroup(this);
    for (const ActionRow &row : rows) {
        QDockWidget *dock = row.id == ActionId::Code ? codeDock_ : historyDock_;
        QAction *a = row.flags & kDockToggle ? dock->toggleViewAction() : new QAction(this);
        a->setObjectName(QString::fromLatin1(row.name));
        a->setShortcuts(row.keys);
        a->setShortcutContext(Qt::WindowShortcut);
        // Its keys work whatever shows: a hidden menu bar (presentation) takes no shortcut along.
        addAction(a);
        if (row.flags & (kToggle | kSpeedChoice | kLanguageChoice | kBalanceChoice | kLeafChoice)) a->setCheckable(true);
        if (row.flags & kSpeedChoice) speeds->addAction(a);
        if (row.flags & kLanguageChoice) languages->addAction(a);
        if (row.flags & kBalanceChoice) balances->addAction(a);
        if (row.flags & kLeafChoice) leaves->addAction(a);
        if (!(row.flags & kDockToggle))  // the dock's own action shows and hides it
            connect(a, row.flags & kToggle ? &QAction::toggled : &QAction::triggered, this,
                    [this, slot = row.slot] { slot(*this); });
        actions_[size_t(row.id)] = a;
    }
    checkLanguage();
    action(ActionId::ShowHeight)->setChecked(settings_.showHeight());
    action(ActionId::ShowBalance)->setChecked(settings_.showBalance());
    const Conventions conventions = settings_.conventions();
    const bool rightLeft = conventions.balance == Conventions::Balance::RightMinusLeft;
    action(rightLeft ? ActionId::BalanceRightLeft : ActionId::BalanceLeftRight)->setChecked(true);
    action(conventions.leafHeight == 0 ? ActionId::LeafHeight0 : ActionId::LeafHeight1)->setChecked(true);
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
        for (const ActionRow *row : on) {
            bar->addAction(action(row->id));
            // In the Tab order, as the key field is: the bar serves the keyboard too.
            bar->widgetForAction(action(row->id))->setFocusPolicy(Qt::TabFocus);
        }
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    keysBar_ = addToolBar(QString());
    keysBar_->setObjectName(QStringLiteral("keysToolBar"));
    keyField_ = new KeyField(keysBar_);
    keysBar_->addWidget(keyField_);
    put(keysBar_, BarId::Keys);
    // What was wrong with the keys shows in the status bar, where it moves no button.
    statusBar()->addWidget(keyField_->messageLabel(), 1);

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
    createAwayBar(central);
    column->addWidget(awayBar_);
    column->addWidget(view_, 1);
    column->addWidget(caption_);
    setCentralWidget(central);
    PaintOptions options;
    options.showHeight = settings_.showHeight();
    options.showBalance = settings_.showBalance();
    options.conventions = settings_.conventions();
    view_->setPaintOptions(options);
    memory_ = std::make_unique<MemoryGuard>(caption_, statusBar());
    stepLabels_ = std::make_unique<StepLabels>(player_, caption_, stepLabel_, view_);
    presentation_ = std::make_unique<Presentation>(PresentationParts{
        this, view_, caption_, action(ActionId::Presentation), action(ActionId::StepForward), action(ActionId::StepBack),
        action(ActionId::BlankScreen),
        {action(ActionId::FirstStep), action(ActionId::StepBack), action(ActionId::PlayPause), action(ActionId::GoOn),
         action(ActionId::StepForward),
         action(ActionId::LastStep), action(ActionId::PreviousOperation), action(ActionId::NextOperation)}});
    runner_ = new CommandRunner(&session_, player_, memory_.get(), this);
    states_ = std::make_unique<ActionStates>(actions_, player_, &session_);
}

// While on a detour, a bar over the tree says so and offers the way back.
void MainWindow::createAwayBar(QWidget *parent) {
    awayBar_ = new QWidget(parent);
    awayBar_->setObjectName(QStringLiteral("awayBar"));
    auto *row = new QHBoxLayout(awayBar_);
    row->setContentsMargins(0, 0, 0, 0);
    awayLabel_ = new QLabel(awayBar_);
    auto *back = new QToolButton(awayBar_);
    back->setObjectName(QStringLiteral("backToLessonButton"));
    back->setDefaultAction(action(ActionId::BackToLesson));
    back->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(awayLabel_);
    row->addWidget(back);
    row->addStretch(1);
    awayBar_->hide();
}

void MainWindow::restoreWindow() {
    if (!restoreGeometry(settings_.geometry())) {
        resize(1100, 720);
        // Centred on the screen it opens on; fitToScreen() shrinks it where that is small.
        move(screen()->availableGeometry().center() - rect().center());
    }
    if (!restoreState(settings_.windowState())) resizeDocks({historyDock_}, {200}, Qt::Horizontal);
    fitToScreen();
}

void MainWindow::fitToScreen() {
    const QRect available = screen()->availableGeometry();
    // A dock left floating where a larger screen had room comes back onto this one.
    for (QDockWidget *dock : findChildren<QDockWidget *>())
        if (dock->isFloating() && !available.contains(dock->frameGeometry()))
            FitInside(dock, dock->frameGeometry().size() - dock->size(), available);
    if (isMaximized() || isFullScreen()) return;
    // The frame's size is known once the window manager has framed the window; until then,
    // room for a title bar and thin borders.
    QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) frame = QSize(8, 36);
    FitInside(this, frame, available);
}

// ---- language

void MainWindow::installLanguage() {
    const QString choice = settings_.language();
    language_ = choice == QLatin1String("system") ? SystemLanguage() : choice;
    InstallTranslators(*qApp, language_, {QStringLiteral("lab_app")});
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
    speedBox_->setAccessibleName(tr("Playback speed"));
    speedBox_->view()->setAccessibleName(tr("Playback speed"));
    keysBar_->setWindowTitle(tr("Keys"));
    playBar_->setWindowTitle(tr("Playback"));
    historyDock_->setWindowTitle(tr("History"));
    historyDock_->setAccessibleName(tr("History"));
    history_->setAccessibleName(tr("Operations so far"));
    keysBar_->setAccessibleName(tr("Keys"));
    playBar_->setAccessibleName(tr("Playback"));
    presentation_->retranslate();
    history_->setToolTip(tr("The operations so far, each detour under the row it left from; click one to go to it"));
    awayLabel_->setText(tr("A detour: the lesson is kept whole."));
    view_->setToolTip(tr("The tree: drag to pan, Ctrl+wheel to zoom"));
    view_->setAccessibleName(tr("Tree"));
    caption_->setToolTip(tr("What the step shows"));
    stepLabel_->setToolTip(tr("The step shown, and the operation it belongs to"));
    historyModel_->retranslate();
    codeDock_->retranslate();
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
    forgetLesson();
}

void MainWindow::onSample(int index) {
    view_->fit();  // a new tree is shown whole
    runner_->sample(Samples()[size_t(index)].kind);
    forgetLesson();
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
    if (keys >= 0) forgetLesson();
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
    codeDock_->showStep(player_->hasOperation() ? &player_->step() : nullptr);
    stepLabels_->update(language_);
    updateActions();
}

void MainWindow::onHistoryChanged() {
    historyModel_->refresh();
    const QModelIndex current = historyModel_->index(historyModel_->currentRow());
    history_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    history_->scrollTo(current);
    awayBar_->setVisible(session_.awayFromLesson());
    updateActions();
}

void MainWindow::onHistoryClicked(const QModelIndex &index) {
    if (index.isValid()) runner_->goTo(historyModel_->row(index.row()).target);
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

void MainWindow::onConventions() {
    if (view_ == nullptr) return;
    PaintOptions options = view_->paintOptions();
    options.conventions.balance = action(ActionId::BalanceRightLeft)->isChecked() ? Conventions::Balance::RightMinusLeft
                                                                                  : Conventions::Balance::LeftMinusRight;
    options.conventions.leafHeight = action(ActionId::LeafHeight0)->isChecked() ? 0 : 1;
    view_->setPaintOptions(options);
    settings_.setConventions(options.conventions);
    onStepChanged();  // the caption's balance, and what the screen reader hears
}

void MainWindow::onPresentation() {
    presentation_->set(action(ActionId::Presentation)->isChecked());
    codeDock_->setPresentation(action(ActionId::Presentation)->isChecked());
}
void MainWindow::onBlank() { presentation_->setBlank(action(ActionId::BlankScreen)->isChecked()); }

// ---- lessons

bool MainWindow::openLesson(const QString &path) {
    Lesson lesson;
    if (!files_->read(path, &lesson)) return false;
    if (!keepOrDropWork()) return false;
    view_->fit();  // a lesson opens with its tree whole
    runner_->runLesson(lesson);
    unsaved_ = false;
    codeDock_->showLessonCode(lesson.code);
    askLesson(lesson);
    lessonTitles_ = lesson.titles;
    lessonPlainTitle_ = lesson.title.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(lesson.title);
    showLessonTitle();
    files_->opened(path);
    updateTitle();
    return true;
}

bool MainWindow::saveLesson(const QString &path, QString *error) { return files_->write(path, error); }

bool MainWindow::keepOrDropWork(bool quitting) {
    if (!unsaved_) return true;
    QMessageBox box(QMessageBox::Warning, tr("Veltrom Lab"), tr("The history holds operations not saved in a lesson."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedBox"));
    box.setInformativeText(quitting ? tr("Save them before Veltrom Lab closes?") : tr("Save them before the lesson starts?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        files_->save();
        return !unsaved_;  // saved, unless the user cancelled the file dialog or writing failed
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// The title of the lesson opened, in the lab's language.
void MainWindow::showLessonTitle() {
    const auto own = lessonTitles_.find(language_.toStdString());
    lessonTitle_ = own != lessonTitles_.end() ? QString::fromStdString(own->second) : lessonPlainTitle_;
}

void MainWindow::forgetLesson() {
    lessonTitles_.clear();
    lessonPlainTitle_.clear();
    showLessonTitle();
    updateTitle();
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
    if (!keepOrDropWork(true)) {
        event->ignore();
        return;
    }
    if (presentation_->active()) action(ActionId::Presentation)->setChecked(false);
    settings_.setWindow(saveGeometry(), saveState());
    QMainWindow::closeEvent(event);
}

}  // namespace lab
