// lab/view/web_page.cpp: a lesson as one web page, its steps carried as compact data.
#include "web_page.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <cmath>
#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include "../lesson/replace_file.h"
#include "captions.h"
#include "pseudo_code.h"
#include "translation.h"

namespace lab {

namespace {

class WebWords {
    Q_DECLARE_TR_FUNCTIONS(lab::WebPage)
};

// The page's own words, in the language installed now; the conventions' words and the fills'
// key are the Lab's legend's.
QJsonObject PageWords(const Conventions &c, const SceneLegend &legend) {
    return QJsonObject{
        {QStringLiteral("play"), WebWords::tr("Play")},
        {QStringLiteral("pause"), WebWords::tr("Pause")},
        {QStringLiteral("back"), WebWords::tr("Step back")},
        {QStringLiteral("forward"), WebWords::tr("Step forward")},
        {QStringLiteral("first"), WebWords::tr("First step")},
        {QStringLiteral("last"), WebWords::tr("Last step")},
        {QStringLiteral("speed"), WebWords::tr("Speed")},
        {QStringLiteral("zoom"), WebWords::tr("Zoom")},
        {QStringLiteral("language"), WebWords::tr("中文")},
        {QStringLiteral("languageName"), WebWords::tr("Language")},
        {QStringLiteral("step"), WebWords::tr("Step %1 of %2")},
        {QStringLiteral("tree"), WebWords::tr("The tree")},
        {QStringLiteral("shape"), WebWords::tr("The tree, each key with its left and right subtrees: %1")},
        {QStringLiteral("empty"), WebWords::tr("The tree is empty.")},
        {QStringLiteral("conventions"),
         WebWords::tr("Conventions in use: %1; %2.").arg(BalanceRuleText(c), LeafHeightText(c))},
        {QStringLiteral("help"),
         WebWords::tr("Keys: ← → step, Space plays or pauses, Home and End go to the first and last step. "
                      "On a touch screen: swipe to step, tap the tree to play or pause.")},
        {QStringLiteral("balance"), legend.balanceWord},
        {QStringLiteral("code"), WebWords::tr("Code")},
        {QStringLiteral("codeName"), WebWords::tr("Pseudo-code")},
        {QStringLiteral("codeShow"), WebWords::tr("Show the pseudo-code")},
        {QStringLiteral("codeHide"), WebWords::tr("Hide the pseudo-code")},
        {QStringLiteral("lit"), WebWords::tr("Code: %1")},
        {QStringLiteral("unlit"), WebWords::tr("Code: no line at this step")},
        {QStringLiteral("made"), WebWords::tr("Made with Veltrom Lab.")},
    };
}

// Positions to whole pixels of the scene (a scene's pixels are the Lab's own at its largest text),
// sizes of text to a tenth.
int Whole(double v) { return int(std::lround(v)); }
double Round(double v) { return std::round(v * 10) / 10; }

// Strings kept once, by their index.
class StringTable {
public:
    int index(const QString &text) {
        const auto it = indices_.constFind(text);
        if (it != indices_.constEnd()) return *it;
        const int i = int(list_.size());
        list_.append(text);
        indices_.insert(text, i);
        return i;
    }
    const QJsonArray &list() const { return list_; }

private:
    QHash<QString, int> indices_;
    QJsonArray list_;
};

// Every kKeyFrame-th step is carried whole; the steps between carry what changed since the step
// before, so that the page reaches any step from at most kKeyFrame - 1 differences.
constexpr size_t kKeyFrame = 64;

// A node as the page draws it, its labels with it: [id, x, y, width, text, left id, right id,
// balance, label count, [dx, dy, text, flags]...], the label's centre from the node's top
// left; flags: 1 emphasised, 2 a height (else a balance). A node's id is its key's index in
// the page's strings; -1 for no child.
QJsonArray NodeRecord(const Scene &s, size_t i, const std::vector<int> &ids,
                      const std::vector<const SceneLabel *> &labels, StringTable &strings) {
    const SceneNode &n = s.nodes[i];
    auto id = [&](int32_t at) { return at < 0 || size_t(at) >= s.own ? -1 : ids[size_t(at)]; };
    QJsonArray r{ids[i], Whole(n.box.x()), Whole(n.box.y()), Whole(n.box.width()), strings.index(n.written()),
                 id(n.left), id(n.right), int(n.balance), int(labels.size())};
    for (const SceneLabel *l : labels) {
        r.append(Whole(l->box.center().x() - n.box.x()));
        r.append(Whole(l->box.center().y() - n.box.y()));
        r.append(strings.index(l->text));
        r.append((l->emphasised ? 1 : 0) | (l->kind == SceneLabel::Height ? 2 : 0));
    }
    return r;
}

// The scenes of the steps in order, each [whole, header, nodes, gone ids, marks]: whole 1 for
// a key frame (nodes are all of them), else 0 (nodes are those new or changed since the step
// before, gone ids those no longer there); header [x, y, width, height of the picture, key
// pixels, label pixels, box height, balance fill]; nodes their records one after another; marks [id, role bits]...
class FrameWriter {
public:
    explicit FrameWriter(StringTable &strings) : strings_(strings) {}

    // The frame of step index's scene; *present gains the role bits it shows.
    QJsonArray add(const Scene &s, size_t index, unsigned *present) {
        std::vector<int> ids(s.own);
        for (size_t i = 0; i < s.own; ++i) ids[i] = strings_.index(KeyText(s.nodes[i].key));
        std::vector<std::vector<const SceneLabel *>> labels(s.own);
        for (const SceneLabel &l : s.labels)
            if (l.node >= 0 && size_t(l.node) < s.own) labels[size_t(l.node)].push_back(&l);
        // The picture: the scene's, and whatever of its nodes and labels lies beyond it.
        QRectF area = s.rect;
        for (size_t i = 0; i < s.own; ++i) area |= s.nodes[i].box;
        for (const SceneLabel &l : s.labels) area |= l.box;
        const QRect picture = area.toAlignedRect();
        const double boxHeight = s.own > 0 ? s.nodes[0].box.height() : 0;
        const QJsonArray header{picture.x(), picture.y(), picture.width(), picture.height(), Round(s.keyPixels),
                                Round(s.labelPixels), Round(boxHeight), s.balanceFill ? 1 : 0};
        const bool whole = index % kKeyFrame == 0;
        QJsonArray nodes, gone, marks;
        QHash<int, QByteArray> now;
        for (size_t i = 0; i < s.own; ++i) {
            const QJsonArray record = NodeRecord(s, i, ids, labels[i], strings_);
            QByteArray bytes = QJsonDocument(record).toJson(QJsonDocument::Compact);
            const auto before = last_.constFind(ids[i]);
            if (whole || before == last_.constEnd() || *before != bytes)
                for (const QJsonValue &v : record) nodes.append(v);
            now.insert(ids[i], std::move(bytes));
            if (s.nodes[i].roles != 0) {
                marks.append(ids[i]);
                marks.append(int(s.nodes[i].roles));
                *present |= s.nodes[i].roles;
            }
        }
        if (!whole) {
            std::vector<int> removed;
            for (auto it = last_.constBegin(); it != last_.constEnd(); ++it)
                if (!now.contains(it.key())) removed.push_back(it.key());
            std::sort(removed.begin(), removed.end());  // a hash's order differs from run to run
            for (int id : removed) gone.append(id);
        }
        last_ = std::move(now);
        return QJsonArray{whole ? 1 : 0, header, nodes, gone, marks};
    }

private:
    StringTable &strings_;
    QHash<int, QByteArray> last_;
};

struct PageStep {
    const Operation *operation = nullptr;
    const Step *step = nullptr;
    bool stop = false;  // playback stops here: the last step of a lesson line
};

// A step's caption in lang as [lesson's text, rest]: the caption is the lesson's own words
// (an index in the page's strings, shared by the steps of a line) followed by the rest; -1
// and the whole caption when it does not begin with them.
QJsonArray CaptionRecord(const PageStep &ps, const QString &lang, const Conventions &conventions,
                         StringTable &strings) {
    const QString whole = StepCaption(*ps.operation, *ps.step, lang, conventions);
    const QString own = LessonCaption(*ps.operation, lang);
    if (own.isEmpty() || !whole.startsWith(own)) return QJsonArray{-1, whole};
    return QJsonArray{strings.index(own), whole.mid(own.size())};
}

// The role words of the language installed now, for every role bit in present,
// from the legends of scenes built for steps that show them.
QJsonObject RoleWords(const std::map<unsigned, const PageStep *> &firstWithRole, const PaintOptions &paint) {
    QJsonObject words;
    PaintOptions withLegend = paint;
    withLegend.legend = true;
    for (const auto &[bit, at] : firstWithRole) {
        Moment m;
        m.to = at->step;
        const Scene s = Scene::Build(m, withLegend);
        for (const SceneLegend::Entry &e : s.legend.entries)
            if (e.role != 0) words.insert(QString::number(e.role), e.text);
    }
    return words;
}

// The legend of the Lab's view, its balance key with it, for the last step with a tree (the key's
// words and values follow the conventions), in the language installed now.
SceneLegend BalanceKey(const std::vector<PageStep> &steps, const PaintOptions &paint) {
    PaintOptions withKey = paint;
    withKey.legend = true;
    withKey.showBalance = true;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        Moment m;
        m.to = it->step;
        Scene s = Scene::Build(m, withKey);
        if (!s.empty) return std::move(s.legend);
    }
    return SceneLegend();
}

// The procedures' words in the language installed now: each [title, indent, line, indent, line...].
QJsonArray CodeWords() {
    QJsonArray blocks;
    for (const PseudoBlock &block : PseudoCode()) {
        QJsonArray b{PseudoText(block.title)};
        for (const PseudoLine &line : block.lines) {
            b.append(line.indent);
            b.append(PseudoText(line.text));
        }
        blocks.append(b);
    }
    return blocks;
}

// The lines a step lights, as one small number per step: the index of its set of lines (the
// lines counted from 0 through all procedures) in a list of the sets that occur.
class LitLines {
public:
    int add(const Step &step) {
        std::vector<int> lines;
        for (const PseudoPlace &p : PseudoLinesOf(step)) lines.push_back(offset(p.block) + p.line);
        const auto [it, fresh] = indices_.emplace(lines, int(sets_.size()));
        if (fresh) {
            QJsonArray set;
            for (int l : lines) set.append(l);
            sets_.append(set);
        }
        return it->second;
    }
    const QJsonArray &sets() const { return sets_; }

private:
    static int offset(int block) {
        int at = 0;
        for (int b = 0; b < block; ++b) at += int(PseudoCode()[size_t(b)].lines.size());
        return at;
    }
    std::map<std::vector<int>, int> indices_;
    QJsonArray sets_;
};

// The page's template and its parts, from the program's resources.
QByteArray Resource(const char *name) {
    QFile file(QStringLiteral(":/web/%1").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

QByteArray Hash(const QByteArray &text) {
    return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
}

// The template with each @NAME@ replaced by its part; the parts themselves are not searched.
QByteArray Fill(const QByteArray &page, const std::map<QByteArray, QByteArray> &parts) {
    QByteArray out;
    qsizetype at = 0;
    while (at < page.size()) {
        const qsizetype open = page.indexOf('@', at);
        const qsizetype close = open < 0 ? -1 : page.indexOf('@', open + 1);
        const auto part = close < 0 ? parts.end() : parts.find(page.mid(open + 1, close - open - 1));
        if (part == parts.end()) {
            const qsizetype upTo = open < 0 ? page.size() : open + 1;
            out += page.mid(at, upTo - at);
            at = upTo;
            continue;
        }
        out += page.mid(at, open - at);
        out += part->second;
        at = close + 1;
    }
    return out;
}

// The view's translators for lang, with the program's own parts (the window's, the command
// line's) as they were installed, so that the program speaks its whole language after the page.
void Install(const QString &lang, const QStringList &parts) {
    if (QCoreApplication *app = QCoreApplication::instance()) InstallTranslators(*app, lang, parts);
}

}  // namespace

QByteArray ScriptSafeJson(const QByteArray &json) {
    QByteArray out;
    out.reserve(json.size() + json.size() / 16);
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '<') out += "\\u003c";
        else if (c == '>') out += "\\u003e";
        else if (c == '&') out += "\\u0026";
        else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' && (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray WebPageBytes(const WebPageSource &source, bool *more) {
    if (more) *more = false;
    const Session &session = source.session;
    const size_t end = std::min(source.last, session.size());
    const LessonPlayback playback = source.playback ? *source.playback : PlaybackOf(session, source.first, end);
    std::vector<OperationPtr> kept;
    std::vector<PageStep> steps;
    for (size_t i = 0; i < playback.items.size(); ++i) {
        OperationPtr op = playback.operation(session, i);
        if (!op) throw std::bad_alloc();
        // Playback stops where the window's does: the end of a lesson line, a pause, a rotation
        // where the lesson asks for it.
        for (size_t k = 0; k < op->steps.size(); ++k)
            steps.push_back({op.get(), &op->steps[k], StopsAt(*op, k, playback.items[i].marks)});
        kept.push_back(std::move(op));
        if (steps.size() > kMaxWebPageSteps) {
            if (more) *more = true;
            return QByteArray();
        }
    }

    if (steps.empty()) return QByteArray();

    PaintOptions paint = source.paint;
    paint.legend = false;  // the page writes its legend as text beside the tree

    QJsonObject words, roles, captions;
    QJsonArray captionsEn, captionsZh, frames, stops, lit;
    LitLines litLines;
    const Conventions &conventions = paint.conventions;
    StringTable strings;
    FrameWriter writer(strings);
    std::map<unsigned, const PageStep *> firstWithRole;

    const QStringList parts = InstalledParts();
    Install(QStringLiteral("en"), parts);
    {
        SceneCache cache;
        SceneFrame frame;
        for (const PageStep &ps : steps) {
            frame.steps = &ps.operation->steps;  // the operation's steps fix its scale and place
            Moment m;
            m.to = ps.step;
            const Scene s = Scene::Build(m, paint, frame, &cache);
            unsigned present = 0;
            frames.append(writer.add(s, size_t(frames.size()), &present));
            for (int r = 0; r <= 10; ++r)
                if ((present & (1u << r)) && !firstWithRole.count(1u << r)) firstWithRole[1u << r] = &ps;
            if (ps.stop) stops.append(int(frames.size()) - 1);
            captionsEn.append(CaptionRecord(ps, QStringLiteral("en"), conventions, strings));
            lit.append(litLines.add(*ps.step));
        }
    }
    QJsonObject code;
    const SceneLegend keyEn = BalanceKey(steps, paint);
    words.insert(QStringLiteral("en"), PageWords(conventions, keyEn));
    code.insert(QStringLiteral("en"), CodeWords());
    roles.insert(QStringLiteral("en"), RoleWords(firstWithRole, paint));
    Install(QStringLiteral("zh"), parts);
    for (const PageStep &ps : steps) captionsZh.append(CaptionRecord(ps, QStringLiteral("zh"), conventions, strings));
    words.insert(QStringLiteral("zh"), PageWords(conventions, BalanceKey(steps, paint)));
    code.insert(QStringLiteral("zh"), CodeWords());
    roles.insert(QStringLiteral("zh"), RoleWords(firstWithRole, paint));
    Install(source.lang, parts);
    captions.insert(QStringLiteral("en"), captionsEn);
    captions.insert(QStringLiteral("zh"), captionsZh);

    const QString titleEn = source.titleEn.isEmpty() ? source.titleZh : source.titleEn;
    const QString titleZh = source.titleZh.isEmpty() ? titleEn : source.titleZh;
    const QJsonObject data{
        {QStringLiteral("title"), QJsonObject{{QStringLiteral("en"), titleEn}, {QStringLiteral("zh"), titleZh}}},
        {QStringLiteral("words"), words},
        {QStringLiteral("roles"), roles},
        {QStringLiteral("captions"), captions},
        {QStringLiteral("strings"), strings.list()},
        {QStringLiteral("frames"), frames},
        {QStringLiteral("stops"), stops},
        {QStringLiteral("readable"), kReadablePixels},
        // The fills' key: the balances the colours of the library's 0, +1, −1 and ±2 stand for.
        {QStringLiteral("fillKey"), QJsonArray::fromStringList(QStringList(keyEn.balanceValues.begin(), keyEn.balanceValues.end()))},
        {QStringLiteral("code"), code},
        {QStringLiteral("litSets"), litLines.sets()},
        {QStringLiteral("lit"), lit},
    };

    const QByteArray style = Resource("page.css");
    const QByteArray script = Resource("page.js");
    const QByteArray policy = "default-src 'none'; script-src " + Hash(script) + "; style-src " + Hash(style) +
                              "; base-uri 'none'; form-action 'none'";
    const QByteArray page = Fill(Resource("page.html"), {{"POLICY", policy},
                                                         {"TITLE", titleEn.toHtmlEscaped().toUtf8()},
                                                         {"STYLE", style},
                                                         {"SCRIPT", script},
                                                         {"DATA", ScriptSafeJson(QJsonDocument(data).toJson(QJsonDocument::Compact))}});
    return page;
}

ExportResult ExportWebPage(const QString &path, const WebPageSource &source) {
    const QString shown = QDir::toNativeSeparators(path);
    bool more = false;
    const QByteArray page = WebPageBytes(source, &more);
    if (more) {
        ExportResult r{false, QStringLiteral("%1: %2").arg(shown, WebWords::tr("more than %1 steps for one page")
                                                                      .arg(kMaxWebPageSteps)), 0};
        r.limit = true;
        return r;
    }
    if (page.isEmpty()) return {false, QStringLiteral("%1: %2").arg(shown, WebWords::tr("nothing to show")), 0};
    const FileOutcome written =
        ReplaceFile(QFile::encodeName(path).toStdString(), std::string_view(page.constData(), size_t(page.size())));
    if (!written.ok()) {
        const QString reason = written.notRegular ? WebWords::tr("not a regular file")
                                                  : QString::fromLocal8Bit(written.message.c_str());
        return {false, QStringLiteral("%1: %2").arg(shown, reason), 0};
    }
    return {true, QString(), 1};
}

}  // namespace lab
