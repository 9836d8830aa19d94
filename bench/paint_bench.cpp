// The paint benchmark: the picture of a 256-key tree, as the view paints it, drawn through the
// layer's Qt surface (QtPainterDC) and with a bare QPainter (tree_picture.h), alternately, in
// one process, on a white 1280 x 1024 image. Both images are compared pixel by pixel first.
// Each round times PAINTS paints of each (order alternating between rounds); the medians of
// the rounds and their ratio are printed.
//   paint_bench [ROUNDS [PAINTS [FOLDER]]]   (FOLDER: where ours.png and bare.png go)
// Without a display, run it with QT_QPA_PLATFORM=offscreen.
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "bench/tree_picture.h"
#include "platform/qt/QtPainterDC.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

void PaintOurs(const TreePicture& picture, QImage* image) {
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  const int paints = argc > 2 ? std::atoi(argv[2]) : 20;
  QImage ours(kWidth, kHeight, QImage::Format_RGB32), bare(kWidth, kHeight, QImage::Format_RGB32);
  // 256 distinct keys from rand() (never seeded, as in the program).
  Tree tree;
  tree_init(&tree);
  std::set<int32_t> keys;
  while (keys.size() < 256) {
    const int32_t key = std::rand();
    if (keys.insert(key).second) tree_insert(&tree, key, 0);
  }
  const TreePicture picture = MakeTreePicture(&tree, kWidth, kHeight, &bare);
  tree_clear(&tree);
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
