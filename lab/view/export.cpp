// lab/view/export.cpp: pictures and handouts written to files, whole or not at all.
//
// Every file is made in memory first, then written beside its target and
// renamed onto it, so a reader sees the old file or the new one, never half of
// one. A series is staged whole (every picture in a closed temporary file
// beside its target) before the first rename; a failure while staging removes
// the staged files and leaves every old picture as it was.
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
#include <QSvgGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "../lesson/replace_file.h"
#include "captions.h"
#include "fonts.h"

namespace lab {

namespace {

class ExportWords {
    Q_DECLARE_TR_FUNCTIONS(lab::Export)
};

QString Failure(const QString &path, const QString &reason) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

std::string Encoded(const QString &path) { return QFile::encodeName(path).toStdString(); }

// The reason of a write that failed: the system's words for its errno.
QString Reason(const FileOutcome &outcome) {
    if (outcome.notRegular) return ExportWords::tr("not a regular file");
    return QString::fromLocal8Bit(outcome.message.c_str());
}

ExportResult Refused(const QString &path, const QString &reason, bool limit = false) {
    ExportResult r{false, Failure(path, reason), 0};
    r.limit = limit;
    return r;
}

ExportResult Cancelled(const QString &path) {
    ExportResult r{false, Failure(path, ExportWords::tr("cancelled; the old files are as they were")), 0};
    r.cancelled = true;
    return r;
}

QString TooMany(size_t pages, bool more) {
    if (more)
        return ExportWords::tr("more than %1 steps are more than one export holds (at most %1)").arg(kMaxExportPages);
    return ExportWords::tr("%1 steps are more than one export holds (at most %2)").arg(pages).arg(kMaxExportPages);
}

// The pixels of a picture of logical size at scale, as PictureBytes makes it.
QSize PixelSize(const QSizeF &logical, double scale) {
    return QSize(std::max(1, int(std::min(2e9, std::round(logical.width() * scale)))),
                 std::max(1, int(std::min(2e9, std::round(logical.height() * scale)))));
}

// The refusal of a PNG larger than the pixel budget, with its numbers; "" when it fits.
QString OverBudget(const QSizeF &logical, const ExportOptions &options) {
    if (options.format != ExportFormat::Png) return QString();
    const double scale = options.scale > 0 ? options.scale : 1.0;
    const QSize pixels = PixelSize(logical, scale);
    if (double(pixels.width()) * pixels.height() <= kMaxExportPixels) return QString();
    return ExportWords::tr("a %1x%2 picture (%3x%4 at scale %5) is more than %6 pixels")
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(logical.width())
        .arg(logical.height())
        .arg(scale)
        .arg(qint64(kMaxExportPixels));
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

}  // namespace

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

namespace {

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

// The document's dates in one form: QPdfWriter writes a zero offset from UTC
// as "Z" in one time zone and "+00'00'" in another, so after FixRegion the
// longer form is shortened and every cross-reference offset past it moved.
void OneDateForm(QByteArray &pdf, qsizetype window) {
    static const QByteArray longForm("D:20000101000000+00'00')");
    static const QByteArray shortForm("D:20000101000000Z)");
    const qsizetype cut = longForm.size() - shortForm.size();
    std::vector<qsizetype> changed;  // where, in the file as it was
    for (qsizetype at = pdf.indexOf(longForm); at >= 0 && at < window; at = pdf.indexOf(longForm, at + 1))
        changed.push_back(at);
    if (changed.empty()) return;
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) pdf.replace(*it, longForm.size(), shortForm);
    auto moved = [&](qint64 offset) {
        qint64 before = 0;
        for (qsizetype at : changed) before += at < offset;
        return offset - before * cut;
    };
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return;
    qsizetype numberAt = start + 9;
    while (numberAt < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[numberAt]))) numberAt++;
    qsizetype numberEnd = numberAt;
    while (numberEnd < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[numberEnd]))) numberEnd++;
    const qint64 xref = moved(pdf.mid(numberAt, numberEnd - numberAt).toLongLong());
    pdf.replace(numberAt, numberEnd - numberAt, QByteArray::number(xref));
    if (!pdf.mid(xref, 4).startsWith("xref")) return;
    // Subsections "first count", each followed by count entries "oooooooooo ggggg n".
    qsizetype line = pdf.indexOf('\n', xref) + 1;
    while (line > 0 && line < pdf.size() && !pdf.mid(line, 7).startsWith("trailer")) {
        const qsizetype end = pdf.indexOf('\n', line);
        if (end < 0) return;
        const QList<QByteArray> head = pdf.mid(line, end - line).trimmed().split(' ');
        if (head.size() != 2) return;
        qsizetype entry = end + 1;
        for (int k = head[1].toInt(); k > 0; --k) {
            const qsizetype entryEnd = pdf.indexOf('\n', entry);
            if (entryEnd < 0 || entryEnd - entry < 18) return;
            if (pdf[entry + 17] == 'n') {
                const QByteArray offset = QByteArray::number(moved(pdf.mid(entry, 10).toLongLong())).rightJustified(10, '0');
                pdf.replace(entry, 10, offset);
            }
            entry = entryEnd + 1;
        }
        line = entry;
    }
}

}  // namespace

QByteArray FixPdfMetadata(QByteArray pdf) {
    // QPdfWriter writes the document information and the XMP metadata as its
    // first objects and the document ID in the trailer: only the head and the
    // tail are looked at, not the pages between (a handout may be 100 MB).
    constexpr qsizetype kWindow = 64 * 1024;
    if (pdf.size() <= 2 * kWindow) {
        FixRegion(pdf);
    } else {
        for (const qsizetype at : {qsizetype(0), pdf.size() - kWindow}) {
            QByteArray part = pdf.mid(at, kWindow);
            FixRegion(part);
            pdf.replace(at, kWindow, part);
        }
    }
    OneDateForm(pdf, kWindow);
    return pdf;
}

void SetupPdf(QPdfWriter &writer, const QString &title) {
    writer.setCreator(QStringLiteral("Veltrom Lab"));
    writer.setTitle(title);
    writer.setResolution(96);
}

namespace {

QByteArray PictureBytes(const ExportPage &page, const ExportOptions &options, QString *error) {
    const QSizeF logical = LogicalSize(page, options);
    const double scale = options.scale > 0 ? options.scale : 1.0;
    const QSize pixels = PixelSize(logical, scale);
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

// bytes as the whole of path, or the reason why not.
ExportResult WriteFile(const QString &path, const QByteArray &bytes) {
    const FileOutcome written = ReplaceFile(Encoded(path), std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!written.ok()) return Refused(path, Reason(written));
    return {true, QString(), 1};
}

int Digits(size_t count) {
    int digits = 1;
    for (; count >= 10; count /= 10) digits++;
    return std::max(3, digits);
}

QString NumberedName(const QString &base, int number, int digits, ExportFormat format) {
    return QStringLiteral("%1-%2.%3").arg(base).arg(number, digits, 10, QLatin1Char('0')).arg(QLatin1String(Extension(format)));
}

}  // namespace

ExportResult ExportPicture(const QString &path, const ExportPage &page, const ExportOptions &options) {
    if (!page.step || !page.step->shape) return Refused(path, ExportWords::tr("nothing to draw"));
    if (const QString over = OverBudget(LogicalSize(page, options), options); !over.isEmpty())
        return Refused(path, over, true);
    if (FileOutcome refused = CheckTarget(Encoded(path)); !refused.ok()) return Refused(path, Reason(refused));
    QString error;
    const QByteArray bytes = PictureBytes(page, options, &error);
    if (!error.isEmpty()) return Refused(path, error);
    return WriteFile(path, bytes);
}

QString SeriesName(const QString &base, int number, size_t count, ExportFormat format) {
    return NumberedName(base, number, Digits(count), format);
}

ExportResult ExportSeries(const QString &dir, const QString &base, const std::vector<ExportPage> &pages,
                          const ExportOptions &options) {
    if (pages.empty()) return Refused(dir, ExportWords::tr("nothing to draw"));
    if (pages.size() > kMaxExportPages || options.moreSteps)
        return Refused(dir, TooMany(pages.size(), options.moreSteps), true);
    for (const ExportPage &page : pages)
        if (!page.step || !page.step->shape) return Refused(dir, ExportWords::tr("nothing to draw"));
    // One size for the whole series, so that the pictures line up as slides.
    ExportOptions common = options;
    if (!options.size.isValid() || options.size.isEmpty()) {
        QSizeF most(1, 1);
        for (const ExportPage &page : pages) most = most.expandedTo(LogicalSize(page, options));
        common.size = most.toSize();
    }
    if (const QString over = OverBudget(QSizeF(common.size), common); !over.isEmpty()) return Refused(dir, over, true);
    const QDir folder(dir);
    const int digits = Digits(pages.size());
    std::vector<QString> targets;
    targets.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        targets.push_back(folder.filePath(NumberedName(base, int(i + 1), digits, options.format)));
        if (FileOutcome refused = CheckTarget(Encoded(targets.back())); !refused.ok() && refused.error != ENOTDIR)
            return Refused(targets.back(), Reason(refused));
    }

    const std::string native = Encoded(dir);
    bool made = false;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(native.c_str(), 0777) != 0) return Refused(dir, QString::fromLocal8Bit(std::strerror(errno)));
        made = true;
    } else if (!S_ISDIR(st.st_mode)) {
        return Refused(dir, ExportWords::tr("not a folder"));
    }

    // Each picture is written, flushed and closed before the next is made:
    // no file stays open, however long the series. A folder made here goes
    // again when the series fails or is cancelled.
    struct MadeFolder {
        const std::string &path;
        bool made;
        ~MadeFolder() {
            if (made) ::rmdir(path.c_str());
        }
    } madeFolder{native, made};
    FileStage stage;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (options.progress && !options.progress(i, pages.size())) return Cancelled(dir);
        QString error;
        const QByteArray bytes = PictureBytes(pages[i], common, &error);
        if (!error.isEmpty()) return Refused(targets[i], error);
        const FileOutcome written = stage.add(Encoded(targets[i]), std::string_view(bytes.constData(), size_t(bytes.size())));
        if (!written.ok()) return Refused(targets[i], Reason(written));
    }
    std::string failedAt;
    if (const FileOutcome committed = stage.commit(&failedAt); !committed.ok()) {
        ExportResult r = Refused(QFile::decodeName(failedAt.c_str()), Reason(committed));
        if (!stage.rollBack())
            r.error += QLatin1Char(' ') + ExportWords::tr("(some old pictures could not be put back)");
        return r;
    }
    madeFolder.made = false;
    // Pictures of an earlier series would read as part of this one: those
    // numbered past the last new one, and any of another width.
    for (int width = 3; width <= 6; ++width) {
        for (int n = width == digits ? int(pages.size()) + 1 : 1;; ++n) {
            const QString stale = folder.filePath(NumberedName(base, n, width, options.format));
            const QFileInfo info(stale);
            if (!info.isFile() || info.isSymLink() || !QFile::remove(stale)) break;
        }
    }
    return {true, QString(), int(pages.size())};
}

LessonPages PagesOf(const Session &session, size_t first, size_t last, const QString &lang) {
    LessonPages out;
    const size_t end = std::min(last, session.size());
    size_t i = first;
    for (; i < end && out.pages.size() <= kMaxExportPages; ++i) {
        OperationPtr op = session.operation(i);
        if (!op) throw std::bad_alloc();
        for (const Step &step : op->steps) out.pages.push_back({&step, StepCaption(*op, step, lang)});
        out.kept.push_back(std::move(op));
    }
    out.more = i < end;
    return out;
}

ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options) {
    if (pages.empty()) return Refused(path, ExportWords::tr("nothing to draw"));
    if (pages.size() > kMaxExportPages || options.moreSteps)
        return Refused(path, TooMany(pages.size(), options.moreSteps), true);
    for (const ExportPage &page : pages)
        if (!page.step || !page.step->shape) return Refused(path, ExportWords::tr("nothing to draw"));
    if (FileOutcome refused = CheckTarget(Encoded(path)); !refused.ok()) return Refused(path, Reason(refused));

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
            if (options.progress && !options.progress(size_t(i), size_t(total))) return Cancelled(path);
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
    return WriteFile(path, bytes);
}

}  // namespace lab
