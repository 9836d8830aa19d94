/*
 * Builds trees from text such as 5(3, 8), turns them back into text, and checks owners, key order,
 * heights and balance. Parsing sets owners and heights but tests neither order nor balance, so a
 * deliberately broken tree can be built and given to the checker, which reports the first
 * violation as text. The recording callbacks append to one shared list, which no function here
 * empties.
 */
#include "tests/support/tree_support.h"

#include <cctype>
#include <stdexcept>

std::vector<std::string> calls;

namespace {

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
        // A minus sign counts as an empty subtree only when no digit follows: in 3(-, -7) the left
        // child is null and the right has key -7.
        if (pos < s.size() && s[pos] == '-' && (pos + 1 >= s.size() || !isdigit(s[pos + 1]))) {
            pos++;
            return nullptr;
        }
        size_t used = 0;
        long key = std::stol(s.substr(pos), &used);
        pos += used;
        // A leaf's child pointers are read below without being set, so this relies on zero_alloc
        // returning cleared memory.
        auto *node = static_cast<TreeNode *>(zero_alloc(sizeof(TreeNode)));
        node->key = static_cast<int32_t>(key);
        node->owner = tree;
        skip();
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

// The walk of the checker: node is at depth (0 for the root), its keys must lie strictly
// between lo and hi (null: unbounded). Returns the subtree's height; on the first violation
// it stores what and where and returns -1.
struct Checker {
    const Tree *tree;
    NodeRule rule;
    void *context;
    size_t nodes = 0;
    const char *what = nullptr;
    const TreeNode *where = nullptr;

    int32_t fail(const char *description, const TreeNode *node)
    {
        what = description;
        where = node;
        return -1;
    }

    int32_t subtree(const TreeNode *node, const TreeNode *lo, const TreeNode *hi, int depth)
    {
        if (!node)
            return 0;
        // Bounds the recursion even if links form a cycle; no node is stored, so the message
        // carries no key.
        if (depth >= TREE_MAX_PATH)
            return fail("deeper than 32 levels", nullptr);
        if (node->owner != tree)
            return fail("owner", node);
        if (rule) {
            if (const char *broken = rule(tree, node, context))
                return fail(broken, node);
        }
        // Bounds come from all ancestors, not just the parent: in 5(3(-, 6), 8) node 6 has lo 3
        // and hi 5 and fails. Equal keys fail too.
        if ((lo && tree->compare_keys(lo->key, node->key) >= 0) ||
            (hi && tree->compare_keys(node->key, hi->key) >= 0))
            return fail("order", node);
        const int32_t hl = subtree(node->left, lo, node, depth + 1);
        if (hl < 0)
            return -1;
        const int32_t hr = subtree(node->right, node, hi, depth + 1);
        if (hr < 0)
            return -1;
        if (node->height != 1 + (hl > hr ? hl : hr))
            return fail("height", node);
        if (hl - hr > 1 || hl - hr < -1)
            return fail("balance", node);
        ++nodes;
        return node->height;
    }
};

}  // namespace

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
    // Both sides are written if either exists, since the parser demands a comma: 3(-, 7).
    if (node->left || node->right)
        text += "(" + tree_to_text(node->left) + ", " + tree_to_text(node->right) + ")";
    return text;
}

std::string check_tree(const Tree *tree, TreeFacts *facts, NodeRule rule, void *context)
{
    Checker checker{tree, rule, context};
    const int32_t height = checker.subtree(tree->root, nullptr, nullptr, 0);
    if (height < 0) {
        std::string error = checker.what;
        if (checker.where)
            error += " at " + std::to_string(checker.where->key);
        return error;
    }
    // facts is filled only when every check passed; after a failure nodes would be a partial
    // count.
    if (facts) {
        facts->nodes = checker.nodes;
        facts->height = height;
    }
    return std::string();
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

size_t subtree_size(const TreeNode *node)
{
    return node ? 1 + subtree_size(node->left) + subtree_size(node->right) : 0;
}

int32_t recording_compare(int32_t a, int32_t b)
{
    calls.push_back("cmp " + std::to_string(a) + " " + std::to_string(b));
    // Gives -1, 0 or 1 without the overflow that a - b could cause.
    return (a > b) - (a < b);
}

int32_t recording_release_keep(TreeNode *node)
{
    calls.push_back("release " + std::to_string(node->key));
    return 1;
}

int32_t recording_release_free(TreeNode *node)
{
    calls.push_back("release " + std::to_string(node->key));
    // Only this result differs from recording_release_keep; the log entries are alike and the node
    // is not freed here.
    return 0;
}
