// Build-time helper: decodes one icon PNG into raw RGBA8888 rows, top row first,
// so that the program can set its window icon without loading an image decoder
// (and scanning every image plugin) before its first window shows.
//   icon_pixels IN.png OUT.rgba
#include <QFile>
#include <QImage>
#include <cstdio>

namespace {

int Fail(const char* what, const char* path) {
  std::fprintf(stderr, "icon_pixels: %s: %s\n", path, what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_pixels IN.png OUT.rgba\n");
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) return Fail("cannot be read as an image", argv[1]);
  if (image.width() != image.height()) return Fail("the icon is not square", argv[1]);
  image.convertTo(QImage::Format_RGBA8888);

  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return Fail("cannot be written", argv[2]);
  const qint64 row = qint64(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const char*>(image.constScanLine(y));
    if (out.write(line, row) != row) return Fail("write failed", argv[2]);
  }
  if (!out.flush()) return Fail("write failed", argv[2]);
  return 0;
}
