/*
 * Turns a tree into flat lists of edges, boxes and texts, then paints those lists with plain
 * QPainter calls. MakeTreePicture walks the tree twice through Place and works out each text's
 * baseline from the font of a painter on the device; PaintBare only replays the lists. Text i
 * belongs to box i, and the hint, added last, has no box.
 */
#include "bench/tree_picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QString>

#include "app/TreeLayout.h"

namespace {

const char kHint[] = "Click to step, Double Click to reset";

// Codes number each row symmetrically around 0: the root has 0, its children -1 and 1, the row
// below -3, -1, 1 and 3.
void Place(const TreeNode* node, uint32_t width, int32_t depth, int32_t code, int32_t parent,
           TreePicture* picture, bool edges) {
  if (!node) return;
  if (edges && depth > 1)
    picture->edges.push_back({LayoutEdgeStart(width, depth, parent), LayoutEdgeEnd(width, depth, code)});
  if (!edges) {
    picture->boxes.push_back(LayoutNodeBox(width, depth, code));
    picture->texts.push_back({LayoutKeyTextRect(width, depth, code), std::to_string(node->key), QPoint()});
  }
  Place(node->left, width, depth + 1, 2 * code - 1, code, picture, edges);
  Place(node->right, width, depth + 1, 2 * code + 1, code, picture, edges);
}

}  // namespace

TreePicture MakeTreePicture(const Tree* tree, int width, int height, QPaintDevice* device) {
  TreePicture picture;
  Place(tree->root, uint32_t(width), 1, 0, 0, &picture, true);
  Place(tree->root, uint32_t(width), 1, 0, 0, &picture, false);
  picture.texts.push_back({LayoutHintRect(CRect(0, 0, width, height)), kHint, QPoint()});
  QPainter painter(device);
  const QFontMetrics metrics(painter.font(), device);
  for (PictureText& t : picture.texts) {
    const int advance = metrics.horizontalAdvance(QString::fromStdString(t.text));
    t.baseline = QPoint(t.rect.left + (t.rect.Width() - advance) / 2, t.rect.top + metrics.ascent());
  }
  return picture;
}

void PaintBare(const TreePicture& picture, QImage* image) {
  image->fill(Qt::white);
  QPainter painter(image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QPen pen(Qt::black);
  pen.setWidth(1);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  for (const auto& edge : picture.edges) painter.drawLine(edge.first.x, edge.first.y, edge.second.x, edge.second.y);
  for (size_t i = 0; i < picture.texts.size(); i++) {
    if (i < picture.boxes.size()) {
      const CRect& r = picture.boxes[i];
      // Hides the edges that run beneath the box, so the edges have to be drawn first.
      painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
      // A one-pixel outline reaches one pixel past the given size, hence the - 1: with left 10 and
      // width 30 it covers columns 10 to 39, just what fillRect filled.
      painter.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
    }
    painter.drawText(picture.texts[i].baseline, QString::fromStdString(picture.texts[i].text));
  }
}
