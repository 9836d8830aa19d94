// lab/view/export.h: pictures and handouts written to files, whole or not at all.
#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "scene_painter.h"

namespace lab {

enum class ExportFormat { Png, Svg, Pdf };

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

ExportResult ExportPicture(const QString &path, const ExportPage &page, const ExportOptions &options);
// dir/base-001.ext, dir/base-002.ext, ...
ExportResult ExportSeries(const QString &dir, const QString &base, const std::vector<ExportPage> &pages,
                          const ExportOptions &options);
// One PDF, one step a page: the picture, its caption, the title and the page number.
ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options);

}  // namespace lab
