// tests/lab/view/code_export_test.cpp: the code beside exported pictures, on slides and
// handouts, from the export's options and from --code or a lesson's code line.
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "lab/model/operations.h"
#include "lab/view/code_listing.h"
#include "lab/view/export.h"
#include "view_test_support.h"

using namespace lab;

namespace {

// The texts of an SVG, joined by newlines.
QString SvgTexts(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    QStringList texts;
    // By default readElementText reports a child element as an error, so a text split into child
    // elements fails the check below. Malformed XML also ends the loop, since atEnd turns true on
    // an error.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
    EXPECT_FALSE(xml.hasError());
    return texts.join(QLatin1Char('\n'));
}

// The first half of the RL rotation of inserting 20 into 10(-, 30).
struct RlHalf {
    RlHalf() {
        // 30 goes to the right of 10, and 20 will go to the left of 30. 10 then leans right while
        // its right child leans left, which takes a rotation in two halves.
        EXPECT_TRUE(tree.insert(10) && tree.insert(30));
        op = Build(tree, Command{CommandKind::Insert, 20});
        // The page keeps a pointer into op.steps, so op must stay alive and its steps in place
        // while page is in use. The tests check page.step first, in case no step matched.
        for (const Step &s : op.steps)
            if (s.caption.kind == CaptionKind::RotateHalf) page = {&s, QStringLiteral("First half")};
    }
    LabTree tree;
    Operation op;
    ExportPage page;
};

TEST(LabCodeExport, APictureHoldsTheLitLinesOfTheCodeAsked) {
    RlHalf rl;
    ASSERT_NE(rl.page.step, nullptr);
    const CodeListing &listing = CodeListing::Library();
    // The expected line is read from the listing, so it follows edits to the library's source. It
    // is trimmed as SvgTexts trims, and must sit whole in one text element, since SvgTexts puts a
    // newline between elements.
    const QString cLine = listing.text(listing.lineOf(TREE_AT_RIGHT_LEFT_FIRST)).trimmed();
    const QString pseudoLine = QStringLiteral("1. rotate right at the right child");
    const struct {
        ExportCode code;
        bool c, pseudo;
    } rows[] = {{ExportCode::None, false, false}, {ExportCode::C, true, false}, {ExportCode::Pseudo, false, true}};
    QTemporaryDir dir;
    double plainWidth = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.code));
        ExportOptions options;
        options.format = ExportFormat::Svg;
        options.code = row.code;
        const QString path = dir.filePath(QStringLiteral("p%1.svg").arg(int(row.code)));
        ASSERT_TRUE(ExportPicture(path, rl.page, options).ok);
        const QString texts = SvgTexts(path);
        EXPECT_EQ(texts.contains(cLine), row.c) << texts.toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("tree/tree_rotate.c:")), row.c);
        EXPECT_EQ(texts.contains(pseudoLine), row.pseudo);
        // The lit line is marked, not only coloured.
        EXPECT_EQ(texts.contains(QStringLiteral("▶")), row.code != ExportCode::None);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        // Stops at the start of the root element, while its attributes can still be read; another
        // readNext would lose them.
        while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))) {
        }
        // A viewBox lists min-x, min-y, width and height, so index 2 is the width: "0 0 640 480"
        // gives 640. A missing attribute gives 0.
        const double width = xml.attributes().value(QLatin1String("viewBox")).toString().split(QLatin1Char(' ')).value(2).toDouble();
        // The None row must stay first, because it sets the width the other rows are measured
        // against. With plainWidth still 0, a picture 201 wide would pass.
        if (row.code == ExportCode::None) plainWidth = width;
        else EXPECT_GT(width, plainWidth + 200);  // the code stands beside the tree, not over it
    }
}

TEST(LabCodeExport, AHandoutPageHoldsItsStepsLine) {
    RlHalf rl;
    ASSERT_NE(rl.page.step, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.pdf"));
    ExportOptions options;
    options.format = ExportFormat::Pdf;
    options.code = ExportCode::C;
    ASSERT_TRUE(ExportHandout(path, {rl.page}, options).ok);
    QByteArray text;
    // The dash makes pdftotext write to standard output, which RunProgram collects in text.
    ASSERT_EQ(labtest::RunProgram(QStringLiteral(PDFTOTEXT), {path, QStringLiteral("-")}, &text), 0);
    EXPECT_TRUE(text.contains("node->right = rotate_right(r);")) << text.toStdString();
    EXPECT_TRUE(text.contains("rebalance()")) << text.toStdString();
}

// --render takes --code, else the lesson's code line; a bad --code is refused.
TEST(LabCodeExport, RenderTakesCodeFromItsOptionOrTheLesson) {
    QTemporaryDir dir;
    // The file closes when the lambda returns, so its contents are written out before the driver
    // reads them. The path is good only while dir lives, since QTemporaryDir deletes its files
    // with itself.
    auto lesson = [&](const char *name, const QByteArray &text) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
        return path;
    };
    const QString withCode = lesson("pseudo.lesson", "code pseudo\ninsert 10\nfind 10\n");
    const QString without = lesson("plain.lesson", "insert 10\nfind 10\n");
    const struct {
        QString lesson;
        QStringList more;
        // What the picture must show. The third row asks for pseudo in the lesson and c on the
        // command line and expects c alone, so the option wins over the lesson.
        bool pseudo, c;
    } rows[] = {
        {without, {}, false, false},
        {withCode, {}, true, false},
        {withCode, {QStringLiteral("--code"), QStringLiteral("c")}, false, true},
        {without, {QStringLiteral("--code"), QStringLiteral("pseudo")}, true, false},
    };
    int n = 0;
    for (const auto &row : rows) {
        const QString out = dir.filePath(QStringLiteral("r%1.svg").arg(n++));
        QByteArray err;
        ASSERT_EQ(labtest::RunProgram(QStringLiteral(LAB_CLI_DRIVER),
                                      QStringList{QStringLiteral("--render"), row.lesson, QStringLiteral("--out"), out,
                                                  QStringLiteral("--lang"), QStringLiteral("en")} + row.more,
                                      nullptr, &err),
                  0)
            << err.toStdString();
        const QString texts = SvgTexts(out);
        SCOPED_TRACE(out.toStdString());
        // Both strings belong to the find, the lesson's last line, so the picture must come from
        // that operation and not from the insert before it.
        EXPECT_EQ(texts.contains(QStringLiteral("equal: found")), row.pseudo);
        EXPECT_EQ(texts.contains(QStringLiteral("tree/tree_lookup.c:")), row.c);
    }
    QByteArray err;
    // This lesson rendered without trouble above, which leaves the option's value as the reason
    // for exit code 2.
    EXPECT_EQ(labtest::RunProgram(QStringLiteral(LAB_CLI_DRIVER),
                                  {QStringLiteral("--render"), without, QStringLiteral("--out"), dir.filePath(QStringLiteral("x.svg")),
                                   QStringLiteral("--code"), QStringLiteral("off")},
                                  nullptr, &err),
              2);
    EXPECT_TRUE(err.contains("--code must be pseudo or c, not 'off'")) << err.toStdString();
    QByteArray help;
    ASSERT_EQ(labtest::RunProgram(QStringLiteral(LAB_CLI_DRIVER), {QStringLiteral("--help")}, &help), 0);
    EXPECT_TRUE(help.contains("[--code pseudo|c]")) << help.toStdString();
}

}  // namespace
