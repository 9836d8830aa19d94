// lab/app/main_window.cpp: Veltrom Lab's main window.
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "caption_line.h"
#include "key_field.h"
#include "keys_dialog.h"
#include "lab/lesson/lesson.h"
#include "lab/view/captions.h"
#include "lab/view/translation.h"
#include "lesson_places.h"
#include "operation_command.h"
#include "player.h"
#include "range_dialog.h"
#include "samples.h"
#include "tree_view.h"

namespace lab {
namespace {

// A list of more operations than this opens at its end instead of playing.
constexpr size_t kPlayAtMost = 16;
constexpr int kRecentLessons = 8;
constexpr int kRandomTreeMax = 100000;

uint64_t ChooseSeed() { return QRandomGenerator::global()->generate64(); }

std::vector<int32_t> KeysOf(const Shape &shape) {
    std::vector<int32_t> keys;
    keys.reserve(shape.nodes.size());
    for (const ShapeNode &node : shape.nodes) keys.push_back(node.key);
    return keys;
}

QString TraversalName(int order) {
    switch (Traversal(order)) {
    case Traversal::InOrder: return MainWindow::tr("In-order");
    case Traversal::PreOrder: return MainWindow::tr("Pre-order");
    case Traversal::PostOrder: return MainWindow::tr("Post-order");
    case Traversal::LevelOrder: return MainWindow::tr("Level-order");
    }
    return QString();
}

QString SpeedName(int index) {
    if (index >= int(std::size(Player::kSpeeds))) return MainWindow::tr("Instant");
    return MainWindow::tr("%1×").arg(Player::kSpeeds[index]);
}

}  // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), stack_(new QUndoStack(this)), player_(new Player(this)) {
    readSettings();
    installLanguage();
    createActions();
    createMenus();
    createToolBars();
    createCentral();
    createDock();
    statusBar();
    retranslate();
    connect(player_, &Player::stepChanged, this, &MainWindow::onStepChanged);
    connect(player_, &Player::momentChanged, view_->viewport(), qOverload<>(&QWidget::update));
    connect(player_, &Player::playingChanged, this, &MainWindow::updateActions);
    connect(stack_, &QUndoStack::indexChanged, this, &MainWindow::onHistoryIndexChanged);
    connect(keyField_, &KeyField::insertRequested, this, &MainWindow::onInsertKeys);
    QSettings settings;
    if (!restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray())) resize(1100, 720);
    if (!restoreState(settings.value(QStringLiteral("window/state")).toByteArray()))
        resizeDocks({historyDock_}, {200}, Qt::Horizontal);
    onStepChanged();
}

MainWindow::~MainWindow() {
    // The stack empties itself as it goes, and says so: nobody is left to show it.
    stack_->disconnect(this);
    player_->disconnect(this);
}

QAction *MainWindow::action(const QString &name) const { return actions_.value(name); }

// ---- building

QAction *MainWindow::makeAction(const char *name, const QList<QKeySequence> &keys) {
    auto *a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    actions_.insert(a->objectName(), a);
    return a;
}

void MainWindow::createActions() {
    connect(makeAction("open", {QKeySequence::Open}), &QAction::triggered, this, &MainWindow::onOpen);
    connect(makeAction("save", {QKeySequence::Save}), &QAction::triggered, this, &MainWindow::onSave);
    connect(makeAction("saveAs", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}), &QAction::triggered, this,
            &MainWindow::onSaveAs);
    connect(makeAction("export", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}), &QAction::triggered, this,
            &MainWindow::onExport);
    connect(makeAction("quit", {QKeySequence(Qt::CTRL | Qt::Key_Q)}), &QAction::triggered, this, &QWidget::close);

    QAction *undo = makeAction("undo", {QKeySequence::Undo});
    QAction *redo = makeAction("redo", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo, &QAction::triggered, stack_, &QUndoStack::undo);
    connect(redo, &QAction::triggered, stack_, &QUndoStack::redo);
    connect(stack_, &QUndoStack::undoTextChanged, this, &MainWindow::updateActions);
    connect(stack_, &QUndoStack::redoTextChanged, this, &MainWindow::updateActions);
    connect(makeAction("insert", {QKeySequence(Qt::CTRL | Qt::Key_I)}), &QAction::triggered, this, &MainWindow::onInsert);
    connect(makeAction("delete", {QKeySequence(Qt::CTRL | Qt::Key_D)}), &QAction::triggered, this, &MainWindow::onDelete);
    connect(makeAction("find", {QKeySequence::Find}), &QAction::triggered, this, &MainWindow::onFind);
    connect(makeAction("randomKey", {QKeySequence(Qt::CTRL | Qt::Key_R)}), &QAction::triggered, this,
            &MainWindow::onRandomKey);
    connect(makeAction("randomTree", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}), &QAction::triggered, this,
            &MainWindow::onRandomTree);
    connect(makeAction("randomRange", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)}), &QAction::triggered, this,
            &MainWindow::onRandomRange);
    connect(makeAction("clear", {QKeySequence(Qt::CTRL | Qt::Key_L)}), &QAction::triggered, this, &MainWindow::onClear);
    connect(makeAction("keyField", {QKeySequence(Qt::Key_F6)}), &QAction::triggered, this, [this] {
        keyField_->lineEdit()->setFocus(Qt::ShortcutFocusReason);
        keyField_->lineEdit()->selectAll();
    });

    for (int i = 0; i < int(Samples().size()); i++) {
        const QByteArray name = "sample" + QByteArray::number(i + 1);
        QAction *a = makeAction(name.constData(), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + i))});
        connect(a, &QAction::triggered, this, [this, i] { onSample(i); });
        sampleActions_ << a;
    }

    connect(makeAction("playPause", {QKeySequence(Qt::CTRL | Qt::Key_Space)}), &QAction::triggered, player_,
            &Player::togglePlay);
    connect(makeAction("stepBack", {QKeySequence(Qt::ALT | Qt::Key_Left)}), &QAction::triggered, player_,
            &Player::stepBack);
    connect(makeAction("stepForward", {QKeySequence(Qt::ALT | Qt::Key_Right)}), &QAction::triggered, player_,
            &Player::stepForward);
    connect(makeAction("firstStep", {QKeySequence(Qt::ALT | Qt::Key_Home)}), &QAction::triggered, player_,
            &Player::firstStep);
    connect(makeAction("lastStep", {QKeySequence(Qt::ALT | Qt::Key_End)}), &QAction::triggered, player_,
            &Player::lastStep);
    connect(makeAction("previousOperation", {QKeySequence(Qt::ALT | Qt::Key_PageUp)}), &QAction::triggered, player_,
            &Player::previousOperation);
    connect(makeAction("nextOperation", {QKeySequence(Qt::ALT | Qt::Key_PageDown)}), &QAction::triggered, player_,
            &Player::nextOperation);
    speedGroup_ = new QActionGroup(this);
    for (int i = 0; i <= int(std::size(Player::kSpeeds)); i++) {
        const QByteArray name = "speed" + QByteArray::number(i + 1);
        QAction *a = makeAction(name.constData(), {QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i))});
        a->setCheckable(true);
        speedGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { onSpeed(i); });
        speedActions_ << a;
    }

    const Traversal orders[] = {Traversal::InOrder, Traversal::PreOrder, Traversal::PostOrder, Traversal::LevelOrder};
    const char *names[] = {"inOrder", "preOrder", "postOrder", "levelOrder"};
    for (int i = 0; i < 4; i++) {
        const Traversal order = orders[i];
        connect(makeAction(names[i], {QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i))}), &QAction::triggered, this,
                [this, order] { onTraversal(order); });
    }

    connect(makeAction("fit", {QKeySequence(Qt::CTRL | Qt::Key_0)}), &QAction::triggered, this, [this] { view_->fit(); });
    connect(makeAction("zoomIn", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}), &QAction::triggered,
            this, [this] { view_->zoomIn(); });
    connect(makeAction("zoomOut", {QKeySequence::ZoomOut}), &QAction::triggered, this, [this] { view_->zoomOut(); });
    QAction *heights = makeAction("showHeight", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)});
    QAction *balance = makeAction("showBalance", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)});
    for (QAction *a : {heights, balance}) {
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, &MainWindow::onLabels);
    }
    QAction *presentation = makeAction("presentation", {QKeySequence(Qt::Key_F5)});
    presentation->setCheckable(true);
    connect(presentation, &QAction::toggled, this, &MainWindow::onPresentation);
    languageGroup_ = new QActionGroup(this);
    const char *languages[][2] = {{"languageSystem", "system"}, {"languageEn", "en"}, {"languageZh", "zh"}};
    const Qt::Key languageKeys[] = {Qt::Key_S, Qt::Key_E, Qt::Key_C};
    for (int i = 0; i < 3; i++) {
        QAction *a = makeAction(languages[i][0], {QKeySequence(Qt::CTRL | Qt::ALT | languageKeys[i])});
        a->setCheckable(true);
        a->setData(QString::fromLatin1(languages[i][1]));
        a->setChecked(a->data().toString() == languageChoice_);
        languageGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { setLanguageChoice(a->data().toString()); });
    }

    connect(makeAction("keys", {QKeySequence::HelpContents}), &QAction::triggered, this, &MainWindow::onKeysPanel);
    connect(makeAction("about", {QKeySequence(Qt::CTRL | Qt::Key_F1)}), &QAction::triggered, this, &MainWindow::onAbout);
    QAction *clearRecent = makeAction("clearRecent", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)});
    connect(clearRecent, &QAction::triggered, this, [this] {
        recent_.clear();
        QSettings().setValue(QStringLiteral("recentLessons"), recent_);
        rebuildRecentMenu();
    });

    QSettings settings;
    heights->setChecked(settings.value(QStringLiteral("view/showHeight"), false).toBool());
    balance->setChecked(settings.value(QStringLiteral("view/showBalance"), true).toBool());
}

void MainWindow::createMenus() {
    auto add = [this](const char *name) {
        QMenu *menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(name));
        menus_.insert(menu->objectName(), menu);
        return menu;
    };
    auto put = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (*name == '-')
                menu->addSeparator();
            else
                menu->addAction(actions_.value(QString::fromLatin1(name)));
        }
    };
    QMenu *file = add("fileMenu");
    put(file, {"open", "save", "saveAs", "-", "export", "-"});
    recentMenu_ = file->addMenu(QString());
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    menus_.insert(recentMenu_->objectName(), recentMenu_);
    put(file, {"-", "quit"});
    QMenu *edit = add("editMenu");
    put(edit, {"undo", "redo", "-", "insert", "delete", "find", "-", "randomKey", "randomTree", "randomRange", "-",
               "clear", "-", "keyField"});
    QMenu *samples = add("samplesMenu");
    samples->addActions(sampleActions_);
    QMenu *play = add("playbackMenu");
    put(play, {"playPause", "-", "firstStep", "stepBack", "stepForward", "lastStep", "-", "previousOperation",
               "nextOperation", "-"});
    QMenu *speed = play->addMenu(QString());
    speed->setObjectName(QStringLiteral("speedMenu"));
    menus_.insert(speed->objectName(), speed);
    speed->addActions(speedActions_);
    QMenu *traversal = add("traversalMenu");
    put(traversal, {"inOrder", "preOrder", "postOrder", "levelOrder"});
    QMenu *view = add("viewMenu");
    put(view, {"fit", "zoomIn", "zoomOut", "-", "showHeight", "showBalance", "-", "presentation", "-"});
    QMenu *language = view->addMenu(QString());
    language->setObjectName(QStringLiteral("languageMenu"));
    menus_.insert(language->objectName(), language);
    language->addActions(languageGroup_->actions());
    QMenu *help = add("helpMenu");
    put(help, {"keys", "-"});
    lessonsMenu_ = help->addMenu(QString());
    lessonsMenu_->setObjectName(QStringLiteral("lessonsMenu"));
    menus_.insert(lessonsMenu_->objectName(), lessonsMenu_);
    put(help, {"-", "about"});
    connect(lessonsMenu_, &QMenu::aboutToShow, this, &MainWindow::rebuildLessonsMenu);
    rebuildRecentMenu();
    // The lessons menu reads the shipped lessons when it opens, not at start-up.
}

void MainWindow::createToolBars() {
    keysBar_ = addToolBar(QString());
    keysBar_->setObjectName(QStringLiteral("keysToolBar"));
    keyField_ = new KeyField(keysBar_);
    keysBar_->addWidget(keyField_);
    for (const char *name : {"insert", "delete", "find", "randomKey", "clear"})
        keysBar_->addAction(actions_.value(QString::fromLatin1(name)));
    keysBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    addToolBarBreak();  // playback on a row of its own, so that neither bar is cut off
    playBar_ = addToolBar(QString());
    playBar_->setObjectName(QStringLiteral("playbackToolBar"));
    playBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char *name : {"firstStep", "stepBack", "playPause", "stepForward", "lastStep"})
        playBar_->addAction(actions_.value(QString::fromLatin1(name)));
    speedBox_ = new QComboBox(playBar_);
    speedBox_->setObjectName(QStringLiteral("speedBox"));
    // Sized again when the language changes, not only for the words it was first shown with.
    speedBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < speedActions_.size(); i++) speedBox_->addItem(QString());
    playBar_->addWidget(speedBox_);
    stepLabel_ = new QLabel(playBar_);
    stepLabel_->setObjectName(QStringLiteral("stepLabel"));
    stepLabel_->setContentsMargins(8, 0, 8, 0);
    playBar_->addWidget(stepLabel_);
    connect(speedBox_, &QComboBox::activated, this, &MainWindow::onSpeed);

    const double speed = player_->speed();
    int index = 2;
    for (int i = 0; i < int(std::size(Player::kSpeeds)); i++)
        if (Player::kSpeeds[i] == speed) index = i;
    if (player_->instant()) index = int(std::size(Player::kSpeeds));
    speedBox_->setCurrentIndex(index);
    speedActions_[index]->setChecked(true);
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
    options.showHeight = action(QStringLiteral("showHeight"))->isChecked();
    options.showBalance = action(QStringLiteral("showBalance"))->isChecked();
    view_->setPaintOptions(options);
}

void MainWindow::createDock() {
    historyDock_ = new QDockWidget(this);
    historyDock_->setObjectName(QStringLiteral("historyDock"));
    history_ = new QUndoView(stack_, historyDock_);
    history_->setObjectName(QStringLiteral("historyView"));
    history_->setUniformItemSizes(true);  // thousands of rows are laid out without measuring each
    historyDock_->setWidget(history_);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
    QAction *toggle = historyDock_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("history"));
    toggle->setShortcut(QKeySequence(Qt::Key_F9));
    actions_.insert(toggle->objectName(), toggle);
    addAction(toggle);
    menus_.value(QStringLiteral("viewMenu"))->insertAction(action(QStringLiteral("presentation")), toggle);
}

// ---- settings and language

void MainWindow::readSettings() {
    QSettings settings;
    languageChoice_ = settings.value(QStringLiteral("language"), QStringLiteral("system")).toString();
    if (languageChoice_ != QLatin1String("en") && languageChoice_ != QLatin1String("zh"))
        languageChoice_ = QStringLiteral("system");
    player_->setSpeed(settings.value(QStringLiteral("playback/speed"), 1.0).toDouble());
    player_->setInstant(settings.value(QStringLiteral("playback/instant"), false).toBool());
    recent_ = settings.value(QStringLiteral("recentLessons")).toStringList();
    KeyRange range;
    range.low = settings.value(QStringLiteral("random/low"), range.low).toInt();
    range.high = settings.value(QStringLiteral("random/high"), range.high).toInt();
    if (range.low <= range.high) session_.setRandomRange(range);
}

void MainWindow::writeSettings() {
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/state"), saveState());
}

void MainWindow::installLanguage() {
    language_ = languageChoice_ == QLatin1String("system") ? SystemLanguage() : languageChoice_;
    InstallTranslators(*qApp, language_);
}

void MainWindow::setLanguageChoice(const QString &choice) {
    languageChoice_ = choice;
    QSettings().setValue(QStringLiteral("language"), choice);
    for (QAction *a : languageGroup_->actions()) a->setChecked(a->data().toString() == choice);
    installLanguage();
    retranslate();
}

void MainWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate() {
    if (speedBox_ == nullptr) return;  // a language change during the window's making
    struct Words {
        const char *name;
        QString text;
        QString tip;
    };
    const Words words[] = {
        {"open", tr("&Open Lesson..."), tr("Open a lesson file and step through it")},
        {"save", tr("&Save Lesson"), tr("Save the history as a lesson")},
        {"saveAs", tr("Save Lesson &As..."), tr("Save the history as a lesson under a new name")},
        {"export", tr("&Export..."), tr("Write the picture, an operation or the whole lesson as PNG, SVG or PDF")},
        {"quit", tr("&Quit"), tr("Close Veltrom Lab")},
        {"undo", tr("&Undo"), tr("Take back the last operation")},
        {"redo", tr("&Redo"), tr("Carry out again the operation taken back")},
        {"insert", tr("&Insert"), tr("Insert the keys of the key field")},
        {"delete", tr("&Delete"), tr("Delete the keys of the key field")},
        {"find", tr("&Find"), tr("Find the keys of the key field")},
        {"randomKey", tr("Insert a &Random Key"), tr("Insert one key drawn from the random range")},
        {"randomTree", tr("Random &Tree..."), tr("Start again with a tree of n random keys")},
        {"randomRange", tr("Random Ran&ge..."), tr("Choose the range random keys are drawn from")},
        {"clear", tr("&Clear"), tr("Remove every key")},
        {"keyField", tr("Go to the &Key Field"), tr("Put the keyboard focus in the key field")},
        {"playPause", tr("&Play"), tr("Play the steps, or pause them")},
        {"stepBack", tr("Step &Back"), tr("Show the step before")},
        {"stepForward", tr("Step &Forward"), tr("Show the next step")},
        {"firstStep", tr("F&irst Step"), tr("Go to the first step of the operation")},
        {"lastStep", tr("&Last Step"), tr("Go to the last step of the operation")},
        {"previousOperation", tr("P&revious Operation"), tr("Go to the previous operation being played")},
        {"nextOperation", tr("&Next Operation"), tr("Go to the next operation being played")},
        {"inOrder", tr("&In-order"), tr("Visit left subtree, node, right subtree: the keys in order")},
        {"preOrder", tr("&Pre-order"), tr("Visit node, left subtree, right subtree")},
        {"postOrder", tr("P&ost-order"), tr("Visit left subtree, right subtree, node")},
        {"levelOrder", tr("&Level-order"), tr("Visit the nodes level by level, from the root down")},
        {"fit", tr("&Fit to Window"), tr("Show the whole tree, and keep showing it as it grows")},
        {"zoomIn", tr("Zoom &In"), tr("Make the tree larger")},
        {"zoomOut", tr("Zoom &Out"), tr("Make the tree smaller")},
        {"showHeight", tr("Show &Heights"), tr("Write each node's height")},
        {"showBalance", tr("Show &Balance Factors"), tr("Write each node's balance factor")},
        {"presentation", tr("&Presentation Mode"), tr("Full screen, larger text and thicker lines, for a projector")},
        {"history", tr("&History"), tr("Show or hide the list of operations")},
        {"languageSystem", tr("&System Language"), tr("Follow the system's language")},
        {"languageEn", QStringLiteral("English"), QStringLiteral("English")},
        {"languageZh", QStringLiteral("中文"), QStringLiteral("中文")},
        {"keys", tr("&Keys and Controls"), tr("List every command with its shortcut")},
        {"about", tr("&About Veltrom Lab"), tr("The program's version and licence")},
        {"clearRecent", tr("&Clear Recent Lessons"), tr("Empty the list of recent lessons")},
    };
    for (const Words &w : words) {
        QAction *a = action(QString::fromLatin1(w.name));
        if (a == nullptr) continue;
        a->setText(w.text);
        const QString keys = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(keys.isEmpty() ? w.tip : tr("%1 (%2)").arg(w.tip, keys));
    }
    for (int i = 0; i < sampleActions_.size(); i++) {
        sampleActions_[i]->setText(SampleName(Samples()[i]));
        sampleActions_[i]->setToolTip(tr("Start again with this sample (%1)")
                                          .arg(sampleActions_[i]->shortcut().toString(QKeySequence::NativeText)));
    }
    for (int i = 0; i < speedActions_.size(); i++) {
        speedActions_[i]->setText(SpeedName(i));
        speedActions_[i]->setToolTip(tr("Playback speed"));
        speedBox_->setItemText(i, SpeedName(i));
    }
    speedBox_->setToolTip(tr("Playback speed, 0.25× to 4×, or instant (no motion)"));
    const char *menuWords[][2] = {
        {"fileMenu", QT_TR_NOOP("&File")},         {"editMenu", QT_TR_NOOP("&Edit")},
        {"samplesMenu", QT_TR_NOOP("&Samples")},   {"playbackMenu", QT_TR_NOOP("&Playback")},
        {"traversalMenu", QT_TR_NOOP("&Traversal")}, {"viewMenu", QT_TR_NOOP("&View")},
        {"helpMenu", QT_TR_NOOP("&Help")},         {"recentMenu", QT_TR_NOOP("&Recent Lessons")},
        {"lessonsMenu", QT_TR_NOOP("&Lessons")},   {"speedMenu", QT_TR_NOOP("&Speed")},
        {"languageMenu", QT_TR_NOOP("&Language")},
    };
    for (const auto &m : menuWords) menus_.value(QString::fromLatin1(m[0]))->setTitle(tr(m[1]));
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
    rebuildRecentMenu();
    if (keysDialog_ != nullptr) keysDialog_->refresh();
    onStepChanged();
    updateActions();
    showLessonTitle();
    updateTitle();
}

// ---- the tree's commands

void MainWindow::runCommands(const std::vector<Command> &commands) {
    if (commands.empty()) return;
    const size_t first = session_.position();
    // What the session carried out before memory ran out joins the history all the same.
    const bool whole = withMemory([this, &commands] { session_.run(commands); }, QString());
    const size_t done = session_.position() - first;
    pushEntriesFrom(first);
    showEntries(first, session_.position(), done <= kPlayAtMost ? Show::Play : Show::End);
    if (!whole)
        reportOutOfMemory(tr("%1 of the %2 operations were carried out.").arg(done).arg(commands.size()));
}

void MainWindow::runRandomTree(const std::vector<Command> &commands, int keys) {
    // One row of the history, and the tree at once: its keys are not played one by one.
    const size_t first = session_.position();
    const bool whole = withMemory([this, &commands] { session_.run(commands); }, QString());
    if (!whole) {
        // Not the tree asked for: what was made are rows of their own, as typed keys are.
        const size_t done = session_.position() - first;
        pushEntriesFrom(first);
        showEntries(first, session_.position(), Show::End);
        reportOutOfMemory(tr("%1 of the %2 operations were carried out.").arg(done).arg(commands.size()));
        return;
    }
    pushing_ = true;
    stack_->push(OperationCommand::RandomTree(&session_, keys, session_.position() - first));
    pushing_ = false;
    updateActions();
    showEntries(first, session_.position(), Show::End);
}

void MainWindow::pushEntriesFrom(size_t first) {
    // The history view rebuilds its list at every push: for a long run it looks once, at the end.
    const bool many = session_.position() - first > 1;
    if (many) history_->setStack(nullptr);
    pushing_ = true;
    for (size_t i = first; i < session_.position(); i++)
        stack_->push(new OperationCommand(&session_, session_.command(i)));
    pushing_ = false;
    if (many) history_->setStack(stack_);
    updateActions();
}

void MainWindow::showEntries(size_t first, size_t end, Show show) {
    if (first >= end) {
        player_->showNothing();
        return;
    }
    // The session makes an entry's steps when the player shows it. Should memory run out, the
    // player shows the empty picture and the caption line says why, once the step is shown.
    auto source = [this, first](size_t i) -> OperationPtr {
        try {
            return session_.operation(first + i);
        } catch (const std::bad_alloc &) {
            QTimer::singleShot(0, this, [this] { reportOutOfMemory(tr("The steps of this operation cannot be shown.")); });
            return nullptr;
        }
    };
    if (show == Show::End)
        player_->setOperations(end - first, source, int(end - first) - 1, -1, false);
    else
        player_->setOperations(end - first, source, 0, 0, show == Show::Play);
}

void MainWindow::runKeys(CommandKind kind) {
    std::vector<int32_t> keys;
    if (!keyField_->takeKeys(&keys)) return;
    std::vector<Command> commands;
    for (int32_t key : keys) commands.push_back(Command{kind, key});
    runCommands(commands);
    keyField_->accepted();
}

void MainWindow::onInsertKeys(const std::vector<int32_t> &keys) {
    std::vector<Command> commands;
    for (int32_t key : keys) commands.push_back(Command{CommandKind::Insert, key});
    runCommands(commands);
    keyField_->accepted();
}

void MainWindow::onInsert() { runKeys(CommandKind::Insert); }
void MainWindow::onDelete() { runKeys(CommandKind::Delete); }
void MainWindow::onFind() { runKeys(CommandKind::Find); }

void MainWindow::onRandomKey() {
    const KeyRange range = session_.randomRange();
    std::vector<int32_t> keys;
    if (!withMemory([&] { keys = RandomKeys(1, ChooseSeed(), range, KeysOf(session_.tree().shape())); },
                    tr("No key was inserted.")))
        return;
    if (keys.empty()) {
        keyField_->showMessage(tr("Every key from %1 to %2 is in the tree").arg(range.low).arg(range.high));
        return;
    }
    runCommands({Command{CommandKind::Insert, keys[0]}});
}

void MainWindow::onRandomTree() {
    bool ok = false;
    const KeyRange range = session_.randomRange();
    // At most as many keys as the range holds.
    const int most = int(std::min<int64_t>(kRandomTreeMax, int64_t(range.high) - range.low + 1));
    const int n = QInputDialog::getInt(this, tr("Random Tree"),
                                       tr("Number of keys (drawn from %1 to %2):").arg(range.low).arg(range.high),
                                       std::min(10, most), 1, most, 1, &ok);
    if (!ok) return;
    std::vector<Command> commands;
    std::vector<int32_t> keys;
    if (!withMemory(
            [&] {
                if (session_.tree().size() > 0) commands.push_back(Command{CommandKind::Clear, 0});
                keys = RandomKeys(uint32_t(n), ChooseSeed(), range, {});
                for (int32_t key : keys) commands.push_back(Command{CommandKind::Insert, key});
            },
            tr("No tree was made.")))
        return;
    if (int(keys.size()) < n)
        statusBar()->showMessage(tr("The range %1 to %2 holds only %3 keys").arg(range.low).arg(range.high).arg(keys.size()));
    view_->fit();  // a new tree is shown whole
    runRandomTree(commands, int(keys.size()));
}

void MainWindow::onRandomRange() {
    RangeDialog dialog(session_.randomRange(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const KeyRange range = dialog.range();
    session_.setRandomRange(range);
    QSettings settings;
    settings.setValue(QStringLiteral("random/low"), range.low);
    settings.setValue(QStringLiteral("random/high"), range.high);
}

void MainWindow::onClear() {
    bool some = false;
    if (!withMemory([&] { some = session_.tree().size() > 0; }, tr("The tree was not cleared."))) return;
    view_->fit();  // the next tree is shown whole
    if (some) runCommands({Command{CommandKind::Clear, 0}});
}

void MainWindow::onSample(int index) {
    std::vector<Command> commands;
    if (!withMemory(
            [&] {
                if (session_.tree().size() > 0) commands.push_back(Command{CommandKind::Clear, 0});
                for (const Command &c : SampleCommands(Samples()[index].kind)) commands.push_back(c);
            },
            tr("The sample was not started.")))
        return;
    view_->fit();  // a new tree is shown whole
    runCommands(commands);
}

void MainWindow::onTraversal(Traversal order) {
    OperationPtr traversal;
    if (!withMemory([&] { traversal = std::make_shared<const Operation>(BuildTraversal(session_.tree(), order)); },
                    tr("The traversal cannot be shown.")))
        return;
    player_->setOperations({traversal}, 0, 0, true);
}

// ---- playback and history

void MainWindow::onStepChanged() {
    if (caption_ == nullptr) return;
    view_->sceneChanged();
    const Step &step = player_->step();
    if (!player_->hasOperation())
        caption_->setCaption(tr("Type a key and press Enter to insert it."));
    else
        caption_->setCaption(StepCaption(player_->operation(), step, language_));
    // The painter writes a traversal's visits under the tree; the tree's description says them.
    QString description = caption_->caption();
    const CaptionKind kind = step.caption.kind;
    if (kind == CaptionKind::TraversalVisit || kind == CaptionKind::TraversalDone) {
        QStringList keys;
        for (int32_t key : step.visits()) keys << QString::number(key);
        description = tr("%1. %2: %3").arg(description, TraversalName(step.caption.a), keys.join(QLatin1Char(' ')));
    }
    view_->setAccessibleDescription(description);
    if (player_->hasOperation()) {
        QString text = tr("Step %1 of %2").arg(player_->stepIndex() + 1).arg(player_->stepCount());
        if (player_->operationCount() > 1)
            text = tr("%1, operation %2 of %3").arg(text).arg(player_->operationIndex() + 1).arg(player_->operationCount());
        stepLabel_->setText(text);
    } else {
        stepLabel_->clear();
    }
    updateActions();
}

void MainWindow::onHistoryIndexChanged(int index) {
    if (pushing_) return;
    // The stack has just undone or redone down to index; the session followed it.
    // (A random tree is one command of the stack and many entries of the session.)
    const size_t position = session_.position();
    (void)index;
    if (position == 0)
        player_->showNothing();
    else
        showEntries(position - 1, position, Show::End);
    updateActions();
}

void MainWindow::updateActions() {
    if (speedBox_ == nullptr) return;
    QAction *undo = action(QStringLiteral("undo"));
    QAction *redo = action(QStringLiteral("redo"));
    undo->setEnabled(stack_->canUndo());
    redo->setEnabled(stack_->canRedo());
    undo->setText(stack_->canUndo() ? tr("&Undo %1").arg(stack_->undoText()) : tr("&Undo"));
    redo->setText(stack_->canRedo() ? tr("&Redo %1").arg(stack_->redoText()) : tr("&Redo"));
    const bool some = player_->hasOperation();
    action(QStringLiteral("playPause"))->setText(player_->playing() ? tr("&Pause") : tr("&Play"));
    action(QStringLiteral("playPause"))->setEnabled(some);
    action(QStringLiteral("stepBack"))->setEnabled(some && !player_->atStart());
    action(QStringLiteral("stepForward"))->setEnabled(some && !player_->atEnd());
    action(QStringLiteral("firstStep"))->setEnabled(some && player_->stepIndex() > 0);
    action(QStringLiteral("lastStep"))->setEnabled(some && player_->stepIndex() + 1 < player_->stepCount());
    action(QStringLiteral("previousOperation"))->setEnabled(player_->operationIndex() > 0);
    action(QStringLiteral("nextOperation"))->setEnabled(player_->operationIndex() + 1 < player_->operationCount());
    bool keys = true;  // when the tree cannot be had, Clear stays offered
    try {
        keys = session_.tree().size() > 0;
    } catch (const std::bad_alloc &) {
    }
    action(QStringLiteral("clear"))->setEnabled(keys);
    for (const char *name : {"inOrder", "preOrder", "postOrder", "levelOrder"})
        action(QString::fromLatin1(name))->setEnabled(keys);
    action(QStringLiteral("save"))->setEnabled(session_.position() > 0);
    action(QStringLiteral("saveAs"))->setEnabled(session_.position() > 0);
}

// The title of the lesson opened, in the lab's language.
void MainWindow::showLessonTitle() {
    const auto own = lessonTitles_.find(language_.toStdString());
    lessonTitle_ = own != lessonTitles_.end() ? QString::fromStdString(own->second) : lessonPlainTitle_;
}

void MainWindow::updateTitle() {
    setWindowTitle(lessonTitle_.isEmpty() ? tr("Veltrom Lab") : tr("%1 — Veltrom Lab").arg(lessonTitle_));
}

void MainWindow::onSpeed(int index) {
    const int instant = int(std::size(Player::kSpeeds));
    player_->setInstant(index >= instant);
    if (index < instant) player_->setSpeed(Player::kSpeeds[index]);
    speedBox_->setCurrentIndex(index);
    speedActions_[index]->setChecked(true);
    QSettings settings;
    settings.setValue(QStringLiteral("playback/speed"), player_->speed());
    settings.setValue(QStringLiteral("playback/instant"), player_->instant());
}

void MainWindow::onLabels() {
    if (view_ == nullptr) return;
    PaintOptions options = view_->paintOptions();
    options.showHeight = action(QStringLiteral("showHeight"))->isChecked();
    options.showBalance = action(QStringLiteral("showBalance"))->isChecked();
    view_->setPaintOptions(options);
    QSettings settings;
    settings.setValue(QStringLiteral("view/showHeight"), options.showHeight);
    settings.setValue(QStringLiteral("view/showBalance"), options.showBalance);
}

void MainWindow::onPresentation(bool on) {
    PaintOptions options = view_->paintOptions();
    options.presentation = on;
    view_->setPaintOptions(options);
    QFont font = QApplication::font();
    if (on) font.setPointSizeF(font.pointSizeF() * 1.6);
    caption_->setFont(font);
    if (on) {
        wasMaximized_ = isMaximized();
        showFullScreen();
    } else if (wasMaximized_) {
        showMaximized();
    } else {
        showNormal();
    }
}

// ---- lessons

bool MainWindow::openLesson(const QString &path) {
    const LessonParse parse = ReadLessonFile(QFile::encodeName(path).toStdString());
    if (!parse.ok()) {
        QStringList lines;
        const size_t shown = std::min<size_t>(parse.errors.size(), 20);
        for (size_t i = 0; i < shown; i++) lines << LessonErrorText(parse.errors[i]);
        if (parse.errors.size() > shown) lines << tr("and %1 more").arg(parse.errors.size() - shown);
        showError(tr("Lesson Not Opened"),
                  tr("%1 was not opened, and nothing of it was carried out:\n\n%2")
                      .arg(QDir::toNativeSeparators(path), lines.join(QLatin1Char('\n'))));
        return false;
    }
    const size_t first = session_.position();
    size_t lessonStart = first;
    // The lesson's pictures start from an empty tree, as its author saw them.
    const bool whole = withMemory(
        [&] {
            if (session_.tree().size() > 0) session_.run(Command{CommandKind::Clear, 0});
            lessonStart = session_.position();
            RunLesson(session_, parse.lesson, &ChooseSeed);
        },
        QString());
    pushEntriesFrom(first);
    lessonTitles_ = parse.lesson.titles;
    lessonPlainTitle_ = parse.lesson.title.empty() ? QFileInfo(path).completeBaseName()
                                                   : QString::fromStdString(parse.lesson.title);
    showLessonTitle();
    lessonPath_ = path;
    savedPath_.clear();  // Save asks for a name: the lesson opened is never overwritten unasked
    addRecent(path);
    updateTitle();
    view_->fit();  // a lesson opens with its tree whole
    // Playback stands at the lesson's first step, waiting for the teacher.
    showEntries(lessonStart, session_.position(), Show::Start);
    if (!whole)
        reportOutOfMemory(tr("Only the first %n operation(s) of the lesson were carried out.", nullptr,
                             int(session_.position() - lessonStart)));
    return true;
}

bool MainWindow::saveLesson(const QString &path, QString *error) {
    std::string text;
    try {
        text = WriteLesson(LessonOf(session_, lessonPlainTitle_.toStdString(), lessonTitles_));
    } catch (const std::bad_alloc &) {
        *error = tr("%1: not enough memory to write the lesson").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself and not the flush inside commit(),
    // after which Qt 6.4 has been seen to put an empty file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        *error = tr("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    }
    lessonPath_ = savedPath_ = path;
    addRecent(path);
    return true;
}

void MainWindow::onOpen() {
    const QString folder = lessonPath_.isEmpty() ? QDir::homePath() : QFileInfo(lessonPath_).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Lesson"), folder, tr("Lessons (*.lesson);;All files (*)"));
    if (!path.isEmpty()) openLesson(path);
}

void MainWindow::onSave() {
    if (savedPath_.isEmpty()) {
        onSaveAs();
        return;
    }
    QString error;
    if (saveLesson(savedPath_, &error))
        statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(savedPath_)), 5000);
    else
        showError(tr("Lesson Not Saved"), error);
}

void MainWindow::onSaveAs() {
    // Beside the lesson opened last when that folder is writable (a shipped one is not).
    QString start = QDir::home().filePath(tr("lesson") + QStringLiteral(".lesson"));
    if (!lessonPath_.isEmpty()) {
        const QFileInfo last(lessonPath_);
        start = QFileInfo(last.absolutePath()).isWritable() ? last.absoluteFilePath()
                                                            : QDir::home().filePath(last.fileName());
    }
    QString path = QFileDialog::getSaveFileName(this, tr("Save Lesson"), start, tr("Lessons (*.lesson)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".lesson");
    QString error;
    if (saveLesson(path, &error))
        statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
    else
        showError(tr("Lesson Not Saved"), error);
}

void MainWindow::addRecent(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    while (recent_.size() > kRecentLessons) recent_.removeLast();
    QSettings().setValue(QStringLiteral("recentLessons"), recent_);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    if (recentMenu_ == nullptr) return;
    recentMenu_->clear();
    for (int i = 0; i < recent_.size(); i++) {
        const QString path = recent_[i];
        QAction *a = recentMenu_->addAction(tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] {
            if (!openLesson(path) && !QFileInfo::exists(path)) {
                recent_.removeAll(path);
                QSettings().setValue(QStringLiteral("recentLessons"), recent_);
                rebuildRecentMenu();
            }
        });
    }
    if (recent_.isEmpty()) recentMenu_->addAction(tr("No recent lessons"))->setEnabled(false);
    recentMenu_->addSeparator();
    QAction *clear = action(QStringLiteral("clearRecent"));
    clear->setEnabled(!recent_.isEmpty());
    recentMenu_->addAction(clear);
    recentMenu_->setToolTipsVisible(true);
}

void MainWindow::rebuildLessonsMenu() {
    lessonsMenu_->clear();
    const QStringList lessons = ShippedLessons(ShippedLessonsFolder(QCoreApplication::applicationDirPath()));
    for (const QString &path : lessons) {
        const LessonParse parse = ReadLessonFile(QFile::encodeName(path).toStdString());
        const std::string own = parse.ok() ? TitleFor(parse.lesson, language_.toStdString()) : std::string();
        const QString title = own.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(own);
        QAction *a = lessonsMenu_->addAction(title);
        a->setToolTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] { openLesson(path); });
    }
    if (lessons.isEmpty()) lessonsMenu_->addAction(tr("No lessons installed"))->setEnabled(false);
    lessonsMenu_->setToolTipsVisible(true);
}

// ---- export

ExportResult MainWindow::exportTo(const ExportRequest &request) {
    ExportOptions options;
    options.format = request.format;
    options.scale = request.scale;
    options.paint = view_->paintOptions();
    options.paint.presentation = request.presentation;
    options.title = lessonTitle_.isEmpty() ? tr("Veltrom Lab") : lessonTitle_;
    std::vector<ExportPage> pages;
    std::vector<OperationPtr> keep;
    auto addSteps = [this, &pages](const Operation &op) {
        for (const Step &step : op.steps) pages.push_back(ExportPage{&step, StepCaption(op, step, language_)});
    };
    switch (request.what) {
    case ExportWhat::Picture:
        return ExportPicture(request.path, ExportPage{&player_->step(), caption_->caption()}, options);
    case ExportWhat::OperationSeries:
    case ExportWhat::OperationHandout:
        addSteps(player_->operation());
        break;
    case ExportWhat::LessonSeries:
    case ExportWhat::LessonHandout:
        // Made here, operation by operation; past the most one export holds, it refuses them all.
        try {
            for (size_t i = 0; i < session_.position() && pages.size() <= kMaxExportPages; i++) {
                keep.push_back(session_.operation(i));
                addSteps(*keep.back());
            }
        } catch (const std::bad_alloc &) {
            return ExportResult{false,
                                tr("%1: not enough memory for the steps of the lesson; nothing was written")
                                    .arg(QDir::toNativeSeparators(request.path)),
                                0};
        }
        break;
    }
    if (ExportDialog::IsSeries(request.what))
        return ExportSeries(request.path, QStringLiteral("lesson"), pages, options);
    return ExportHandout(request.path, pages, options);
}

void MainWindow::onExport() {
    ExportRequest initial = lastExport_;
    if (initial.path.isEmpty()) initial.path = QDir::home().filePath(QStringLiteral("veltrom-lab.png"));
    ExportDialog dialog(initial, this);
    if (dialog.exec() != QDialog::Accepted) return;
    lastExport_ = dialog.request();
    ExportResult result;
    if (!withMemory([&] { result = exportTo(lastExport_); }, tr("Nothing was exported."))) return;
    if (result.ok)
        statusBar()->showMessage(tr("Exported %n file(s) to %1", nullptr, result.files)
                                     .arg(QDir::toNativeSeparators(lastExport_.path)), 5000);
    else
        showError(tr("Export Failed"), result.error);
}

// ---- memory

void MainWindow::reportOutOfMemory(const QString &what) {
    const QString text = what.isEmpty() ? tr("Not enough memory.") : tr("Not enough memory: %1").arg(what);
    if (caption_ != nullptr) caption_->setCaption(text);
    statusBar()->showMessage(text);
}

bool MainWindow::withMemory(const std::function<void()> &work, const QString &what) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc &) {
        if (!what.isNull()) reportOutOfMemory(what);
        return false;
    }
}

// ---- help

void MainWindow::onKeysPanel() {
    if (keysDialog_ == nullptr) {
        QList<QAction *> all;
        for (QMenu *menu : menuBar()->findChildren<QMenu *>())
            for (QAction *a : menu->actions())
                if (!all.contains(a) && a->menu() == nullptr && !a->isSeparator() && !a->shortcuts().isEmpty()) all << a;
        keysDialog_ = new KeysDialog(all, this);
    }
    keysDialog_->refresh();
    keysDialog_->show();
    keysDialog_->raise();
    keysDialog_->activateWindow();
}

void MainWindow::onAbout() {
    QMessageBox::about(this, tr("About Veltrom Lab"),
                       tr("<h3>Veltrom Lab %1</h3>"
                          "<p>Shows step by step how an AVL tree keeps its balance: the search path, the heights, "
                          "the node out of balance and the rotation that mends it.</p>"
                          "<p>Copyright © the Veltrom authors. Free software under the MIT licence.</p>")
                           .arg(QStringLiteral(VELTROM_VERSION)));
}

void MainWindow::showError(const QString &title, const QString &text) {
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("errorBox"));
    box->open();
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
    if (isFullScreen()) action(QStringLiteral("presentation"))->setChecked(false);
    writeSettings();
    QMainWindow::closeEvent(event);
}

}  // namespace lab
