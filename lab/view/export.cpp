// lab/view/export.cpp: pictures and handouts written to files, whole or not at all.
//
// Every file is made in memory first, then written beside its target and
// renamed onto it, so a reader sees the old file or the new one, never half of
// one. A series is staged whole (every picture in a temporary file beside its
// target) before the first rename; a failure while staging removes the staged
// files and leaves every old picture as it was.
#include "export.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lab {

namespace {

class ExportWords {
    Q_DECLARE_TR_FUNCTIONS(lab::Export)
};

QString Failure(const QString &path, const QString &reason) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A target that exists must be a regular file: writing beside a FIFO or a
// device and renaming onto it would replace it, and opening one could block.
QString RefuseTarget(const QString &path) {
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0) {
        if (errno == ENOENT) return QString();
        return Failure(path, SystemReason(errno));
    }
    if (!S_ISREG(st.st_mode)) return Failure(path, ExportWords::tr("not a regular file"));
    return QString();
}

QString TooMany(size_t pages) {
    return ExportWords::tr("%1 steps are more than one export holds (at most %2)").arg(pages).arg(kMaxExportPages);
}

const char *Extension(ExportFormat format) {
    switch (format) {
    case ExportFormat::Png: return "png";
    case ExportFormat::Svg: return "svg";
    case ExportFormat::Pdf: return "pdf";
    }
    return "";
}

double CaptionPixels(const PaintOptions &o) { return o.presentation ? 22 : 15; }

constexpr double kCaptionPad = 8;

// The band under a picture of width `width` that holds its caption, wrapped.
double CaptionBand(const ExportPage &page, const PaintOptions &o, double width) {
    if (page.caption.isEmpty()) return 0;
    const QFontMetricsF fm(SceneFont(CaptionPixels(o)));
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width - 2 * kCaptionPad), 1e6),
                                     Qt::AlignCenter | Qt::TextWordWrap, page.caption);
    return std::ceil(r.height() + CaptionPixels(o) * 1.2);
}

Moment MomentOf(const ExportPage &page) {
    Moment m;
    m.to = page.step;
    return m;
}

// The picture's logical size: the given one, else the tree's own with its
// caption (wide enough for a caption of a few lines).
QSizeF LogicalSize(const ExportPage &page, const ExportOptions &options) {
    if (options.size.isValid() && !options.size.isEmpty()) return QSizeF(options.size);
    const QRectF scene = ScenePainter::SceneRect(MomentOf(page), options.paint);
    const double minimum = page.caption.isEmpty() ? 0 : CaptionPixels(options.paint) * 30;
    const double width = std::ceil(std::max(scene.width(), minimum));
    return QSizeF(width, std::ceil(scene.height() + CaptionBand(page, options.paint, width)));
}

void DrawCaption(QPainter &p, const QRectF &box, const QString &text, const PaintOptions &o) {
    if (text.isEmpty()) return;
    QFont f = SceneFont(CaptionPixels(o));
    p.setFont(f);
    p.setPen(QColor(0x22, 0x22, 0x22));
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The tree fitted into box: its rows spread over the height, its keys as large
// as the width allows up to their natural size; centred.
void DrawTree(QPainter &p, const QRectF &box, const ExportPage &page, const PaintOptions &o) {
    if (box.isEmpty()) return;
    SceneFrame frame;
    frame.canvas = box.size();
    const Scene scene = Scene::Build(MomentOf(page), o, frame);
    if (scene.rect.isEmpty()) return;
    // What is too wide even at the least key size is shrunk to the box.
    const double s = std::min({1.0, box.width() / scene.rect.width(), box.height() / scene.rect.height()});
    p.save();
    p.translate(box.center());
    p.scale(s, s);
    p.translate(-scene.rect.center());
    ScenePainter::Paint(p, scene, scene.rect);
    p.restore();
}

// One picture on a painter whose logical size is `size`: white ground, the
// tree, and its caption under it.
void DrawPicture(QPainter &p, const QSizeF &size, const ExportPage &page, const PaintOptions &o) {
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    const double band = std::min(CaptionBand(page, o, size.width()), size.height() * 0.5);
    DrawTree(p, QRectF(0, 0, size.width(), size.height() - band), page, o);
    DrawCaption(p, QRectF(kCaptionPad, size.height() - band, size.width() - 2 * kCaptionPad, band), page.caption, o);
}

// Fixed-length rewrites of what QPdfWriter makes from the clock or at random:
// the creation date, the XMP dates and IDs, the trailer's document ID. Each
// keeps its length, so the cross-reference offsets stay valid.
QByteArray FixedDigits(const QByteArray &value, const char *pattern) {
    QByteArray out = value;
    size_t k = 0;
    const size_t n = std::strlen(pattern);
    for (char &c : out) {
        if (c >= '0' && c <= '9') c = k < n ? pattern[k++] : '0';
        else if (c == '-' && k >= n) c = '+';
    }
    return out;
}

void Rewrite(QByteArray &pdf, const QRegularExpression &re, const std::function<QByteArray(QByteArray)> &fix) {
    const QString text = QString::fromLatin1(pdf);
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray old = pdf.mid(m.capturedStart(1), m.capturedLength(1));
        const QByteArray now = fix(old);
        Q_ASSERT(now.size() == old.size());
        pdf.replace(m.capturedStart(1), m.capturedLength(1), now);
    }
}

}  // namespace

namespace {

// The rewrites of FixPdfMetadata on one stretch of a PDF.
void FixRegion(QByteArray &pdf) {
    static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:([^)]*)\\)"));
    static const QRegularExpression modified(QStringLiteral("/ModDate \\(D:([^)]*)\\)"));
    static const QRegularExpression xmpDate(QStringLiteral("xmp:(?:CreateDate|ModifyDate|MetadataDate)=\"([^\"]*)\""));
    static const QRegularExpression xmpDateElement(
        QStringLiteral("<xmp:(?:CreateDate|ModifyDate|MetadataDate)>([^<]*)<"));
    static const QRegularExpression uuid(QStringLiteral("uuid:([0-9a-fA-F-]+)"));
    static const QRegularExpression id(QStringLiteral("/ID \\[([^\\]]*)\\]"));
    auto date = [](QByteArray v) { return FixedDigits(v, "20000101000000"); };
    Rewrite(pdf, created, date);
    Rewrite(pdf, modified, date);
    Rewrite(pdf, xmpDate, date);
    Rewrite(pdf, xmpDateElement, date);
    auto zeros = [](QByteArray v) {
        for (char &c : v)
            if (std::isxdigit(static_cast<unsigned char>(c))) c = '0';
        return v;
    };
    Rewrite(pdf, uuid, zeros);
    Rewrite(pdf, id, zeros);
}

}  // namespace

QByteArray FixPdfMetadata(QByteArray pdf) {
    // QPdfWriter writes the document information and the XMP metadata as its
    // first objects and the document ID in the trailer: only the head and the
    // tail are looked at, not the pages between (a handout may be 100 MB).
    constexpr qsizetype kWindow = 64 * 1024;
    if (pdf.size() <= 2 * kWindow) {
        FixRegion(pdf);
        return pdf;
    }
    for (const qsizetype at : {qsizetype(0), pdf.size() - kWindow}) {
        QByteArray part = pdf.mid(at, kWindow);
        FixRegion(part);
        pdf.replace(at, kWindow, part);
    }
    return pdf;
}

namespace {

void SetupPdf(QPdfWriter &writer, const QString &title) {
    writer.setCreator(QStringLiteral("Veltrom Lab"));
    writer.setTitle(title);
    writer.setResolution(96);
}

QByteArray PictureBytes(const ExportPage &page, const ExportOptions &options, QString *error) {
    const QSizeF logical = LogicalSize(page, options);
    const double scale = options.scale > 0 ? options.scale : 1.0;
    const QSize pixels(std::max(1, int(std::lround(logical.width() * scale))),
                       std::max(1, int(std::lround(logical.height() * scale))));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (options.format) {
    case ExportFormat::Png: {
        QImage image(pixels, QImage::Format_RGB32);
        if (image.isNull()) {
            *error = ExportWords::tr("the picture is too large");
            return {};
        }
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.scale(scale, scale);
            DrawPicture(p, logical, page, options.paint);
        }
        if (!image.save(&buffer, "PNG")) *error = ExportWords::tr("the PNG could not be made");
        break;
    }
    case ExportFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(pixels);
        svg.setViewBox(QRect(QPoint(0, 0), pixels));
        svg.setResolution(96);
        // Qt 6.4 writes the title and the description into the XML as they are:
        // a lesson's "<" or "&" would make the file unreadable.
        svg.setTitle((options.title.isEmpty() ? QStringLiteral("Veltrom Lab") : options.title).toHtmlEscaped());
        svg.setDescription(page.caption.toHtmlEscaped());
        QPainter p(&svg);
        p.scale(scale, scale);
        DrawPicture(p, logical, page, options.paint);
        break;
    }
    case ExportFormat::Pdf: {
        {
            QPdfWriter writer(&buffer);
            SetupPdf(writer, options.title);
            writer.setPageLayout(QPageLayout(QPageSize(QSizeF(pixels) * 72.0 / 96.0, QPageSize::Point), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Point));
            QPainter p(&writer);
            p.scale(scale, scale);
            DrawPicture(p, logical, page, options.paint);
        }
        bytes = FixPdfMetadata(bytes);
        break;
    }
    }
    return bytes;
}

QString WriteWhole(const QString &path, const QByteArray &bytes) {
    if (QString refused = RefuseTarget(path); !refused.isEmpty()) return refused;
    QSaveFile file(path);
    // Unbuffered: with a buffer, Qt 6.4's commit() can miss a failed final
    // flush (a full disk) and rename an empty file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failure(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure(path, reason);
    }
    if (!file.commit()) return Failure(path, file.errorString());
    return QString();
}

}  // namespace

ExportResult ExportPicture(const QString &path, const ExportPage &page, const ExportOptions &options) {
    ExportResult result;
    if (!page.step || !page.step->shape) return {false, Failure(path, ExportWords::tr("nothing to draw")), 0};
    QString error;
    const QByteArray bytes = PictureBytes(page, options, &error);
    if (error.isEmpty()) error = WriteWhole(path, bytes);
    if (!error.isEmpty()) return {false, error.startsWith(path) ? error : Failure(path, error), 0};
    result.files = 1;
    return result;
}

QString SeriesName(const QString &base, int number, ExportFormat format) {
    return QStringLiteral("%1-%2.%3").arg(base).arg(number, 3, 10, QLatin1Char('0')).arg(QLatin1String(Extension(format)));
}

ExportResult ExportSeries(const QString &dir, const QString &base, const std::vector<ExportPage> &pages,
                          const ExportOptions &options) {
    const QFileInfo where(dir);
    if (!where.isDir()) return {false, Failure(dir, ExportWords::tr("not a folder")), 0};
    if (pages.empty()) return {false, Failure(dir, ExportWords::tr("nothing to draw")), 0};
    if (pages.size() > kMaxExportPages) return {false, Failure(dir, TooMany(pages.size())), 0};
    const QDir folder(dir);
    // One size for the whole series, so that the pictures line up as slides.
    ExportOptions common = options;
    if (!options.size.isValid() || options.size.isEmpty()) {
        QSizeF most(1, 1);
        for (const ExportPage &page : pages)
            if (page.step && page.step->shape) most = most.expandedTo(LogicalSize(page, options));
        common.size = most.toSize();
    }

    // Stage every picture beside its target; nothing is renamed until all are written.
    struct Staged {
        std::unique_ptr<QTemporaryFile> file;
        QString target;
    };
    std::vector<Staged> staged;
    staged.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString target = folder.filePath(SeriesName(base, int(i + 1), options.format));
        if (QString refused = RefuseTarget(target); !refused.isEmpty()) return {false, refused, 0};
        if (!pages[i].step || !pages[i].step->shape) return {false, Failure(target, ExportWords::tr("nothing to draw")), 0};
        QString error;
        const QByteArray bytes = PictureBytes(pages[i], common, &error);
        if (!error.isEmpty()) return {false, Failure(target, error), 0};
        auto file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
        if (!file->open()) return {false, Failure(target, file->errorString()), 0};
        if (file->write(bytes) != bytes.size() || !file->flush()) return {false, Failure(target, file->errorString()), 0};
        if (::fsync(int(file->handle())) != 0) return {false, Failure(target, SystemReason(errno)), 0};
        file->close();
        if (file->error() != QFileDevice::NoError) return {false, Failure(target, file->errorString()), 0};
        // QSaveFile's files are readable as any new file is; so are these.
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
        staged.push_back({std::move(file), target});
    }

    // Renames within one folder; one that fails stops the series, which is then
    // reported as not written with the pictures renamed so far named.
    ExportResult result;
    for (Staged &s : staged) {
        const QByteArray from = QFile::encodeName(s.file->fileName());
        const QByteArray to = QFile::encodeName(s.target);
        if (std::rename(from.constData(), to.constData()) != 0) {
            result.ok = false;
            result.error = Failure(s.target, SystemReason(errno));
            if (result.files > 0)
                result.error += QLatin1Char(' ') +
                                ExportWords::tr("(the first %1 pictures are new, the others are as they were)").arg(result.files);
            result.files = 0;
            return result;
        }
        s.file->setAutoRemove(false);
        ++result.files;
    }
    // Pictures of an earlier, longer series would read as part of this one.
    for (int n = int(pages.size()) + 1;; ++n) {
        const QString stale = folder.filePath(SeriesName(base, n, options.format));
        const QFileInfo info(stale);
        if (!info.isFile() || info.isSymLink() || !QFile::remove(stale)) break;
    }
    return result;
}

ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options) {
    if (pages.empty()) return {false, Failure(path, ExportWords::tr("nothing to draw")), 0};
    if (pages.size() > kMaxExportPages) return {false, Failure(path, TooMany(pages.size())), 0};
    for (const ExportPage &page : pages)
        if (!page.step || !page.step->shape) return {false, Failure(path, ExportWords::tr("nothing to draw")), 0};
    if (QString refused = RefuseTarget(path); !refused.isEmpty()) return {false, refused, 0};

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetupPdf(writer, options.title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 12, 15, 12),
                                         QPageLayout::Millimeter));
        QPainter p(&writer);
        const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        const PaintOptions &o = options.paint;
        const double text = o.presentation ? 20 : 15;
        const int total = int(pages.size());
        for (int i = 0; i < total; ++i) {
            if (i > 0) writer.newPage();
            const ExportPage &page = pages[size_t(i)];
            const double head = text * 2.2, foot = text * 2.0, band = text * 4.2;
            p.setPen(QColor(0x22, 0x22, 0x22));
            const QFont titleFont = SceneFont(text * 1.2, true);
            p.setFont(titleFont);
            p.drawText(QRectF(area.left(), area.top(), area.width(), head), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(titleFont).elidedText(options.title, Qt::ElideRight, area.width()));
            p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
            p.drawLine(QPointF(area.left(), area.top() + head), QPointF(area.right(), area.top() + head));
            const QRectF picture(area.left(), area.top() + head + text, area.width(),
                                 area.height() - head - foot - band - 2 * text);
            // Small trees are not blown up past twice their size.
            DrawTree(p, picture, page, o);
            // A long caption gets a smaller font, down to 60 %, and never runs into the footer.
            const QRectF captionBox(area.left(), picture.bottom() + text, area.width(), band);
            const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
            double size = text * (o.presentation ? 1.2 : 1.1);
            const double smallest = size * 0.6;
            while (size > smallest &&
                   QFontMetricsF(SceneFont(size)).boundingRect(captionBox, flags, page.caption).height() > band)
                size *= 0.9;
            p.save();
            p.setClipRect(captionBox);
            p.setFont(SceneFont(size));
            p.setPen(QColor(0x22, 0x22, 0x22));
            p.drawText(captionBox, flags, page.caption);
            p.restore();
            p.setFont(SceneFont(text * 0.9));
            p.setPen(QColor(0x55, 0x55, 0x55));
            p.drawText(QRectF(area.left(), area.bottom() - foot, area.width(), foot), Qt::AlignCenter,
                       ExportWords::tr("Page %1 of %2").arg(i + 1).arg(total));
        }
    }
    bytes = FixPdfMetadata(bytes);
    if (QString error = WriteWhole(path, bytes); !error.isEmpty()) return {false, error, 0};
    return {true, QString(), 1};
}

}  // namespace lab
