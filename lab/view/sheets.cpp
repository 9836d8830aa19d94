// lab/view/sheets.cpp: exercise sheets and their answer keys, as A4 PDFs.
#include "sheets.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <memory>

#include "../lesson/replace_file.h"
#include "../model/lab_tree.h"
#include "../model/operations.h"
#include "captions.h"
#include "hint_words.h"

namespace lab {
namespace {

// The context of the sheets' texts in the translation files.
class SheetWords {
    Q_DECLARE_TR_FUNCTIONS(lab::Sheets)
};

const QColor kInk(0x22, 0x22, 0x22);
const QColor kGrey(0x55, 0x55, 0x55);
const QColor kRule(0xB0, 0xB0, 0xB0);
constexpr double kText = 13;  // pixels at 96 dpi: about 10 pt

// The exercise's operation as the library does it.
Operation OperationOf(const Exercise &exercise) {
    // The tree is grown again by inserting the keys in their listed order. The order matters,
    // because the same keys inserted differently can give an AVL tree of another shape.
    LabTree tree;
    for (int32_t key : exercise.keys) tree.insert(key);
    Command command;
    command.kind = exercise.op == ExerciseOp::Insert ? CommandKind::Insert : CommandKind::Delete;
    command.key = exercise.key;
    return Build(tree, command);
}

// Walks with a stack instead of recursion. The right child is pushed before the left, so the left
// subtree comes off first: a root 20 with children 10 and 30 gives "20 10 30". A negative root
// leaves the stack empty and yields "(empty)".
QString PreorderText(const Shape &shape) {
    QStringList keys;
    std::vector<int32_t> stack;
    if (shape.root >= 0) stack.push_back(shape.root);
    while (!stack.empty()) {
        const ShapeNode &n = shape.nodes[size_t(stack.back())];
        stack.pop_back();
        keys << QString::number(n.key);
        if (n.right >= 0) stack.push_back(n.right);
        if (n.left >= 0) stack.push_back(n.left);
    }
    return keys.isEmpty() ? SheetWords::tr("(empty)") : keys.join(QLatin1Char(' '));
}

// Every rotation of the exercise by name and pivot, from the library's observer.
QString RotationsText(const Exercise &exercise) {
    // Only the decision points of the rotation kind are kept, in the order they come, so the names
    // read in the order of the list DecisionPoints returns.
    QStringList names;
    for (const Decision &d : DecisionPoints(exercise, false))
        if (d.kind == DecisionKind::Rotation)
            names << SheetWords::tr("%1 at %2").arg(RotationNameText(d.right.rotation)).arg(d.right.key);
    return names.isEmpty() ? SheetWords::tr("No rotation") : SheetWords::tr("Rotations: %1").arg(names.join(QStringLiteral("; ")));
}

// Chooses the steps that get a picture in the answer key. A step whose caption kind is not listed
// here is left out without a trace.
bool KeyStep(CaptionKind kind) {
    return kind == CaptionKind::InsertAttach || kind == CaptionKind::DeleteUnlink || kind == CaptionKind::DeleteMoved ||
           kind == CaptionKind::OutOfBalance || kind == CaptionKind::RotateMoved;
}

// A page of the sheet or the key: the title at the head, the seed and the page at the foot;
// the area between is handed to draw.
class Pages {
public:
    // The writer and painter are held by reference and must outlive this object. The total is
    // needed up front, because the foot of the first page already prints it.
    Pages(QPdfWriter &writer, QPainter &painter, QString title, QString seedText, int total)
        : writer_(writer), p_(painter), title_(std::move(title)), seed_(std::move(seedText)), total_(total) {}

    // Starts the next page, draws its head and foot, and returns the free area between them. Call
    // it once per page, before drawing anything on that page.
    QRectF begin() {
        // The painter already stands on a first page when it begins on the writer, so only later
        // calls ask for a new one. Without the test the PDF would open with a blank page.
        if (page_ > 0) writer_.newPage();
        ++page_;
        const QRectF area(QPointF(0, 0), QSizeF(writer_.width(), writer_.height()));
        const double head = kText * 2.4, foot = kText * 2.0;
        const QFont titleFont = SceneFont(kText * 1.3, true);
        p_.setFont(titleFont);
        p_.setPen(kInk);
        // A title wider than the page is cut with an ellipsis, which keeps it on one line above
        // the rule.
        p_.drawText(QRectF(area.left(), area.top(), area.width(), head), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(titleFont).elidedText(title_, Qt::ElideRight, area.width()));
        p_.setPen(QPen(kRule, 1));
        p_.drawLine(QPointF(area.left(), area.top() + head), QPointF(area.right(), area.top() + head));
        p_.setFont(SceneFont(kText * 0.9));
        p_.setPen(kGrey);
        p_.drawText(QRectF(area.left(), area.bottom() - foot, area.width(), foot), Qt::AlignCenter,
                    SheetWords::tr("Seed: %1 · Page %2 of %3").arg(seed_).arg(page_).arg(total_));
        // Leaves a gap of kText below the head and another above the foot. With kText 13 the head
        // takes 31.2 and the foot 26, so the area is 83.2 lower than the page.
        return QRectF(area.left(), area.top() + head + kText, area.width(), area.height() - head - foot - 2 * kText);
    }

private:
    QPdfWriter &writer_;
    QPainter &p_;
    QString title_, seed_;
    int total_;
    int page_ = 0;
};

// Draws wrapped text at y and returns the y where the next item may start, so callers chain the
// calls down the page. The pen and font stay changed afterwards.
double Line(QPainter &p, const QRectF &box, double y, const QString &text, double size, bool bold, QColor colour = kInk) {
    const QFont f = SceneFont(size, bold);
    p.setFont(f);
    p.setPen(colour);
    // The box is measured with a height of 1e6 so that only its width limits the text; the height
    // found is then the one drawn and added to y.
    const QRectF r = QFontMetricsF(f).boundingRect(QRectF(box.left(), y, box.width(), 1e6), Qt::TextWordWrap, text);
    p.drawText(QRectF(box.left(), y, box.width(), r.height()), Qt::TextWordWrap, text);
    return y + r.height() + size * 0.4;
}

// Draws a step's tree in the box, with the caption in a band cut from its bottom. Without a
// caption the band is 0 and the tree gets the whole box.
void Picture(QPainter &p, const QRectF &box, const Step &step, const QString &caption) {
    const double band = caption.isEmpty() ? 0 : kText * 2.6;
    ExportPage page;
    // Only a pointer is stored, so the step must live until DrawTree returns.
    page.step = &step;
    PaintOptions o;
    o.legend = false;
    DrawTree(p, QRectF(box.left(), box.top(), box.width(), box.height() - band), page, o);
    if (caption.isEmpty()) return;
    p.setFont(SceneFont(kText * 0.8));
    p.setPen(kInk);
    p.drawText(QRectF(box.left(), box.bottom() - band, box.width(), band), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               caption);
}

// Runs draw on a fresh A4 document held in memory. The inner block matters: leaving it destroys
// the painter, then the writer, then the buffer, so the PDF is finished before its bytes are used
// below.
template <typename Draw>
QByteArray Pdf(const QString &title, Draw draw) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetupPdf(writer, title);
        // Set before the painter begins, because a layout changed later would not apply to the
        // first page. A4 less these margins leaves 180 by 273 mm.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                                         QPageLayout::Millimeter));
        QPainter p(&writer);
        draw(writer, p);
    }
    return FixPdfMetadata(bytes);
}

}  // namespace

QByteArray ExerciseSheetPdf(const std::vector<Exercise> &exercises, const QString &seedText) {
    const QString title = SheetWords::tr("AVL tree exercises");
    return Pdf(title, [&](QPdfWriter &writer, QPainter &p) {
        const int perPage = 2;
        // Rounds the page count up: 5 exercises give (5 + 1) / 2 = 3 pages. An empty list still
        // counts as one page.
        Pages pages(writer, p, title, seedText, std::max(1, int((exercises.size() + perPage - 1) / perPage)));
        QRectF area;
        // The test for i == 0 lets the body run once for an empty list, so that a page with title
        // and footer is begun before the break.
        for (size_t i = 0; i < exercises.size() || i == 0; ++i) {
            if (i % perPage == 0) area = pages.begin();
            if (exercises.empty()) break;
            const Exercise &e = exercises[i];
            const double h = area.height() / perPage;
            // Exercises with an even index take the upper half of the page, odd ones the lower.
            // The kText taken off the height separates the two.
            const QRectF block(area.left(), area.top() + h * double(i % perPage), area.width(), h - kText);
            double y = Line(p, block, block.top(), SheetWords::tr("%1. %2").arg(i + 1).arg(ExerciseTitle(e)), kText * 1.2, true);
            y = Line(p, block, y,
                     e.op == ExerciseOp::Insert
                         ? SheetWords::tr("Insert the key, then draw each rotation and the tree after it.")
                         : SheetWords::tr("Delete the key, then draw each rotation and the tree after it."),
                     kText, false, kGrey);
            Step before;
            before.shape = std::make_shared<const Shape>(e.before);
            // The tree gets 45% of the height left under the text. With 400 left that is 180, then
            // a gap of 6.5, and 213.5 for the student's box.
            const QRectF tree(block.left(), y, block.width(), (block.bottom() - y) * 0.45);
            Picture(p, tree, before, QString());
            // Room to draw.
            const QRectF room(block.left(), tree.bottom() + kText * 0.5, block.width(), block.bottom() - tree.bottom() - kText * 0.5);
            // Line has left its own pen in the painter, so the pen is set anew for each box.
            p.setPen(QPen(kRule, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(room);
        }
    });
}

QByteArray AnswerKeyPdf(const std::vector<Exercise> &exercises, const QString &seedText) {
    const QString title = SheetWords::tr("AVL tree exercises: answer key");
    return Pdf(title, [&](QPdfWriter &writer, QPainter &p) {
        Pages pages(writer, p, title, seedText, std::max(1, int(exercises.size())));
        // With no exercises the loop never runs, so the single page is begun here.
        if (exercises.empty()) pages.begin();
        for (size_t i = 0; i < exercises.size(); ++i) {
            const QRectF area = pages.begin();
            const Exercise &e = exercises[i];
            // Has to stay alive for the whole turn of the loop: the key steps gathered below are
            // pointers into its steps.
            const Operation op = OperationOf(e);
            double y = Line(p, area, area.top(), SheetWords::tr("%1. %2").arg(i + 1).arg(ExerciseTitle(e)), kText * 1.2, true);
            y = Line(p, area, y, RotationsText(e), kText, false);
            y = Line(p, area, y, SheetWords::tr("The tree after (pre-order): %1").arg(PreorderText(*op.after)), kText, false);
            const QRectF finalBox(area.left(), y, area.width(), (area.bottom() - y) * 0.38);
            Step after;
            after.shape = op.after;
            Picture(p, finalBox, after, QString());
            std::vector<const Step *> keySteps;
            for (const Step &s : op.steps)
                if (KeyStep(s.caption.kind)) keySteps.push_back(&s);
            // An operation without key steps ends its page at the final tree. Going on would also
            // make rows 0 and divide by it.
            if (keySteps.empty()) continue;
            y = Line(p, area, finalBox.bottom() + kText * 0.5, SheetWords::tr("Its key steps:"), kText, true);
            const int columns = 3;
            // Rounds up, so 7 key steps in 3 columns take 3 rows, which share the remaining height
            // equally.
            const int rows = int((keySteps.size() + columns - 1) / columns);
            const double w = area.width() / columns, h = (area.bottom() - y) / rows;
            for (size_t k = 0; k < keySteps.size(); ++k) {
                // Fills the grid row by row: k = 4 lands in column 1 of row 1, counted from 0.
                const QRectF cell(area.left() + w * double(k % columns), y + h * double(k / columns), w - kText * 0.5,
                                  h - kText * 0.5);
                p.setPen(QPen(kRule, 0.8));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell);
                // The inset of 4 on each side keeps the tree and caption off the frame.
                Picture(p, cell.adjusted(4, 4, -4, -4), *keySteps[k],
                        QStringLiteral("%1. %2").arg(k + 1).arg(CaptionText(keySteps[k]->caption)));
            }
        }
    });
}

ExportResult WriteExerciseSheets(const QString &sheetPath, const QString &keyPath,
                                 const std::vector<Exercise> &exercises, const QString &seedText) {
    // Both PDFs are complete in memory before the first file is staged.
    const QByteArray sheet = ExerciseSheetPdf(exercises, seedText);
    const QByteArray key = keyPath.isEmpty() ? QByteArray() : AnswerKeyPdf(exercises, seedText);
    FileStage stage;
    auto fail = [](const QString &path, const FileOutcome &o) {
        ExportResult r;
        r.ok = false;
        r.error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(o.message.c_str()));
        return r;
    };
    const std::string sheetName = QFile::encodeName(sheetPath).toStdString();
    // Each file is only staged here; nothing is committed until both have been added, so an error
    // in the second returns before the commit of the first.
    if (FileOutcome o = stage.add(sheetName, std::string_view(sheet.constData(), size_t(sheet.size()))); !o.ok())
        return fail(sheetPath, o);
    if (!keyPath.isEmpty()) {
        if (FileOutcome o = stage.add(QFile::encodeName(keyPath).toStdString(), std::string_view(key.constData(), size_t(key.size())));
            !o.ok())
            return fail(keyPath, o);
    }
    // The commit covers both files at once, so it names the one that failed here, in the file
    // system's encoding, which is decoded again for the message.
    std::string failed;
    if (FileOutcome o = stage.commit(&failed); !o.ok()) return fail(QFile::decodeName(failed.c_str()), o);
    ExportResult done;
    done.files = keyPath.isEmpty() ? 1 : 2;
    return done;
}

}  // namespace lab
