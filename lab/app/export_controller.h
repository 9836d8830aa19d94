// lab/app/export_controller.h: File > Export carried out: the dialog, the
// pages, a progress dialog that can cancel, and the result told.
#pragma once

#include <QString>

#include "export_dialog.h"
#include "lab/model/session.h"
#include "lab/view/export.h"

class QStatusBar;
class QWidget;

namespace lab {

// What the window shows, for an export to draw.
struct ExportSource {
    const Session &session;
    const Step &step;            // the step on screen
    const QString &caption;      // its caption
    const Operation &operation;  // the operation on screen
    PaintOptions paint;
    QString title;               // the lesson's title, or "" for the program's name
    QString lang;                // the captions' language
    // The lesson opened last, with its traversals and stops: the whole lesson's export
    // follows it while the history holds that lesson's entries, and nothing after them.
    const LessonPlayback *playback = nullptr;
    Captions titles;             // the lesson's titles by language ("en", "zh"; "" its plain title), for a web page
};

// The request's files. A long export shows a progress dialog over parent
// (when parent is not null) whose Cancel leaves every old file as it was.
// A lesson's steps that do not fit in memory give a failure, nothing written.
ExportResult RunExport(const ExportRequest &request, const ExportSource &source, QWidget *parent);

// Asks for the export with the dialog (starting from last, which then holds
// the choice), runs it and tells the outcome: in the status bar when done,
// in a message box when not.
void ExportInteractively(ExportRequest &last, const ExportSource &source, QWidget *parent, QStatusBar *status);

}  // namespace lab
