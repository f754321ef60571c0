#include "app/QtPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace tavrel {

std::optional<RgbaPicture> DecodePicture(ByteView bytes, std::int64_t maxPixels) {
  const QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer);
  // The size comes from the header, before anything is allocated for the pixels.
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  RgbaPicture picture{size.width(), size.height(), {}};
  if (std::int64_t{size.width()} * size.height() > maxPixels) return picture;
  const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull() || image.size() != size) return std::nullopt;
  const auto rowBytes = static_cast<std::size_t>(size.width()) * 4;
  picture.rgba.resize(rowBytes * static_cast<std::size_t>(size.height()));
  for (int row = 0; row < size.height(); ++row)
    std::copy_n(image.constScanLine(row), rowBytes, picture.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row);
  return picture;
}

// A view's frame is written by Qt with light compression: a little larger, several
// times faster than the best compression the pictures shared with tavrel-cli get.
WriteResult WritePngFile(const QImage& image, const std::filesystem::path& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  constexpr int kQuality = 80;
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", kQuality))
    return {WriteResult::Failure::Write, path, std::make_error_code(std::errc::invalid_argument)};
  return writeFileAtomically(
      path, ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tavrel
