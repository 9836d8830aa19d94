// The paint benchmark: the picture of a 256-key tree, as the view paints it, drawn through the
// layer's Qt surface (QtPainterDC) and with a bare QPainter, alternately, in one process.
//
// The picture is the view's: all edges, then every node's box and key text, then the hint
// line, on a white 1280 x 1024 image, placed by the program's own layout functions. The bare
// drawing is what a Qt programmer would write for it: drawLine, fillRect and drawRect, and
// drawText at a point worked out before the timing (the key texts lie inside their white
// boxes, so they need no background of their own). Both images are compared pixel by pixel.
// Each round times PAINTS paints of each (order alternating between rounds); the medians of
// the rounds and their ratio are printed.
//   paint_bench [ROUNDS [PAINTS [FOLDER]]]   (FOLDER: where ours.png and bare.png go)     (QT_QPA_PLATFORM=offscreen without a display)
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/TreeLayout.h"
#include "platform/qt/QtPainterDC.h"
#include "tree/tree.h"

namespace {

const char kHint[] = "Click to step, Double Click to reset";
constexpr int kWidth = 1280, kHeight = 1024;

struct Text {
  CRect rect;
  std::string text;
  QPoint baseline;  // where the bare drawing puts it: centred in rect, its top at rect's top
};
struct Picture {
  std::vector<std::pair<CPoint, CPoint>> edges;
  std::vector<CRect> boxes;
  std::vector<Text> texts;  // one per box, then the hint
};

void Place(const TreeNode* node, int32_t depth, int32_t code, int32_t parent, Picture* picture, bool edges) {
  if (!node) return;
  const uint32_t width = kWidth;
  if (edges && depth > 1)
    picture->edges.push_back({LayoutEdgeStart(width, depth, parent), LayoutEdgeEnd(width, depth, code)});
  if (!edges) {
    picture->boxes.push_back(LayoutNodeBox(width, depth, code));
    picture->texts.push_back({LayoutKeyTextRect(width, depth, code), std::to_string(node->key), QPoint()});
  }
  Place(node->left, depth + 1, 2 * code - 1, code, picture, edges);
  Place(node->right, depth + 1, 2 * code + 1, code, picture, edges);
}

// 256 distinct keys from rand() (never seeded, as in the program), in a tree as the view has it.
Picture MakePicture() {
  Tree tree;
  tree_init(&tree);
  std::set<int32_t> keys;
  while (keys.size() < 256) {
    int32_t key = std::rand();
    if (keys.insert(key).second) tree_insert(&tree, key, 0);
  }
  Picture picture;
  Place(tree.root, 1, 0, 0, &picture, true);
  Place(tree.root, 1, 0, 0, &picture, false);
  picture.texts.push_back({LayoutHintRect(CRect(0, 0, kWidth, kHeight)), kHint, QPoint()});
  tree_clear(&tree);
  return picture;
}

void PaintOurs(const Picture& picture, QImage* image) {
  image->fill(Qt::white);
  QtPainterDC dc(image, false);
  for (const auto& edge : picture.edges) {
    dc.MoveTo(edge.first.x, edge.first.y);
    dc.LineTo(edge.second.x, edge.second.y);
  }
  for (size_t i = 0; i < picture.texts.size(); i++) {
    if (i < picture.boxes.size()) dc.Rectangle(picture.boxes[i]);
    CRect rect = picture.texts[i].rect;
    dc.DrawText(picture.texts[i].text.c_str(), int(picture.texts[i].text.size()), &rect, DT_CENTER | DT_SINGLELINE);
  }
}

void PaintBare(const Picture& picture, QImage* image) {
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
      painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
      painter.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
    }
    painter.drawText(picture.texts[i].baseline, QString::fromStdString(picture.texts[i].text));
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  const int paints = argc > 2 ? std::atoi(argv[2]) : 20;
  Picture picture = MakePicture();
  QImage ours(kWidth, kHeight, QImage::Format_RGB32), bare(kWidth, kHeight, QImage::Format_RGB32);
  {  // the bare drawing knows its text positions beforehand
    QPainter painter(&bare);
    const QFontMetrics metrics(painter.font(), &bare);
    for (Text& t : picture.texts) {
      const int width = metrics.horizontalAdvance(QString::fromStdString(t.text));
      t.baseline = QPoint(t.rect.left + (t.rect.Width() - width) / 2, t.rect.top + metrics.ascent());
    }
  }
  PaintOurs(picture, &ours);
  PaintBare(picture, &bare);
  long differing = 0;
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++) differing += ours.pixel(x, y) != bare.pixel(x, y);
  if (argc > 3) {  // a folder: both pictures go there, to be looked at
    ours.save(QString(argv[3]) + "/ours.png");
    bare.save(QString(argv[3]) + "/bare.png");
  }
  std::printf("picture: %zu edges, %zu boxes, %zu texts; pixels that differ: %ld\n", picture.edges.size(),
              picture.boxes.size(), picture.texts.size(), differing);

  using clock = std::chrono::steady_clock;
  std::vector<double> ours_ms, bare_ms, ratios;
  for (int r = 0; r < rounds; r++) {
    double ms[2];
    for (int turn = 0; turn < 2; turn++) {
      const bool mine = (turn == 0) == (r % 2 == 0);
      const auto start = clock::now();
      for (int p = 0; p < paints; p++) mine ? PaintOurs(picture, &ours) : PaintBare(picture, &bare);
      ms[mine ? 0 : 1] = std::chrono::duration<double, std::milli>(clock::now() - start).count() / paints;
    }
    ours_ms.push_back(ms[0]);
    bare_ms.push_back(ms[1]);
    ratios.push_back(ms[0] / ms[1]);
  }
  std::printf("paint, ms per picture (median of %d rounds of %d): ours %.3f [%.3f-%.3f], bare QPainter %.3f "
              "[%.3f-%.3f]; ours / bare %.2f (median of the rounds' ratios %.2f [%.2f-%.2f])\n",
              rounds, paints, Median(ours_ms), *std::min_element(ours_ms.begin(), ours_ms.end()),
              *std::max_element(ours_ms.begin(), ours_ms.end()), Median(bare_ms),
              *std::min_element(bare_ms.begin(), bare_ms.end()), *std::max_element(bare_ms.begin(), bare_ms.end()),
              Median(ours_ms) / Median(bare_ms), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  return 0;
}
