// lab/app/main_window.cpp: Veltrom Lab's main window.
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "action_states.h"
#include "caption_line.h"
#include "code_dock.h"
#include "command_runner.h"
#include "detour_bar.h"
#include "help.h"
#include "history_dock.h"
#include "key_field.h"
#include "lab/view/translation.h"
#include "lesson_files.h"
#include "lesson_flow.h"
#include "memory_guard.h"
#include "player.h"
#include "presentation.h"
#include "random_commands.h"
#include "samples.h"
#include "speed_box.h"
#include "step_labels.h"
#include "tree_view.h"
#include "view_options.h"
#include "window_placement.h"

namespace lab {
namespace {

// Builds the lab's window from tables of actions and menus, then joins its parts by signals.
// Commands typed or picked go to the runner, which works on the session and the player; their
// signals come back here to refresh the docks, the labels and the actions' states. The parts
// depend on each other, so the order of building counts: docks, actions, menus and bars, then the
// centre that takes the actions. Texts are filled in last, from the same tables, and again when
// the language changes.
ActionId SpeedAction(int index) { return ActionId(int(ActionId::Speed1) + index); }

}  // namespace

// player_ and lessons_ are made in the initializer list because readSettings already uses both.
// Actions need the docks, whose own toggles some of them are; menus and bars need the actions;
// connectSignals needs view_ and runner_, which createCentral makes.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      player_(new Player(this)),
      lessons_(new LessonFlow(&settings_, &session_, this)),
      help_(std::make_unique<Help>(this)) {
    readSettings();
    const std::vector<ActionRow> rows = actionRows();
    createDocks();
    createActions(rows);
    createMenus(rows);
    createToolBars(rows);
    createCentral();
    connectSignals();
    createPractice();
    // Menus, bars and actions were made without texts; this gives them their first ones.
    retranslate();
    RestoreWindow(this, settings_, historyDock_);
    onStepChanged();
}

// Runs after createCentral and createDocks, since it reads the pointers they set.
void MainWindow::connectSignals() {
    connect(player_, &Player::stepChanged, this, &MainWindow::onStepChanged);
    // A moment is one frame of a move, so it just repaints the viewport; labels, code and action
    // states wait for stepChanged.
    connect(player_, &Player::momentChanged, view_->viewport(), qOverload<>(&QWidget::update));
    connect(player_, &Player::playingChanged, this, &MainWindow::updateActions);
    connect(runner_, &CommandRunner::historyChanged, this, &MainWindow::onHistoryChanged);
    connect(runner_, &CommandRunner::ran, lessons_, &LessonFlow::markUnsaved);
    connect(lessons_, &LessonFlow::starting, this, &MainWindow::onLessonStarting);
    connect(lessons_, &LessonFlow::titleChanged, this, &MainWindow::updateTitle);
    connect(historyDock_, &HistoryDock::goToRequested, runner_, &CommandRunner::goTo);
    connect(keyField_, &KeyField::insertRequested, this, &MainWindow::onInsertKeys);
    connect(random_, &RandomCommands::treeMade, this, &MainWindow::forgetLesson);
}

QString MainWindow::lessonTitle() const { return lessons_->title(); }
HistoryModel *MainWindow::historyModel() const { return historyDock_->model(); }
QListView *MainWindow::historyView() const { return historyDock_->view(); }
QWidget *MainWindow::awayBar() const { return awayBar_; }
bool MainWindow::unsaved() const { return lessons_->unsaved(); }

MainWindow::~MainWindow() {
    // The player outlives the session, which the runner would follow it into.
    player_->disconnect(this);
    // Member objects such as session_ are destroyed when this body ends, but player_ is a child
    // QObject, deleted later by the base class. A signal it sent in between would reach a receiver
    // that works on a session already gone.
    player_->disconnect(runner_);
}

// ---- building

void MainWindow::readSettings() {
    player_->setSpeed(settings_.speed());
    player_->setInstant(settings_.instant());
    // A LanguageChange event set off here finds stepLabels_ still null, so retranslate returns
    // before it touches widgets not yet made.
    installLanguage();
}

void MainWindow::createDocks() {
    historyDock_ = new HistoryDock(&session_, this);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
    // The code beside the picture, shown when asked for (View ▸ Code, a lesson's `code`).
    codeDock_ = new CodeDock(this);
    addDockWidget(Qt::RightDockWidgetArea, codeDock_);
    codeDock_->hide();
}

// Makes one action for each row and files it in actions_ under its id, where action() finds it.
// The four groups are exclusive, as QActionGroup is by default, so checking one speed, language,
// balance or leaf choice unchecks the others in its group.
void MainWindow::createActions(const std::vector<ActionRow> &rows) {
    auto *speeds = new QActionGroup(this);
    auto *languages = new QActionGroup(this);
    auto *balances = new QActionGroup(this);
    auto *leaves = new QActionGroup(this);
    for (const ActionRow &row : rows) {
        // The choice matters just for rows with kDockToggle: Code takes the code dock, any other
        // such row the history dock.
        QDockWidget *dock = row.id == ActionId::Code ? static_cast<QDockWidget *>(codeDock_) : historyDock_;
        // A dock's toggleViewAction belongs to the dock and follows its visibility, so closing the
        // dock by its own button unchecks the menu entry too.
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
        // toggled also fires when code calls setChecked, so a toggle's slot runs however its state
        // changes. triggered does not, so marking a speed or language from code does not carry the
        // choice out again. The slot is copied into the lambda because the rows live no longer
        // than the constructor.
        if (!(row.flags & kDockToggle))  // the dock's own action shows and hides it
            connect(a, row.flags & kToggle ? &QAction::toggled : &QAction::triggered, this,
                    [this, slot = row.slot] { slot(*this); });
        actions_[size_t(row.id)] = a;
    }
    // Needs the language actions in actions_, so it waits for the loop to end.
    checkLanguage();
}

// Works in two passes: first the menus themselves, then their entries, so that an entry can be
// followed by a submenu wherever that stands in the table.
void MainWindow::createMenus(const std::vector<ActionRow> &rows) {
    const std::vector<MenuRow> menus = menuRows();
    for (const MenuRow &m : menus) {
        // A submenu is owned by its parent menu, read from menus_, so the parent's row must come
        // before the submenu's.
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
            // A submenu goes in right after the action its row names in `after`, behind a
            // separator. If that action is in no menu, the loop skips it and the submenu is not
            // added.
            if (m.parent == MenuId::None || m.after != row.id) continue;
            menu->addSeparator();
            menu->addMenu(menus_[size_t(m.id)]);
        }
    }
    lessons_->files()->setMenus(menus_[size_t(MenuId::Recent)], action(ActionId::ClearRecent), menus_[size_t(MenuId::Lessons)]);
}

// Fills two bars from the rows, with the key field ahead of the key buttons and the speed box and
// step label behind the playback buttons.
void MainWindow::createToolBars(const std::vector<ActionRow> &rows) {
    auto put = [this, &rows](QToolBar *bar, BarId id) {
        std::vector<const ActionRow *> on;
        for (const ActionRow &row : rows)
            if (row.bar.bar == id) on.push_back(&row);
        // The order on a bar comes from `place`, not from the table: rows with places 3, 1, 2
        // appear as 1, 2, 3. std::sort does not keep the order of equal places, so two rows of one
        // bar need different ones.
        std::sort(on.begin(), on.end(), [](const ActionRow *a, const ActionRow *b) { return a->bar.place < b->bar.place; });
        for (const ActionRow *row : on) {
            bar->addAction(action(row->id));
            // In the Tab order, as the key field is: the bar serves the keyboard too.
            bar->widgetForAction(action(row->id))->setFocusPolicy(Qt::TabFocus);
        }
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    keysBar_ = addToolBar(QString());
    // saveState and restoreState tell bars apart by object name; renaming one loses its saved
    // position.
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
    speedBox_ = new SpeedBox(player_, playBar_);
    playBar_->addWidget(speedBox_);
    stepLabel_ = new QLabel(playBar_);
    stepLabel_->setObjectName(QStringLiteral("stepLabel"));
    stepLabel_->setContentsMargins(8, 0, 8, 0);
    playBar_->addWidget(stepLabel_);
    // activated comes from the user's choice, not from setCurrentIndex, so a change of the box
    // made in code does not call onSpeed.
    connect(speedBox_, &QComboBox::activated, this, &MainWindow::onSpeed);
    // The box's index counts from Speed1: index 2 checks the action with the id Speed1 + 2.
    action(SpeedAction(speedBox_->currentIndex()))->setChecked(true);
}

// view_ and caption_ come first because the helpers below keep pointers to them. The actions must
// exist too, as the bar over the tree, the view options, the presentation and the action states
// take them.
void MainWindow::createCentral() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);
    view_ = new TreeView(player_, central);
    view_->setObjectName(QStringLiteral("treeView"));
    caption_ = new CaptionLine(central);
    caption_->setObjectName(QStringLiteral("captionLine"));
    awayBar_ = new DetourBar(action(ActionId::BackToLesson), central);
    column->addWidget(awayBar_);
    column->addWidget(view_, 1);
    column->addWidget(caption_);
    setCentralWidget(central);
    viewOptions_ = std::make_unique<ViewOptions>(&settings_, view_, actions_);
    memory_ = std::make_unique<MemoryGuard>(caption_, statusBar());
    // From here on stepLabels_ is set, which lets retranslate and onStepChanged do their work.
    stepLabels_ = std::make_unique<StepLabels>(player_, caption_, stepLabel_, view_);
    presentation_ = std::make_unique<Presentation>(PresentationParts{
        this, view_, caption_, action(ActionId::Presentation), action(ActionId::StepForward), action(ActionId::StepBack),
        action(ActionId::BlankScreen),
        {action(ActionId::FirstStep), action(ActionId::StepBack), action(ActionId::PlayPause), action(ActionId::GoOn),
         action(ActionId::StepForward),
         action(ActionId::LastStep), action(ActionId::PreviousOperation), action(ActionId::NextOperation)}});
    runner_ = new CommandRunner(&session_, player_, memory_.get(), this);
    // lessons_ is older than runner_, so it gets a function that looks the runner up when called.
    lessons_->setPlayback([this] { return runner_->lessonPlayback(); });
    random_ = new RandomCommands(&settings_, runner_, view_, keyField_, this);
    // Until this is set, updateActions does nothing.
    states_ = std::make_unique<ActionStates>(actions_, player_, &session_);
}

// ---- language

void MainWindow::installLanguage() {
    const QString choice = settings_.language();
    // The settings keep the choice "system", while language_ holds the language it stands for now;
    // the labels and the lessons are given the latter.
    language_ = choice == QLatin1String("system") ? SystemLanguage() : choice;
    InstallTranslators(*qApp, language_, {QStringLiteral("lab_app")});
    lessons_->setLanguage(language_);
}

// Sets the marks from the saved choice, not from language_, so "system" stays marked as itself
// even when it resolves to "en".
void MainWindow::checkLanguage() {
    const QString choice = settings_.language();
    action(ActionId::LanguageSystem)->setChecked(choice == QLatin1String("system"));
    action(ActionId::LanguageEn)->setChecked(choice == QLatin1String("en"));
    action(ActionId::LanguageZh)->setChecked(choice == QLatin1String("zh"));
}

void MainWindow::setLanguageChoice(const QString &choice) {
    // Saved first, because checkLanguage and installLanguage both read the choice back from the
    // settings.
    settings_.setLanguage(choice);
    checkLanguage();
    installLanguage();
    retranslate();
}

void MainWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QMainWindow::changeEvent(event);
}

// Writes the window's texts anew, at the end of building and after each language change. Repeating
// it is harmless, as it replaces texts and adds no widgets.
void MainWindow::retranslate() {
    if (stepLabels_ == nullptr) return;  // a language change during the window's making
    // The rows are asked for again because their texts are those of the language at the time of
    // the call.
    for (const ActionRow &row : actionRows()) {
        QAction *a = action(row.id);
        a->setText(row.text);
        // shortcut() is the first of the action's keys: a tip "Find" with Ctrl+F first becomes
        // "Find (Ctrl+F)", and with no keys stays "Find".
        const QString keys = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(keys.isEmpty() ? row.tip : tr("%1 (%2)").arg(row.tip, keys));
        // The speed ids must follow one another in the order of the box's items, since the
        // distance from Speed1 is the item's index.
        if (row.flags & kSpeedChoice) speedBox_->setItemText(int(row.id) - int(ActionId::Speed1), row.text);
    }
    for (const MenuRow &m : menuRows()) menus_[size_t(m.id)]->setTitle(m.title);
    speedBox_->retranslate();
    keysBar_->setWindowTitle(tr("Keys"));
    playBar_->setWindowTitle(tr("Playback"));
    keysBar_->setAccessibleName(tr("Keys"));
    playBar_->setAccessibleName(tr("Playback"));
    presentation_->retranslate();
    awayBar_->retranslate();
    view_->setToolTip(tr("The tree: drag to pan, Ctrl+wheel to zoom"));
    view_->setAccessibleName(tr("Tree"));
    caption_->setToolTip(tr("What the step shows"));
    stepLabel_->setToolTip(tr("The step shown, and the operation it belongs to"));
    historyDock_->retranslate();
    codeDock_->retranslate();
    lessons_->retranslate();
    help_->refresh();
    // The step's labels are put together in the current language, so they are made again as well.
    onStepChanged();
    updateTitle();
}

// ---- the tree's commands

void MainWindow::runCommands(const std::vector<Command> &commands) { runner_->run(commands); }

// When takeKeys refuses the input nothing runs and the field is not told accepted(), which follows
// after the keys have run.
void MainWindow::runKeys(CommandKind kind) {
    std::vector<int32_t> keys;
    if (!keyField_->takeKeys(&keys)) return;
    runner_->runKeys(kind, keys);
    keyField_->accepted();
}

// The keys arrive ready as numbers with the signal, so takeKeys is not called here.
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

// index is used unchecked and must be a valid place in Samples().
void MainWindow::onSample(int index) {
    view_->fit();  // a new tree is shown whole
    runner_->sample(Samples()[size_t(index)].kind);
    forgetLesson();
}
void MainWindow::onTraversal(Traversal order) { runner_->traversal(order); }

// ---- playback and view

void MainWindow::onStepChanged() {
    if (stepLabels_ == nullptr) return;
    view_->sceneChanged();
    // The player has a placeholder step even when it has no operation; the dock is given null
    // then, not that step.
    codeDock_->showStep(player_->hasOperation() ? &player_->step() : nullptr);
    stepLabels_->update(language_);
    updateActions();
}

void MainWindow::onHistoryChanged() {
    historyDock_->refresh();
    awayBar_->setVisible(session_.awayFromLesson());
    updateActions();
}

void MainWindow::updateActions() {
    if (states_ != nullptr) states_->update();
}

// Serves the box and the speed actions alike, so it sets both. The settings are written last, from
// the player's own values, which setSpeed keeps between 0.25 and 4.
void MainWindow::onSpeed(int index) {
    speedBox_->choose(index);
    action(SpeedAction(index))->setChecked(true);
    settings_.setPlayback(player_->speed(), player_->instant());
}

void MainWindow::onLabels() {
    // toggled can fire from setChecked while the ViewOptions are still being constructed, when
    // this pointer is null.
    if (viewOptions_ != nullptr) viewOptions_->labelsChanged();
}

void MainWindow::onConventions() {
    if (viewOptions_ == nullptr) return;
    viewOptions_->conventionsChanged();
    onStepChanged();  // the caption's balance, and what the screen reader hears
}

void MainWindow::onPresentation() {
    presentation_->set(action(ActionId::Presentation)->isChecked());
    codeDock_->setPresentation(action(ActionId::Presentation)->isChecked());
}
void MainWindow::onBlank() { presentation_->setBlank(action(ActionId::BlankScreen)->isChecked()); }

// ---- lessons

bool MainWindow::openLesson(const QString &path) { return lessons_->open(path); }

bool MainWindow::saveLesson(const QString &path, QString *error) { return lessons_->save(path, error); }

// The runner takes the lesson before askLesson sets up its questions, which belong to the playback
// of that lesson.
void MainWindow::onLessonStarting(const Lesson &lesson) {
    view_->fit();  // a lesson opens with its tree whole
    runner_->runLesson(lesson);
    codeDock_->showLessonCode(lesson.code);
    askLesson(lesson);
}

void MainWindow::forgetLesson() { lessons_->forget(); }

void MainWindow::updateTitle() {
    const QString lesson = lessons_->title();
    setWindowTitle(lesson.isEmpty() ? tr("Veltrom Lab") : tr("%1 — Veltrom Lab").arg(lesson));
}

// ---- events

void MainWindow::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // A window is shown again after being minimized or hidden; the focus goes to the key field the
    // first time and is left where it was later.
    if (!shown_) {
        shown_ = true;
        keyField_->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // A false answer keeps the window open, with nothing of its layout saved and presentation mode
    // as it was.
    if (!lessons_->keepOrDropWork(true)) {
        event->ignore();
        return;
    }
    // Presentation ends before the layout is saved, so that the next start does not restore the
    // window as it looked while presenting.
    if (presentation_->active()) action(ActionId::Presentation)->setChecked(false);
    settings_.setWindow(saveGeometry(), saveState());
    QMainWindow::closeEvent(event);
}

}  // namespace lab
