// The bare Qt program that the snapshot comparison runs against the program's own --snapshot:
// it reads the key file, builds the tree with the library as a first step does, draws the
// view's picture with a bare QPainter on an image of the client area's size and saves it.
//   snapshot_bare KEYFILE OUT.png [WIDTHxHEIGHT]      (QT_QPA_PLATFORM=offscreen)
// Built twice: snapshot_bare is a QGuiApplication, snapshot_bare_widgets (BARE_WIDGETS defined) a
// QApplication, the bare program of the widgets kind that the program itself is; neither opens a
// window.
#if defined(BARE_WIDGETS)
#include <QApplication>
using BareApplication = QApplication;
#else
#include <QGuiApplication>
using BareApplication = QGuiApplication;
#endif
#include <QImage>

#include <cstdio>
#include <fstream>

#include "bench/tree_picture.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: snapshot_bare KEYFILE OUT.png [WIDTHxHEIGHT]\n", stderr);
    return 2;
  }
  BareApplication app(argc, argv);
  int width = 1280, height = 1024;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) return 2;
  Tree tree;
  tree_init(&tree);
  std::ifstream keys(argv[1]);
  int32_t key;
  for (int i = 0; i < 256 && keys >> key; i++) tree_insert(&tree, key, 0);
  QImage image(width, height, QImage::Format_RGB32);
  const TreePicture picture = MakeTreePicture(&tree, width, height, &image);
  PaintBare(picture, &image);
  tree_clear(&tree);
  return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
