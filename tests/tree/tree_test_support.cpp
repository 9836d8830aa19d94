/*
 * Turns short texts into linked trees and back, so tests can state shapes as strings, and checks
 * the tree rules independently of the library's insertion and removal. The parser links nodes
 * directly and derives heights bottom-up; it tests neither order nor balance, so unbalanced trees
 * can be built on purpose. The recorders append to one global list, which tests must clear before
 * they compare it.
 */
#include "tree_test_support.h"

#include <cctype>
#include <stdexcept>

std::vector<std::string> calls;

namespace {

// Recursive descent over the text, with pos as the only moving state. It holds a reference to the
// string, which must outlive the parser.
struct Parser {
    const std::string &s;
    size_t pos = 0;
    Tree *tree;

    void skip() { while (pos < s.size() && s[pos] == ' ') pos++; }
    void expect(char c)
    {
        skip();
        if (pos >= s.size() || s[pos] != c)
            throw std::invalid_argument("bad tree text at " + std::to_string(pos) + ": " + s);
        pos++;
    }
    TreeNode *subtree()
    {
        skip();
        // A minus sign means an empty subtree only when no digit follows: "-, 30" starts with a
        // missing child, "-5" with the key -5.
        if (pos < s.size() && s[pos] == '-' && (pos + 1 >= s.size() || !isdigit(s[pos + 1]))) {
            pos++;
            return nullptr;
        }
        size_t used = 0;
        // Parses the longest number at pos and reports its length in used; it throws when no
        // number starts there.
        long key = std::stol(s.substr(pos), &used);
        pos += used;
        auto *node = static_cast<TreeNode *>(zero_alloc(sizeof(TreeNode)));
        node->key = static_cast<int32_t>(key);
        node->owner = tree;
        skip();
        // An opened parenthesis requires both children, so a single child is written with a dash,
        // as in "10(5, -)".
        if (pos < s.size() && s[pos] == '(') {
            pos++;
            node->left = subtree();
            expect(',');
            node->right = subtree();
            expect(')');
        }
        int32_t hl = node_height(node->left), hr = node_height(node->right);
        node->height = 1 + (hl > hr ? hl : hr);
        return node;
    }
};

// Checks the subtree under node against keys strictly between lo and hi
// (null: unbounded); returns its height or sets *error.
int32_t check_subtree(const Tree *tree, const TreeNode *node, const TreeNode *lo,
                      const TreeNode *hi, std::string *error)
{
    // Once an error is set, the remaining calls return at once, so the first violation found is
    // the one reported.
    if (!node || !error->empty())
        return 0;
    const std::string at = " at " + std::to_string(node->key);
    if (node->owner != tree)
        *error = "owner" + at;
    else if ((lo && tree->compare_keys(lo->key, node->key) >= 0) ||
             (hi && tree->compare_keys(node->key, hi->key) >= 0))
        *error = "order" + at;
    // The node becomes the upper bound on its left and the lower bound on its right. In 20(10(5,
    // 15), 30) the node 15 is checked against 10 and 20, so a 25 in its place would be caught
    // although it fits its parent.
    int32_t hl = check_subtree(tree, node->left, lo, node, error);
    int32_t hr = check_subtree(tree, node->right, node, hi, error);
    if (!error->empty())
        return 0;
    if (node->height != 1 + (hl > hr ? hl : hr))
        *error = "height" + at;
    else if (hl - hr > 1 || hl - hr < -1)
        *error = "balance" + at;
    return node->height;
}

}  // namespace

// Overwrites root without releasing old nodes, so the tree must be initialised and empty.
void tree_from_text(Tree *tree, const std::string &text)
{
    Parser parser{text, 0, tree};
    tree->root = parser.subtree();
    parser.skip();
    if (parser.pos != text.size())
        throw std::invalid_argument("trailing text: " + text);
}

std::string tree_to_text(const TreeNode *node)
{
    if (!node)
        return "-";
    std::string text = std::to_string(node->key);
    // Uses one space after the comma, as the tests' texts do, so results can be compared as
    // strings.
    if (node->left || node->right)
        text += "(" + tree_to_text(node->left) + ", " + tree_to_text(node->right) + ")";
    return text;
}

std::string check_tree(const Tree *tree)
{
    std::string error;
    check_subtree(tree, tree->root, nullptr, nullptr, &error);
    return error;
}

static void collect(const TreeNode *node, std::vector<int32_t> *out)
{
    if (!node)
        return;
    collect(node->left, out);
    out->push_back(node->key);
    collect(node->right, out);
}

std::vector<int32_t> tree_keys(const Tree *tree)
{
    std::vector<int32_t> keys;
    collect(tree->root, &keys);
    return keys;
}

int32_t recording_compare(int32_t a, int32_t b)
{
    calls.push_back("cmp " + std::to_string(a) + " " + std::to_string(b));
    return (a > b) - (a < b);
}

int32_t recording_release_keep(TreeNode *node)
{
    calls.push_back("release " + std::to_string(node->key));
    return 1;
}

// Returning 0 makes the library free the node, so the key is recorded first.
int32_t recording_release_free(TreeNode *node)
{
    calls.push_back("release " + std::to_string(node->key));
    return 0;
}
