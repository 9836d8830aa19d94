// The view's picture of a tree, as a list of what it draws, for the paint and snapshot
// benchmarks: all edges, then every node's box and key text, then the hint line, placed by the
// program's own layout functions on a client area of the given size.
#pragma once

#include <QPainter>
#include <QPoint>

#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "tree/tree.h"

struct PictureText {
  CRect rect;
  std::string text;
  QPoint baseline;  // where a bare QPainter puts it: centred in rect, its top at rect's top
};
struct TreePicture {
  std::vector<std::pair<CPoint, CPoint>> edges;
  std::vector<CRect> boxes;
  std::vector<PictureText> texts;  // one per box, then the hint
};

// The picture of tree on a client area of width x height, with the bare baselines worked out
// for the painter's font on device.
TreePicture MakeTreePicture(const Tree* tree, int width, int height, QPaintDevice* device);

// The picture drawn with a bare QPainter: drawLine, fillRect and drawRect, drawText at the
// baselines (the key texts lie inside their white boxes, so they need no background of their
// own), on white.
void PaintBare(const TreePicture& picture, QImage* image);
