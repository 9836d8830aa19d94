// lab/view/web_page.h: a lesson as one self-contained web page that steps through it.
//
// The page holds every step's scene as the Lab built it (nodes, edges, labels,
// marks) and both languages' captions and words, as data in the page; a small
// script of its own draws the step shown as SVG. It fetches nothing: its
// Content-Security-Policy forbids every request, and its script and style are
// allowed by their hashes only.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

#include "../lesson/playback.h"
#include "../model/session.h"
#include "export.h"
#include "scene.h"

namespace lab {

// The most steps one page holds (as a series or a handout).
constexpr size_t kMaxWebPageSteps = kMaxExportPages;

struct WebPageSource {
    const Session &session;
    size_t first = 0;    // the entries [first, last) of the session's current line
    size_t last = 0;
    QString titleEn;     // the lesson's titles; either may be empty
    QString titleZh;
    PaintOptions paint;  // the view's look (heights, presentation); the legend is the page's own
    // The lesson as it plays, with its traversals and its stops (pause, stop at
    // rotations, the end of each line); null: the entries [first, last), each
    // stopping at the end of its lesson line, a typed one at its own end.
    const LessonPlayback *playback = nullptr;
    // The language the program speaks; the translators of both languages are
    // installed in turn while the page is made, and those of lang again after,
    // the program's own parts (InstalledParts()) with them.
    QString lang = QStringLiteral("en");
};

// The page's bytes: equal sources give equal bytes; no path and no date are
// in it. Empty, with *more set, when the entries have more than
// kMaxWebPageSteps steps. Throws std::bad_alloc when a step cannot be made.
QByteArray WebPageBytes(const WebPageSource &source, bool *more = nullptr);

// The page written whole to path, or not at all (lab/lesson/replace_file.h).
ExportResult ExportWebPage(const QString &path, const WebPageSource &source);

// JSON text made safe inside an HTML <script> element: <, >, & and the line
// and paragraph separators written as \u escapes (they can only occur in its
// strings, where the escapes mean the same characters).
QByteArray ScriptSafeJson(const QByteArray &json);

}  // namespace lab
