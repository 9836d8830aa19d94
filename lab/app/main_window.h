// lab/app/main_window.h: Veltrom Lab's main window.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "action_table.h"
#include "export_dialog.h"
#include "lab/model/command.h"
#include "lab/model/session.h"
#include "lab/view/export.h"
#include "lab_settings.h"
#include "practice_controller.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QToolBar;

namespace lab {

class ActionStates;
class CaptionLine;
class CodeDock;
class CommandRunner;
class DetourBar;
class Help;
class HistoryDock;
class HistoryModel;
class KeyField;
class LessonAsks;
struct Lesson;
class LessonFlow;
class MemoryGuard;
class Player;
class PracticeController;
class PracticeDock;
class Presentation;
class RandomCommands;
class SpeedBox;
class StepLabels;
class TreeView;
class ViewOptions;

// The session's tree in a window: the key field and its buttons, the tree view with its
// caption, playback, the history (the session's, shown in the History dock), lessons and
// export. Every change of the tree goes through the session, which owns the history; the
// widgets draw what it recorded.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Carries out commands one per operation; they join the history. Long runs open at their
    // end, short ones play.
    void runCommands(const std::vector<Command> &commands);
    // Starts a lesson: its operations become the history, from an empty tree, and playback
    // stands at its first step. Work not saved is offered to be saved first (false when the
    // user cancels); a lesson with errors is refused whole, its errors shown with their line
    // numbers, and the history kept.
    bool openLesson(const QString &path);
    // The history up to now as a lesson; false with `error` naming the file and the reason.
    bool saveLesson(const QString &path, QString *error);
    ExportResult exportTo(const ExportRequest &request);
    // "system", "en" or "zh"; remembered.
    void setLanguageChoice(const QString &choice);
    QString language() const { return language_; }
    QString lessonTitle() const;
    Presentation *presentation() const { return presentation_.get(); }

    const Session &session() const { return session_; }
    HistoryModel *historyModel() const;
    QListView *historyView() const;
    // The bar over the tree offering the way back to the lesson, shown while on a detour.
    QWidget *awayBar() const;
    // Whether the history holds operations typed since the lesson was opened or saved.
    bool unsaved() const;
    TreeView *treeView() const { return view_; }
    Player *player() const { return player_; }
    KeyField *keyField() const { return keyField_; }
    CaptionLine *captionLine() const { return caption_; }
    CodeDock *codeDock() const { return codeDock_; }
    QAction *action(ActionId id) const { return actions_[size_t(id)]; }

    // The window's commands and menus in the lab's language now: what builds the window and
    // what retranslates it.
    static std::vector<ActionRow> actionRows();
    static std::vector<MenuRow> menuRows();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Commands.
    void onInsert();
    void onDelete();
    void onFind();
    void onClear();
    void onSample(int index);
    void onTraversal(Traversal order);
    void onExport();
    void onExportWebPage();
    void onPresentation();
    void onBlank();
    void onSpeed(int index);
    void onLabels();
    void onConventions();
    // Practice (window_practice.cpp).
    void onPracticeStart();
    void onPracticePrintSheet();
    void onPracticeSaveResults();
    // Reactions.
    void onInsertKeys(const std::vector<int32_t> &keys);
    void onStepChanged();
    void onHistoryChanged();
    void onLessonStarting(const Lesson &lesson);
    void updateActions();
    void updateTitle();
    void retranslate();

    // Building.
    void readSettings();
    void createDocks();
    void createActions(const std::vector<ActionRow> &rows);
    void createMenus(const std::vector<ActionRow> &rows);
    void createToolBars(const std::vector<ActionRow> &rows);
    // The tree view and its caption, and the parts that work through them.
    void createCentral();
    void connectSignals();
    // A new tree: the lesson's title goes from the window's.
    void forgetLesson();
    // The keys of the key field, one operation each; bad input is named in the status bar.
    void runKeys(CommandKind kind);
    void checkLanguage();
    void installLanguage();
    void createPractice();
    // The lesson just opened: playback stops at its questions (`ask` lines).
    void askLesson(const Lesson &lesson);

    LabSettings settings_;
    Session session_;
    Player *player_;
    LessonFlow *lessons_;
    CommandRunner *runner_ = nullptr;
    RandomCommands *random_ = nullptr;
    std::unique_ptr<Help> help_;
    std::unique_ptr<ActionStates> states_;
    std::unique_ptr<MemoryGuard> memory_;
    std::unique_ptr<StepLabels> stepLabels_;
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<ViewOptions> viewOptions_;
    TreeView *view_ = nullptr;
    KeyField *keyField_ = nullptr;
    CaptionLine *caption_ = nullptr;
    QLabel *stepLabel_ = nullptr;
    SpeedBox *speedBox_ = nullptr;
    HistoryDock *historyDock_ = nullptr;
    DetourBar *awayBar_ = nullptr;
    CodeDock *codeDock_ = nullptr;
    QToolBar *keysBar_ = nullptr;
    QToolBar *playBar_ = nullptr;
    std::array<QAction *, kActionCount> actions_{};
    std::array<QMenu *, size_t(MenuId::Count)> menus_{};
    QString language_ = QStringLiteral("en");
    ExportRequest lastExport_;
    bool shown_ = false;
    PracticeController *practice_ = nullptr;
    PracticeDock *practiceDock_ = nullptr;
    LessonAsks *lessonAsks_ = nullptr;
    PracticeSetup practiceSetup_;  // the last session's, offered again
};

}  // namespace lab
