// lab/view/export.h: pictures and handouts written to files, whole or not at all.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "../lesson/playback.h"
#include "../model/session.h"
#include "../model/stops.h"
#include "scene_painter.h"

class QPainter;
class QPdfWriter;
class QRectF;

namespace lab {

enum class ExportFormat { Png, Svg, Pdf };

// The most pictures one series, or pages one handout, holds: a handout is made
// in memory, and a lesson of ten thousand random insertions has some 150 000
// steps. The shipped lessons have at most a few thousand.
constexpr size_t kMaxExportPages = 10000;
// The most pixels one PNG picture has, its size and scale combined (1 GiB of
// image in memory; 16384x16384).
constexpr double kMaxExportPixels = 268435456.0;

// Told the pictures or pages made so far and the whole count; false cancels
// the export, which then leaves every old file as it was.
using ExportProgress = std::function<bool(size_t done, size_t total)>;

// The code drawn beside each picture: none, the pseudo-code's procedure with the step's
// lines lit, or the library's C source around the line that made the step, lit.
enum class ExportCode { None, Pseudo, C };

struct ExportOptions {
    ExportFormat format = ExportFormat::Png;
    QSize size;            // empty: the tree's own size at scale
    double scale = 1.0;
    PaintOptions paint;
    QString title;         // the lesson's title, for handouts
    bool moreSteps = false;  // the pages stop short of the lesson's steps (see LessonPages)
    int perPage = 1;         // handouts: pictures a page, 1, 2, 4 or 6 (see ExportHandout)
    ExportProgress progress;  // empty: none
    ExportCode code = ExportCode::None;  // beside each picture and on each handout page
};

// One picture with its caption.
struct ExportPage {
    const Step *step = nullptr;
    QString caption;
    int number = 0;  // the step's number among all the lesson's steps, from 1; 0: none written
};

// The picture counts a handout page may hold.
constexpr int kPerPageChoices[] = {1, 2, 4, 6};
bool IsPerPageChoice(int perPage);

// ok, or error = "FILE: reason" (the system's message for the errno of the
// call that failed). Each file is written beside its target, flushed, closed
// and renamed (lab/lesson/replace_file.h); on failure or when cancelled the
// old files are kept and nothing is left behind. Equal input gives
// byte-identical files. limit: refused by a limit (too many steps or pixels).
struct ExportResult {
    bool ok = true;
    QString error;
    int files = 0;
    bool limit = false;
    bool cancelled = false;
};

// The steps of the session's entries [first, last) as pages, each with its
// caption in lang (its balance as conventions write it); the operations are kept alive with them. It stops once
// there are more than kMaxExportPages pages (more is then true): the rest of a
// long lesson is not made. Throws std::bad_alloc when a step cannot be made.
struct LessonPages {
    std::vector<ExportPage> pages;
    std::vector<OperationPtr> kept;
    bool more = false;
};
LessonPages PagesOf(const Session &session, size_t first, size_t last, const QString &lang,
                    const Conventions &conventions = {});
// The steps of a lesson's playback that mode keeps (lab/model/stops.h), each
// numbered among all the steps played; the same limit.
LessonPages PagesOf(const Session &session, const LessonPlayback &playback, StepsMode mode, const QString &lang,
                    const Conventions &conventions = {});

// The picture's format is options.format; the caption is drawn under the tree.
ExportResult ExportPicture(const QString &path, const ExportPage &page, const ExportOptions &options);
// dir/base-001.ext, dir/base-002.ext, ... (dir is made when it is not there,
// and removed again when the series fails). Every picture is staged in a
// closed temporary file beside its target before the first is renamed into
// place, so no file is held open per picture; a failed rename puts back the
// pictures renamed before it. Numbered pictures of an earlier series
// (base-NNN.ext past the last new one, or of another width) are removed after
// a whole success.
ExportResult ExportSeries(const QString &dir, const QString &base, const std::vector<ExportPage> &pages,
                          const ExportOptions &options);
// "lesson-001.svg" in a series of count pictures: as many digits as count
// has, at least 3 ("lesson-0001.svg" for 1,000 to 9,999).
QString SeriesName(const QString &base, int number, size_t count, ExportFormat format);
// One PDF (A4 landscape), options.perPage pictures a page in a grid (1; 2
// side by side; 4 in two rows of two; 6 in two rows of three), each with its
// caption and "Step N"; the lesson's title above and "Page N of M" below.
// Scale and size do not apply.
ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options);

// The page's tree fitted into box: its rows spread over the height, its keys as
// large as the width allows up to their natural size; centred.
void DrawTree(QPainter &p, const QRectF &box, const ExportPage &page, const PaintOptions &o);
// A PDF writer as every PDF of the Lab is set up: its creator, title and 96 dpi.
void SetupPdf(QPdfWriter &writer, const QString &title);

// QPdfWriter's clock- and random-made values replaced by fixed ones: the
// document's dates by D:20000101000000Z whatever the time zone (the
// cross-reference offsets are moved to match), the XMP dates and the document
// IDs digit for digit.
QByteArray FixPdfMetadata(QByteArray pdf);

}  // namespace lab
