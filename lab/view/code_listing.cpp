// lab/view/code_listing.cpp: the embedded library source and its tagged code points.
#include "code_listing.h"

#include <QFile>
#include <QRegularExpression>

namespace lab {

namespace {

// The listed sources, as the resource holds them (lab/view/CMakeLists.txt).
const char *const kFiles[] = {"tree_insert.c", "tree_remove.c", "tree_rotate.c", "tree_lookup.c"};

QStringList ReadLines(const QString &name) {
    QFile file(QStringLiteral(":/tree/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The tags of TreeAt's ids in the order tree.h lists them: TREE_AT_INSERT_ATTACH is
// "insert-attach"; TREE_AT_COUNT is no code point.
std::vector<QString> TagsFromHeader(const QStringList &header) {
    static const QRegularExpression id(QStringLiteral("^\\s*TREE_AT_([A-Z_]+)\\s*[,=]?"));
    std::vector<QString> tags;
    for (const QString &line : header) {
        const QRegularExpressionMatch m = id.match(line);
        if (!m.hasMatch() || m.captured(1) == QLatin1String("COUNT"))
            continue;
        tags.push_back(m.captured(1).toLower().replace(QLatin1Char('_'), QLatin1Char('-')));
    }
    return tags;
}

}  // namespace

const CodeListing &CodeListing::Library() {
    static const CodeListing listing;
    return listing;
}

CodeListing::CodeListing() {
    for (const char *name : kFiles)
        files_.push_back(CodeFile{QString::fromLatin1(name), ReadLines(QString::fromLatin1(name))});
    tags_ = TagsFromHeader(ReadLines(QStringLiteral("tree.h")));
    tagged_.resize(tags_.size());
    static const QRegularExpression tagged(QStringLiteral("/\\* @([a-z-]+) \\*/"));
    for (int f = 0; f < int(files_.size()); f++) {
        const QStringList &lines = files_[size_t(f)].lines;
        for (int l = 0; l < lines.size(); l++) {
            QRegularExpressionMatchIterator it = tagged.globalMatch(lines[l]);
            while (it.hasNext()) {
                const QString tag = it.next().captured(1);
                for (size_t at = 0; at < tags_.size(); at++)
                    if (tags_[at] == tag)
                        tagged_[at].push_back(CodeLine{f, l});
            }
        }
    }
}

QString CodeListing::tag(TreeAt at) const {
    return size_t(at) < tags_.size() ? tags_[size_t(at)] : QString();
}

std::vector<CodeLine> CodeListing::taggedLines(TreeAt at) const {
    return size_t(at) < tagged_.size() ? tagged_[size_t(at)] : std::vector<CodeLine>();
}

CodeLine CodeListing::lineOf(TreeAt at) const {
    const std::vector<CodeLine> lines = taggedLines(at);
    return lines.size() == 1 ? lines.front() : CodeLine{};
}

QString CodeListing::text(const CodeLine &line) const {
    if (!line.valid() || line.file >= int(files_.size()) || line.line >= files_[size_t(line.file)].lines.size())
        return QString();
    return files_[size_t(line.file)].lines[line.line];
}

// The library's style: a definition begins at the line's start with its type and name,
// its body opens with "{" and closes with "}" at the line's start, and nothing else there
// holds a "(" but a declaration or a macro.
QString CodeListing::functionAt(const CodeLine &line) const {
    if (text(line).isNull())
        return QString();
    static const QRegularExpression header(QStringLiteral("^[A-Za-z_][^;]*?\\b([A-Za-z_][A-Za-z0-9_]*)\\("));
    const QStringList &lines = files_[size_t(line.file)].lines;
    bool opened = false;
    for (int l = line.line; l >= 0; l--) {
        const QString &t = lines[l];
        if (t.startsWith(QLatin1Char('}')) && l != line.line)
            return QString();
        if (t.startsWith(QLatin1Char('{')))
            opened = true;
        if (!opened || t.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = header.match(t);
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

}  // namespace lab
