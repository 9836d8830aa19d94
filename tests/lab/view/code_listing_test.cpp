// The code listing: the library's source as compiled, and one tagged line per code point,
// in the function that fires it, holding the call the code point names.
#include <gtest/gtest.h>

#include <QFile>

#include "lab/view/code_listing.h"

namespace lab {
namespace {

TEST(CodeListing, EmbedsTheFilesTheLibraryIsCompiledFrom) {
    const CodeListing &listing = CodeListing::Library();
    // The four files are the ones named in the table of the next test: insert, remove, rotate and
    // lookup. Adding a source file to the listing means raising this count.
    ASSERT_EQ(listing.files().size(), 4u);
    for (const CodeFile &file : listing.files()) {
        // TREE_SOURCE_DIR has to be a string literal, because the compiler joins it to the slash.
        // The listing's names are bare, such as tree_insert.c, so the directory is put in front
        // here.
        QFile disk(QStringLiteral(TREE_SOURCE_DIR "/") + file.name);
        ASSERT_TRUE(disk.open(QIODevice::ReadOnly)) << file.name.toStdString();
        // join puts newlines only between lines, so the last one is added back: the lines a and b
        // become "a\nb\n". A source file that doesn't end in a newline therefore fails here.
        EXPECT_EQ(file.lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(disk.readAll()))
            << file.name.toStdString();
    }
}

TEST(CodeListing, EveryCodePointHasOneLineInItsFunctionHoldingItsCall) {
    const struct {
        TreeAt at;
        const char *tag;
        const char *file;
        // The function whose body holds the line, which can differ within one file: insert-attach
        // sits in insert_key, but insert-height in rebalance_upward.
        const char *function;
        const char *call;  // what the line does
    } rows[] = {
        {TREE_AT_INSERT_COMPARE, "insert-compare", "tree_insert.c", "insert_key", "tree_descend("},
        {TREE_AT_INSERT_ROOT, "insert-root", "tree_insert.c", "insert_key", "tree->root = node"},
        {TREE_AT_INSERT_ATTACH, "insert-attach", "tree_insert.c", "insert_key", "*tree_link(parent, order > 0) = node"},
        {TREE_AT_INSERT_HEIGHT, "insert-height", "tree_insert.c", "rebalance_upward", "node->height = ++grown"},
        {TREE_AT_INSERT_STOP, "insert-stop", "tree_insert.c", "rebalance_upward", "if (grown < node->height)"},
        {TREE_AT_INSERT_UNBALANCED, "insert-unbalanced", "tree_insert.c", "rebalance_upward", "unbalanced"},
        {TREE_AT_REMOVE_COMPARE, "remove-compare", "tree_remove.c", "remove_key", "tree_descend("},
        {TREE_AT_REMOVE_FOUND, "remove-found", "tree_remove.c", "remove_key", "found"},
        {TREE_AT_REMOVE_REPLACE, "remove-replace", "tree_remove.c", "remove_key", "replace"},
        {TREE_AT_REMOVE_DETACH, "remove-detach", "tree_remove.c", "remove_key", "*tree_link(q, toward) ="},
        {TREE_AT_REMOVE_RELINK, "remove-relink", "tree_remove.c", "remove_key", "replace_child(tree, parent, target, x)"},
        {TREE_AT_REMOVE_HEIGHT, "remove-height", "tree_remove.c", "rebalance_pass", "node->height = after"},
        {TREE_AT_REMOVE_UNBALANCED, "remove-unbalanced", "tree_remove.c", "rebalance_pass", "unbalanced"},
        {TREE_AT_REMOVE_STOP, "remove-stop", "tree_remove.c", "rebalance_pass", "after == before"},
        {TREE_AT_ROTATE_RIGHT, "rotate-right", "tree_rotate.c", "rebalance", "top = rotate_right(node)"},
        {TREE_AT_ROTATE_LEFT, "rotate-left", "tree_rotate.c", "rebalance", "top = rotate_left(node)"},
        {TREE_AT_ROTATE_LEFT_RIGHT, "rotate-left-right", "tree_rotate.c", "rebalance", "TREE_TURN_LEFT_RIGHT"},
        {TREE_AT_LEFT_RIGHT_FIRST, "left-right-first", "tree_rotate.c", "rebalance", "node->left = rotate_left(l)"},
        {TREE_AT_LEFT_RIGHT_SECOND, "left-right-second", "tree_rotate.c", "rebalance", "top = rotate_right(node)"},
        {TREE_AT_ROTATE_RIGHT_LEFT, "rotate-right-left", "tree_rotate.c", "rebalance", "TREE_TURN_RIGHT_LEFT"},
        {TREE_AT_RIGHT_LEFT_FIRST, "right-left-first", "tree_rotate.c", "rebalance", "node->right = rotate_right(r)"},
        {TREE_AT_RIGHT_LEFT_SECOND, "right-left-second", "tree_rotate.c", "rebalance", "top = rotate_left(node)"},
        {TREE_AT_FIND_COMPARE, "find-compare", "tree_lookup.c", "tree_find_observed", "tree_descend("},
    };
    // A new code point raises TREE_AT_COUNT and stops the test here until it has a row of its own
    // above.
    ASSERT_EQ(std::size(rows), size_t(TREE_AT_COUNT));
    const CodeListing &listing = CodeListing::Library();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(listing.tag(row.at).toStdString(), row.tag);
        // A tag on two lines would leave it open which one lineOf should give, and a tag on none
        // would leave nothing to light.
        ASSERT_EQ(listing.taggedLines(row.at).size(), 1u);
        const CodeLine line = listing.lineOf(row.at);
        // Checked with ASSERT because line.file is used as an index right below, and an invalid
        // line need not name a file.
        ASSERT_TRUE(line.valid());
        EXPECT_EQ(listing.files()[size_t(line.file)].name.toStdString(), row.file);
        EXPECT_EQ(listing.functionAt(line).toStdString(), row.function);
        // Only a fragment has to match, so the rest of the line may change freely. The fragment
        // alone doesn't identify a code point: rotate-right and left-right-second both expect "top
        // = rotate_right(node)", and the tag tells them apart.
        EXPECT_TRUE(listing.text(line).contains(QString::fromLatin1(row.call))) << listing.text(line).toStdString();
    }
}

// The function finder can say no: a line between two functions is in none.
TEST(CodeListing, ALineOutsideAnyFunctionIsInNone) {
    const CodeListing &listing = CodeListing::Library();
    const QStringList &lines = listing.files()[0].lines;
    // indexOf matches the whole line exactly and gives -1 when it isn't there, so a reworded
    // include stops the test at the next check instead of asking about a wrong line.
    const int include = int(lines.indexOf(QStringLiteral("#include \"tree/tree_private.h\"")));
    ASSERT_GE(include, 0);
    // The line number is an index into lines, counted from 0, and the leading 0 is the same file
    // that lines was taken from.
    EXPECT_EQ(listing.functionAt(CodeLine{0, include}), QString());
    // A default CodeLine names no line, and must give an empty name too.
    EXPECT_EQ(listing.functionAt(CodeLine{}), QString());
}

}  // namespace
}  // namespace lab
