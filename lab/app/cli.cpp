// lab/app/cli.cpp: the command line, handled before any QApplication exists.
#include "cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashSeed>
#include <QStringList>
#include <QElapsedTimer>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>
#include <unistd.h>

#include "../view/sheets.h"
#include "../lesson/lesson.h"
#include "../model/session.h"
#include "lesson_runner.h"
#include "../view/captions.h"
#include "../view/export.h"
#include "../view/translation.h"
#include "../view/web_page.h"

#ifndef VELTROM_LAB_VERSION
// Decides from the arguments what a run does, and completes it here unless a window is wanted.
// RunCommandLine tests for help, the version, exercises and rendering in that order, and the first
// one found ends the run with its exit status. Both exports parse into a plain struct first, so
// bad arguments are refused before a Qt application exists; they then build their own offscreen
// application and write their files. Otherwise the arguments are read as a lesson for the window,
// with Qt's own options stepped over. Status 2 means bad arguments or a passed limit, 1 a job that
// failed.
#define VELTROM_LAB_VERSION "0"
#endif

namespace lab {

namespace {

// The texts of --render's errors, in the language of its captions (help and
// argument errors come before any translator, in English).
class CliWords {
    // Gives the class a static tr() without making it a QObject. Translations are looked up under
    // the context "lab::Cli", so a change to that name loses them.
    Q_DECLARE_TR_FUNCTIONS(lab::Cli)
};

// Writes through C stdio, so it works before a Qt application exists. The text is converted to the
// locale's encoding, and the flush makes a progress or error line appear at once.
void Print(FILE *to, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// The limits and defaults told here are kept elsewhere, in the two parsers and the argument
// structs, so a change to one needs a change to the other. The text is decoded as Latin-1 when
// printed; keep it to plain ASCII.
const char kHelp[] =
    "Usage: veltrom-lab [LESSON]\n"
    "       veltrom-lab --render LESSON --out DIR|FILE.pdf|FILE.html|FILE.png|FILE.svg [--format png|svg]\n"
    "                   [--steps all|key|final|line] [--per-page 1|2|4|6]\n"
    "                   [--size WxH] [--scale S] [--presentation] [--heights] [--lang en|zh]\n"
    "                   [--balance left-right|right-left] [--leaf-height 1|0]\n"
    "                   [--code pseudo|c]\n"
    "       veltrom-lab --exercises N --seed S [--kind K] [--cases C] [--size N]\n"
    "                   --out SHEET.pdf [--answers KEY.pdf] [--lang en|zh]\n"
    "       veltrom-lab -h | --help | --version\n"
    "\n"
    "Veltrom Lab shows, step by step, how an AVL tree keeps its balance.\n"
    "With LESSON, the window opens that lesson file.\n"
    "\n"
    "--render draws every step of LESSON without a window or a display:\n"
    "  --out DIR         one picture per step, DIR/lesson-001.png, lesson-002.png, ...\n"
    "                    (DIR is made when it does not exist)\n"
    "  --out FILE.png    one picture, FILE.png or FILE.svg, of the lesson's last step\n"
    "  --out FILE.pdf    one PDF handout: pictures in a grid, each with its caption\n"
    "                    and its step number, the lesson's title and the page number\n"
    "  --steps all       every step (the default for DIR)\n"
    "  --steps key       the search's end, the attach or unlink, each node out of\n"
    "                    balance, each rotation before and after, and the result\n"
    "                    (the default for FILE.pdf)\n"
    "  --steps final     one picture per operation, its last step\n"
    "  --steps line      one picture per lesson line, the tree after it, and one at\n"
    "                    each of the lesson's other stops (pause, stop at rotations)\n"
    "                    (key and final keep those stops too)\n"
    "  --per-page N      pictures on each page of FILE.pdf: 1, 2, 4 or 6 (default 4)\n"
    "  --out FILE.html   one web page that steps through the lesson in a browser,\n"
    "                    offline, in English and Chinese\n"
    "  --format png|svg  the pictures' format in DIR (default png)\n"
    "  --size WxH        each picture's size (default: that of the lesson's largest tree)\n"
    "  --scale S         pixels per picture unit, 0.1 to 8 (default 1; 2 for sharp prints)\n"
    "                    (--format, --size and --scale are for pictures; a handout fits A4)\n"
    "  --presentation    larger text and thicker lines, as on a projector\n"
    "  --heights         write each node's height as well as its balance\n"
    "  --balance left-right|right-left\n"
    "                    balance factors written as height(left) - height(right)\n"
    "                    (default) or as height(right) - height(left)\n"
    "  --leaf-height 1|0 the height written for a leaf (default 1)\n"
    "  --lang en|zh      the captions' language (default: the system's, zh or en)\n"
    "  --code pseudo|c   beside each picture, the code of its step, its lines lit: the\n"
    "                    pseudo-code, or the library's own C source (default: the\n"
    "                    lesson's code line, else none)\n"
    "Every file is written whole or not at all; the same lesson gives the same bytes.\n"
    "An unseeded 'random' line takes its seed from the lesson's text and the line's\n"
    "number, so the window, --render and a handout draw the same keys.\n"
    "One series or handout holds at most 10000 steps, a PNG at most 268435456 pixels.\n"
    "On a terminal, the progress is written to stderr, at most a line a second.\n"
    "\n"
    "--exercises writes an A4 sheet of N exercises (the tree before, the operation and\n"
    "room to draw) and, with --answers, its key (every rotation named, the tree after\n"
    "and the pictures of the key steps):\n"
    "  --seed S          a number, or any text (a student number): the same seed gives\n"
    "                    the same exercises and the same bytes; the footer prints it\n"
    "  --kind K          the trees: random (default), sorted (sorted runs) or fibonacci\n"
    "  --cases C         any (a rotation, default), double (LR/RL only), two-children\n"
    "                    (deletions of a node with two children) or several (deletions\n"
    "                    with several rotations)\n"
    "  --size N          keys in each tree before, 1 to 40 (default 10)\n"
    "\n"
    "Exit status: 0 done; 1 the lesson is bad (its line is named) or a file could not\n"
    "be written (the file and the reason are named); 2 bad arguments, or a limit\n"
    "(steps or pixels) that the export would pass.\n";

// What ParseRender fills and Render reads. The ...Given flags tell a typed option from a default,
// which the checks between options need: "--format png" is refused for a PDF, while the same
// default value is not.
struct RenderArgs {
    // An empty lang means that Render asks for the system's language.
    QString lesson, out, lang;
    ExportFormat format = ExportFormat::Png;
    bool formatGiven = false;
    // A default QSize is invalid, so isValid() tells whether --size was given and no extra flag is
    // needed.
    QSize size;
    double scale = 1;
    bool scaleGiven = false;
    bool presentation = false;
    bool heights = false;
    Conventions conventions;
    StepsMode steps = StepsMode::All;
    bool stepsGiven = false;
    int perPage = 4;
    bool perPageGiven = false;
    ExportCode code = ExportCode::None;
    bool codeGiven = false;
    // --out names one picture (FILE.png, FILE.svg) rather than a folder.
    bool picture() const {
        // Only the ending counts, in either case of letters: "Tree.PNG" is a picture, while
        // "pictures" is a folder.
        return out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
               out.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    }
};

// Qt's own options that take a value; they are left to QApplication.
bool QtOptionWithValue(const QString &a) {
    // The match is on the whole word, with one dash. A name missing here would make the window's
    // command line refuse the option as unknown; a name without a value here would swallow the
    // lesson's name after it.
    static const QStringList withValue = {
        QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
        QStringLiteral("-plugin"), QStringLiteral("-qwindowgeometry"), QStringLiteral("-geometry"),
        QStringLiteral("-style"), QStringLiteral("-stylesheet"), QStringLiteral("-session"),
        QStringLiteral("-display"), QStringLiteral("-name"), QStringLiteral("-title"),
        QStringLiteral("-qwindowtitle"), QStringLiteral("-qwindowicon"), QStringLiteral("-screen"),
        QStringLiteral("-qmljsdebugger")};
    return withValue.contains(a);
}

// Qt's options that stand alone. They are kept apart from those with a value because the caller
// must step over one word here, not two.
bool QtFlag(const QString &a) {
    static const QStringList flags = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                      QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                                      QStringLiteral("-sync"), QStringLiteral("-visual")};
    return flags.contains(a);
}

// Reports an error and returns the outcome that ends the run without a window. The hint to read
// the help is added for status 2 only, where the arguments are at fault.
CliOutcome Fail(int status, const QString &message) {
    Print(stderr, QStringLiteral("veltrom-lab: %1\n").arg(message));
    if (status == 2) Print(stderr, QStringLiteral("Try 'veltrom-lab --help'.\n"));
    return {false, status, QString()};
}

// Reads "800x600" as 800 by 600. The text must split at a small x into exactly two whole numbers,
// so "800", "800x" and "800x600x2" are refused; each side must be 16 to 16384, both ends included.
std::optional<QSize> ParseSize(const QString &text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2) return std::nullopt;
    bool okW = false, okH = false;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 16 || h < 16 || w > 16384 || h > 16384) return std::nullopt;
    return QSize(w, h);
}

// An option that takes one word of a list: the word's value into *out, or the message that
// refuses it ("--steps needs all, key, final or line", "... must be ..., not 'x'"). word is
// null when the option came last, with nothing after it.
template <typename T, size_t N>
QString OneOf(const char *option, const QString *word, const std::pair<const char *, T> (&choices)[N], T *out) {
    QStringList words;
    for (const auto &c : choices) words << QLatin1String(c.first);
    // Joins all but the last word with commas and puts "or" before the last: all, key, final, line
    // becomes "all, key, final or line". The wording needs a list of at least two choices.
    const QString list = words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
    if (word == nullptr) return QStringLiteral("%1 needs %2").arg(QLatin1String(option), list);
    // Words are compared exactly, with their case. *out is written only on a match, so a refused
    // word leaves the default as it was.
    for (const auto &c : choices)
        if (*word == QLatin1String(c.first)) {
            *out = c.second;
            return QString();
        }
    // The three texts go into one arg() call, which fills the places in a single pass; a "%1"
    // typed by the user is therefore shown as it is and not replaced.
    return QStringLiteral("%1 must be %2, not '%3'").arg(QLatin1String(option), list, *word);
}

// Parses --render's arguments; an error message when they are bad.
QString ParseRender(const QStringList &args, RenderArgs &r) {
    // Options may come in any order, and a repeated one overrides the earlier. Checks that involve
    // two options therefore wait until the loop is over.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own ++i
        // then goes to the next option. It returns false when the option came last.
        auto value = [&](QString *out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--render")) {
            if (!value(&r.lesson) || r.lesson.isEmpty()) return QStringLiteral("--render needs a lesson file");
        } else if (a == QLatin1String("--out")) {
            if (!value(&r.out) || r.out.isEmpty()) return QStringLiteral("--out needs a folder, a .pdf or a picture's file");
        } else if (a == QLatin1String("--format")) {
            static const std::pair<const char *, ExportFormat> formats[] = {{"png", ExportFormat::Png},
                                                                           {"svg", ExportFormat::Svg}};
            // value(&v) runs first and fills v; a null pointer tells OneOf that the word is
            // missing, which gives the "needs" message and not the "must be" one.
            const QString refused = OneOf("--format", value(&v) ? &v : nullptr, formats, &r.format);
            if (!refused.isEmpty()) return refused;
            r.formatGiven = true;
        } else if (a == QLatin1String("--size")) {
            if (!value(&v)) return QStringLiteral("--size needs WxH");
            const std::optional<QSize> size = ParseSize(v);
            if (!size) return QStringLiteral("--size must be WxH, each 16 to 16384, not '%1'").arg(v);
            r.size = *size;
        } else if (a == QLatin1String("--scale")) {
            if (!value(&v)) return QStringLiteral("--scale needs a number");
            bool ok = false;
            r.scale = v.toDouble(&ok);
            r.scaleGiven = true;
            // The range is tested as "not inside" rather than "below or above", so that NaN, which
            // compares false with everything, is refused too.
            if (!ok || !(r.scale >= 0.1 && r.scale <= 8)) return QStringLiteral("--scale must be 0.1 to 8, not '%1'").arg(v);
        } else if (a == QLatin1String("--lang")) {
            if (!value(&v)) return QStringLiteral("--lang needs en or zh");
            if (v != QLatin1String("en") && v != QLatin1String("zh"))
                return QStringLiteral("--lang must be en or zh, not '%1'").arg(v);
            r.lang = v;
        } else if (a == QLatin1String("--steps")) {
            static const std::pair<const char *, StepsMode> modes[] = {
                {"all", StepsMode::All}, {"key", StepsMode::Key}, {"final", StepsMode::Final}, {"line", StepsMode::Line}};
            const QString refused = OneOf("--steps", value(&v) ? &v : nullptr, modes, &r.steps);
            if (!refused.isEmpty()) return refused;
            r.stepsGiven = true;
        } else if (a == QLatin1String("--per-page")) {
            if (!value(&v)) return QStringLiteral("--per-page needs 1, 2, 4 or 6");
            bool ok = false;
            r.perPage = v.toInt(&ok);
            // The number must parse and also be one of the layouts that IsPerPageChoice accepts,
            // so 3 is refused although it lies between 1 and 6.
            if (!ok || !IsPerPageChoice(r.perPage)) return QStringLiteral("--per-page must be 1, 2, 4 or 6, not '%1'").arg(v);
            r.perPageGiven = true;
        } else if (a == QLatin1String("--code")) {
            static const std::pair<const char *, ExportCode> codes[] = {{"pseudo", ExportCode::Pseudo}, {"c", ExportCode::C}};
            const QString refused = OneOf("--code", value(&v) ? &v : nullptr, codes, &r.code);
            if (!refused.isEmpty()) return refused;
            r.codeGiven = true;
        } else if (a == QLatin1String("--presentation")) {
            r.presentation = true;
        } else if (a == QLatin1String("--heights")) {
            r.heights = true;
        } else if (a == QLatin1String("--balance")) {
            static const std::pair<const char *, Conventions::Balance> signs[] = {
                {"left-right", Conventions::Balance::LeftMinusRight}, {"right-left", Conventions::Balance::RightMinusLeft}};
            const QString refused = OneOf("--balance", value(&v) ? &v : nullptr, signs, &r.conventions.balance);
            if (!refused.isEmpty()) return refused;
        } else if (a == QLatin1String("--leaf-height")) {
            static const std::pair<const char *, int> heights[] = {{"1", 1}, {"0", 0}};
            const QString refused = OneOf("--leaf-height", value(&v) ? &v : nullptr, heights, &r.conventions.leafHeight);
            if (!refused.isEmpty()) return refused;
        } else {
            return QStringLiteral("unknown argument '%1' for --render").arg(a);
        }
    }
    // From here on the options are checked against each other. What --out ends with chooses the
    // kind of export, and an option that has no meaning for that kind is refused with a message,
    // not dropped silently.
    if (r.lesson.isEmpty()) return QStringLiteral("--render needs a lesson file");
    if (r.out.isEmpty()) return QStringLiteral("--render needs --out DIR or --out FILE.pdf");
    const bool pdf = r.out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (r.out.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) && (r.formatGiven || r.size.isValid() || r.scaleGiven))
        return QStringLiteral("--format, --size and --scale are for pictures; a web page fits its screen");
    if (pdf && r.formatGiven) return QStringLiteral("--format is for a folder of pictures, not a .pdf handout");
    if (pdf && (r.size.isValid() || r.scaleGiven))
        return QStringLiteral("--size and --scale are for a folder of pictures; a handout fits its pages");
    if (!pdf && r.perPageGiven) return QStringLiteral("--per-page is for a .pdf handout");
    // A handout defaults to the key steps and the other kinds keep All from the struct. This must
    // follow the loop, since --steps may come after --out.
    if (pdf && !r.stepsGiven) r.steps = StepsMode::Key;
    if (r.picture() && r.stepsGiven)
        return QStringLiteral("--steps is for a folder or a .pdf handout; a picture shows the lesson's last step");
    if (r.picture()) {
        // picture() has already settled that the name ends in .png or .svg, so whatever is not
        // .svg must be .png.
        const ExportFormat named = r.out.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ? ExportFormat::Svg : ExportFormat::Png;
        if (r.formatGiven && r.format != named)
            return QStringLiteral("--format does not match the picture's name '%1'").arg(r.out);
        // The name decides the format, so "--out tree.svg" alone writes SVG even though the
        // struct's default is PNG.
        r.format = named;
    }
    return QString();
}

// The code a lesson's code line puts beside its pictures.
ExportCode CodeOfLesson(LessonCode code) {
    // Any value of the lesson other than Pseudo and C, such as no code line at all, means pictures
    // without code.
    return code == LessonCode::Pseudo ? ExportCode::Pseudo : code == LessonCode::C ? ExportCode::C : ExportCode::None;
}

// Qt's warnings (a runtime folder not set, ...) are not written; its errors are.
void OnlyCriticalMessages() {
    // The handler holds for the whole process. Debug, info and warning messages are dropped;
    // critical and fatal ones go to stderr, each with a newline, since Qt passes the message
    // without one.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) Print(stderr, message + QLatin1Char('\n'));
    });
}

// Runs the lesson in a Session, then takes one of two ways: a web page is written from the session
// itself, while pictures and handouts are first turned into pages by PagesOf. Returns the exit
// status.
int Render(const RenderArgs &r, int argc, char **argv) {
    // No display is needed, nor asked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    OnlyCriticalMessages();
    // Qt is shown the program's name only, so it does not try to read --render's options.
    // QGuiApplication keeps a reference to this variable, which must therefore be declared before
    // the application and outlive it.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    (void)argc;
    const QString lang = r.lang.isEmpty() ? SystemLanguage() : r.lang;
    // The translators go in before the lesson is read, because the lesson's errors, the captions
    // and the progress lines are all worded through them.
    InstallTranslators(app, lang, {QStringLiteral("lab_cli")});

    const QByteArray lessonPath = QFile::encodeName(r.lesson);
    const LessonParse parse = ReadLessonFile(lessonPath.toStdString());
    if (!parse.ok()) {
        // Each error is printed with the lesson's name before the run stops, so several bad lines
        // can be mended in one go.
        for (const LessonError &e : parse.errors)
            Print(stderr, QStringLiteral("%1: %2\n").arg(r.lesson, LessonErrorText(e)));
        return 1;
    }
    Session session;
    LessonPlayback playback;
    RunLesson(session, parse.lesson, &playback);
    if (r.out.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
        // The page covers the whole session, from 0 to its size, and carries both titles because
        // the reader can switch its language; lang is passed along as well.
        WebPageSource page{session, 0, session.size(), QString::fromStdString(TitleFor(parse.lesson, "en")),
                           QString::fromStdString(TitleFor(parse.lesson, "zh")), {}, &playback, lang};
        page.paint.presentation = r.presentation;
        page.paint.conventions = r.conventions;
        page.paint.showHeight = r.heights;
        // A lesson without a title is called by its file name without the last ending:
        // "rotations.txt" gives "rotations". The same name then serves both languages.
        if (page.titleEn.isEmpty()) page.titleEn = page.titleZh = QFileInfo(r.lesson).completeBaseName();
        const ExportResult result = ExportWebPage(r.out, page);
        if (!result.ok) Print(stderr, QStringLiteral("veltrom-lab: %1\n").arg(result.error));
        // A limit that was passed counts as a bad request, status 2; other failures, such as a
        // file that cannot be written, give 1.
        return result.ok ? 0 : result.limit ? 2 : 1;
    }
    // One picture: the lesson's last step only, so its other steps are not made.
    if (r.picture() && !playback.items.empty()) playback.items.erase(playback.items.begin(), playback.items.end() - 1);
    // For a picture the items were cut down to the last one above, and Final then keeps that
    // operation's last step. The other kinds use the steps that were asked for.
    LessonPages lesson = PagesOf(session, playback, r.picture() ? StepsMode::Final : r.steps, lang, r.conventions);
    // Stopping here also lets the picture branch below take pages.back(), which needs at least one
    // page.
    if (lesson.pages.empty()) {
        Print(stderr, QStringLiteral("%1: %2\n").arg(r.lesson, CliWords::tr("the lesson has no operations to draw")));
        return 1;
    }

    ExportOptions options;
    options.format = r.format;
    options.size = r.size;
    options.scale = r.scale;
    options.paint.presentation = r.presentation;
    options.paint.showHeight = r.heights;
    options.paint.conventions = r.conventions;
    // A --code on the command line wins over the lesson's own code line. codeGiven is needed
    // because None alone could not tell "not asked for" from a choice.
    options.code = r.codeGiven ? r.code : CodeOfLesson(parse.lesson.code);
    options.moreSteps = lesson.more;
    options.perPage = r.perPage;
    // On a terminal, a line at most each second; nothing when stderr is a file or a pipe.
    QElapsedTimer clock;
    clock.start();
    qint64 lastLine = 0;
    if (::isatty(STDERR_FILENO)) {
        // The lambda holds clock and lastLine by reference, so both must live until the export has
        // returned.
        options.progress = [&](size_t done, size_t total) {
            // lastLine starts at 0 with the clock, so the first line comes after a full second and
            // a short export prints nothing. With steps drawn at 400, 1100 and 1900 ms only the
            // one at 1100 is told; the next can come at 2100.
            if (clock.elapsed() - lastLine >= 1000) {
                lastLine = clock.elapsed();
                Print(stderr, CliWords::tr("veltrom-lab: %1 of %2 steps drawn\n").arg(done).arg(total));
            }
            return true;
        };
    }
    const std::string title = TitleFor(parse.lesson, lang.toStdString());
    // Falls back to the file's base name, as the web page does, so the title is not left empty.
    options.title = title.empty() ? QFileInfo(r.lesson).completeBaseName() : QString::fromStdString(title);

    ExportResult result;
    if (r.picture()) {
        result = ExportPicture(r.out, lesson.pages.back(), options);
    } else if (r.out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // ParseRender refuses --format for a PDF, so format still holds the PNG default here and
        // has to be set.
        options.format = ExportFormat::Pdf;
        result = ExportHandout(r.out, lesson.pages, options);
    } else {
        result = ExportSeries(r.out, QStringLiteral("lesson"), lesson.pages, options);
    }
    if (!result.ok) {
        Print(stderr, QStringLiteral("veltrom-lab: %1\n").arg(result.error));
        // Same rule as for the web page: 2 for a passed limit, 1 for the rest.
        return result.limit ? 2 : 1;
    }
    return 0;
}

// --exercises: a sheet and its key from one seed, with no window or display.
struct ExercisesArgs {
    // Zero is only a placeholder: the parser accepts 1 to 1000 and this struct is filled only when
    // --exercises is among the arguments.
    int count = 0;
    QString seed, out, answers, lang;
    // The defaults of kind, cases and size are also told in the help text and must agree with it.
    TreeKind kind = TreeKind::Random;
    CaseFilter cases = CaseFilter::AnyRotation;
    int size = 10;
};

// Fills e from --exercises' arguments and returns an error message, or an empty text when they are
// good. Each option here takes a value, which lets the loop read it in one place and step over it
// in one place.
QString ParseExercises(const QStringList &args, ExercisesArgs &e) {
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        QString v;
        const bool hasValue = i + 1 < args.size();
        // v stays empty when the option is the last argument. The word lists and --lang need no
        // test of hasValue for that reason: an empty word matches no choice and is refused.
        if (hasValue) v = args[i + 1];
        // Reads v as a whole number within low to high, both included. *out is written even when
        // the number is refused, which does no harm as the caller then returns an error.
        auto number = [&](int low, int high, int *out) {
            bool ok = false;
            *out = v.toInt(&ok);
            return ok && *out >= low && *out <= high;
        };
        if (a == QLatin1String("--exercises")) {
            if (!hasValue || !number(1, 1000, &e.count)) return QStringLiteral("--exercises needs a number of exercises, 1 to 1000");
        } else if (a == QLatin1String("--seed")) {
            if (!hasValue || v.trimmed().isEmpty()) return QStringLiteral("--seed needs a number or a text");
            // Blanks around the seed are cut, so " 42 " and "42" give the same exercises and the
            // same footer.
            e.seed = v.trimmed();
        } else if (a == QLatin1String("--out")) {
            if (!hasValue || !v.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return QStringLiteral("--out needs the sheet's FILE.pdf");
            e.out = v;
        } else if (a == QLatin1String("--answers")) {
            if (!hasValue || !v.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return QStringLiteral("--answers needs the key's FILE.pdf");
            e.answers = v;
        } else if (a == QLatin1String("--kind")) {
            if (v == QLatin1String("random")) e.kind = TreeKind::Random;
            else if (v == QLatin1String("sorted")) e.kind = TreeKind::SortedRuns;
            else if (v == QLatin1String("fibonacci")) e.kind = TreeKind::Fibonacci;
            else return QStringLiteral("--kind must be random, sorted or fibonacci, not '%1'").arg(v);
        } else if (a == QLatin1String("--cases")) {
            if (v == QLatin1String("any")) e.cases = CaseFilter::AnyRotation;
            else if (v == QLatin1String("double")) e.cases = CaseFilter::DoubleRotation;
            else if (v == QLatin1String("two-children")) e.cases = CaseFilter::TwoChildren;
            else if (v == QLatin1String("several")) e.cases = CaseFilter::SeveralRotations;
            else return QStringLiteral("--cases must be any, double, two-children or several, not '%1'").arg(v);
        } else if (a == QLatin1String("--size")) {
            if (!hasValue || !number(1, kMaxExerciseSize, &e.size)) return QStringLiteral("--size must be 1 to %1").arg(kMaxExerciseSize);
        } else if (a == QLatin1String("--lang")) {
            if (v != QLatin1String("en") && v != QLatin1String("zh")) return QStringLiteral("--lang must be en or zh, not '%1'").arg(v);
            e.lang = v;
        } else {
            return QStringLiteral("unknown argument '%1' for --exercises").arg(a);
        }
        // Steps over the value; the loop's ++i then moves to the next option.
        ++i;
    }
    if (e.seed.isEmpty()) return QStringLiteral("--exercises needs --seed S");
    if (e.out.isEmpty()) return QStringLiteral("--exercises needs --out SHEET.pdf");
    // Absolute paths are compared, so "sheet.pdf" and the full path of the same file are seen as
    // one. Without this test the key and the sheet would be written to the same place.
    if (!e.answers.isEmpty() && QFileInfo(e.out).absoluteFilePath() == QFileInfo(e.answers).absoluteFilePath()) return QStringLiteral("the sheet and the key must be two files");
    return QString();
}

// Makes all the exercises first and writes only when there are enough of them. The same seed text
// gives the same exercises because the generator is fed only from SeedFromText and the options.
int WriteExercises(const ExercisesArgs &e, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    OnlyCriticalMessages();
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QString lang = e.lang.isEmpty() ? SystemLanguage() : e.lang;
    InstallTranslators(app, lang);
    const std::vector<Exercise> exercises =
        GenerateSession(e.kind, e.size, e.cases, SeedFromText(e.seed.toStdString()), e.count);
    // Some requests cannot be met, as when small trees do not allow the wanted case. Fewer
    // exercises than asked for is an error, not a shorter sheet.
    if (int(exercises.size()) < e.count) {
        Print(stderr, QStringLiteral("veltrom-lab: only %1 of %2 exercises of that case fit trees of %3 keys; nothing was written\n")
                          .arg(exercises.size())
                          .arg(e.count)
                          .arg(e.size));
        return 1;
    }
    // e.answers is empty when --answers was not given. The seed is passed as typed, apart from the
    // blanks cut, so that it can be printed on the sheet.
    const ExportResult result = WriteExerciseSheets(e.out, e.answers, exercises, e.seed);
    if (!result.ok) {
        Print(stderr, QStringLiteral("veltrom-lab: %1\n").arg(result.error));
        return 1;
    }
    return 0;
}

// Parses before WriteExercises creates the application, so bad arguments cost no Qt start-up and
// end with status 2.
CliOutcome RunExercises(const QStringList &args, char **argv) {
    ExercisesArgs e;
    const QString error = ParseExercises(args, e);
    if (!error.isEmpty()) return Fail(2, error);
    return {false, WriteExercises(e, argv), QString()};
}

}  // namespace

CliOutcome RunCommandLine(int argc, char **argv) {
    // Qt's hashes iterate in an order of a random per-process seed, and the
    // PDF writer emits its fonts in such an order: a fixed seed, set before
    // any hash exists, gives every run (window or --render) the same bytes.
    QHashSeed::setDeterministicGlobalSeed();
    QStringList args;
    // Starts at 1 to leave out the program's name. The bytes are decoded by the locale, the
    // reverse of what Print does on the way out.
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    // These tests look through the whole list, so the option may stand anywhere. Their order is a
    // rule: --help wins over a bad --render line, and --exercises over --render.
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        Print(stdout, QString::fromLatin1(kHelp));
        return {false, 0, QString()};
    }
    if (args.contains(QLatin1String("--version"))) {
        // The version is joined to the text by the compiler, so VELTROM_LAB_VERSION has to be
        // defined as a quoted string literal.
        Print(stdout, QStringLiteral("veltrom-lab " VELTROM_LAB_VERSION "\n"));
        return {false, 0, QString()};
    }
    if (args.contains(QLatin1String("--exercises"))) return RunExercises(args, argv);
    if (args.contains(QLatin1String("--render"))) {
        RenderArgs r;
        const QString error = ParseRender(args, r);
        if (!error.isEmpty()) return Fail(2, error);
        // r is declared outside the try so that the handler can still name the lesson. Running out
        // of memory becomes a message and status 1 in place of a crash.
        try {
            return {false, Render(r, argc, argv), QString()};
        } catch (const std::bad_alloc &) {
            // A lesson's trees, steps or pictures larger than the memory there is.
            Print(stderr, QStringLiteral("veltrom-lab: %1: out of memory\n").arg(r.lesson));
            return {false, 1, QString()};
        }
    }

    CliOutcome outcome;
    // Only a window run gets here. One word may be the lesson; Qt's options are passed over
    // because QApplication reads them later from the same command line.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (QtOptionWithValue(a)) {
            // Skips the value too: in "-style fusion a.txt" the word "fusion" must not be taken
            // for the lesson.
            ++i;
            continue;
        }
        if (QtFlag(a)) continue;
        // A single "-" is not an option by this test and is taken as a lesson's name.
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return Fail(2, QStringLiteral("unknown option '%1'").arg(a));
        if (!outcome.lessonToOpen.isEmpty()) return Fail(2, QStringLiteral("only one lesson can be opened"));
        outcome.lessonToOpen = a;
    }
    // With no lesson named, lessonToOpen is still empty, which is a valid outcome and not an
    // error.
    return outcome;
}

}  // namespace lab
