// tests/lab/view/export_test.cpp: the files of pictures, series and handouts.
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lab/lesson/replace_file.h"
#include "lab/view/export.h"
#include "view_test_support.h"

using namespace lab;

namespace {

// Each page points at a step in the steps vector beside it, so the two belong together. Moving a
// Pages keeps the vector's elements where they are and the pointers good; a copy's pages would
// still point into the original's steps.
struct Pages {
    std::vector<Step> steps;
    std::vector<ExportPage> pages;
};

// Builds the lesson that most tests export: the first tree holds 20 and 30, the later two hold 10
// as well, and each step marks one node with a different role. Tests rely on these keys, on the
// captions and on there being three pages.
Pages ThreePages() {
    Pages p;
    p.steps.push_back(labtest::StepOf({30, 20}, {{20, Role::NewLeaf}}));
    p.steps.push_back(labtest::StepOf({30, 20, 10}, {{30, Role::Unbalanced}}));
    p.steps.push_back(labtest::StepOf({20, 10, 30}, {{20, Role::Pivot}}));
    const char *captions[] = {"20 is attached", "30 is out of balance (+2)", "rotate right at 30"};
    // Addresses are taken only once all the steps are in place, since a push_back that grows the
    // vector would move the earlier ones. The index also picks the caption, so captions needs an
    // entry for each step.
    for (size_t i = 0; i < p.steps.size(); ++i)
        p.pages.push_back({&p.steps[i], QString::fromLatin1(captions[i])});
    return p;
}

// Gives the settings the tests start from, with the rest left at their defaults. The handout test
// looks for this title on each page.
ExportOptions Options(ExportFormat format) {
    ExportOptions o;
    o.format = format;
    o.title = QStringLiteral("Rotations for class");
    return o;
}

// Runs an external program and returns its output as text. The exit code is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failure the caller
// still gets whatever was output.
QString Tool(const char *tool, const QStringList &args) {
    QByteArray out;
    EXPECT_EQ(labtest::RunProgram(QString::fromLatin1(tool), args, &out), 0) << tool;
    return QString::fromUtf8(out);
}

// Every cross-reference entry of a PDF points at the object it names.
void ExpectValidXref(const QByteArray &pdf) {
    // The last startxref is the one in force. The digits after its nine letters give the byte
    // offset of the table, counted from the start of the file.
    const int at = pdf.lastIndexOf("startxref");
    ASSERT_GE(at, 0);
    const int xref = pdf.mid(at + 9).trimmed().split('\n').first().trimmed().toInt();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref"));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const QList<QByteArray> head = lines[1].trimmed().split(' ');
    const int first = head[0].toInt(), count = head[1].toInt();
    // Object 0 heads the list of free entries, so a count of 1 would leave no real object to
    // check.
    ASSERT_GT(count, 1);
    for (int i = 0; i < count; ++i) {
        const QList<QByteArray> entry = lines[2 + i].trimmed().split(' ');
        // An entry is offset, generation and n for in use or f for free; a free one points at no
        // object and is passed over.
        if (entry.size() < 3 || entry[2] != "n") continue;
        // With first 0 and i 5, the bytes at the entry's offset must read "5 0 obj". An edit that
        // shifted the file by even one byte would break this for the objects behind it.
        const QByteArray expected = QByteArray::number(first + i) + " 0 obj";
        EXPECT_TRUE(pdf.mid(entry[0].toLongLong(), expected.size()) == expected) << "object " << first + i;
    }
}

}  // namespace

TEST(LabExport, SvgIsXmlWithTheKeysAsText) {
    Pages p = ThreePages();
    p.pages[2].caption = QStringLiteral("rotate right at 30 <b> & \"so\"");  // a teacher's words, as typed
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.svg"));
    ExportOptions options = Options(ExportFormat::Svg);
    options.title = QStringLiteral("Trees & <rotations>");
    ASSERT_TRUE(ExportPicture(path, p.pages[2], options).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList texts;
    // The reader undoes the XML escapes, so the texts can be compared with the words as typed.
    // readElementText raises an error on a child element, which then shows in hasError below.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
    // atEnd is also true after a parse error, so the loop ending does not by itself mean that the
    // whole file was read.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // "in the rotation" is the legend's line for the Pivot role, which the third step gives to 20.
    for (const char *want : {"10", "20", "30", "rotate right at 30 <b> & \"so\"", "in the rotation"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(want))) << want;
}

TEST(LabExport, HandoutHasAPagePerStepWithItsWords) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.pdf"));
    const ExportResult r = ExportHandout(path, p.pages, Options(ExportFormat::Pdf));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The newline in the pattern ends the number, so a count such as 30 does not match.
    EXPECT_TRUE(Tool(PDFINFO, {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    // Each page is extracted on its own, with the same number as first and last page, so words on
    // one page cannot stand in for those missing on another. The final "-" sends the text to
    // standard output.
    for (int page = 1; page <= 3; ++page) {
        const QString text = Tool(PDFTOTEXT, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), path, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Rotations for class")));
        EXPECT_TRUE(text.contains(p.pages[size_t(page - 1)].caption)) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(page))) << page;
        // The first step was taken before 10 was inserted, so its page is asked for two keys only.
        const QStringList keys = page == 1 ? QStringList{QStringLiteral("20"), QStringLiteral("30")}
                                           : QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
        for (const QString &key : keys) EXPECT_TRUE(text.contains(key)) << page << key.toStdString();
    }
}

// A handout's title keeps every character, backslashes and parentheses included.
TEST(LabExport, HandoutTitleKeepsEveryCharacter) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.pdf"));
    ExportOptions o = Options(ExportFormat::Pdf);
    // Backslash and parentheses have a meaning of their own inside a PDF string: unescaped, the \n
    // of \new would be read as a line break, and the lone parenthesis could end the string early.
    // The last two characters lie outside Latin-1, so one byte per character is not enough for
    // them.
    o.title = QStringLiteral("C:\\new\\path (a) \\) \u56db\u79cd");
    ASSERT_TRUE(ExportHandout(path, p.pages, o).ok);
    // The run of spaces is pdfinfo's own column padding. The newline after the title shows that
    // nothing was added behind it.
    EXPECT_TRUE(Tool(PDFINFO, {path}).contains(QStringLiteral("Title:           ") + o.title + QLatin1Char('\n')))
        << Tool(PDFINFO, {path}).toStdString();
}

TEST(LabExport, SameInputSameBytes) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    for (ExportFormat format : {ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf}) {
        ExportOptions o = Options(format);
        o.scale = 1.5;
        o.paint.presentation = true;
        QByteArray files[2];
        for (int run = 0; run < 2; ++run) {
            // The name has no extension, so the format can come only from the options. The next
            // format replaces the same two files.
            const QString path = dir.filePath(QStringLiteral("same-%1").arg(run));
            ASSERT_TRUE(ExportPicture(path, p.pages[1], o).ok);
            files[run] = labtest::ReadAll(path);
        }
        // Two empty files would also be equal, so the comparison needs this check first.
        EXPECT_FALSE(files[0].isEmpty());
        EXPECT_EQ(files[0], files[1]) << int(format);
    }
    QByteArray handouts[2];
    for (int run = 0; run < 2; ++run) {
        const QString path = dir.filePath(QStringLiteral("h-%1.pdf").arg(run));
        ASSERT_TRUE(ExportHandout(path, p.pages, Options(ExportFormat::Pdf)).ok);
        handouts[run] = labtest::ReadAll(path);
    }
    EXPECT_EQ(handouts[0], handouts[1]);
    EXPECT_TRUE(handouts[0].contains("/CreationDate (D:20000101000000"));
}

// What QPdfWriter takes from the clock and at random (the PDF/A form has them all) is fixed,
// at the same length, and the cross-reference table still points at every object: in a small
// file, and in one larger than the stretches at its head and tail that are looked at.
TEST(LabExport, PdfMetadataFixedInPlace) {
    for (int pages : {1, 60}) {
        QByteArray pdf;
        {
            // The inner block ends the painter and then the writer before pdf is read; the
            // document's tail, with its cross-reference table, is written only when painting ends.
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
            QPainter p(&writer);
            for (int page = 0; page < pages; ++page) {
                if (page > 0) writer.newPage();
                for (int i = 0; i < 400; ++i) p.drawLine(i, page, 4000 - i * page, 3000 - i);
                p.drawText(100, 100, QString::number(page));
            }
        }
        // Makes sure that the 60 pages really give a large file; otherwise both rounds would test
        // the small case.
        if (pages > 1) {
            ASSERT_GT(pdf.size(), 200 * 1024);
        }
        // The writer must have put an ID there in the first place, or the check for the zeroed one
        // below would have nothing to replace.
        ASSERT_TRUE(pdf.contains("/ID ["));
        const QByteArray fixed = FixPdfMetadata(pdf);
        // The table holds absolute byte offsets, so a replacement of another length would displace
        // every object behind it.
        EXPECT_EQ(fixed.size(), pdf.size());
        EXPECT_NE(fixed, pdf);
        EXPECT_TRUE(fixed.contains("xmp:CreateDate=\"2000-01-01T00:00:00"));
        EXPECT_TRUE(fixed.contains("/ID [ <00000000000000000000000000000000> <00000000000000000000000000000000> ]"));
        // The date is looked for in the first 4096 bytes only. Latin-1 turns each byte into one
        // character, so binary data does not upset the match, and [^)]* takes in whatever time
        // zone follows the seconds.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("/CreationDate \\(D:20000101000000[^)]*\\)"))
                        .match(QString::fromLatin1(fixed.left(4096))).hasMatch());
        ExpectValidXref(fixed);
    }
}

TEST(LabExport, SeriesNumberedAndStaleOnesRemoved) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    // Stands for the rest of a longer series exported earlier under the same name. Left in place,
    // it would look like a fourth picture of the new one.
    QFile old(dir.filePath(QStringLiteral("lesson-004.svg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older series");
    old.close();
    const ExportResult r = ExportSeries(dir.path(), QStringLiteral("lesson"), p.pages, Options(ExportFormat::Svg));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Counts the pictures written; the removed file is not part of it.
    EXPECT_EQ(r.files, 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("lesson-001.svg"), QStringLiteral("lesson-002.svg"),
                           QStringLiteral("lesson-003.svg")}));
}

// Failures: the old files stay, the message names the file and the reason, nothing is
// reported as written, and no temporary file is left behind.
TEST(LabExport, FailureKeepsTheOldFiles) {
    const Pages p = ThreePages();
    QTemporaryDir scratch;
    const QString dir = scratch.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkdir(dir));
    bool mounted = false;
    QString reason;
    // Permission bits do not stop root, so a read-only folder would not make its writes fail. Root
    // gets a full file system instead, any other user a folder without write permission, and
    // reason follows the choice.
    if (geteuid() == 0) {
        // A small tmpfs, nearly full: the new pictures cannot fit.
        mounted = ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") == 0;
        reason = QStringLiteral("No space left on device");
    }
    // True only if the file opened and took all the bytes; they reach the disk when f is destroyed
    // on return.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // The old files are made after the mount, which would otherwise hide them, and before the
    // folder is filled or locked, when they could no longer be created.
    const QByteArray oldBytes("the old picture");
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(write(dir + QStringLiteral("/lesson-00%1.png").arg(n), oldBytes));
    ASSERT_TRUE(write(dir + QStringLiteral("/one.pdf"), oldBytes));
    ASSERT_TRUE(write(dir + QStringLiteral("/small.svg"), oldBytes));
    if (mounted) {
        QFile fill(dir + QStringLiteral("/fill"));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers, so a write may succeed with no room left; the flush makes the shortage
        // show and ends the loop.
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    } else if (geteuid() != 0) {
        // Without write permission on the folder no entry can be created, renamed or removed in
        // it, though the files can still be read for the checks below.
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0555), 0);
        reason = QStringLiteral("Permission denied");
    } else {
        GTEST_SKIP() << "root, and no tmpfs could be mounted";
    }
    // Hidden files are listed too, so that a temporary file with a leading dot would show up in
    // the comparison after the exports.
    const QStringList before = QDir(dir).entryList(QDir::Files | QDir::Hidden);

    ExportOptions big = Options(ExportFormat::Png);
    big.size = QSize(1600, 1200);
    const ExportResult series = ExportSeries(dir, QStringLiteral("lesson"), p.pages, big);
    const ExportResult handout = ExportHandout(dir + QStringLiteral("/one.pdf"), p.pages, Options(ExportFormat::Pdf));
    // A file smaller than a write buffer: its failure shows only when it is flushed.
    const ExportResult small = ExportPicture(dir + QStringLiteral("/small.svg"), p.pages[0], Options(ExportFormat::Svg));
    for (const ExportResult &r : {series, handout, small}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.files, 0);
        EXPECT_TRUE(r.error.contains(reason)) << r.error.toStdString();
    }
    // Only the common start of the names is asked for, since the message may name any of the three
    // pictures.
    EXPECT_TRUE(series.error.contains(QStringLiteral("lesson-00"))) << series.error.toStdString();
    EXPECT_TRUE(handout.error.contains(QStringLiteral("one.pdf"))) << handout.error.toStdString();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), before);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(labtest::ReadAll(dir + QStringLiteral("/lesson-00%1.png").arg(n)), oldBytes);
    EXPECT_EQ(labtest::ReadAll(dir + QStringLiteral("/one.pdf")), oldBytes);
    EXPECT_EQ(labtest::ReadAll(dir + QStringLiteral("/small.svg")), oldBytes);

    // Must come before scratch is destroyed: the temporary folder cannot be removed while
    // something is mounted in it or while its inner folder is read-only.
    if (mounted) ::umount(QFile::encodeName(dir).constData());
    else ::chmod(QFile::encodeName(dir).constData(), 0755);
}

// A FIFO (or a device) as the target is refused at once, never opened; one among a
// series' targets is refused before anything of the series is written.
TEST(LabExport, RefusesWhatIsNotARegularFile) {
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so an export
    // that opened its target could hang the test instead of failing it.
    const Pages p = ThreePages();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // The second of three names, so a series that checked each target only when its turn came
    // would already have written lesson-001.svg.
    const QString inSeries = dir.filePath(QStringLiteral("lesson-002.svg"));
    for (const QString &made : {fifo, inSeries}) ASSERT_EQ(::mkfifo(QFile::encodeName(made).constData(), 0600), 0);
    const struct {
        QString target;
        ExportResult result;
    } rows[] = {
        {fifo, ExportPicture(fifo, p.pages[0], Options(ExportFormat::Png))},
        {QStringLiteral("/dev/null"), ExportPicture(QStringLiteral("/dev/null"), p.pages[0], Options(ExportFormat::Png))},
        {inSeries, ExportSeries(dir.path(), QStringLiteral("lesson"), p.pages, Options(ExportFormat::Svg))},
    };
    for (const auto &row : rows) {
        EXPECT_FALSE(row.result.ok);
        EXPECT_TRUE(row.result.error.startsWith(row.target)) << row.result.error.toStdString();
        EXPECT_TRUE(row.result.error.contains(QStringLiteral("not a regular file"))) << row.result.error.toStdString();
    }
    // Renaming a finished file over the target would have turned the FIFO into a regular file, so
    // its type is checked as well as the message.
    for (const QString &made : {fifo, inSeries}) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
    // QDir::System is needed for FIFOs to be listed at all. The list has no lesson-001.svg, which
    // shows that the refusal came before the first picture.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("lesson-002.svg"), QStringLiteral("pipe.png")}));
}

// A lesson of thousands of random insertions has more steps than one export may hold:
// refused before anything is drawn or written.
TEST(LabExport, TooManyStepsRefused) {
    const Step step = labtest::StepOf({1});
    // One page more than allowed, 10001 in all; they share a single step, so the list costs little
    // to build.
    const std::vector<ExportPage> pages(kMaxExportPages + 1, ExportPage{&step, QString()});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("h.pdf"));
    const ExportResult handout = ExportHandout(pdf, pages, Options(ExportFormat::Pdf));
    const ExportResult series = ExportSeries(dir.path(), QStringLiteral("lesson"), pages, Options(ExportFormat::Svg));
    for (const ExportResult &r : {handout, series}) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("10001 steps"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("at most 10000"))) << r.error.toStdString();
        // The limit flag tells a refusal for size from a failure to write.
        EXPECT_TRUE(r.limit);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

namespace {

// One system call of the writes failing: the at-th call of its kind fails
// with error; the others go to the system.
struct Fault {
    const char *call;  // "write", "fsync", "close", "rename"
    // Counted from 1, among the calls of this kind only.
    int at;
    int error;
};

// With at 0 nothing fails, because the count is raised before it is compared and so is at least 1.
Fault g_fault{"", 0, 0};
int g_calls = 0;

// Other kinds of call return before the count is raised. With {"fsync", 2, EDQUOT}, writes leave
// the count alone, the first fsync makes it 1 and goes through, the second makes it 2 and fails
// with EDQUOT, and a third would go through again.
bool Fails(const char *call) {
    if (std::strcmp(call, g_fault.call) != 0 || ++g_calls != g_fault.at) return false;
    errno = g_fault.error;
    return true;
}

// A failing write returns -1 with errno set, as the system's does, and puts no bytes in the file.
ssize_t FaultyWrite(int fd, const void *data, size_t size) { return Fails("write") ? -1 : ::write(fd, data, size); }
int FaultyFsync(int fd) { return Fails("fsync") ? -1 : ::fsync(fd); }
int FaultyClose(int fd) {
    const int closed = ::close(fd);  // the descriptor goes either way, as with the system's close
    return Fails("close") ? -1 : closed;
}
// When it fails, nothing is renamed, so the target still holds its old content.
int FaultyRename(const char *from, const char *to) { return Fails("rename") ? -1 : std::rename(from, to); }

// The fault in place for as long as it lives.
class FaultInPlace {
public:
    // Setting the count back to 0 lets each fault number its calls afresh.
    explicit FaultInPlace(const Fault &fault) {
        g_fault = fault;
        g_calls = 0;
        // This has to be a reference: the functions are set in the shared table that the writing
        // code calls through, not in a copy.
        FileCalls &calls = LabFileCalls();
        calls.write = &FaultyWrite;
        calls.fsync = &FaultyFsync;
        calls.close = &FaultyClose;
        calls.rename = &FaultyRename;
    }
    // Runs on an early return from a failed ASSERT too, so a fault cannot reach the next test. It
    // restores the system's calls rather than the previous table, so two of these must not be
    // nested.
    ~FaultInPlace() { LabFileCalls() = SystemFileCalls(); }
};

// Lists hidden and special files too, so leftovers cannot go unseen, and sorts by name, so that
// two listings can be compared directly.
QStringList FilesIn(const QString &dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

// Each call of a series' and a handout's writes failing, at the first picture and at one in
// the middle (the folder's own flush after the renames last): nothing is reported as
// written, the old pictures and handout are as they were, nothing is left beside them, and
// the message names the file and the system's reason for that call's errno.
TEST(LabExport, EveryFailingCallKeepsTheOldFilesAndSaysWhy) {
    const Pages p = ThreePages();
    // The fsync numbers follow from the files: a series flushes three pictures, which makes the
    // folder's flush the fourth, while a handout has one file and the folder's flush is the
    // second.
    const struct Row {
        Fault fault;
        bool handout;
    } rows[] = {
        {{"write", 1, ENOSPC}, false},  {{"write", 2, EDQUOT}, false}, {{"fsync", 1, EIO}, false},
        {{"fsync", 2, EDQUOT}, false},  {{"close", 1, EIO}, false},    {{"close", 2, ENOSPC}, false},
        {{"rename", 1, EROFS}, false},  {{"rename", 2, EACCES}, false}, {{"fsync", 4, EIO}, false},
        {{"write", 1, ENOSPC}, true},   {{"fsync", 1, EDQUOT}, true},  {{"close", 1, EIO}, true},
        {{"rename", 1, EROFS}, true},   {{"fsync", 2, EIO}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.handout ? "handout, " : "series, ") + row.fault.call + " call " +
                     std::to_string(row.fault.at) + ": " + std::strerror(row.fault.error));
        QTemporaryDir dir;
        for (int n = 1; n <= 3; ++n) {
            // Closed at the end of each round, so its text is on disk before the export. The
            // number in the text would also reveal pictures that had changed places.
            QFile old(dir.filePath(QStringLiteral("lesson-00%1.svg").arg(n)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old picture " + QByteArray::number(n));
        }
        QFile oldHandout(dir.filePath(QStringLiteral("h.pdf")));
        ASSERT_TRUE(oldHandout.open(QIODevice::WriteOnly));
        oldHandout.write("old handout");
        // This file object lives on through the export, so its buffered text has to be written out
        // here.
        oldHandout.close();
        const QStringList before = FilesIn(dir.path());
        ExportResult r;
        {
            // The fault covers the export alone; the listings and reads that follow use the
            // system's calls again.
            FaultInPlace fault(row.fault);
            r = row.handout ? ExportHandout(dir.filePath(QStringLiteral("h.pdf")), p.pages, Options(ExportFormat::Pdf))
                            : ExportSeries(dir.path(), QStringLiteral("lesson"), p.pages, Options(ExportFormat::Svg));
            // Equality also shows that the export made no further call of that kind through the
            // table once one had failed.
            EXPECT_EQ(g_calls, row.fault.at) << "the faulty call was never made";
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.files, 0);
        EXPECT_TRUE(r.error.contains(QString::fromLocal8Bit(std::strerror(row.fault.error)))) << r.error.toStdString();
        // Checks the start only, since the message may name a file in the folder or, when the last
        // flush fails, the folder itself.
        EXPECT_TRUE(r.error.startsWith(dir.path())) << r.error.toStdString();
        EXPECT_EQ(FilesIn(dir.path()), before);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(labtest::ReadAll(dir.filePath(QStringLiteral("lesson-00%1.svg").arg(n))),
                      "old picture " + QByteArray::number(n));
        EXPECT_EQ(labtest::ReadAll(dir.filePath(QStringLiteral("h.pdf"))), QByteArray("old handout"));
    }
}

// A series into a folder that is not there makes it, and takes it away again when it fails.
TEST(LabExport, AFailedSeriesRemovesTheFolderItMade) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("new"));
    {
        // Failing at the second flush means that the series is already under way, so there is
        // something to take back.
        FaultInPlace fault({"fsync", 2, ENOSPC});
        const ExportResult r = ExportSeries(made, QStringLiteral("lesson"), p.pages, Options(ExportFormat::Svg));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("No space left on device"))) << r.error.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(made));
    // The same export with the system's calls back in place: the failed attempt must have left
    // nothing that stands in its way.
    const ExportResult r = ExportSeries(made, QStringLiteral("lesson"), p.pages, Options(ExportFormat::Svg));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(FilesIn(made).size(), 3);
}

// New pictures and handouts take the umask; a replaced one keeps its own mode.
TEST(LabExport, NewFilesTakeTheUmaskAndReplacedOnesKeepTheirMode) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("lesson-001.svg"));
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // 0604 is a mode the umask below cannot give: a new file gets 0666 without 027, which is 0640,
    // and 0604 put through the same mask would become 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
    // The umask belongs to the whole process, so it is put back right after the exports, before an
    // ASSERT can leave the test.
    const mode_t mask = ::umask(027);
    const ExportResult series = ExportSeries(dir.path(), QStringLiteral("lesson"), p.pages, Options(ExportFormat::Svg));
    const ExportResult handout = ExportHandout(dir.filePath(QStringLiteral("h.pdf")), p.pages, Options(ExportFormat::Pdf));
    ::umask(mask);
    ASSERT_TRUE(series.ok && handout.ok) << series.error.toStdString() << handout.error.toStdString();
    auto mode = [&](const char *name) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).constData(), &st), 0);
        // Drops the file type bits, leaving the permissions to compare.
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode("lesson-001.svg"), 0604u);
    EXPECT_EQ(mode("lesson-002.svg"), 0640u);
    EXPECT_EQ(mode("h.pdf"), 0640u);
}

// 1,200 pictures under Debian's default limit of 1,024 open files: none is held open, and
// the names have four digits, so that they sort in their order.
TEST(LabExport, ALongSeriesUnderTheDefaultFileLimit) {
    const Step step = labtest::StepOf({2, 1, 3});
    const std::vector<ExportPage> pages(1200, ExportPage{&step, QString()});
    QTemporaryDir dir;
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    struct rlimit low = was;
    // Only the soft limit is lowered, and never raised if it was already below 1024. The hard
    // limit stays, so the old value can be restored without privileges.
    low.rlim_cur = std::min<rlim_t>(1024, was.rlim_cur);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    const ExportResult r = ExportSeries(dir.path(), QStringLiteral("lesson"), pages, Options(ExportFormat::Svg));
    ::setrlimit(RLIMIT_NOFILE, &was);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList files = FilesIn(dir.path());
    ASSERT_EQ(files.size(), 1200);
    // The listing is sorted as text; thanks to the leading zeros the first and last names are also
    // the first and last pictures.
    EXPECT_EQ(files.first(), QStringLiteral("lesson-0001.svg"));
    EXPECT_EQ(files.last(), QStringLiteral("lesson-1200.svg"));
    // The width follows the total, not the picture's own number: 999 needs three digits and gives
    // 007, 10000 needs five and gives 00007. The series of three above shows that three is the
    // least.
    EXPECT_EQ(SeriesName(QStringLiteral("lesson"), 7, 999, ExportFormat::Png), QStringLiteral("lesson-007.png"));
    EXPECT_EQ(SeriesName(QStringLiteral("lesson"), 7, 10000, ExportFormat::Png), QStringLiteral("lesson-00007.png"));
}

// A PNG larger than the pixel budget is refused before it is drawn, with its numbers, as a limit.
TEST(LabExport, PixelBudgetHoldsForSizeAndScaleTogether) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    ExportOptions o = Options(ExportFormat::Png);
    // The size alone is 48,000,000 pixels, well within the budget of 268,435,456. A scale of 8 on
    // both sides makes it 64000x48000, or 3,072,000,000 pixels, which is over the budget and also
    // more than a 32-bit int can hold.
    o.size = QSize(8000, 6000);
    o.scale = 8;
    const ExportResult series = ExportSeries(dir.path(), QStringLiteral("lesson"), p.pages, o);
    const ExportResult picture = ExportPicture(dir.filePath(QStringLiteral("one.png")), p.pages[0], o);
    for (const ExportResult &r : {series, picture}) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.limit);
        EXPECT_TRUE(r.error.contains(QStringLiteral("64000x48000"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("268435456"))) << r.error.toStdString();
    }
    EXPECT_TRUE(FilesIn(dir.path()).isEmpty());
}

// A cancelled series or handout leaves the old files as they were, with nothing beside them,
// and says it was cancelled, not that it failed to write.
TEST(LabExport, ACancelledExportLeavesTheOldFiles) {
    const Pages p = ThreePages();
    QTemporaryDir dir;
    for (const char *name : {"lesson-001.svg", "h.pdf"}) {
        QFile old(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QStringList before = FilesIn(dir.path());
    // Stops once before any page is done and once with two of the three done, when there is
    // already work to throw away.
    for (size_t stopAt : {size_t(0), size_t(2)}) {
        ExportOptions o = Options(ExportFormat::Svg);
        size_t asked = 0;
        // Returning false cancels the export. Both exports below share this callback and its
        // count, which starts at 0 for each stopAt.
        o.progress = [&](size_t done, size_t total) {
            EXPECT_EQ(total, p.pages.size());
            asked++;
            return done < stopAt;
        };
        const ExportResult series = ExportSeries(dir.path(), QStringLiteral("lesson"), p.pages, o);
        o.format = ExportFormat::Pdf;
        const ExportResult handout = ExportHandout(dir.filePath(QStringLiteral("h.pdf")), p.pages, o);
        for (const ExportResult &r : {series, handout}) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.cancelled);
        }
        // Each export asks at done 0, 1 and so on until the answer is no, which is stopAt + 1
        // times. For stopAt 2 that is 0, 1 and 2, so three times each and six for the two; a
        // further question after the refusal would show here.
        EXPECT_EQ(asked, 2 * (stopAt + 1));
        EXPECT_EQ(FilesIn(dir.path()), before);
        EXPECT_EQ(labtest::ReadAll(dir.filePath(QStringLiteral("lesson-001.svg"))), QByteArray("old"));
        EXPECT_EQ(labtest::ReadAll(dir.filePath(QStringLiteral("h.pdf"))), QByteArray("old"));
    }
}
