// tests/lab/view/cli_test.cpp: veltrom-lab's command line, run as a process.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>

#include "lab/lesson/lesson.h"
#include "lab/app/lesson_runner.h"
#include "lab/model/stops.h"
#include "view_test_support.h"

namespace {

// Both paths come from macros set by the build. LAB_LESSONS must be a plain string literal,
// because it is joined to the file name by literal concatenation.
const QString kDriver = QStringLiteral(LAB_CLI_DRIVER);
const QString kLesson = QStringLiteral(LAB_LESSONS "/1-rotations.lesson");

// Returns the exit status. The order of the outputs is swapped against RunProgram: errors come
// first here, because most tests want only those.
int RunCli(const QStringList &args, QByteArray *err = nullptr, QByteArray *out = nullptr) {
    return labtest::RunProgram(kDriver, args, out, err);
}

// A lesson file of text in dir.
QString LessonIn(const QTemporaryDir &dir, const char *name, const QByteArray &text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    // A failed write marks the test as failed but still returns the path. The QFile is closed and
    // flushed when the function returns, so the text is on disk before a driver process reads it.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
    return path;
}

// The steps a lesson gives, counted from its handout.
int Pages(const QString &pdf) {
    // Asks pdfinfo and picks the number from its "Pages:" line. Without such a line the result is
    // -1, which can't equal a real page count.
    QByteArray out;
    EXPECT_EQ(labtest::RunProgram(QStringLiteral(PDFINFO), {pdf}, &out), 0);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

// A shipped lesson rendered twice: the same files, byte for byte, one picture per handout page.
TEST(LabRender, ShippedLessonTwiceGivesTheSameFiles) {
    QTemporaryDir dir;
    QByteArray err;
    // Each run writes three outputs under its own letter: a.pdf, the folder a-png and the folder
    // a-svg, then the same for b.
    for (const char *run : {"a", "b"}) {
        const QString base = dir.filePath(QString::fromLatin1(run));
        // All steps at one picture per page, so the page count must equal the step count worked
        // out below.
        ASSERT_EQ(RunCli({QStringLiteral("--render"), kLesson, QStringLiteral("--out"), base + QStringLiteral(".pdf"),
                       QStringLiteral("--steps"), QStringLiteral("all"), QStringLiteral("--per-page"), QStringLiteral("1"),
                       QStringLiteral("--lang"), QStringLiteral("en")}, &err), 0) << err.toStdString();
        // An --out name without a picture's extension is taken as a folder. The pictures use
        // Chinese and a fractional scale, so those paths are checked for repeatable output too.
        for (const char *format : {"png", "svg"})
            ASSERT_EQ(RunCli({QStringLiteral("--render"), kLesson, QStringLiteral("--out"),
                           base + QLatin1Char('-') + QLatin1String(format), QStringLiteral("--format"),
                           QString::fromLatin1(format), QStringLiteral("--scale"), QStringLiteral("1.5"),
                           QStringLiteral("--lang"), QStringLiteral("zh")}, &err), 0)
                << err.toStdString();
    }
    // One page and one picture per step of every operation of the lesson.
    const lab::LessonParse lesson = lab::ReadLessonFile(kLesson.toStdString());
    ASSERT_TRUE(lesson.ok());
    lab::Session session;
    lab::RunLesson(session, lesson.lesson);
    int steps = 0;
    for (size_t i = 0; i < session.size(); i++) steps += int(session.operation(i)->steps.size());
    const int pages = Pages(dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_GT(steps, 12);  // four rotations, several steps each
    EXPECT_EQ(pages, steps);
    // The page count of a.pdf was checked above, so this can't pass merely because both files are
    // missing.
    EXPECT_EQ(labtest::ReadAll(dir.filePath(QStringLiteral("a.pdf"))), labtest::ReadAll(dir.filePath(QStringLiteral("b.pdf"))));
    for (const char *format : {"png", "svg"}) {
        const QString a = dir.filePath(QStringLiteral("a-") + QLatin1String(format));
        const QString b = dir.filePath(QStringLiteral("b-") + QLatin1String(format));
        // QDir sorts by name by default, so the two lists are comparable and the first entry is
        // the picture numbered 001.
        const QStringList files = QDir(a).entryList(QDir::Files);
        EXPECT_EQ(files.size(), pages) << format;
        EXPECT_EQ(files, QDir(b).entryList(QDir::Files)) << format;
        // value(0) gives an empty string for an empty folder, so the check fails instead of
        // reading past the list.
        EXPECT_EQ(files.value(0), QStringLiteral("lesson-001.") + QLatin1String(format));
        for (const QString &f : files) EXPECT_EQ(labtest::ReadAll(a + '/' + f), labtest::ReadAll(b + '/' + f)) << f.toStdString();
    }
}

// Each row is one command line that must fail, with its exit status and a piece of the message.
// Status 2 goes with the command line itself, status 1 with a lesson or an output that can't be
// used.
TEST(LabRender, Errors) {
    QTemporaryDir dir;
    // The unknown command stands on the third line, which is the line number the message must
    // give.
    const QString bad = LessonIn(dir, "bad.lesson", "title Bad\ninsert 10\njump 20\n");
    // Parses without error but holds no operation, so the failure comes only when there is nothing
    // to draw.
    const QString empty = LessonIn(dir, "empty.lesson", "title Nothing\n");
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString fifo = dir.filePath(QStringLiteral("pipe.pdf"));
    // A named pipe that looks like a handout by its name. Opening a pipe for writing normally
    // blocks until a reader comes, so the driver has to notice the file type rather than wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Row {
        QStringList args;
        int status;
        const char *says;
    };
    // Several options are valid alone and refused only in combination: --scale with a PDF,
    // --per-page with pictures, --steps with a single picture. /dev/null/x.pdf can't be created by
    // any user, since /dev/null is not a folder.
    const Row rows[] = {
        {{QStringLiteral("--render"), kLesson}, 2, "--out"},
        {{QStringLiteral("--render")}, 2, "lesson"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--format"), QStringLiteral("gif")}, 2, "gif"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--size"), QStringLiteral("12")}, 2, "--size"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--scale"), QStringLiteral("0")}, 2, "--scale"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--lang"), QStringLiteral("fr")}, 2, "--lang"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out + QStringLiteral(".pdf"), QStringLiteral("--format"), QStringLiteral("svg")}, 2, "--format"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--frobnicate")}, 2, "--frobnicate"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out + QStringLiteral(".pdf"), QStringLiteral("--scale"), QStringLiteral("2")}, 2, "--scale"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--steps"), QStringLiteral("some")}, 2, "--steps"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out + QStringLiteral(".pdf"), QStringLiteral("--per-page"), QStringLiteral("3")}, 2, "--per-page"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--per-page"), QStringLiteral("4")}, 2, "--per-page"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out + QStringLiteral(".png"), QStringLiteral("--steps"), QStringLiteral("key")}, 2, "--steps"},
        {{QStringLiteral("--frobnicate")}, 2, "--frobnicate"},
        {{QStringLiteral("a.lesson"), QStringLiteral("b.lesson")}, 2, "one lesson"},
        {{QStringLiteral("--render"), bad, QStringLiteral("--out"), out, QStringLiteral("--lang"), QStringLiteral("en")}, 1, "line 3: unknown command \u201cjump\u201d"},
        {{QStringLiteral("--render"), dir.filePath(QStringLiteral("none.lesson")), QStringLiteral("--out"), out}, 1, "none.lesson"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), QStringLiteral("/dev/null/x.pdf"), QStringLiteral("--lang"), QStringLiteral("en")}, 1, "/dev/null/x.pdf: "},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), fifo, QStringLiteral("--lang"), QStringLiteral("en")}, 1, "pipe.pdf: not a regular file"},
        // The command line's own words, from its own translation.
        {{QStringLiteral("--render"), empty, QStringLiteral("--out"), out, QStringLiteral("--lang"), QStringLiteral("zh")}, 1, "课程里没有可以绘制的操作"},
    };
    for (const Row &row : rows) {
        QByteArray err;
        EXPECT_EQ(RunCli(row.args, &err), row.status) << row.args.join(' ').toStdString();
        // Both sides are decoded from UTF-8, so the curly quotes and the Chinese row compare as
        // text. The arguments are printed on failure to tell which row it was.
        EXPECT_TRUE(QString::fromUtf8(err).contains(QString::fromUtf8(row.says)))
            << row.args.join(' ').toStdString() << ": " << err.toStdString();
    }
    // Checked once after all rows: any refusal that had already created the folder would show
    // here.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(LabRender, HelpDocumentsEveryOption) {
    QByteArray out;
    ASSERT_EQ(RunCli({QStringLiteral("--help")}, nullptr, &out), 0);
    // The list is kept by hand, so a new option is covered only once its name is added here.
    for (const char *word : {"--render", "--out", "--format", "--size", "--scale", "--lang", "--presentation",
                             "--steps", "--per-page", "--version", "Exit status"})
        EXPECT_TRUE(out.contains(word)) << word;
    ASSERT_EQ(RunCli({QStringLiteral("--version")}, nullptr, &out), 0);
    // The trailing space makes sure that something is meant to follow the name, while the version
    // itself is left open.
    EXPECT_TRUE(out.startsWith("veltrom-lab ")) << out.toStdString();
}

// In Chinese, the handout's words are Chinese and searchable: the lesson's own captions,
// the steps' captions and the page numbers.
TEST(LabRender, ChineseHandout) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("zh.pdf"));
    QByteArray err;
    // Neither --format nor --per-page is given: the .pdf ending selects a handout, and the default
    // grid puts several steps on a page.
    ASSERT_EQ(RunCli({QStringLiteral("--render"), kLesson, QStringLiteral("--out"), pdf, QStringLiteral("--lang"),
                      QStringLiteral("zh")}, &err), 0) << err.toStdString();
    QByteArray text;
    // Extracts the first page only, with "-" sending the text to standard output. Finding the
    // words this way shows that they are stored as text, not just as drawn outlines.
    ASSERT_EQ(labtest::RunProgram(QStringLiteral(PDFTOTEXT), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                            QStringLiteral("1"), pdf, QStringLiteral("-")}, &text), 0);
    // The page number text below stops before the total, so the lesson may grow without breaking
    // the test.
    const QString page = QString::fromUtf8(text);
    // The lesson's title.zh heads the page, not its English title.
    for (const char *want : {"四种旋转", "第 1 页，共 ", "LL 型", "30 成为根结点", "平衡因子"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(want))) << want << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("The four rotations"))) << page.toStdString();
}

namespace {

// Like RunCli, but with NAME=value pairs laid over the current environment. A crash, a failed
// start or a run over two minutes gives -1, which no test takes for success; `err` is set only
// when the process has finished.
int RunCliIn(const QStringList &env, const QStringList &args, QByteArray *err) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Splits at the first '=' only, so a value may itself contain one.
    for (const QString &pair : env) e.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    p.start(kDriver, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        p.waitForFinished();
        return -1;
    }
    *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

// The same lesson gives the same bytes whatever the time zone and the system's locale: the
// handout's dates in one form, and the fonts chosen by name, not by the locale.
TEST(LabRender, SameBytesInEveryTimeZoneAndLocale) {
    QTemporaryDir dir;
    // LC_ALL is set along with LANG because it overrides every other locale variable, including
    // those inherited from the machine running the tests.
    const QStringList envs[] = {
        {QStringLiteral("TZ=UTC"), QStringLiteral("LANG=C"), QStringLiteral("LC_ALL=C")},
        {QStringLiteral("TZ=Europe/London"), QStringLiteral("LANG=C"), QStringLiteral("LC_ALL=C")},
        {QStringLiteral("TZ=America/New_York"), QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_ALL=C.UTF-8")},
        {QStringLiteral("TZ=Asia/Shanghai"), QStringLiteral("LANG=zh_CN.UTF-8"), QStringLiteral("LC_ALL=zh_CN.UTF-8")},
    };
    // Outputs of the first environment, the handout at 0 and a picture at 1; later runs are
    // compared with these.
    QByteArray first[2];
    for (size_t i = 0; i < std::size(envs); ++i) {
        SCOPED_TRACE(envs[i].join(' ').toStdString());
        const QString pdf = dir.filePath(QStringLiteral("h%1.pdf").arg(i));
        const QString pics = dir.filePath(QStringLiteral("p%1").arg(i));
        QByteArray err;
        // The language is fixed to English in every run, so the environment is the only thing that
        // varies.
        ASSERT_EQ(RunCliIn(envs[i], {QStringLiteral("--render"), kLesson, QStringLiteral("--out"), pdf,
                                     QStringLiteral("--lang"), QStringLiteral("en")}, &err), 0) << err.toStdString();
        ASSERT_EQ(RunCliIn(envs[i], {QStringLiteral("--render"), kLesson, QStringLiteral("--out"), pics, QStringLiteral("--format"),
                                     QStringLiteral("svg"), QStringLiteral("--lang"), QStringLiteral("en")}, &err), 0)
            << err.toStdString();
        // One picture from the middle of the lesson stands for the folder. The two checks below
        // keep missing or empty files from counting as equal.
        const QByteArray bytes[2] = {labtest::ReadAll(pdf), labtest::ReadAll(pics + QStringLiteral("/lesson-005.svg"))};
        ASSERT_FALSE(bytes[0].isEmpty());
        ASSERT_FALSE(bytes[1].isEmpty());
        for (int k = 0; k < 2; ++k) {
            if (i == 0) first[k] = bytes[k];
            else EXPECT_TRUE(bytes[k] == first[k]) << (k == 0 ? "the handout" : "a picture") << " differs";
        }
    }
    // Equal bytes alone could come from runs within the same second. This shows that the handout
    // carries a constant creation time in UTC instead of the clock's.
    EXPECT_TRUE(first[0].contains("/CreationDate (D:20000101000000Z)"));
}

// The pixel budget holds once --size and --scale are combined, --scale alone included, and
// a lesson past the most steps one export holds is refused: both as limits, status 2, with
// their numbers, and nothing is left behind.
TEST(LabRender, LimitsAreRefusedWithTheirNumbers) {
    QTemporaryDir dir;
    // The 1500 insertions pass the limit of 10000 as soon as they average seven steps each, since
    // 1500 x 7 = 10500.
    const QString many = LessonIn(dir, "many.lesson", "random 1500 from 1 to 100000 seed 3\n");
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString big = QStringLiteral(LAB_LESSONS "/5-classic-256-keys.lesson");
    // `says` is the number the message must contain. A side of 8000 at scale 4 becomes 32000, and
    // 32000 x 32000 is 1024000000 pixels against a budget of 268435456, though 8000 x 8000 by
    // itself would fit.
    const struct {
        QStringList args;
        const char *says;
    } rows[] = {
        {{QStringLiteral("--render"), big, QStringLiteral("--out"), out, QStringLiteral("--scale"), QStringLiteral("8")}, "268435456"},
        {{QStringLiteral("--render"), kLesson, QStringLiteral("--out"), out, QStringLiteral("--size"), QStringLiteral("8000x8000"),
          QStringLiteral("--scale"), QStringLiteral("4")}, "32000x32000"},
        {{QStringLiteral("--render"), many, QStringLiteral("--out"), out}, "more than 10000 steps"},
        {{QStringLiteral("--render"), many, QStringLiteral("--out"), out + QStringLiteral(".pdf"), QStringLiteral("--steps"),
          QStringLiteral("all")}, "more than 10000 steps"},
    };
    for (const auto &row : rows) {
        QByteArray err;
        // English is added to every row because the expected "more than 10000 steps" is an English
        // phrase.
        EXPECT_EQ(RunCli(row.args + QStringList{QStringLiteral("--lang"), QStringLiteral("en")}, &err), 2)
            << row.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(row.says)) << err.toStdString();
    }
    // The rows write to two names, the folder and the handout, so both are checked.
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral(".pdf")));
}

// Without a terminal, --render writes nothing but its errors.
TEST(LabRender, NoProgressWithoutATerminal) {
    QTemporaryDir dir;
    QByteArray err, out;
    // Both streams are captured by the test, so neither is a terminal for the driver. Success must
    // leave them completely empty, not just free of errors.
    ASSERT_EQ(RunCli({QStringLiteral("--render"), kLesson, QStringLiteral("--out"), dir.filePath(QStringLiteral("p")),
                      QStringLiteral("--format"), QStringLiteral("svg")}, &err, &out), 0);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_TRUE(out.isEmpty());
}

// --out with a picture's name writes that one picture, of the lesson's last step, not a
// folder of that name.
TEST(LabRender, APicturesNameGivesOnePictureOfTheLastStep) {
    QTemporaryDir dir;
    // Three insertions without a rotation, so the lesson's last step is the end of inserting 3.
    const QString lesson = LessonIn(dir, "three.lesson", "insert 2 1 3\n");
    QByteArray err;
    for (const char *name : {"x.png", "x.svg"}) {
        const QString out = dir.filePath(QString::fromLatin1(name));
        ASSERT_EQ(RunCli({QStringLiteral("--render"), lesson, QStringLiteral("--out"), out, QStringLiteral("--lang"),
                          QStringLiteral("en")}, &err), 0) << err.toStdString();
        ASSERT_TRUE(QFileInfo(out).isFile()) << name;
        const QByteArray bytes = labtest::ReadAll(out);
        // A PNG can only be checked by its signature here; the SVG holds the caption as text,
        // which shows that it is the last step's picture. The escape ends after 89 because P is
        // not a hex digit.
        if (out.endsWith(QLatin1String(".png"))) EXPECT_TRUE(bytes.startsWith("\x89PNG"));
        else EXPECT_TRUE(bytes.contains("3 is inserted, and the tree is balanced")) << bytes.left(2000).toStdString();
    }
    // The name asks for SVG and --format for PNG. The conflict is an error of usage, and neither
    // choice silently wins.
    EXPECT_EQ(RunCli({QStringLiteral("--render"), lesson, QStringLiteral("--out"), dir.filePath(QStringLiteral("y.svg")),
                      QStringLiteral("--format"), QStringLiteral("png")}, &err), 2);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("y.svg"))));
}

// A handout's pages: its pictures (those --steps keeps) in a grid of --per-page,
// each numbered among all the lesson's steps.
TEST(LabRender, HandoutPagesFollowStepsAndPerPage) {
    QTemporaryDir dir;
    // Five operations from three lines: each inserted key is an operation of its own, then the
    // deletion and the search.
    const QByteArray text = "insert 30 20 10\ndelete 20\nfind 10\n";
    const QString lesson = LessonIn(dir, "small.lesson", text);
    // The operations' step counts, and the pictures --steps key keeps.
    const lab::LessonParse parse = lab::ParseLesson(text.toStdString());
    ASSERT_TRUE(parse.ok());
    lab::Session session;
    lab::LessonPlayback playback;
    // The playback ties each operation to its marks in the lesson, which KeptSteps needs below to
    // choose the key steps.
    lab::RunLesson(session, parse.lesson, &playback);
    ASSERT_EQ(playback.items.size(), 5u);
    int all = 0, key = 0;
    std::vector<int> lasts;  // the number of each operation's last step
    for (size_t i = 0; i < playback.items.size(); i++) {
        const lab::OperationPtr op = playback.operation(session, i);
        all += int(op->steps.size());
        // `all` is a running total, so this is the step's number in the whole lesson: operations
        // of 4 and 6 steps would give 4 and 10.
        lasts.push_back(all);
        key += int(lab::KeptSteps(*op, playback.items[i].marks, lab::StepsMode::Key).size());
    }
    // These two make the table meaningful: the modes "all", "key" and "final" must keep different
    // numbers of pictures, or a row could pass with the wrong mode.
    ASSERT_GT(all, key);
    ASSERT_GT(key, 5);
    // Page counts are rounded up: 9 pictures at 4 per page give (9 + 3) / 4 = 3. The five final
    // pictures need 5, 2 or 1 pages. "line" gives 3, one for each line of this lesson, although
    // the first line makes three operations.
    const struct {
        const char *steps;
        const char *perPage;  // "" for the default, 4
        int pages;
    } rows[] = {
        {"final", "1", 5}, {"final", "4", 2}, {"final", "6", 1}, {"final", "", 2},
        {"key", "1", key}, {"key", "4", (key + 3) / 4}, {"key", "6", (key + 5) / 6}, {"", "", (key + 3) / 4},
        {"all", "6", (all + 5) / 6}, {"line", "1", 3},
    };
    for (const auto &row : rows) {
        const QString pdf = dir.filePath(QStringLiteral("h-%1-%2.pdf").arg(QLatin1String(row.steps), QLatin1String(row.perPage)));
        QStringList args = {QStringLiteral("--render"), lesson, QStringLiteral("--out"), pdf, QStringLiteral("--lang"),
                            QStringLiteral("en")};
        // An empty string leaves the option out, which tests its default: the row with neither
        // option must match "key" at 4 per page.
        if (*row.steps) args << QStringLiteral("--steps") << QLatin1String(row.steps);
        if (*row.perPage) args << QStringLiteral("--per-page") << QLatin1String(row.perPage);
        QByteArray err;
        ASSERT_EQ(RunCli(args, &err), 0) << err.toStdString();
        EXPECT_EQ(Pages(pdf), row.pages) << row.steps << " " << row.perPage;
    }
    // One picture per operation, each named by its own step's number among all.
    QByteArray words;
    // Reads the handout the loop wrote for the row "final" with 6 per page, where all five
    // pictures share one page.
    ASSERT_EQ(labtest::RunProgram(QStringLiteral(PDFTOTEXT), {dir.filePath(QStringLiteral("h-final-6.pdf")), QStringLiteral("-")},
                                  &words), 0);
    for (int last : lasts) EXPECT_TRUE(words.contains("Step " + QByteArray::number(last))) << last;
    // The line break ends the number, so "Step 12" doesn't match. Step 1 is not the last step of
    // the first insertion and must not be drawn.
    EXPECT_FALSE(words.contains("Step 1\n")) << words.toStdString();
}

// --steps line: a picture at each stop of the lesson, its pauses, its rotations when asked
// and its traversals included, the same stops as the window's Play.
TEST(LabRender, StepsLineDrawsEveryStopOfTheLesson) {
    // Inserting 10 after 30 and 20 forces a rotation at 30, which becomes a stop only because the
    // lesson's first line asks for it.
    QTemporaryDir dir;
    const QString lesson =
        LessonIn(dir, "stops.lesson", "stop at rotations on\ninsert 30 20 pause 10\nsay.en walk it\ntraverse in\n");
    const QString pdf = dir.filePath(QStringLiteral("line.pdf"));
    QByteArray err;
    // One picture per page makes the page count equal to the number of stops.
    ASSERT_EQ(RunCli({QStringLiteral("--render"), lesson, QStringLiteral("--out"), pdf, QStringLiteral("--steps"),
                      QStringLiteral("line"), QStringLiteral("--per-page"), QStringLiteral("1"), QStringLiteral("--lang"),
                      QStringLiteral("en")}, &err), 0) << err.toStdString();
    EXPECT_EQ(Pages(pdf), 4);  // after 20 (the pause), the rotation at 30, after 10, the traversal
    QByteArray words;
    ASSERT_EQ(labtest::RunProgram(QStringLiteral(PDFTOTEXT), {pdf, QStringLiteral("-")}, &words), 0);
    // The page count alone wouldn't show which stops were drawn; these words tie pages to the
    // lesson's own caption and to the rotation.
    EXPECT_TRUE(words.contains("walk it")) << words.toStdString();
    EXPECT_TRUE(words.contains("Rotate at 30")) << words.toStdString();
}
