// lab/view/shape_words.cpp: a tree's shape in words, for those who cannot see the picture.
#include "shape_words.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

#include "scene.h"

namespace lab {

namespace {

// Puts a tree's shape into one line of translated text. It walks the nodes from the root with its
// own stack, adds a phrase for each to a list and joins the list at the end. This class only gives
// the phrases their translation context.
class Words {
    Q_DECLARE_TR_FUNCTIONS(lab::ShapeWords)
};

}  // namespace

QString ShapeWords(const Shape &shape, size_t most) {
    // Must come first: an empty shape has no root to index below.
    if (shape.empty()) return Words::tr("the tree is empty");
    const QString separator = Words::tr("; ", "between the nodes of the shape in words");
    const QString left = Words::tr("left %1"), right = Words::tr("right %1");
    const QString children = Words::tr("%1, %2", "a node's two children"), node = Words::tr("%1: %2");
    const QString leaf = Words::tr("leaf");
    QStringList parts{Words::tr("root %1").arg(KeyText(shape.nodes[size_t(shape.root)].key))};
    // Pre-order without recursion: the right child waits on the stack while the left goes first.
    std::vector<int32_t> stack{shape.root};
    size_t named = 0;
    // The opening "root" phrase is not counted, so with most 0 it is still written, followed by
    // the count of all nodes.
    while (!stack.empty() && named < most) {
        const ShapeNode &n = shape.nodes[size_t(stack.back())];
        stack.pop_back();
        ++named;
        QString what;
        if (n.left >= 0 && n.right >= 0)
            what = children.arg(left.arg(KeyText(shape.nodes[size_t(n.left)].key)),
                                right.arg(KeyText(shape.nodes[size_t(n.right)].key)));
        else if (n.left >= 0)
            what = left.arg(KeyText(shape.nodes[size_t(n.left)].key));
        else if (n.right >= 0)
            what = right.arg(KeyText(shape.nodes[size_t(n.right)].key));
        else
            what = leaf;
        parts << node.arg(KeyText(n.key), what);
        if (n.right >= 0) stack.push_back(n.right);
        if (n.left >= 0) stack.push_back(n.left);
    }
    // With 76 nodes and most 64, the walk stops after 64 phrases and this adds "and 12 more".
    if (named < shape.nodes.size())
        parts << Words::tr("and %n more", "nodes not named", int(shape.nodes.size() - named));
    return parts.join(separator);
}

}  // namespace lab
