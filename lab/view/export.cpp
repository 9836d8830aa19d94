// lab/view/export.cpp: pictures and handouts written to files, whole or not at all.
#include "export.h"

namespace lab {

ExportResult ExportPicture(const QString &path, const ExportPage &page, const ExportOptions &options) {
    (void)page;
    (void)options;
    return {false, path + QStringLiteral(": not written"), 0};
}

ExportResult ExportSeries(const QString &dir, const QString &base, const std::vector<ExportPage> &pages,
                          const ExportOptions &options) {
    (void)base;
    (void)pages;
    (void)options;
    return {false, dir + QStringLiteral(": not written"), 0};
}

ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options) {
    (void)pages;
    (void)options;
    return {false, path + QStringLiteral(": not written"), 0};
}

}  // namespace lab
