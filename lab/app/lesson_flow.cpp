// lab/app/lesson_flow.cpp: opening and saving lessons in the window, and the lesson's title.
#include "lesson_flow.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

#include "lab/model/session.h"
#include "lesson_files.h"
#include "lesson_runner.h"

namespace lab {

// Both callbacks capture this, so LessonFiles calls back here: open() to run a lesson it was asked
// for, lessonText() for the text to write.
LessonFlow::LessonFlow(LabSettings *settings, Session *session, QMainWindow *window)
    : QObject(window),
      session_(session),
      window_(window),
      files_(new LessonFiles(
          settings, window, [this](const QString &path) { return open(path); },
          [this](std::string_view kept) { return lessonText(kept); })) {
    // keepOrDropWork() reads unsaved_ as soon as files_->save() returns, so the flag has to be
    // cleared during that call.
    connect(files_, &LessonFiles::saved, this, [this] { unsaved_ = false; });
}

bool LessonFlow::open(const QString &path) {
    Lesson lesson;
    if (!files_->read(path, &lesson)) return false;
    // Asked after the read, so a lesson with errors never raises the question, and before
    // starting(), while the old history can still be saved.
    if (!keepOrDropWork()) return false;
    emit starting(lesson);
    unsaved_ = false;
    titles_ = lesson.titles;
    // A file intro.v2.lesson without a title of its own is shown as "intro.v2": only the last
    // suffix goes.
    plainTitle_ = lesson.title.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(lesson.title);
    showTitle();
    // Not earlier: a save made in keepOrDropWork() must still keep the text of the previous
    // lesson, not of this one.
    files_->opened(path);
    emit titleChanged();
    return true;
}

bool LessonFlow::save(const QString &path, QString *error) { return files_->write(path, error); }

void LessonFlow::forget() {
    titles_.clear();
    plainTitle_.clear();
    showTitle();
    emit titleChanged();
}

void LessonFlow::setLanguage(const QString &language) {
    language_ = language;
    files_->setLanguage(language);
    showTitle();
}

void LessonFlow::retranslate() { files_->retranslate(); }

bool LessonFlow::keepOrDropWork(bool quitting) {
    if (!unsaved_) return true;
    QMessageBox box(QMessageBox::Warning, tr("Veltrom Lab"), tr("The history holds operations not saved in a lesson."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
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

std::string LessonFlow::lessonText(std::string_view kept) {
    // The whole line of work, wherever playback stands in it: a lesson paused at its first
    // step is saved whole.
    const size_t at = session_->position();
    // LessonTextOf() writes only the entries before the position: at 2 of 5, the last three would
    // be lost.
    session_->goTo(session_->size());
    try {
        std::string text =
            LessonTextOf(*session_, plainTitle_.toStdString(), titles_, kept, playback_ ? playback_() : nullptr);
        session_->goTo(at);
        return text;
    } catch (...) {
        session_->goTo(at);  // where playback stands, whatever stopped the writing
        throw;
    }
}

Captions LessonFlow::titles() const {
    Captions titles = titles_;
    // Set in the copy alone, since lessonText() passes the plain title separately from titles_.
    titles[""] = plainTitle_.toStdString();
    return titles;
}

void LessonFlow::showTitle() {
    const auto own = titles_.find(language_.toStdString());
    // With the lab in "zh" and only an "en" title given, the plain title is shown, not the English
    // one.
    title_ = own != titles_.end() ? QString::fromStdString(own->second) : plainTitle_;
}

}  // namespace lab
