// lab/app/lesson_flow.h: opening and saving lessons in the window, and the lesson's title.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "lab/lesson/lesson.h"

class QMainWindow;

namespace lab {

class LabSettings;
class LessonFiles;
struct LessonPlayback;
class Session;

// The window's side of lessons: a lesson opens only once the work not saved is saved or let
// go; the history is saved whole as a lesson; the title of the lesson opened is kept in the
// lab's language. The files themselves, the dialogs and the menus are LessonFiles'.
class LessonFlow : public QObject {
    Q_OBJECT
public:
    LessonFlow(LabSettings *settings, Session *session, QMainWindow *window);

    LessonFiles *files() const { return files_; }

    // Reads the lesson at path; when it has no errors and the work not saved may go, emits
    // starting() for the window to run it, and takes its title. False when it was not opened.
    bool open(const QString &path);
    // The history up to now as a lesson; false with `error` naming the file and the reason.
    bool save(const QString &path, QString *error);
    // A new tree, no lesson's: the title goes.
    void forget();
    // "en" or "zh": the title and the shipped lessons' titles are given in it.
    void setLanguage(const QString &language);
    // The words of the recent lessons in the lab's language now.
    void retranslate();

    // Before the history is replaced, or the window closes (quitting): true to go on (saved,
    // or the user let it go).
    bool keepOrDropWork(bool quitting = false);
    // Where the lesson's own playback is asked for when it is saved (its pauses, traversals
    // and stops are written back where the history still follows it).
    void setPlayback(std::function<const LessonPlayback *()> playback) { playback_ = std::move(playback); }

    // Operations were typed: the history holds work not saved.
    void markUnsaved() { unsaved_ = true; }
    bool unsaved() const { return unsaved_; }
    // The title of the lesson opened, in the lab's language; empty for none.
    QString title() const { return title_; }
    // Its titles by language ("en", "zh"), and "" for its plain title (the file's name when it
    // has none): for a web page, which carries both languages.
    Captions titles() const;

signals:
    // The lesson's operations are to become the history.
    void starting(const Lesson &lesson);
    void titleChanged();

private:
    // The whole line of work as a lesson's text, keeping the text of the lesson kept.
    std::string lessonText(std::string_view kept);
    void showTitle();

    Session *session_;
    QMainWindow *window_;
    LessonFiles *files_;
    QString language_ = QStringLiteral("en");
    QString title_;       // the lesson's title in the lab's language
    QString plainTitle_;  // its plain title (the file's name when it has none)
    Captions titles_;     // "en", "zh": its titles in those languages
    bool unsaved_ = false;
    std::function<const LessonPlayback *()> playback_;
};

}  // namespace lab
