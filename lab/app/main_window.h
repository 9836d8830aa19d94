// lab/app/main_window.h: Veltrom Lab's main window.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <vector>

#include "export_dialog.h"
#include "lab/model/command.h"
#include "lab/model/session.h"
#include "lab/view/export.h"

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class QUndoStack;
class QUndoView;

namespace lab {

class CaptionLine;
class KeyField;
class KeysDialog;
class Player;
class TreeView;

// The session's tree in a window: the key field and its buttons, the tree view with its
// caption, playback, the history (undo stack and its view), lessons and export.
// Every change of the tree goes through the session; the widgets draw what it recorded.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Carries out commands one per operation; they join the history. Long runs open at their
    // end, short ones play.
    void runCommands(const std::vector<Command> &commands);
    // A lesson's operations join the history and playback stands at its first step; a lesson
    // with errors is refused whole, its errors shown with their line numbers.
    bool openLesson(const QString &path);
    // The history up to now as a lesson; false with `error` naming the file and the reason.
    bool saveLesson(const QString &path, QString *error);
    ExportResult exportTo(const ExportRequest &request);
    // "system", "en" or "zh"; remembered.
    void setLanguageChoice(const QString &choice);
    QString language() const { return language_; }
    QString lessonTitle() const { return lessonTitle_; }

    const Session &session() const { return session_; }
    QUndoStack *undoStack() const { return stack_; }
    QUndoView *historyView() const { return history_; }
    TreeView *treeView() const { return view_; }
    Player *player() const { return player_; }
    KeyField *keyField() const { return keyField_; }
    CaptionLine *captionLine() const { return caption_; }
    // The action of that object name ("insert", "undo", "languageZh", ...).
    QAction *action(const QString &name) const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Commands.
    void onInsert();
    void onDelete();
    void onFind();
    void onRandomKey();
    void onRandomTree();
    void onRandomRange();
    void onClear();
    void onSample(int index);
    void onTraversal(Traversal order);
    void onOpen();
    void onSave();
    void onSaveAs();
    void onExport();
    void onPresentation(bool on);
    void onSpeed(int index);
    void onLabels();
    void onKeysPanel();
    void onAbout();
    // Reactions.
    void onInsertKeys(const std::vector<int32_t> &keys);
    void onStepChanged();
    void onHistoryIndexChanged(int index);
    void updateActions();
    void updateTitle();
    void retranslate();

    // Building.
    void createActions();
    void createMenus();
    void createToolBars();
    void createCentral();
    void createDock();
    void readSettings();
    void writeSettings();
    QAction *makeAction(const char *name, const QList<QKeySequence> &keys);
    // The keys of the key field, one operation each; bad input is named beside the field.
    void runKeys(CommandKind kind);
    void pushEntriesFrom(size_t first);
    // The clear (if any) and the keys of a random tree, as one entry of the undo stack.
    void runRandomTree(const std::vector<Command> &commands, int keys);
    enum class Show { Play, Start, End };
    // Hands entries [first, end) to the player: playing, paused at the start, or at the end.
    void showEntries(size_t first, size_t end, Show show);
    void addRecent(const QString &path);
    void rebuildRecentMenu();
    void rebuildLessonsMenu();
    void showError(const QString &title, const QString &text);
    void showLessonTitle();
    // Memory ran out in the session (std::bad_alloc): the caption line and the status bar say
    // so, with what was left undone; the window carries on with what the session holds.
    void reportOutOfMemory(const QString &what);
    // Runs work, which asks the session for trees, steps or operations; true when it was
    // done, false (said as above) when memory ran out on the way.
    bool withMemory(const std::function<void()> &work, const QString &what);
    // After a run that ran out of memory: the session's tree made again from its history.
    void installLanguage();

    Session session_;
    QUndoStack *stack_;
    Player *player_;
    TreeView *view_ = nullptr;
    KeyField *keyField_ = nullptr;
    CaptionLine *caption_ = nullptr;
    QLabel *stepLabel_ = nullptr;
    QComboBox *speedBox_ = nullptr;
    QDockWidget *historyDock_ = nullptr;
    QUndoView *history_ = nullptr;
    QToolBar *keysBar_ = nullptr;
    QToolBar *playBar_ = nullptr;
    KeysDialog *keysDialog_ = nullptr;
    QHash<QString, QAction *> actions_;
    QList<QAction *> sampleActions_;
    QList<QAction *> speedActions_;
    QActionGroup *speedGroup_ = nullptr;
    QActionGroup *languageGroup_ = nullptr;
    QHash<QString, QMenu *> menus_;
    QMenu *recentMenu_ = nullptr;
    QMenu *lessonsMenu_ = nullptr;
    QString languageChoice_ = QStringLiteral("system");
    QString language_ = QStringLiteral("en");
    QString lessonTitle_;       // the lesson's title in the lab's language
    QString lessonPlainTitle_;  // its plain title (the file's name when it has none)
    Captions lessonTitles_;     // "en", "zh": its titles in those languages
    QString lessonPath_;  // the lesson opened or saved last: where the file dialogs start
    QString savedPath_;   // where Save writes without asking: the file this window saved last
    QStringList recent_;
    ExportRequest lastExport_;
    KeyRange randomRange_;  // the range of Random Key and Random Tree
    bool pushing_ = false;
    bool shown_ = false;
    bool wasMaximized_ = false;
};

}  // namespace lab
