// lab/view/export.h: pictures and handouts written to files, whole or not at all.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <QSize>
#include <QString>
#include <vector>

#include "scene_painter.h"

namespace lab {

enum class ExportFormat { Png, Svg, Pdf };

// The most pictures one series, or pages one handout, holds: a handout is made
// in memory, and a lesson of ten thousand random insertions has some 150 000
// steps. The shipped lessons have at most a few thousand.
constexpr size_t kMaxExportPages = 10000;

struct ExportOptions {
    ExportFormat format = ExportFormat::Png;
    QSize size;            // empty: the tree's own size at scale
    double scale = 1.0;
    PaintOptions paint;
    QString title;         // the lesson's title, for handouts
};

// One picture with its caption.
struct ExportPage {
    const Step *step = nullptr;
    QString caption;
};

// ok, or error = "FILE: reason" (the system's message). Each file is written
// beside its target and renamed (QSaveFile); on failure the old file is kept
// and nothing is left behind. Equal input gives byte-identical files.
struct ExportResult {
    bool ok = true;
    QString error;
    int files = 0;
};

// The picture's format is options.format; the caption is drawn under the tree.
ExportResult ExportPicture(const QString &path, const ExportPage &page, const ExportOptions &options);
// dir/base-001.ext, dir/base-002.ext, ... Every picture is staged beside its
// target before the first is renamed into place: a failure while staging
// keeps every old picture. Numbered pictures of an earlier, longer series
// (base-NNN.ext past the last new one) are removed after a whole success.
ExportResult ExportSeries(const QString &dir, const QString &base, const std::vector<ExportPage> &pages,
                          const ExportOptions &options);
QString SeriesName(const QString &base, int number, ExportFormat format);  // "lesson-001.svg"
// One PDF, one step a page (A4 landscape): the lesson's title, the picture
// fitted to the page, its caption and "Page N of M". Scale and size do not apply.
ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options);

// QPdfWriter's clock- and random-made values (creation and XMP dates, document
// IDs) replaced by fixed ones of the same length, so offsets stay valid.
QByteArray FixPdfMetadata(QByteArray pdf);

}  // namespace lab
