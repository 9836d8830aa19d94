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
#include "code_listing.h"
#include "fonts.h"
#include "pseudo_code.h"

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
QSizeF CodePanelSize(ExportCode code, const PaintOptions &o);

QSizeF LogicalSize(const ExportPage &page, const ExportOptions &options) {
    if (options.size.isValid() && !options.size.isEmpty()) return QSizeF(options.size);
    const QRectF scene = ScenePainter::SceneRect(MomentOf(page), options.paint);
    const double minimum = page.caption.isEmpty() ? 0 : CaptionPixels(options.paint) * 30;
    const QSizeF code = CodePanelSize(options.code, options.paint);
    const double width = std::ceil(std::max(scene.width(), minimum) + code.width());
    return QSizeF(width, std::ceil(std::max(scene.height(), code.height()) + CaptionBand(page, options.paint, width)));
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
void DrawTreeAndCode(QPainter &p, const QRectF &box, const ExportPage &page, const PaintOptions &o, ExportCode code);

void DrawPicture(QPainter &p, const QSizeF &size, const ExportPage &page, const PaintOptions &o, ExportCode code) {
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    const double band = std::min(CaptionBand(page, o, size.width()), size.height() * 0.5);
    DrawTreeAndCode(p, QRectF(0, 0, size.width(), size.height() - band), page, o, code);
    DrawCaption(p, QRectF(kCaptionPad, size.height() - band, size.width() - 2 * kCaptionPad, band), page.caption, o);
}

// ---- the code beside the picture

constexpr int kCodeContext = 4;         // C lines shown on each side of the lit one
constexpr int kCodeColumns = 80;        // characters of a C line shown, its number included
constexpr int kPseudoColumns = 52;      // the pseudo-code's width; longer lines wrap under their start
constexpr double kCodePad = 10;

double CodePixels(const PaintOptions &o) { return CaptionPixels(o) * 0.8; }

// DejaVu Sans Mono, then the CJK fonts of LabFont, unhinted as it is.
QFont CodeFont(const PaintOptions &o, bool bold = false) {
    QFont f = LabFont(CodePixels(o), bold);
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setStyleHint(QFont::Monospace);
    return f;
}

// What the panel shows of one step: a heading, its lines, which of them are lit.
struct CodeText {
    QString heading;
    QStringList lines;
    std::vector<int> indent;  // a line's nesting, in steps of two columns
    std::vector<bool> lit;
    bool wrap = false;        // lines wrap (pseudo-code) or are cut (C)
};

// The procedure the step's lines belong to, every line of it, the step's lit.
CodeText PseudoCodeText(const PseudoBlock &block, int index, const std::vector<PseudoPlace> &lit) {
    CodeText t;
    t.wrap = true;
    t.heading = PseudoText(block.title);
    for (int l = 0; l < int(block.lines.size()); l++) {
        const PseudoLine &line = block.lines[size_t(l)];
        t.lines << PseudoText(line.text);
        t.indent.push_back(1 + line.indent);
        t.lit.push_back(std::find(lit.begin(), lit.end(), PseudoPlace{index, l}) != lit.end());
    }
    return t;
}

// The library's lines around the step's, numbered as in the file, their common indent taken off.
CodeText LibraryCodeText(const Step &step) {
    CodeText t;
    const CodeListing &listing = CodeListing::Library();
    const CodeLine at = listing.lineOf(step.at);
    if (!at.valid()) return t;
    const QStringList &all = listing.files()[size_t(at.file)].lines;
    const int from = std::max(0, at.line - kCodeContext), to = std::min(int(all.size()) - 1, at.line + kCodeContext);
    qsizetype indent = 1 << 20;
    for (int l = from; l <= to; l++) {
        const QString &line = all[l];
        qsizetype blanks = 0;
        while (blanks < line.size() && line[blanks] == QLatin1Char(' ')) blanks++;
        if (blanks < line.size()) indent = std::min(indent, blanks);
    }
    t.heading = QStringLiteral("tree/%1:%2  %3()")
                    .arg(listing.files()[size_t(at.file)].name)
                    .arg(at.line + 1)
                    .arg(listing.functionAt(at));
    for (int l = from; l <= to; l++) {
        QString line = QStringLiteral("%1  ").arg(l + 1, 4) + all[l].mid(indent);
        if (line.size() > kCodeColumns) line = line.left(kCodeColumns - 1) + QChar(0x2026);
        t.lines << line;
        t.indent.push_back(0);
        t.lit.push_back(l == at.line);
    }
    return t;
}

CodeText CodeTextOf(const Step &step, ExportCode code) {
    if (code == ExportCode::C) return LibraryCodeText(step);
    const std::vector<PseudoPlace> lit = PseudoLinesOf(step);
    if (code != ExportCode::Pseudo || lit.empty()) return CodeText();
    return PseudoCodeText(PseudoCode()[size_t(lit.front().block)], lit.front().block, lit);
}

double Column(const PaintOptions &o) { return QFontMetricsF(CodeFont(o, true)).horizontalAdvance(QLatin1Char('M')); }

// The lines' width, the lit line's mark before them included.
double CodeTextWidth(ExportCode code, const PaintOptions &o) {
    return Column(o) * (2 + (code == ExportCode::C ? kCodeColumns : kPseudoColumns));
}

// The height of text drawn in lines of width, wrapped.
double LineHeight(const QFontMetricsF &fm, double width, const QString &text) {
    return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text).height();
}

double CodeTextHeight(const CodeText &t, ExportCode code, const PaintOptions &o) {
    const QFontMetricsF fm(CodeFont(o)), bold(CodeFont(o, true));
    const double width = CodeTextWidth(code, o);
    double height = LineHeight(bold, width, t.heading) + fm.lineSpacing() * 0.5;
    for (int i = 0; i < t.lines.size(); i++)
        height += LineHeight(bold, width - Column(o) * (2 + 2 * t.indent[size_t(i)]), t.lines[i]);
    return height;
}

// One size for every step: that of the tallest procedure, or of the lines around a C line.
QSizeF CodePanelSize(ExportCode code, const PaintOptions &o) {
    if (code == ExportCode::None) return QSizeF();
    double text = 0;
    if (code == ExportCode::C) {
        text = QFontMetricsF(CodeFont(o, true)).lineSpacing() * (2 * kCodeContext + 2.5);
    } else {
        for (int b = 0; b < int(PseudoCode().size()); b++)
            text = std::max(text, CodeTextHeight(PseudoCodeText(PseudoCode()[size_t(b)], b, {}), code, o));
    }
    return QSizeF(std::ceil(CodeTextWidth(code, o) + 2 * kCodePad), std::ceil(text + 2 * kCodePad));
}

// The code of the step in box, its lit lines bold on amber with a mark before them, so they
// are told by more than their colour.
void DrawCode(QPainter &p, const QRectF &box, const Step &step, ExportCode code, const PaintOptions &o) {
    p.save();
    p.setClipRect(box);
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    p.drawLine(box.topLeft(), box.bottomLeft());
    const CodeText t = CodeTextOf(step, code);
    const QFont plain = CodeFont(o), bold = CodeFont(o, true);
    const QFontMetricsF fm(bold);
    const double width = box.width() - 2 * kCodePad;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    double y = box.top() + kCodePad;
    p.setFont(bold);
    p.setPen(QColor(0x22, 0x22, 0x22));
    const double heading = LineHeight(fm, width, t.heading);
    p.drawText(QRectF(box.left() + kCodePad, y, width, heading), flags, t.heading);
    y += heading + QFontMetricsF(plain).lineSpacing() * 0.5;
    const double mark = 2 * Column(o);
    for (int i = 0; i < t.lines.size(); i++) {
        const bool lit = t.lit[size_t(i)];
        const double indent = mark + 2 * Column(o) * t.indent[size_t(i)];
        const double h = t.wrap ? LineHeight(fm, width - indent, t.lines[i]) : fm.lineSpacing();
        if (lit) {
            p.fillRect(QRectF(box.left() + 1, y, box.width() - 1, h), QColor(0xFF, 0xE0, 0x8A));
            p.setFont(bold);
            p.setPen(QColor(0x11, 0x11, 0x11));
            p.drawText(QRectF(box.left() + kCodePad, y, mark, h), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("▶"));
        } else {
            p.setFont(plain);
            p.setPen(QColor(0x44, 0x44, 0x44));
        }
        p.drawText(QRectF(box.left() + kCodePad + indent, y, width - indent, h), t.wrap ? flags : Qt::AlignLeft | Qt::AlignTop,
                   t.lines[i]);
        y += h;
    }
    p.restore();
}

// The tree in box, with the code at its right when asked for.
void DrawTreeAndCode(QPainter &p, const QRectF &box, const ExportPage &page, const PaintOptions &o, ExportCode code) {
    if (code == ExportCode::None) {
        DrawTree(p, box, page, o);
        return;
    }
    const double w = std::min(CodePanelSize(code, o).width(), box.width() * 0.6);
    DrawTree(p, QRectF(box.left(), box.top(), box.width() - w, box.height()), page, o);
    DrawCode(p, QRectF(box.right() - w, box.top(), w, box.height()), *page.step, code, o);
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
            DrawPicture(p, logical, page, options.paint, options.code);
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
        DrawPicture(p, logical, page, options.paint, options.code);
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
            DrawPicture(p, logical, page, options.paint, options.code);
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

LessonPages PagesOf(const Session &session, size_t first, size_t last, const QString &lang,
                    const Conventions &conventions) {
    return PagesOf(session, PlaybackOf(session, first, last), StepsMode::All, lang, conventions);
}

LessonPages PagesOf(const Session &session, const LessonPlayback &playback, StepsMode mode, const QString &lang,
                    const Conventions &conventions) {
    LessonPages out;
    int number = 0;  // the steps played so far
    size_t i = 0;
    for (; i < playback.items.size() && out.pages.size() <= kMaxExportPages; ++i) {
        OperationPtr op = playback.operation(session, i);
        if (!op) throw std::bad_alloc();
        const std::vector<size_t> kept = KeptSteps(*op, playback.items[i].marks, mode);
        for (size_t step : kept) {
            const Step &shown = op->steps[step];
            out.pages.push_back({&shown, StepCaption(*op, shown, lang, conventions), number + int(step) + 1});
        }
        number += int(op->steps.size());
        if (!kept.empty()) out.kept.push_back(std::move(op));
    }
    out.more = i < playback.items.size();
    return out;
}

bool IsPerPageChoice(int perPage) {
    return std::find(std::begin(kPerPageChoices), std::end(kPerPageChoices), perPage) != std::end(kPerPageChoices);
}

namespace {

// The columns and rows of a handout page of perPage pictures (A4 landscape).
QSize GridOf(int perPage) {
    switch (perPage) {
    case 2: return QSize(2, 1);
    case 4: return QSize(2, 2);
    case 6: return QSize(3, 2);
    default: return QSize(1, 1);
    }
}

// One picture of a handout in its cell: "Step N" at the top, the tree, and
// the caption under it in a font that shrinks (down to 60 %) rather than run
// out of the cell.
void DrawCell(QPainter &p, const QRectF &cell, const ExportPage &page, const PaintOptions &o, double text, ExportCode code) {
    const double label = page.number > 0 ? text * 1.4 : 0;
    const double band = text * 4.2;
    if (page.number > 0) {
        p.setFont(SceneFont(text * 0.85, true));
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.drawText(QRectF(cell.left(), cell.top(), cell.width(), label), Qt::AlignLeft | Qt::AlignVCenter,
                   ExportWords::tr("Step %1").arg(page.number));
    }
    const QRectF picture(cell.left(), cell.top() + label, cell.width(), std::max(1.0, cell.height() - label - band - text * 0.5));
    DrawTreeAndCode(p, picture, page, o, code);
    const QRectF captionBox(cell.left(), picture.bottom() + text * 0.5, cell.width(), band);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    double size = text * (o.presentation ? 1.2 : 1.1);
    const double smallest = size * 0.6;
    while (size > smallest && QFontMetricsF(SceneFont(size)).boundingRect(captionBox, flags, page.caption).height() > band)
        size *= 0.9;
    p.save();
    p.setClipRect(captionBox);
    p.setFont(SceneFont(size));
    p.setPen(QColor(0x22, 0x22, 0x22));
    p.drawText(captionBox, flags, page.caption);
    p.restore();
}

}  // namespace

ExportResult ExportHandout(const QString &path, const std::vector<ExportPage> &pages,
                           const ExportOptions &options) {
    if (pages.empty()) return Refused(path, ExportWords::tr("nothing to draw"));
    if (pages.size() > kMaxExportPages || options.moreSteps)
        return Refused(path, TooMany(pages.size(), options.moreSteps), true);
    for (const ExportPage &page : pages)
        if (!page.step || !page.step->shape) return Refused(path, ExportWords::tr("nothing to draw"));
    if (FileOutcome refused = CheckTarget(Encoded(path)); !refused.ok()) return Refused(path, Reason(refused));

    const QSize grid = GridOf(options.perPage);
    const size_t perPage = size_t(grid.width() * grid.height());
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
        // The text in a cell of a grid is smaller, as the cell is.
        const double cellText = grid.height() > 1 ? text * 0.8 : text;
        const double head = text * 2.2, foot = text * 2.0, gap = text;
        const int total = int((pages.size() + perPage - 1) / perPage);
        const QRectF body(area.left(), area.top() + head + gap, area.width(), area.height() - head - foot - 2 * gap);
        const double cellWidth = (body.width() - gap * (grid.width() - 1)) / grid.width();
        const double cellHeight = (body.height() - gap * (grid.height() - 1)) / grid.height();
        for (int sheet = 0; sheet < total; ++sheet) {
            if (options.progress && !options.progress(size_t(sheet) * perPage, pages.size())) return Cancelled(path);
            if (sheet > 0) writer.newPage();
            p.setPen(QColor(0x22, 0x22, 0x22));
            const QFont titleFont = SceneFont(text * 1.2, true);
            p.setFont(titleFont);
            p.drawText(QRectF(area.left(), area.top(), area.width(), head), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(titleFont).elidedText(options.title, Qt::ElideRight, area.width()));
            p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
            p.drawLine(QPointF(area.left(), area.top() + head), QPointF(area.right(), area.top() + head));
            for (size_t k = 0; k < perPage; ++k) {
                const size_t index = size_t(sheet) * perPage + k;
                if (index >= pages.size()) break;
                const int column = int(k) % grid.width(), row = int(k) / grid.width();
                const QRectF cell(body.left() + column * (cellWidth + gap), body.top() + row * (cellHeight + gap),
                                  cellWidth, cellHeight);
                if (perPage > 1) {
                    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(cell);
                }
                const double pad = perPage > 1 ? cellText * 0.5 : 0;
                DrawCell(p, cell.adjusted(pad, pad, -pad, -pad), pages[index], o, cellText, options.code);
            }
            p.setFont(SceneFont(text * 0.9));
            p.setPen(QColor(0x55, 0x55, 0x55));
            p.drawText(QRectF(area.left(), area.bottom() - foot, area.width(), foot), Qt::AlignCenter,
                       ExportWords::tr("Page %1 of %2").arg(sheet + 1).arg(total));
        }
    }
    bytes = FixPdfMetadata(bytes);
    return WriteFile(path, bytes);
}

}  // namespace lab
