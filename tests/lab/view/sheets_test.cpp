// Exercise sheets and answer keys through the command line: the same seed gives the same
// bytes, the pages are as many as the exercises need, and the key's final trees and rotations
// are the library's.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "lab/model/lab_tree.h"
#include "lab/model/practice.h"
#include "view_test_support.h"

namespace {

// The macro must expand to a string literal, because QStringLiteral builds its data at compile
// time.
const QString kDriver = QStringLiteral(LAB_CLI_DRIVER);

// A file that can't be opened gives an empty array, just as an empty file does, so equal results
// alone don't show that anything was written.
QByteArray Bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the number from the "Pages:" line of the tool's output. Without such a line the result is
// -1, which matches no real page count, so the caller's comparison fails too.
int PageCount(const QString &pdf) {
    QByteArray out;
    EXPECT_EQ(labtest::RunProgram(QStringLiteral(PDFINFO), {pdf}, &out), 0);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The "-" sends the extracted text to standard output, where RunProgram can collect it, instead of
// to a file beside the PDF.
QString Text(const QString &pdf) {
    QByteArray out;
    EXPECT_EQ(labtest::RunProgram(QStringLiteral(PDFTOTEXT), {pdf, QStringLiteral("-")}, &out), 0);
    return QString::fromUtf8(out);
}

// Writes the sheet and the key of n exercises from seed; the exit status.
int Sheets(const QTemporaryDir &dir, const QString &name, const QString &seed, int n, QStringList more = {}) {
    QByteArray err;
    // A name of "k" gives k.pdf and k-key.pdf in dir. The language is fixed because the tests
    // search the pages for English phrases; more goes last, after the common options.
    const QStringList args = QStringList{QStringLiteral("--exercises"), QString::number(n), QStringLiteral("--seed"), seed,
                                         QStringLiteral("--out"), dir.filePath(name + QStringLiteral(".pdf")),
                                         QStringLiteral("--answers"), dir.filePath(name + QStringLiteral("-key.pdf")),
                                         QStringLiteral("--lang"), QStringLiteral("en")} +
                             more;
    const int status = labtest::RunProgram(kDriver, args, nullptr, &err);
    // A run that succeeds must leave stderr empty. One that fails may write there, and its status
    // is left for the caller to judge.
    EXPECT_TRUE(status != 0 || err.isEmpty()) << err.toStdString();
    return status;
}

// Walks with an explicit stack of node indices, where a negative index means no node; an empty
// tree gives an empty string.
std::string Preorder(const lab::Shape &shape) {
    std::string out;
    std::vector<int32_t> stack;
    if (shape.root >= 0) stack.push_back(shape.root);
    while (!stack.empty()) {
        const lab::ShapeNode &n = shape.nodes[size_t(stack.back())];
        stack.pop_back();
        out += (out.empty() ? "" : " ") + std::to_string(n.key);
        // The right child goes on first so that the left one is popped first: a root 20 with
        // children 10 and 30 gives "20 10 30".
        if (n.right >= 0) stack.push_back(n.right);
        if (n.left >= 0) stack.push_back(n.left);
    }
    return out;
}

TEST(ExerciseSheets, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    QTemporaryDir dir;
    // Five is odd, so the sheet's last page holds a single exercise: three pages, against five in
    // the key.
    ASSERT_EQ(0, Sheets(dir, QStringLiteral("a"), QStringLiteral("S-1024"), 5));
    ASSERT_EQ(0, Sheets(dir, QStringLiteral("b"), QStringLiteral("S-1024"), 5));
    ASSERT_EQ(0, Sheets(dir, QStringLiteral("c"), QStringLiteral("S-1025"), 5));
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("a.pdf"))), Bytes(dir.filePath(QStringLiteral("b.pdf"))));
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("a-key.pdf"))), Bytes(dir.filePath(QStringLiteral("b-key.pdf"))));
    EXPECT_NE(Bytes(dir.filePath(QStringLiteral("a.pdf"))), Bytes(dir.filePath(QStringLiteral("c.pdf"))));
    // Two exercises a sheet's page, one a key's page.
    EXPECT_EQ(3, PageCount(dir.filePath(QStringLiteral("a.pdf"))));
    EXPECT_EQ(5, PageCount(dir.filePath(QStringLiteral("a-key.pdf"))));
    EXPECT_TRUE(Text(dir.filePath(QStringLiteral("a.pdf"))).contains(QStringLiteral("Seed: S-1024")));
}

// Each exercise's final tree on the key is the library's own after the operation, and every
// rotation the library made is named with its pivot.
TEST(ExerciseSheets, TheKeyHoldsTheLibrarysFinalTreesAndRotations) {
    QTemporaryDir dir;
    const QStringList cases = {QStringLiteral("--cases"), QStringLiteral("several"), QStringLiteral("--size"),
                               QStringLiteral("16"), QStringLiteral("--kind"), QStringLiteral("fibonacci")};
    ASSERT_EQ(0, Sheets(dir, QStringLiteral("k"), QStringLiteral("class 7b"), 4, cases));
    const QString key = Text(dir.filePath(QStringLiteral("k-key.pdf")));
    // Kind, size, filter, seed text and count must repeat those given to the command line above,
    // or these would be other exercises than the printed ones.
    const std::vector<lab::Exercise> exercises = lab::GenerateSession(
        lab::TreeKind::Fibonacci, 16, lab::CaseFilter::SeveralRotations, lab::SeedFromText("class 7b"), 4);
    // Stops here on a wrong count, since the loop below would pass without checking anything if
    // the list were empty.
    ASSERT_EQ(4u, exercises.size());
    for (const lab::Exercise &e : exercises) {
        // Replays the exercise on a fresh tree: its keys inserted in their given order, then its
        // one key removed.
        lab::LabTree tree;
        for (int32_t k : e.keys) tree.insert(k);
        ASSERT_TRUE(tree.remove(e.key));
        const std::string after = "The tree after (pre-order): " + Preorder(tree.shape());
        EXPECT_TRUE(key.contains(QString::fromStdString(after))) << after << "\n" << key.toStdString();
        int rotations = 0;
        for (const lab::Decision &d : lab::DecisionPoints(e, false)) {
            if (d.kind != lab::DecisionKind::Rotation) continue;
            ++rotations;
            EXPECT_TRUE(key.contains(QStringLiteral(") at %1").arg(d.right.key)));
        }
        // The session was asked for cases with several rotations, so fewer than two means the
        // filter let a wrong one through.
        EXPECT_GE(rotations, 2);
    }
}

TEST(ExerciseSheets, TooFewExercisesOfTheCaseWriteNothing) {
    QTemporaryDir dir;
    // Here a status of 1 is the expected result, and the new temporary directory ensures that no
    // earlier test's files are found below.
    EXPECT_EQ(1, Sheets(dir, QStringLiteral("n"), QStringLiteral("1"), 3,
                        {QStringLiteral("--cases"), QStringLiteral("several"), QStringLiteral("--size"), QStringLiteral("3")}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("n.pdf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("n-key.pdf"))));
}

}  // namespace
