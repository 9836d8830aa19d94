// lab/app/action_table.cpp: the window's commands and menus, read when the window is built
// and again whenever its language changes.
#include "action_table.h"

#include <QLineEdit>
#include <QToolBar>

#include "command_runner.h"
#include "help.h"
#include "key_field.h"
#include "lesson_files.h"
#include "lesson_flow.h"
#include "main_window.h"
#include "player.h"
#include "random_commands.h"
#include "samples.h"
#include "tree_view.h"

namespace lab {
namespace {

// Takes an int so that a row can join modifiers and a key with a plain | and wrap the result. One
// call makes a sequence of a single key press. A command with two ways to give it, such as Redo
// with Ctrl+Shift+Z and Ctrl+Y, therefore lists two calls; two presses inside one QKeySequence
// would instead have to be typed one after the other.
QKeySequence Keys(int combination) { return QKeySequence(combination); }

// Turns a zero-based speed index into menu text. Each index inside Player::kSpeeds gives that
// entry as a multiplier, and the index just past the end stands for instant playback, which has no
// entry in the table. The index must not be negative, as only the upper end is tested; the speed
// rows below pass 0 to 5.
QString SpeedName(int index) {
    // Has to come before the table is read, because the index for instant lies one past its last
    // element. The cast keeps the comparison signed, std::size being unsigned. A free function has
    // no tr() of its own, so MainWindow's is borrowed, which puts this text in the same
    // translation context as the rows.
    if (index >= int(std::size(Player::kSpeeds))) return MainWindow::tr("Instant");
    // The whole pattern is translatable, so a language may place the sign differently around the
    // number. A plain %1 ignores the locale (%L1 would follow it), so a fraction keeps its decimal
    // point in every language.
    return MainWindow::tr("%1×").arg(Player::kSpeeds[index]);
}

}  // namespace

// Measures the distance between the first and last speed id, not their number: with ids that
// follow one another, Speed1 to Speed6 are six actions but differ by 5, which leaves five for the
// table and the sixth for instant. A speed added to or taken from kSpeeds stops the build here
// until the ids follow. The rows in actionRows() pass their indexes as literals, which this cannot
// see, so they have to be changed by hand along with it.
static_assert(int(ActionId::Speed6) - int(ActionId::Speed1) == int(std::size(Player::kSpeeds)),
              "one speed action per speed, and one for instant");

// Builds the whole table afresh on each call, so every tr() is looked up in the language of that
// moment; keeping the result would keep the old language. The second column is left out of
// translation and stays the same in each language. The handlers capture nothing and get the window
// as their argument, so a row holds no pointer to it; written inside a member function, they can
// still reach its private members. A new row needs a shortcut of its own, since Qt treats one
// shared by two enabled actions as ambiguous and triggers neither.
std::vector<ActionRow> MainWindow::actionRows() {
    using W = MainWindow;
    // Copied into ints so that | between them and a key is ordinary integer arithmetic giving the
    // int that Keys() takes, rather than whatever type Qt's own operators for these enums return.
    // On macOS, Qt takes CTRL to mean the Command key.
    const int ctrl = Qt::CTRL, shift = Qt::SHIFT, alt = Qt::ALT;
    // Translated once per call and shared by the seven sample rows. It must stay an ordinary
    // local: as a static it would keep the language of the first call.
    const QString sampleTip = tr("Start again with this sample");
    // Shared in the same way by the six speed rows, whose names alone tell them apart.
    const QString speedTip = tr("Playback speed");
    // Reads a sample's title from the sample list, so that the menu cannot name something the list
    // does not hold. Ids count from 1 and indexes from 0: Sample1 shows sample(0) and runs
    // onSample(0), and the two numbers in a row must agree. The rows go up to index 6 with no
    // check here, so Samples() must have at least seven entries.
    auto sample = [](int i) { return SampleName(Samples()[size_t(i)]); };
    // The texts given here for Undo, Redo and PlayPause are only starting values:
    // ActionStates::update() writes them again, so it has to run after these are applied, or the
    // action would say Play while the player is playing. The number beside a BarId is independent
    // of row order: Play is the first playback row but has number 3, after First Step and Step
    // Back. Rows sharing onLabels() or onConventions() pass nothing to say which was chosen, so
    // those handlers must find it out themselves. The two kDockToggle rows have a null handler,
    // which must not be called.
    return {
        {ActionId::Open, "open", tr("&Open Lesson..."), tr("Open a lesson file and step through it"),
         {QKeySequence::Open}, [](W &w) { w.lessons_->files()->open(); }, MenuId::File, {}, 0},
        {ActionId::Save, "save", tr("&Save Lesson"), tr("Save the history as a lesson"),
         {QKeySequence::Save}, [](W &w) { w.lessons_->files()->save(); }, MenuId::File, {}, 0},
        {ActionId::SaveAs, "saveAs", tr("Save Lesson &As..."), tr("Save the history as a lesson under a new name"),
         {Keys(ctrl | shift | Qt::Key_S)}, [](W &w) { w.lessons_->files()->saveAs(); }, MenuId::File, {}, 0},
        {ActionId::Export, "export", tr("&Export..."),
         tr("Write the picture, an operation or the whole lesson as PNG, SVG or PDF"),
         {Keys(ctrl | shift | Qt::Key_E)}, [](W &w) { w.onExport(); }, MenuId::File, {}, kSeparatorBefore},
        {ActionId::ExportWebPage, "exportWebPage", tr("Export as &Web Page..."),
         tr("Write the whole lesson as one web page that steps through it in any browser, offline"),
         {Keys(ctrl | alt | Qt::Key_W)}, [](W &w) { w.onExportWebPage(); }, MenuId::File, {}, 0},
        {ActionId::Quit, "quit", tr("&Quit"), tr("Close Veltrom Lab"),
         {Keys(ctrl | Qt::Key_Q)}, [](W &w) { w.close(); }, MenuId::File, {}, kSeparatorBefore},

        {ActionId::Undo, "undo", tr("&Undo"), tr("Take back the last operation"),
         {QKeySequence::Undo}, [](W &w) { w.runner_->undo(); }, MenuId::Edit, {}, 0},
        {ActionId::Redo, "redo", tr("&Redo"), tr("Carry out again the operation taken back"),
         {Keys(ctrl | shift | Qt::Key_Z), Keys(ctrl | Qt::Key_Y)}, [](W &w) { w.runner_->redo(); }, MenuId::Edit, {}, 0},
        {ActionId::BackToLesson, "backToLesson", tr("&Back to the lesson"),
         tr("Leave the detour: the lesson's step it left from, with Redo going on along the lesson"),
         {Keys(ctrl | shift | Qt::Key_L)}, [](W &w) { w.runner_->backToLesson(); }, MenuId::Lesson, {}, 0},
        {ActionId::Insert, "insert", tr("&Insert"), tr("Insert the keys of the key field"),
         {Keys(ctrl | Qt::Key_I)}, [](W &w) { w.onInsert(); }, MenuId::Edit, {BarId::Keys, 1}, kSeparatorBefore},
        {ActionId::Delete, "delete", tr("&Delete"), tr("Delete the keys of the key field"),
         {Keys(ctrl | Qt::Key_D)}, [](W &w) { w.onDelete(); }, MenuId::Edit, {BarId::Keys, 2}, 0},
        {ActionId::Find, "find", tr("&Find"), tr("Find the keys of the key field"),
         {QKeySequence::Find}, [](W &w) { w.onFind(); }, MenuId::Edit, {BarId::Keys, 3}, 0},
        {ActionId::RandomKey, "randomKey", tr("Insert a &Random Key"), tr("Insert one key drawn from the random range"),
         {Keys(ctrl | Qt::Key_R)}, [](W &w) { w.random_->insertKey(); }, MenuId::Edit, {BarId::Keys, 4}, kSeparatorBefore},
        {ActionId::RandomTree, "randomTree", tr("Random &Tree..."), tr("Start again with a tree of n random keys"),
         {Keys(ctrl | shift | Qt::Key_R)}, [](W &w) { w.random_->makeTree(); }, MenuId::Edit, {}, 0},
        {ActionId::RandomRange, "randomRange", tr("Random Ran&ge..."), tr("Choose the range random keys are drawn from"),
         {Keys(ctrl | alt | Qt::Key_R)}, [](W &w) { w.random_->chooseRange(); }, MenuId::Edit, {}, 0},
        {ActionId::Clear, "clear", tr("&Clear"), tr("Remove every key"),
         {Keys(ctrl | Qt::Key_L)}, [](W &w) { w.onClear(); }, MenuId::Edit, {BarId::Keys, 5}, kSeparatorBefore},
        {ActionId::KeyField, "keyField", tr("Go to the &Key Field"), tr("Put the keyboard focus in the key field"),
         {Keys(Qt::Key_F6)},
         [](W &w) {
             // Shown first because a field inside a hidden bar cannot hold the keyboard focus.
             // When the bar is already visible, the call changes nothing.
             w.keysBar_->show();  // presentation mode hides it; typing a key brings it back
             // The reason tells the line edit that the focus came from a key and not from a mouse
             // click, which Qt's line edit uses to decide about selecting its text.
             w.keyField_->lineEdit()->setFocus(Qt::ShortcutFocusReason);
             // Still needed after setFocus(): when the field already has the focus, no focus event
             // comes and the selection would stay as it was. With everything selected, the next
             // key typed replaces the old text: F6 and then 7 over "5 8" leaves "7".
             w.keyField_->lineEdit()->selectAll();
         },
         MenuId::Edit, {}, kSeparatorBefore},

        {ActionId::Sample1, "sample1", sample(0), sampleTip, {Keys(ctrl | alt | Qt::Key_1)}, [](W &w) { w.onSample(0); },
         MenuId::Samples, {}, 0},
        {ActionId::Sample2, "sample2", sample(1), sampleTip, {Keys(ctrl | alt | Qt::Key_2)}, [](W &w) { w.onSample(1); },
         MenuId::Samples, {}, 0},
        {ActionId::Sample3, "sample3", sample(2), sampleTip, {Keys(ctrl | alt | Qt::Key_3)}, [](W &w) { w.onSample(2); },
         MenuId::Samples, {}, 0},
        {ActionId::Sample4, "sample4", sample(3), sampleTip, {Keys(ctrl | alt | Qt::Key_4)}, [](W &w) { w.onSample(3); },
         MenuId::Samples, {}, 0},
        {ActionId::Sample5, "sample5", sample(4), sampleTip, {Keys(ctrl | alt | Qt::Key_5)}, [](W &w) { w.onSample(4); },
         MenuId::Samples, {}, 0},
        {ActionId::Sample6, "sample6", sample(5), sampleTip, {Keys(ctrl | alt | Qt::Key_6)}, [](W &w) { w.onSample(5); },
         MenuId::Samples, {}, 0},
        {ActionId::Sample7, "sample7", sample(6), sampleTip, {Keys(ctrl | alt | Qt::Key_7)}, [](W &w) { w.onSample(6); },
         MenuId::Samples, {}, 0},

        {ActionId::PlayPause, "playPause", tr("&Play"), tr("Play the steps, or pause them"),
         {Keys(ctrl | Qt::Key_Space)}, [](W &w) { w.player_->togglePlay(); }, MenuId::Playback, {BarId::Playback, 3}, 0},
        {ActionId::GoOn, "goOn", tr("&Go On"), tr("Play on from where playback stopped, as a presenter's remote does"),
         {Keys(Qt::Key_Space), Keys(Qt::Key_PageDown), Keys(Qt::Key_Right)}, [](W &w) { w.player_->goOn(); },
         MenuId::Playback, {}, 0},
        {ActionId::FirstStep, "firstStep", tr("F&irst Step"), tr("Go to the first step of the operation"),
         {Keys(alt | Qt::Key_Home)}, [](W &w) { w.player_->firstStep(); }, MenuId::Playback, {BarId::Playback, 1},
         kSeparatorBefore},
        {ActionId::StepBack, "stepBack", tr("Step &Back"), tr("Show the step before"),
         {Keys(alt | Qt::Key_Left)}, [](W &w) { w.player_->stepBack(); }, MenuId::Playback, {BarId::Playback, 2}, 0},
        {ActionId::StepForward, "stepForward", tr("Step &Forward"), tr("Show the next step"),
         {Keys(alt | Qt::Key_Right)}, [](W &w) { w.player_->stepForward(); }, MenuId::Playback, {BarId::Playback, 4}, 0},
        {ActionId::LastStep, "lastStep", tr("&Last Step"), tr("Go to the last step of the operation"),
         {Keys(Qt::Key_End), Keys(alt | Qt::Key_End)}, [](W &w) { w.player_->lastStep(); }, MenuId::Playback,
         {BarId::Playback, 5}, 0},
        {ActionId::EndOfLine, "endOfLine", tr("End of the Lesson &Line"),
         tr("Go to the last step of the lesson line, where Play stops"), {Keys(shift | Qt::Key_End)},
         [](W &w) { w.player_->endOfLine(); }, MenuId::Playback, {BarId::Playback, 6}, 0},
        {ActionId::PreviousOperation, "previousOperation", tr("P&revious Operation"),
         tr("Go to the previous operation being played"), {Keys(alt | Qt::Key_PageUp)},
         [](W &w) { w.player_->previousOperation(); }, MenuId::Playback, {}, kSeparatorBefore},
        {ActionId::NextOperation, "nextOperation", tr("&Next Operation"), tr("Go to the next operation being played"),
         {Keys(alt | Qt::Key_PageDown)}, [](W &w) { w.player_->nextOperation(); }, MenuId::Playback, {}, 0},

        {ActionId::Speed1, "speed1", SpeedName(0), speedTip, {Keys(alt | Qt::Key_1)}, [](W &w) { w.onSpeed(0); },
         MenuId::Speed, {}, kSpeedChoice},
        {ActionId::Speed2, "speed2", SpeedName(1), speedTip, {Keys(alt | Qt::Key_2)}, [](W &w) { w.onSpeed(1); },
         MenuId::Speed, {}, kSpeedChoice},
        {ActionId::Speed3, "speed3", SpeedName(2), speedTip, {Keys(alt | Qt::Key_3)}, [](W &w) { w.onSpeed(2); },
         MenuId::Speed, {}, kSpeedChoice},
        {ActionId::Speed4, "speed4", SpeedName(3), speedTip, {Keys(alt | Qt::Key_4)}, [](W &w) { w.onSpeed(3); },
         MenuId::Speed, {}, kSpeedChoice},
        {ActionId::Speed5, "speed5", SpeedName(4), speedTip, {Keys(alt | Qt::Key_5)}, [](W &w) { w.onSpeed(4); },
         MenuId::Speed, {}, kSpeedChoice},
        {ActionId::Speed6, "speed6", SpeedName(5), speedTip, {Keys(alt | Qt::Key_6)}, [](W &w) { w.onSpeed(5); },
         MenuId::Speed, {}, kSpeedChoice},

        {ActionId::InOrder, "inOrder", tr("&In-order"), tr("Visit left subtree, node, right subtree: the keys in order"),
         {Keys(ctrl | Qt::Key_1)}, [](W &w) { w.onTraversal(Traversal::InOrder); }, MenuId::Traversal, {}, 0},
        {ActionId::PreOrder, "preOrder", tr("&Pre-order"), tr("Visit node, left subtree, right subtree"),
         {Keys(ctrl | Qt::Key_2)}, [](W &w) { w.onTraversal(Traversal::PreOrder); }, MenuId::Traversal, {}, 0},
        {ActionId::PostOrder, "postOrder", tr("P&ost-order"), tr("Visit left subtree, right subtree, node"),
         {Keys(ctrl | Qt::Key_3)}, [](W &w) { w.onTraversal(Traversal::PostOrder); }, MenuId::Traversal, {}, 0},
        {ActionId::LevelOrder, "levelOrder", tr("&Level-order"), tr("Visit the nodes level by level, from the root down"),
         {Keys(ctrl | Qt::Key_4)}, [](W &w) { w.onTraversal(Traversal::LevelOrder); }, MenuId::Traversal, {}, 0},

        {ActionId::Fit, "fit", tr("&Fit to Window"), tr("Show the whole tree, and keep showing it as it grows"),
         {Keys(ctrl | Qt::Key_0)}, [](W &w) { w.view_->fit(); }, MenuId::View, {}, 0},
        {ActionId::ZoomIn, "zoomIn", tr("Zoom &In"), tr("Make the tree larger"),
         {QKeySequence::ZoomIn, Keys(ctrl | Qt::Key_Equal)}, [](W &w) { w.view_->zoomIn(); }, MenuId::View, {}, 0},
        {ActionId::ZoomOut, "zoomOut", tr("Zoom &Out"), tr("Make the tree smaller"),
         {QKeySequence::ZoomOut}, [](W &w) { w.view_->zoomOut(); }, MenuId::View, {}, 0},
        {ActionId::ShowHeight, "showHeight", tr("Show &Heights"), tr("Write each node's height"),
         {Keys(ctrl | shift | Qt::Key_H)}, [](W &w) { w.onLabels(); }, MenuId::View, {}, kSeparatorBefore | kToggle},
        {ActionId::ShowBalance, "showBalance", tr("Show &Balance Factors"), tr("Write each node's balance factor"),
         {Keys(ctrl | shift | Qt::Key_B)}, [](W &w) { w.onLabels(); }, MenuId::View, {}, kToggle},
        {ActionId::History, "history", tr("&History"), tr("Show or hide the list of operations"),
         {Keys(Qt::Key_F9)}, nullptr, MenuId::View, {}, kSeparatorBefore | kDockToggle},
        {ActionId::Code, "code", tr("&Code"),
         tr("Show or hide the code beside the picture: pseudo-code, and the library's own C source"),
         {Keys(Qt::Key_F8)}, nullptr, MenuId::View, {}, kDockToggle},
        {ActionId::Presentation, "presentation", tr("&Presentation Mode"),
         tr("Full screen with only the tree and its caption, drawn large, for a projector; Esc leaves it"), {Keys(Qt::Key_F5)},
         [](W &w) { w.onPresentation(); }, MenuId::View, {}, kToggle},
        {ActionId::BlankScreen, "blankScreen", tr("Blan&k the Screen"),
         tr("In presentation mode, turn the screen black; B again, or a step, brings the tree back"),
         {Keys(Qt::Key_B)}, [](W &w) { w.onBlank(); }, MenuId::View, {}, kToggle},

        {ActionId::BalanceLeftRight, "balanceLeftRight", tr("Balance = Height(Left) \u2212 Height(Right)"),
         tr("Write +1 for a node whose left subtree is higher"), {Keys(ctrl | alt | Qt::Key_B)},
         [](W &w) { w.onConventions(); }, MenuId::Conventions, {}, kBalanceChoice},
        {ActionId::BalanceRightLeft, "balanceRightLeft", tr("Balance = Height(Right) \u2212 Height(Left)"),
         tr("Write +1 for a node whose right subtree is higher"), {Keys(ctrl | alt | shift | Qt::Key_B)},
         [](W &w) { w.onConventions(); }, MenuId::Conventions, {}, kBalanceChoice},
        {ActionId::LeafHeight1, "leafHeight1", tr("A Leaf Has Height &1"), tr("Count a node's height in nodes: a leaf is 1"),
         {Keys(ctrl | alt | Qt::Key_H)}, [](W &w) { w.onConventions(); }, MenuId::Conventions, {},
         kSeparatorBefore | kLeafChoice},
        {ActionId::LeafHeight0, "leafHeight0", tr("A Leaf Has Height &0"), tr("Count a node's height in edges: a leaf is 0"),
         {Keys(ctrl | alt | shift | Qt::Key_H)}, [](W &w) { w.onConventions(); }, MenuId::Conventions, {}, kLeafChoice},

        {ActionId::LanguageSystem, "languageSystem", tr("&System Language"), tr("Follow the system's language"),
         {Keys(ctrl | alt | Qt::Key_S)}, [](W &w) { w.setLanguageChoice(QStringLiteral("system")); }, MenuId::Language,
         {}, kLanguageChoice},
        {ActionId::LanguageEn, "languageEn", QStringLiteral("English"), QStringLiteral("English"),
         {Keys(ctrl | alt | Qt::Key_E)}, [](W &w) { w.setLanguageChoice(QStringLiteral("en")); }, MenuId::Language, {},
         kLanguageChoice},
        {ActionId::LanguageZh, "languageZh", QStringLiteral("中文"), QStringLiteral("中文"),
         {Keys(ctrl | alt | Qt::Key_C)}, [](W &w) { w.setLanguageChoice(QStringLiteral("zh")); }, MenuId::Language, {},
         kLanguageChoice},

        {ActionId::Keys, "keys", tr("&Keys and Controls"), tr("List every command with its shortcut"),
         {QKeySequence::HelpContents}, [](W &w) { w.help_->showKeys(); }, MenuId::Help, {}, 0},
        {ActionId::About, "about", tr("&About Veltrom Lab"), tr("The program's version and licence"),
         {Keys(ctrl | Qt::Key_F1)}, [](W &w) { w.help_->showAbout(); }, MenuId::Help, {}, kSeparatorBefore},
        // At the foot of the recent lessons, which are listed anew as they change.
        {ActionId::ClearRecent, "clearRecent", tr("&Clear Recent Lessons"), tr("Empty the list of recent lessons"),
         {Keys(ctrl | shift | Qt::Key_K)}, [](W &w) { w.lessons_->files()->clearRecent(); }, MenuId::None, {}, 0},

        {ActionId::PracticeStart, "practiceStart", tr("&Start..."),
         tr("Practise: carry out generated exercises step by step, each answer graded at once"),
         {Keys(ctrl | Qt::Key_P)}, [](W &w) { w.onPracticeStart(); }, MenuId::Practice, {}, 0},
        {ActionId::PracticePrintSheet, "practicePrintSheet", tr("&Print Sheet..."),
         tr("Write an exercise sheet and its answer key as PDF, from one seed"),
         {Keys(ctrl | alt | Qt::Key_P)}, [](W &w) { w.onPracticePrintSheet(); }, MenuId::Practice, {}, 0},
        {ActionId::PracticeSaveResults, "practiceSaveResults", tr("Save &Results..."),
         tr("Write the practice session's results as a CSV file, one row per exercise"),
         {Keys(ctrl | shift | Qt::Key_P)}, [](W &w) { w.onPracticeSaveResults(); }, MenuId::Practice, {}, kSeparatorBefore},
    };
}

// Lists the menus, with their titles translated at each call as in actionRows(). The last two
// columns place a menu: None with ActionId::Count, which stands for no action, marks a top-level
// one, while a submenu names its parent and an action of that parent. That action's own row must
// put it in the same menu, as Export is in File for Recent Lessons, so moving such an action to
// another menu means changing the row here too.
std::vector<MenuRow> MainWindow::menuRows() {
    // Each parent stands above its submenus, so one pass from top to bottom meets File before
    // Recent and View before Language; keep that order when adding rows. The English top-level
    // titles each have their own access key, which is why Practice uses its r: Playback has the P.
    // No row of actionRows() names Recent or Lessons, so their entries have to come from
    // elsewhere. Lesson and Lessons are two different menus, the first at the top level and the
    // second under Help.
    return {
        {MenuId::File, "fileMenu", tr("&File"), MenuId::None, ActionId::Count},
        {MenuId::Edit, "editMenu", tr("&Edit"), MenuId::None, ActionId::Count},
        {MenuId::Lesson, "lessonMenu", tr("&Lesson"), MenuId::None, ActionId::Count},
        {MenuId::Samples, "samplesMenu", tr("&Samples"), MenuId::None, ActionId::Count},
        {MenuId::Playback, "playbackMenu", tr("&Playback"), MenuId::None, ActionId::Count},
        {MenuId::Traversal, "traversalMenu", tr("&Traversal"), MenuId::None, ActionId::Count},
        {MenuId::View, "viewMenu", tr("&View"), MenuId::None, ActionId::Count},
        {MenuId::Practice, "practiceMenu", tr("P&ractice"), MenuId::None, ActionId::Count},
        {MenuId::Help, "helpMenu", tr("&Help"), MenuId::None, ActionId::Count},
        {MenuId::Recent, "recentMenu", tr("&Recent Lessons"), MenuId::File, ActionId::Export},
        {MenuId::Speed, "speedMenu", tr("&Speed"), MenuId::Playback, ActionId::NextOperation},
        {MenuId::Language, "languageMenu", tr("&Language"), MenuId::View, ActionId::BlankScreen},
        {MenuId::Conventions, "conventionsMenu", tr("&Conventions"), MenuId::View, ActionId::ShowBalance},
        {MenuId::Lessons, "lessonsMenu", tr("&Lessons"), MenuId::Help, ActionId::Keys},
    };
}

}  // namespace lab
