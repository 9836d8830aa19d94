// lab/app/action_table.h: the window's commands, one row each, and its menus.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace lab {

class MainWindow;

// Every command of the window. An action is reached by its id, never by a name.
enum class ActionId {
    Open, Save, SaveAs, Export, Quit,
    Undo, Redo, BackToLesson, Insert, Delete, Find, RandomKey, RandomTree, RandomRange, Clear, KeyField,
    Sample1, Sample2, Sample3, Sample4, Sample5, Sample6, Sample7,
    PlayPause, GoOn, FirstStep, StepBack, StepForward, LastStep, EndOfLine, PreviousOperation, NextOperation,
    Speed1, Speed2, Speed3, Speed4, Speed5, Speed6,
    InOrder, PreOrder, PostOrder, LevelOrder,
    Fit, ZoomIn, ZoomOut, ShowHeight, ShowBalance, History, Code, Presentation, BlankScreen,
    BalanceLeftRight, BalanceRightLeft, LeafHeight1, LeafHeight0,
    LanguageSystem, LanguageEn, LanguageZh,
    Keys, About, ClearRecent, ExportWebPage,
    PracticeStart, PracticePrintSheet, PracticeSaveResults,
    Count
};
constexpr int kActionCount = int(ActionId::Count);

enum class MenuId {
    None, File, Recent, Edit, Lesson, Samples, Playback, Speed, Traversal, View, Language, Help, Lessons, Conventions,
    Practice, Count
};
enum class BarId { None, Keys, Playback };

// Where on a toolbar an action stands: place 1 is the first.
struct BarPlace {
    BarId bar = BarId::None;
    int place = 0;
};

enum ActionFlag : unsigned {
    kSeparatorBefore = 1,  // a separator precedes it in its menu
    kToggle = 2,           // checkable; its slot runs when it is checked or unchecked
    kSpeedChoice = 4,      // checkable, one of the exclusive speed choices
    kLanguageChoice = 8,   // checkable, one of the exclusive language choices
    kDockToggle = 16,      // a dock's own show-or-hide action (the history's, the code's)
    kBalanceChoice = 32,   // checkable, one of the exclusive ways to write the balance
    kLeafChoice = 64,      // checkable, one of the exclusive heights of a leaf
};

// One command: its object name (kept for tests and screen readers), its words in the lab's
// language, its keys, what it does, and where it stands.
struct ActionRow {
    ActionId id;
    const char *name;
    QString text;
    QString tip;  // the tool tip, to which the first key is added
    QList<QKeySequence> keys;
    void (*slot)(MainWindow &window);  // null for the dock's action, which shows the dock itself
    MenuId menu;
    BarPlace bar;
    unsigned flags;
};

// A menu: top-level ones in the menu bar's order; a submenu follows the action `after` in
// its parent, behind a separator.
struct MenuRow {
    MenuId id;
    const char *name;
    QString title;
    MenuId parent;
    ActionId after;
};

}  // namespace lab
