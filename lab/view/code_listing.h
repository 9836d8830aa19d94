// lab/view/code_listing.h: the library's own C source, as compiled into the program, and the
// line where each of its code points fires an observer's callback.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "../../tree/tree.h"

namespace lab {

// One embedded source file.
struct CodeFile {
    QString name;       // "tree_insert.c"
    QStringList lines;  // its text, one entry a line
};

// A line of the listing: file indexes CodeListing::files(), line counts from 0. -1: none.
struct CodeLine {
    int file = -1;
    int line = -1;
    bool valid() const { return file >= 0 && line >= 0; }
    bool operator==(const CodeLine &o) const { return file == o.file && line == o.line; }
};

// The library's insertion, removal, rotation and lookup sources, embedded at build time
// from the files the library is compiled from, and read once. The code points come from
// the source itself: the ids from tree.h's TreeAt (TREE_AT_INSERT_ATTACH is tagged
// "insert-attach"), their lines from the comment tags (/* @insert-attach */) on them.
class CodeListing {
public:
    static const CodeListing &Library();

    const std::vector<CodeFile> &files() const { return files_; }
    // The tag that marks at's line; empty for an id tree.h does not list.
    QString tag(TreeAt at) const;
    // The one line tagged for at; none when no line or more than one line is tagged.
    CodeLine lineOf(TreeAt at) const;
    // Every line tagged for at.
    std::vector<CodeLine> taggedLines(TreeAt at) const;
    // The name of the function whose body holds line; empty outside any function.
    QString functionAt(const CodeLine &line) const;
    // The text of line; empty for none.
    QString text(const CodeLine &line) const;

private:
    CodeListing();

    std::vector<CodeFile> files_;
    std::vector<QString> tags_;                   // by TreeAt
    std::vector<std::vector<CodeLine>> tagged_;   // by TreeAt
};

}  // namespace lab
