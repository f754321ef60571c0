/*
 * Converts between the program's pixel buffers and image files through Qt. EncodePng wraps an RGB
 * Picture in a QImage, and PngBytes saves it as PNG in memory. WritePngFile encodes a QImage the
 * same way and hands the bytes to writeFileAtomically. DecodePicture reads any format QImageReader
 * knows into tightly packed RGBA rows.
 */
#include "app/PngEncoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace tavrel {
namespace {

std::optional<std::vector<std::uint8_t>> PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // Light compression: a little larger, several times faster to write than the default.
  constexpr int kQuality = 80;
  // A null image, a buffer that will not open and a failed save each give nothing, never partial
  // bytes.
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", kQuality))
    return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Picture& picture) {
  // The vector must be exactly Offset(0, height) long, because the QImage below reads it in place
  // with rows of width * 3 bytes.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != picture.Offset(0, picture.height))
    return std::nullopt;
  return PngBytes(QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888));
}

std::optional<RgbaPicture> DecodePicture(ByteView bytes, std::int64_t maxPixels) {
  // fromRawData does not copy, so the reader works straight on the caller's bytes until this
  // function returns.
  const QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer);
  // The size comes from the header, before anything is allocated for the pixels.
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  RgbaPicture picture{size.width(), size.height(), {}};
  // An oversized picture returns its size with empty rgba. The product is 64-bit, e.g. 5000 by
  // 4000 is 20,000,000 pixels, over a limit of 16,000,000.
  if (std::int64_t{size.width()} * size.height() > maxPixels) return picture;
  const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888);
  // A read whose size differs from the header's is treated as a failure.
  if (image.isNull() || image.size() != size) return std::nullopt;
  const auto rowBytes = static_cast<std::size_t>(size.width()) * 4;
  picture.rgba.resize(rowBytes * static_cast<std::size_t>(size.height()));
  // The copy goes row by row because QImage scan lines can be padded; the result has width * 4
  // bytes per row.
  for (int row = 0; row < size.height(); ++row)
    std::copy_n(image.constScanLine(row), rowBytes, picture.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row);
  return picture;
}

WriteResult WritePngFile(const QImage& image, const std::filesystem::path& path) {
  const auto bytes = PngBytes(image);
  // A failed encoding is reported as a Write failure with invalid_argument.
  if (!bytes) return {WriteResult::Failure::Write, path, std::make_error_code(std::errc::invalid_argument)};
  return writeFileAtomically(path, ByteView(bytes->data(), bytes->size()));
}

}  // namespace tavrel
