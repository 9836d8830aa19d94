// tests/lab/web/web_page_test.cpp: the lesson's web page, made by --render, in a real headless
// Chromium: its steps, address, languages, what a lesson's text can do in it, and its requests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "devtools.h"
#include "lab/app/export_controller.h"
#include "lab/app/lesson_runner.h"
#include "lab/lesson/lesson.h"
#include "lab/view/captions.h"
#include "lab/view/pseudo_code.h"
#include "lab/view/scene.h"
#include "lab/view/translation.h"
#include "lab/view/web_page.h"

// Failures show the texts as text.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using lab::web::Browser;

QString Lessons() { return QStringLiteral(LAB_LESSONS); }

// veltrom-lab --render lesson --out out, and the options; its exit status.
int Render(const QString &lesson, const QString &out, const QStringList &options = {}) {
    QProcess p;
    // The page is made in a process of its own, so the translators installed in this one have no
    // part in it. The options come last, after the arguments common to every run.
    p.start(QStringLiteral(LAB_CLI_DRIVER), QStringList{QStringLiteral("--render"), lesson, QStringLiteral("--out"), out,
                                                        QStringLiteral("--lang"), QStringLiteral("en")} + options);
    // A run that takes over two minutes and one that crashes both give -1, which a test for 0
    // refuses; after a crash the exit code would mean nothing.
    if (!p.waitForFinished(120000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray Read(const QString &path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, and two of those are equal, so comparing pages
    // says something only once it is known that they were written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The captions the Lab gives the lesson's steps, in lang.
std::vector<QString> Captions(const QString &lessonPath, const QString &lang) {
    // The translators go in before the lesson is run and its captions are asked for, and English
    // comes back before the return, since the application has one language at a time for all
    // tests.
    lab::InstallTranslators(*QCoreApplication::instance(), lang);
    const lab::LessonParse parse = lab::ReadLessonFile(QFile::encodeName(lessonPath).toStdString());
    lab::Session session;
    lab::RunLesson(session, parse.lesson);
    std::vector<QString> out;
    // The steps of all operations go into one flat list in order, as the page counts them: out[4]
    // is the caption of the page's step 5.
    for (size_t i = 0; i < session.position(); ++i) {
        const lab::OperationPtr op = session.operation(i);
        for (const lab::Step &step : op->steps) out.push_back(lab::StepCaption(*op, step, lang));
    }
    lab::InstallTranslators(*QCoreApplication::instance(), QStringLiteral("en"));
    return out;
}

TEST(WebPageJson, ScriptSafeJsonEscapesWhatEndsOrBreaksAScript) {
    // The escapes change the bytes but not the JSON's value. The dash E2 80 94 begins with the
    // same two bytes as the line separator E2 80 A8 and must still pass unchanged, so all three
    // bytes have to be compared.
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"\"</script><b>\"", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
        {"\"a&amp;b\"", "\"a\\u0026amp;b\""},
        {"\"x\xE2\x80\xA8y\xE2\x80\xA9z\"", "\"x\\u2028y\\u2029z\""},
        {"\"\xE2\x80\x94 \xE4\xB8\xAD\"", "\"\xE2\x80\x94 \xE4\xB8\xAD\""},  // other characters as they are
        {"[1,-2.5,{\"k\":\"v\"}]", "[1,-2.5,{\"k\":\"v\"}]"},
    };
    for (const auto &c : cases) EXPECT_EQ(lab::ScriptSafeJson(c.in), c.out) << c.in.constData();
}

class WebPageFiles : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each has an empty directory of its own,
    // removed with its files at the end.
    QTemporaryDir dir;
};

TEST_F(WebPageFiles, TheSameLessonGivesTheSameBytesWithNoPathInThem) {
    // The two outputs differ in name and in depth, so a path that got into the page would make the
    // bytes differ.
    const QString a = dir.filePath(QStringLiteral("a.html")), b = dir.filePath(QStringLiteral("sub/b.html"));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString lesson = Lessons() + QStringLiteral("/1-rotations.lesson");
    ASSERT_EQ(Render(lesson, a), 0);
    ASSERT_EQ(Render(lesson, b), 0);
    const QByteArray bytes = Read(a);
    EXPECT_EQ(bytes, Read(b));
    // Equal bytes alone would not show a path common to both runs, such as the lessons' directory,
    // so both directories are looked for by name.
    EXPECT_FALSE(bytes.contains(dir.path().toUtf8()));
    EXPECT_FALSE(bytes.contains(Lessons().toUtf8()));
    EXPECT_TRUE(bytes.contains("default-src 'none'"));
}

// The page stops where the window does: a pause in the middle of a line is a stop of its own.
TEST_F(WebPageFiles, APauseIsAStopOfThePage) {
    // Writes a small lesson, renders it and counts the numbers in the page's "stops" list. It uses
    // EXPECT because an ASSERT returns without a value and cannot stand in a lambda that gives
    // one.
    auto stopsOf = [this](const char *name, const QByteArray &text) {
        const QString lesson = dir.filePath(QLatin1String(name) + QStringLiteral(".lesson"));
        QFile file(lesson);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        const QString out = dir.filePath(QLatin1String(name) + QStringLiteral(".html"));
        EXPECT_EQ(Render(lesson, out), 0);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\"stops\":\\[([0-9,]*)\\]")).match(QString::fromUtf8(Read(out)));
        // Skipping empty parts makes an empty list count as 0 and not 1. A page with no such list
        // gives -1, so the two cases can be told apart in a failure.
        return m.hasMatch() ? m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts).size() : -1;
    };
    // Three inserts on one line make a single stop, at the line's end. A pause before the third
    // adds one of its own, hence 2.
    EXPECT_EQ(1, stopsOf("whole", "insert 30 20 10\n"));
    EXPECT_EQ(2, stopsOf("paused", "insert 30 20 pause 10\n"));
}

TEST_F(WebPageFiles, TheShippedLessonsKeepTheirSizes) {
    // Upper limits in bytes, 307200 for the small lesson and 8388608 for the 256 keys. A change
    // that makes pages grow past them fails here.
    const struct {
        const char *lesson;
        qint64 most;
    } cases[] = {{"1-rotations", 300 * 1024}, {"5-classic-256-keys", 8 * 1024 * 1024}};
    for (const auto &c : cases) {
        const QString out = dir.filePath(QLatin1String(c.lesson) + QStringLiteral(".html"));
        ASSERT_EQ(Render(Lessons() + QLatin1Char('/') + QLatin1String(c.lesson) + QStringLiteral(".lesson"), out), 0);
        const qint64 size = QFileInfo(out).size();
        EXPECT_GT(size, 0) << c.lesson;
        EXPECT_LE(size, c.most) << c.lesson;
    }
}

TEST_F(WebPageFiles, TheWindowsExportWritesTheLessonWithBothTitles) {
    // This goes through RunExport in the test's own process, with no window and no command line,
    // and then holds the result against the page that the command line writes.
    const lab::LessonParse parse =
        lab::ReadLessonFile(QFile::encodeName(Lessons() + QStringLiteral("/1-rotations.lesson")).toStdString());
    lab::Session session;
    lab::RunLesson(session, parse.lesson);
    const lab::OperationPtr op = session.operation(0);
    const QString caption, title = QStringLiteral("The four rotations");
    lab::ExportRequest request;
    request.what = lab::ExportWhat::LessonWebPage;
    request.path = dir.filePath(QStringLiteral("window.html"));
    // One English title is passed by itself and the lesson's titles come last. The page has to
    // carry the title in both languages although it is exported with "en".
    const lab::ExportResult result = lab::RunExport(
        request, {session, op->steps.front(), caption, *op, {}, title, QStringLiteral("en"), nullptr, parse.lesson.titles},
        nullptr);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QByteArray page = Read(request.path);
    EXPECT_TRUE(page.contains(QStringLiteral("\"en\":\"The four rotations\"").toUtf8()));
    EXPECT_TRUE(page.contains(QStringLiteral("\"zh\":\"四种旋转\"").toUtf8()));
    // The window's page is --render's page.
    const QString rendered = dir.filePath(QStringLiteral("rendered.html"));
    ASSERT_EQ(Render(Lessons() + QStringLiteral("/1-rotations.lesson"), rendered), 0);
    EXPECT_EQ(page, Read(rendered));
}

// The lesson's data in the page.
QJsonObject PageData(const QByteArray &page) {
    const QByteArray open = "<script type=\"application/json\" id=\"lesson\">";
    const qsizetype from = page.indexOf(open) + open.size();
    return QJsonDocument::fromJson(page.mid(from, page.indexOf("</script>", from) - from)).object();
}

// The labels of each key at the page's last step, as the page builds it from its frames.
std::map<QString, QStringList> LastLabels(const QJsonObject &data) {
    const QJsonArray strings = data[QStringLiteral("strings")].toArray();
    std::map<int, QJsonArray> nodes;
    // Plays the frames from the first to the last, keeping the nodes present, so that what remains
    // is the tree at the last step.
    for (const QJsonValue &f : data[QStringLiteral("frames")].toArray()) {
        const QJsonArray frame = f.toArray();
        // A frame whose first entry is not 0 starts from nothing; another one changes what the
        // frames before it left.
        if (frame[0].toInt()) nodes.clear();
        // Nodes that went are taken out before the frame's own records are put in.
        for (const QJsonValue &gone : frame[3].toArray()) nodes.erase(gone.toInt());
        const QJsonArray list = frame[2].toArray();
        for (qsizetype i = 0; i + 8 < list.size();) {
            // The records lie end to end in one flat list: nine numbers, the last of which counts
            // the labels, then four numbers for each label. Two labels make 9 + 4 * 2 = 17, and
            // the next record begins there.
            const qsizetype size = 9 + 4 * list[i + 8].toInt();
            QJsonArray &record = nodes[list[i].toInt()];
            // A record describes its node in full, so it replaces the former one and is not merged
            // with it.
            record = QJsonArray();
            for (qsizetype k = i; k < i + size; ++k) record.append(list[k]);
            i += size;
        }
    }
    std::map<QString, QStringList> labels;
    for (const auto &[id, record] : nodes) {
        QStringList &texts = labels[strings[id].toString()];
        // The third number of each label is an index into the strings, so with two labels the
        // texts are found through entries 11 and 15 of the record.
        for (qsizetype l = 9; l < record.size(); l += 4) texts << strings[record[l + 2].toInt()].toString();
        // Sorted, so that the order in which the labels are drawn does not matter. The expected
        // lists follow that order: "+1" and "0" stand before "h", the minus sign U+2212 after it.
        texts.sort();
    }
    return labels;
}

TEST_F(WebPageFiles, TheConventionsInUseAreStatedAndFollowed) {
    const QString lesson = dir.filePath(QStringLiteral("three.lesson"));
    {
        // The block ends the file's life, which closes it and writes it out before Render starts
        // another process to read it.
        QFile f(lesson);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("insert 30 20 10 5\n");
    }
    // The same tree under both rules. At 20 the left side has height 2 and the right 1, so left
    // minus right gives +1. With leaves at height 0 they are 1 and 0, and right minus left gives
    // −1.
    const struct {
        QStringList options;
        lab::Conventions conventions;
        std::map<QString, QStringList> labels;  // at the last step: 20(10(5, ·), 30)
    } cases[] = {
        {{}, {}, {{"20", {"+1", "h3"}}, {"10", {"+1", "h2"}}, {"5", {"0", "h1"}}, {"30", {"0", "h1"}}}},
        {{QStringLiteral("--balance"), QStringLiteral("right-left"), QStringLiteral("--leaf-height"), QStringLiteral("0")},
         {lab::Conventions::Balance::RightMinusLeft, 0},
         {{"20", {"h2", "−1"}}, {"10", {"h1", "−1"}}, {"5", {"0", "h0"}}, {"30", {"0", "h0"}}}},
    };
    for (const auto &c : cases) {
        const QString a = dir.filePath(QStringLiteral("a.html")), b = dir.filePath(QStringLiteral("b.html"));
        // --heights puts in the h labels that the table expects. The page is rendered twice to see
        // that these options too give the same bytes on every run.
        ASSERT_EQ(Render(lesson, a, c.options + QStringList{QStringLiteral("--heights")}), 0);
        ASSERT_EQ(Render(lesson, b, c.options + QStringList{QStringLiteral("--heights")}), 0);
        const QByteArray page = Read(a);
        EXPECT_EQ(page, Read(b));
        const QJsonObject data = PageData(page);
        EXPECT_EQ(LastLabels(data), c.labels) << c.options.join(QLatin1Char(' ')).toStdString();
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
            // The expected texts below are made in this process and come out in the language
            // installed, so it has to be the one whose words are being read from the page.
            lab::InstallTranslators(*QCoreApplication::instance(), lang);
            const QJsonObject words = data[QStringLiteral("words")][lang].toObject();
            const QString stated = words[QStringLiteral("conventions")].toString();
            EXPECT_TRUE(stated.contains(lab::BalanceRuleText(c.conventions))) << stated.toStdString();
            EXPECT_TRUE(stated.contains(lab::LeafHeightText(c.conventions))) << stated.toStdString();
            EXPECT_TRUE(words[QStringLiteral("balance")].toString().startsWith(lab::BalanceRuleText(c.conventions)));
            // The captions write the balances as the labels do ("30 is out of balance (−2)").
            lab::Session session;
            // The lesson is run without the conventions; they are given to StepCaption only, as
            // they change how a step is told and not what the tree does.
            lab::RunLesson(session, lab::ReadLessonFile(QFile::encodeName(lesson).toStdString()).lesson);
            const QJsonArray captions = data[QStringLiteral("captions")][lang].toArray();
            // Counts on across the operations, because the page keeps its captions in one list for
            // the whole lesson.
            qsizetype at = 0;
            for (size_t i = 0; i < session.position(); ++i) {
                const lab::OperationPtr op = session.operation(i);
                for (const lab::Step &step : op->steps)
                    EXPECT_EQ(captions[at++].toArray()[1].toString(), lab::StepCaption(*op, step, lang, c.conventions));
            }
            // The loop above would not notice captions left over at the end of the page's list.
            EXPECT_EQ(at, captions.size());
        }
        // English must be back before the next case renders and compares, and for the tests after
        // this one.
        lab::InstallTranslators(*QCoreApplication::instance(), QStringLiteral("en"));
        const QJsonArray key = data[QStringLiteral("fillKey")].toArray();
        // The entry read next exists only when the size is right, so this ends the test instead of
        // going on.
        ASSERT_EQ(key.size(), 4);
        // The second entry of the key is the one that changes sign with the balance rule.
        EXPECT_EQ(key[1].toString(), c.conventions.balance == lab::Conventions::Balance::LeftMinusRight
                                         ? QStringLiteral("+1") : QStringLiteral("−1"));
    }
}

// One browser for the page tests: starting Chromium takes a second or so.
class WebPageBrowser : public ::testing::Test {
protected:
    // Runs once before the suite's tests. They share the program's path and the rendered page,
    // while each test starts browsers of its own. Without a browser nothing is rendered, as every
    // test will be skipped.
    static void SetUpTestSuite() {
        chromium_ = lab::web::FindChromium();
        if (chromium_.empty()) return;
        dir_ = new QTemporaryDir;
        rotations_ = dir_->filePath(QStringLiteral("rotations.html"));
        // No assertion here: the empty name carries the failure to SetUp, which then fails every
        // test of the suite.
        if (Render(Lessons() + QStringLiteral("/1-rotations.lesson"), rotations_) != 0) rotations_.clear();
    }
    static void TearDownTestSuite() {
        // Deleting the directory object removes the pages in it. When no browser was found the
        // pointer is still null, and deleting that does nothing.
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        // A missing browser skips the test, while a page that could not be rendered fails it.
        if (chromium_.empty()) GTEST_SKIP() << "no chromium to run (none on PATH, or $VELTROM_CHROMIUM names none): the page is not opened";
        ASSERT_FALSE(rotations_.isEmpty());
    }
    static QString Url(const QString &file, const QString &fragment = QString()) {
        // QUrl builds the file address and does the escaping, so a temporary path with unusual
        // characters still opens.
        QUrl url = QUrl::fromLocalFile(file);
        if (!fragment.isEmpty()) url.setFragment(fragment);
        return url.toString();
    }
    static QString Text(Browser &b, const char *id) {
        return b.eval(QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id))).toString();
    }
    // No request left the page: the only one is the page's own file.
    static void ExpectOnlyThePage(const Browser &b, const QString &file) {
        const QString page = QUrl::fromLocalFile(file).toString();
        int requests = 0;
        // Goes through every event since the browser started, so a request made before the last
        // page was opened would count as well.
        for (const QJsonObject &e : b.events()) {
            if (e.value(QStringLiteral("method")).toString() != QLatin1String("Network.requestWillBeSent")) continue;
            ++requests;
            const QString url = e[QStringLiteral("params")][QStringLiteral("request")][QStringLiteral("url")].toString();
            // The part from # on is cut off, since a step's address names a place in the same
            // file.
            EXPECT_EQ(url.section(QLatin1Char('#'), 0, 0), page);
        }
        EXPECT_GE(requests, 1);  // the events are there to be seen
    }

    static std::string chromium_;
    // A pointer, so that the directory is removed in TearDownTestSuite and not at some point after
    // main has ended.
    static QTemporaryDir *dir_;
    static QString rotations_;
};
std::string WebPageBrowser::chromium_;
QTemporaryDir *WebPageBrowser::dir_ = nullptr;
QString WebPageBrowser::rotations_;

TEST_F(WebPageBrowser, OpensAtTheNamedStepAndFollowsTheKeysAndTheLanguage) {
    const QString lesson = Lessons() + QStringLiteral("/1-rotations.lesson");
    const std::vector<QString> en = Captions(lesson, QStringLiteral("en"));
    const std::vector<QString> zh = Captions(lesson, QStringLiteral("zh"));
    // The captions are indexed by fixed numbers below, up to en[5], and a shorter lesson must end
    // the test before that.
    ASSERT_GT(en.size(), 7u);
    Browser b(chromium_, 1280, 800);
    ASSERT_TRUE(b.ok()) << b.error();
    ASSERT_TRUE(b.open(Url(rotations_, QStringLiteral("step-5")))) << b.error();
    // The page may open in either language, depending on the browser's own. If step 5 shows its
    // Chinese caption, one click brings English, from which the rest of the test starts.
    if (Text(b, "caption") == zh[4]) b.eval(QStringLiteral("document.getElementById('language').click()"));
    EXPECT_EQ(Text(b, "caption"), en[4]);
    EXPECT_EQ(Text(b, "counter"), QStringLiteral("Step 5 of %1").arg(en.size()));
    // Step 5 of the lesson: 30 with 20 under it, and nothing else drawn.
    EXPECT_EQ(b.eval(QStringLiteral("[...document.querySelectorAll('#tree text.key')].map(t => t.textContent).sort().join(' ')"))
                  .toString(),
              QStringLiteral("20 30"));

    // From step 5 to 6: the caption, at index 5, and the address have to move together.
    b.press(QStringLiteral("ArrowRight"), 39);
    EXPECT_EQ(Text(b, "caption"), en[5]);
    EXPECT_EQ(b.eval(QStringLiteral("location.hash")).toString(), QStringLiteral("#step-6"));
    b.press(QStringLiteral("End"), 35);
    EXPECT_EQ(Text(b, "caption"), en.back());
    // The address follows the keys within a quarter of a second; then it leads.
    b.eval(QStringLiteral("new Promise(done => setTimeout(done, 300))"));
    EXPECT_EQ(b.eval(QStringLiteral("location.hash")).toString(), QStringLiteral("#step-%1").arg(en.size()));
    // Setting the address by hand must bring the page back from its last step to step 6.
    b.eval(QStringLiteral("location.hash = '#step-6'"));
    EXPECT_EQ(Text(b, "caption"), en[5]);

    b.eval(QStringLiteral("document.getElementById('language').click()"));
    // Changing the language keeps the step: it is still number 6, now with the Chinese caption.
    // The document's lang attribute has to change too, as screen readers choose their voice by it.
    EXPECT_EQ(Text(b, "caption"), zh[5]);
    EXPECT_EQ(b.eval(QStringLiteral("document.documentElement.lang")).toString(), QStringLiteral("zh-CN"));
    ExpectOnlyThePage(b, rotations_);
}

// The first step of a rotation in the lesson (counted from 1) and the pseudo-code lines it lights, in English.
std::pair<int, QStringList> FirstRotation(const QString &lessonPath) {
    const lab::LessonParse parse = lab::ReadLessonFile(QFile::encodeName(lessonPath).toStdString());
    lab::Session session;
    lab::RunLesson(session, parse.lesson);
    int number = 0;
    for (size_t i = 0; i < session.position(); ++i)
        for (const lab::Step &step : session.operation(i)->steps) {
            // Counts the steps of all operations, those without a rotation too, so the number fits
            // the page's #step- address.
            ++number;
            if (step.at != TREE_AT_ROTATE_RIGHT && step.at != TREE_AT_ROTATE_LEFT) continue;
            QStringList lines;
            // A place is a block and a line in it, both used as indexes into the pseudo-code. The
            // texts come out in the language installed, so English has to be in force when this
            // runs.
            for (const lab::PseudoPlace &p : lab::PseudoLinesOf(step))
                lines << lab::PseudoText(lab::PseudoCode()[size_t(p.block)].lines[size_t(p.line)].text);
            return {number, lines};
        }
    // A lesson without a rotation gives 0, which is no step's number; the caller checks for it.
    return {0, {}};
}

TEST_F(WebPageBrowser, TheCodePanelShowsTheStepsLitLinesBesideOrBelowTheTree) {
    const auto [step, lit] = FirstRotation(Lessons() + QStringLiteral("/1-rotations.lesson"));
    ASSERT_GT(step, 0);
    ASSERT_FALSE(lit.isEmpty());
    // The text is the last child of a line's element. The lit lines are joined with | in page
    // order, to be compared with the expected lines in one go.
    const QString litNow = QStringLiteral("[...document.querySelectorAll('#code .line.lit')].map(l => l.lastChild.textContent).join('|')");
    // Compares the two boxes: "beside" when the panel begins at or after the stage's right edge,
    // "below" when it begins at or under its bottom, and "over" when they overlap.
    const QString panel = QStringLiteral("(() => { const s = document.getElementById('stage').getBoundingClientRect(),"
                                         " c = document.getElementById('code').getBoundingClientRect();"
                                         " return c.left >= s.right ? 'beside' : c.top >= s.bottom ? 'below' : 'over'; })()");
    // A desktop and a phone width, each in a browser of its own, because the size is given when
    // the browser is made.
    for (const int width : {1280, 390}) {
        Browser b(chromium_, width, width > 400 ? 800 : 844);
        ASSERT_TRUE(b.ok()) << b.error();
        ASSERT_TRUE(b.open(Url(rotations_, QStringLiteral("step-%1").arg(step)))) << b.error();
        if (b.eval(QStringLiteral("document.documentElement.lang")).toString() != QLatin1String("en"))
            b.eval(QStringLiteral("document.getElementById('language').click()"));
        // Closed, the panel says nothing to a screen reader.
        EXPECT_TRUE(b.eval(QStringLiteral("document.getElementById('code').hidden")).toBool());
        EXPECT_EQ(Text(b, "codeLive"), QString());
        b.eval(QStringLiteral("document.getElementById('codeToggle').click()"));
        EXPECT_EQ(b.eval(QStringLiteral("document.getElementById('codeToggle').getAttribute('aria-expanded')")).toString(),
                  QStringLiteral("true"));
        EXPECT_EQ(b.eval(litNow).toString(), lit.join(QLatin1Char('|'))) << "step " << step;
        EXPECT_TRUE(Text(b, "codeLive").contains(lit.front())) << Text(b, "codeLive").toStdString();
        EXPECT_EQ(b.eval(panel).toString(), width > 400 ? QStringLiteral("beside") : QStringLiteral("below"));
        // A page wider than its window would have to be scrolled sideways.
        EXPECT_LE(b.eval(QStringLiteral("document.documentElement.scrollWidth")).toInt(), width);
        // A step away, the marks follow; closed again, the panel falls silent.
        b.press(QStringLiteral("Home"), 36);
        // Step 1 lights other lines than the rotation does, so equal texts would mean that the
        // marks had stayed behind.
        EXPECT_NE(b.eval(litNow).toString(), lit.join(QLatin1Char('|')));
        b.eval(QStringLiteral("document.getElementById('codeToggle').click()"));
        EXPECT_EQ(Text(b, "codeLive"), QString());
        // A screenshot for a look, where asked for: VELTROM_WEB_SHOTS=DIR.
        if (const QByteArray shots = qgetenv("VELTROM_WEB_SHOTS"); !shots.isEmpty()) {
            // The test has closed the panel and gone to step 1, so both are undone before the
            // picture is taken.
            b.eval(QStringLiteral("document.getElementById('codeToggle').click(); location.hash = '#step-%1'").arg(step));
            QFile f(QString::fromLocal8Bit(shots) +
                    (width < 400 ? QStringLiteral("/lab-web-phone-code.png") : QStringLiteral("/lab-web-desktop-code.png")));
            if (f.open(QIODevice::WriteOnly)) f.write(b.screenshot());
        }
    }
}

// What the page shows of its tree: every text with its place, the outlines and the edges.
const char kDrawing[] =
    "[...document.querySelectorAll('#tree text, #tree rect')].map(e => { const r = e.getBoundingClientRect();"
    " return e.tagName + e.textContent + '@' + Math.round(r.x) + ',' + Math.round(r.y) + ',' + Math.round(r.width); })"
    ".sort().join('|') + document.querySelector('#tree path').getAttribute('d')";

TEST_F(WebPageBrowser, SteppingDrawsEachStepAsOpeningItDoes) {
    // The 256 keys: the steps between key frames are drawn from differences, and moved nodes
    // keep their drawings.
    const QString page = dir_->filePath(QStringLiteral("256.html"));
    ASSERT_EQ(Render(Lessons() + QStringLiteral("/5-classic-256-keys.lesson"), page), 0);
    // Two browsers at once: one walks through the lesson by key, the other opens each step afresh.
    Browser stepping(chromium_, 1280, 800), opening(chromium_, 1280, 800);
    ASSERT_TRUE(stepping.ok()) << stepping.error();
    ASSERT_TRUE(stepping.open(Url(page, QStringLiteral("step-1")))) << stepping.error();
    int at = 1;
    for (const int step : {2, 64, 65, 66, 129, 300}) {
        // at keeps its value between the rounds, so this browser never starts over: one press to
        // reach 2, then 62 more to reach 64, and so on up to 300.
        for (; at < step; ++at) stepping.press(QStringLiteral("ArrowRight"), 39);
        ASSERT_TRUE(opening.open(QStringLiteral("about:blank")));  // a new document, not a jump in this one
        ASSERT_TRUE(opening.open(Url(page, QStringLiteral("step-%1").arg(step)))) << opening.error();
        // Both must be at the same step before their drawings are worth comparing.
        ASSERT_EQ(Text(opening, "counter"), Text(stepping, "counter"));
        // Places are rounded to whole pixels and the parts are sorted, so neither a fraction of a
        // pixel nor the order of the elements in the document counts as a difference.
        EXPECT_EQ(stepping.eval(QLatin1String(kDrawing)).toString(), opening.eval(QLatin1String(kDrawing)).toString())
            << "step " << step;
    }
}

TEST_F(WebPageBrowser, ALessonsTextShowsAsTextAndRunsNothing) {
    const QString lesson = dir_->filePath(QStringLiteral("hostile.lesson"));
    {
        QFile f(lesson);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Markup goes into both places where a lesson has free text, the title and the captions.
        // Some of it begins with a closing tag, which would end the element around it if it were
        // taken as HTML.
        f.write("title <b>bold</b> & </title><script>alert(3)</script>\n"
                "say <script>alert(1)</script>\ninsert 1\n"
                "say </svg><img src=x onerror=alert(2)>\ninsert 2\n");
    }
    const QString page = dir_->filePath(QStringLiteral("hostile.html"));
    ASSERT_EQ(Render(lesson, page), 0);
    const std::vector<QString> en = Captions(lesson, QStringLiteral("en"));
    Browser b(chromium_, 1280, 800);
    ASSERT_TRUE(b.ok()) << b.error();
    ASSERT_TRUE(b.open(Url(page, QStringLiteral("step-1")))) << b.error();
    // Text() reads textContent, so the tags are found there only if they were put in as
    // characters; parsed as markup they would have become elements.
    EXPECT_TRUE(Text(b, "caption").startsWith(QStringLiteral("<script>alert(1)</script>")));
    EXPECT_EQ(Text(b, "caption"), en.front());
    b.press(QStringLiteral("End"), 35);
    EXPECT_TRUE(Text(b, "caption").startsWith(QStringLiteral("</svg><img src=x onerror=alert(2)>")));
    EXPECT_EQ(Text(b, "title"), QStringLiteral("<b>bold</b> & </title><script>alert(3)</script>"));
    // No img and no b element, and two scripts, of which the lesson's data is one. A sum above 2
    // would mean that some text had turned into an element.
    EXPECT_EQ(b.eval(QStringLiteral("document.querySelectorAll('img, b').length + document.scripts.length")).toInt(), 2);
    // The page's policy stops a request of its own script before it goes out.
    EXPECT_EQ(b.eval(QStringLiteral("fetch('http://127.0.0.1:9/x').then(() => 'fetched', () => 'refused')")).toString(),
              QStringLiteral("refused"));
    // A script that calls alert makes the browser report a dialog, so no such event means that
    // none of the three ran.
    for (const QJsonObject &e : b.events())
        EXPECT_NE(e.value(QStringLiteral("method")).toString(), QStringLiteral("Page.javascriptDialogOpening"));
    // Neither the image's address nor the fetch may show up among the requests.
    ExpectOnlyThePage(b, page);
}

TEST_F(WebPageBrowser, PlayingStopsAtTheEndOfEachLessonLine) {
    Browser b(chromium_, 1280, 800);
    ASSERT_TRUE(b.ok()) << b.error();
    ASSERT_TRUE(b.open(Url(rotations_, QStringLiteral("step-1")))) << b.error();
    // A higher speed than the page begins with keeps the test short; it is set before playing
    // starts.
    b.eval(QStringLiteral("document.getElementById('speed').value = '4'"));
    // Until playing stops (or 20 s pass), then the step it stopped at.
    const QString stopped = QStringLiteral(
        "new Promise(done => { const t0 = performance.now(); const wait = () => "
        "document.getElementById('play').getAttribute('aria-pressed') === 'false' || performance.now() - t0 > 20000"
        " ? done(document.getElementById('counter').textContent) : setTimeout(wait, 50); setTimeout(wait, 50); })");
    // "insert 30 20" is one line of two operations, "insert 10" the next.
    b.press(QStringLiteral(" "), 32);
    // The first line's two inserts end at step 6, so playing runs on over the end of the first
    // operation and stops after the second.
    EXPECT_EQ(b.eval(stopped).toString(), QStringLiteral("Step 6 of 61"));
    b.press(QStringLiteral(" "), 32);
    // The second press goes on from step 6 and does not start over; the next line ends at 14.
    EXPECT_EQ(b.eval(stopped).toString(), QStringLiteral("Step 14 of 61"));
}

TEST_F(WebPageBrowser, ASwipeStepsAndATapPlaysOrPauses) {
    Browser b(chromium_, 390, 844);
    ASSERT_TRUE(b.ok()) << b.error();
    // Turned on before the page is opened, so that the page finds a touch screen from its first
    // moment.
    b.call(QStringLiteral("Emulation.setTouchEmulationEnabled"), {{QStringLiteral("enabled"), true}});
    ASSERT_TRUE(b.open(Url(rotations_, QStringLiteral("step-7")))) << b.error();
    // The middle of the stage is asked of the page itself, so the test does not depend on the
    // layout.
    const QJsonObject box = b.eval(QStringLiteral("(r => ({x: r.x + r.width / 2, y: r.y + r.height / 2}))"
                                                  "(document.getElementById('stage').getBoundingClientRect())"))
                                .toObject();
    const double x = box[QStringLiteral("x")].toDouble(), y = box[QStringLiteral("y")].toDouble();
    b.touch(x + 80, y, x - 80, y);  // to the left: the next step
    EXPECT_EQ(Text(b, "counter"), QStringLiteral("Step 8 of 61"));
    // Twice to the right takes the page from 8 back over 7 to 6.
    b.touch(x - 80, y, x + 80, y);
    b.touch(x - 80, y, x + 80, y);
    EXPECT_EQ(Text(b, "counter"), QStringLiteral("Step 6 of 61"));
    // Both ends are the same point, which the page has to take as a tap: it starts playing and
    // does not step.
    b.touch(x, y, x, y);
    EXPECT_EQ(b.eval(QStringLiteral("document.getElementById('play').getAttribute('aria-pressed')")).toString(),
              QStringLiteral("true"));
    b.touch(x, y, x, y);
    EXPECT_EQ(b.eval(QStringLiteral("document.getElementById('play').getAttribute('aria-pressed')")).toString(),
              QStringLiteral("false"));
}

// A web server on the loopback for one page: it answers every request with the page, until
// it is destroyed.
class OnePageServer {
public:
    explicit OnePageServer(QByteArray page) : page_(std::move(page)) {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left at 0, so the system picks a free one and getsockname reads back which.
        // Tests running side by side do not get in each other's way.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
            ::listen(socket_, 8) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr *>(&at), &size) != 0)
            return;
        port_ = ntohs(at.sin_port);
        // Started last, when the socket is already listening: a browser that connects before the
        // first accept4 waits in the queue and is not refused.
        thread_ = std::thread([this] { serve(); });
    }
    ~OnePageServer() {
        // The shutdown wakes the thread out of accept4, so that the join can end. The socket is
        // closed only after that, as its number could otherwise be given to another file while the
        // thread still used it.
        if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (socket_ >= 0) ::close(socket_);
    }
    int port() const { return port_; }

private:
    // Serves one client at a time until accept4 fails, which is what the destructor's shutdown
    // brings about.
    void serve() {
        for (;;) {
            const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            char request[4096];
            // The request is read but not looked at: whatever path is asked for, the answer is the
            // page.
            if (::read(client, request, sizeof request) > 0) {
                // The length is counted in bytes, as HTTP wants it, and the page is already UTF-8,
                // so the array's size is the right number.
                const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                        QByteArray::number(page_.size()) + "\r\nConnection: close\r\n\r\n";
                const QByteArray answer = head + page_;
                for (qsizetype at = 0; at < answer.size();) {
                    // A large page may not fit into the socket's buffer at once, so at moves on by
                    // what was taken. A client that has gone ends the loop.
                    const ssize_t n = ::write(client, answer.constData() + at, size_t(answer.size() - at));
                    if (n <= 0) break;
                    at += n;
                }
            }
            ::close(client);
        }
    }

    QByteArray page_;
    int socket_ = -1, port_ = 0;
    std::thread thread_;
};

TEST_F(WebPageBrowser, WorksFromAWebServerAsFromAFile) {
    // Made before the browser and therefore destroyed after it, so the server is there for as long
    // as the browser may ask.
    OnePageServer server(Read(rotations_));
    ASSERT_GT(server.port(), 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/lesson.html").arg(server.port());
    const std::vector<QString> en = Captions(Lessons() + QStringLiteral("/1-rotations.lesson"), QStringLiteral("en"));
    Browser b(chromium_, 1280, 800);
    ASSERT_TRUE(b.ok()) << b.error();
    ASSERT_TRUE(b.open(url + QStringLiteral("#step-5"))) << b.error();
    if (b.eval(QStringLiteral("document.documentElement.lang")).toString() != QLatin1String("en"))
        b.eval(QStringLiteral("document.getElementById('language').click()"));
    EXPECT_EQ(Text(b, "caption"), en[4]);
    b.press(QStringLiteral("ArrowRight"), 39);
    EXPECT_EQ(Text(b, "caption"), en[5]);
    EXPECT_EQ(b.eval(QStringLiteral("location.hash")).toString(), QStringLiteral("#step-6"));
    // The page's one request is itself (a browser may ask for the site's icon of its own).
    int requests = 0;
    for (const QJsonObject &e : b.events()) {
        if (e.value(QStringLiteral("method")).toString() != QLatin1String("Network.requestWillBeSent")) continue;
        const QString asked = e[QStringLiteral("params")][QStringLiteral("request")][QStringLiteral("url")].toString();
        // Passed over by the end of the address, so that it counts neither as a second request nor
        // as a wrong one.
        if (asked.endsWith(QLatin1String("/favicon.ico"))) continue;
        ++requests;
        // The address was opened with #step-5, but that part is not sent to a server, so the
        // request is expected without it.
        EXPECT_EQ(asked, url);
    }
    // Exactly one: more would mean that the page fetches something, and none that the events were
    // not recorded.
    EXPECT_EQ(requests, 1);
}

TEST_F(WebPageBrowser, FitsAPhoneAndEveryControlHasANameAndATabStop) {
    Browser b(chromium_, 390, 844);
    ASSERT_TRUE(b.ok()) << b.error();
    ASSERT_TRUE(b.open(Url(rotations_, QStringLiteral("step-11")))) << b.error();
    // The page may not be wider than the phone's 390 pixels. The tree is measured by itself as
    // well, since a part that is cut off does not show in the scroll width.
    EXPECT_LE(b.eval(QStringLiteral("document.documentElement.scrollWidth")).toInt(), 390);
    EXPECT_LE(b.eval(QStringLiteral("document.getElementById('tree').getBoundingClientRect().right")).toDouble(), 390.0);
    // Counts the buttons and lists that the Tab key leaves out, or that have neither an aria-label
    // nor a label element. The expected count is 0.
    EXPECT_EQ(b.eval(QStringLiteral("[...document.querySelectorAll('button, select')]"
                                    ".filter(c => c.tabIndex < 0 || !(c.getAttribute('aria-label') || c.labels.length)).length"))
                  .toInt(),
              0);
    EXPECT_EQ(b.eval(QStringLiteral("document.getElementById('caption').getAttribute('aria-live')")).toString(),
              QStringLiteral("polite"));
    // A page that describes the tree's shape in words must not leave that text empty at this step.
    EXPECT_FALSE(Text(b, "shape").isEmpty());
    // Screenshots for a look, where asked for: VELTROM_WEB_SHOTS=DIR.
    if (const QByteArray shots = qgetenv("VELTROM_WEB_SHOTS"); !shots.isEmpty()) {
        QFile phone(QString::fromLocal8Bit(shots) + QStringLiteral("/lab-web-phone.png"));
        if (phone.open(QIODevice::WriteOnly)) phone.write(b.screenshot());
        // The phone's browser keeps its size, so the desktop picture needs a second one. If the
        // page does not open there, the picture is left out and the test does not fail.
        Browser desktop(chromium_, 1280, 800);
        if (desktop.open(Url(rotations_, QStringLiteral("step-11")))) {
            QFile f(QString::fromLocal8Bit(shots) + QStringLiteral("/lab-web-desktop.png"));
            if (f.open(QIODevice::WriteOnly)) f.write(desktop.screenshot());
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Set before the application object is made, because Qt chooses its platform at that moment;
    // this one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives for the whole run: the translators are installed on this object, and Qt needs it for
    // fonts and drawing.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
