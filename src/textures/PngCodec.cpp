/*
 * Reads and writes PNG files over zlib. Encoding filters each row with whichever of the five
 * filters leaves the smallest signed byte sum, deflates all the rows, and wraps them in IHDR, IDAT
 * and IEND chunks, each with a CRC. Decoding walks the chunks with readChunks, checking each
 * chunk's length and CRC and gathering the header, palette, transparency and IDAT data.
 * DecodePngFile then inflates exactly the raw size the header implies, and readPass undoes the
 * filters for each pass (seven for Adam7, one otherwise), turning every pixel into RGBA. filterRow
 * serves both directions, so the writer and the reader apply the filters the same way.
 */
#include "textures/PngCodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>

namespace tavrel {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A chunk's length field may not exceed this.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;

// Big-endian; the caller must make sure four bytes can be read at `at`.
std::uint32_t readBig32(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

void appendBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC covers the type and the data but not the length field, so `start` is taken after the
// length is appended.
void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, ByteView data) {
  appendBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto sum = ::crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  appendBig32(out, static_cast<std::uint32_t>(sum));
}

// Ties go to left, then to up. Example: left 10, up 20, upLeft 15 gives an estimate of 15 and
// distances 5, 5 and 0, so upLeft wins.
std::uint8_t paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The five filters of a row: what filter `type` makes of `row` (read: undoes,
// when `undo`), with `previous` the row above as it was before filtering
// (zeros above the first) and `bpp` the bytes of a whole pixel.
void filterRow(int type, const std::uint8_t* row, const std::uint8_t* previous, std::size_t length, std::size_t bpp,
               bool undo, std::uint8_t* out) {
  // `row` and `out` must be separate buffers, because undoing reads earlier bytes of `out` while
  // reading all of `row`.
  for (std::size_t i = 0; i < length; ++i) {
    // Undoing reads the left neighbours already undone; filtering reads the originals.
    const int left = i >= bpp ? (undo ? out[i - bpp] : row[i - bpp]) : 0;
    const int up = previous[i];
    const int upLeft = i >= bpp ? previous[i - bpp] : 0;
    int predicted = 0;
    switch (type) {
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = up;
        break;
      case 3:
        // Summed as int before halving, so left 255 and up 0 predict 127 without 8-bit overflow.
        predicted = (left + up) / 2;
        break;
      case 4:
        predicted = paeth(left, up, upLeft);
        break;
      // Type 0 predicts zero, so its bytes pass through unchanged.
      default:
        break;
    }
    // Wraps modulo 256. Example: byte 5 with prediction 10 filters to 251, and undoing gives 251 +
    // 10 = 261, which wraps back to 5.
    out[i] = static_cast<std::uint8_t>(undo ? row[i] + predicted : row[i] - predicted);
  }
}

// ---- reading ----

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int depth = 0;
  int colourType = 0;
  bool interlaced = false;

  // Indexed and grey have one sample, grey with alpha two, RGB three; any other type gives four,
  // and Valid lets only type 6 through among those.
  int Channels() const {
    switch (colourType) {
      case 0:
      case 3:
        return 1;
      case 2:
        return 3;
      case 4:
        return 2;
      default:
        return 4;
    }
  }
  bool Valid() const {
    const auto allowed = [this](std::initializer_list<int> depths) {
      return std::find(depths.begin(), depths.end(), depth) != depths.end();
    };
    const bool depthFits = colourType == 0                                         ? allowed({1, 2, 4, 8, 16})
                           : colourType == 3                                       ? allowed({1, 2, 4, 8})
                           : colourType == 2 || colourType == 4 || colourType == 6 ? allowed({8, 16})
                                                                                   : false;
    // A zero or larger-than-2^31-1 width or height is refused, so both later fit an int.
    return width > 0 && height > 0 && width <= kMaxChunk && height <= kMaxChunk && depthFits;
  }
  // Bytes of a row of `columns` pixels, without its filter byte.
  std::uint64_t RowBytes(std::uint64_t columns) const {
    // Bits are rounded up to whole bytes. Example: 5 columns of 1-bit grey take (5 + 7) / 8 = 1
    // byte; 16-bit RGB takes 6 bytes per pixel.
    return (columns * static_cast<std::uint64_t>(Channels() * depth) + 7) / 8;
  }
  // Below 8 bits a pixel is less than a byte, and the filters then look one byte back, hence at
  // least 1.
  std::size_t PixelBytes() const { return static_cast<std::size_t>(std::max(1, Channels() * depth / 8)); }
};

// Adam7's passes: where each starts and how far apart its pixels are.
struct Pass {
  std::uint32_t column;
  std::uint32_t row;
  std::uint32_t columnStep;
  std::uint32_t rowStep;
};
constexpr std::array<Pass, 7> kAdam7 = {
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
constexpr Pass kWhole = {0, 0, 1, 1};

std::uint64_t passExtent(std::uint32_t size, std::uint32_t start, std::uint32_t step) {
  // Pixels of a pass along one side. Example: width 10, start 4, step 8 gives (6 + 7) / 8 = 1
  // column; width 3 with start 4 gives none.
  return size > start ? (std::uint64_t{size} - start + step - 1) / step : 0;
}

struct Chunks {
  Header header;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> paletteAlpha;       // tRNS of an indexed picture
  std::optional<std::array<int, 3>> keyColour;  // tRNS of a grey or RGB one: the samples that are transparent
  std::vector<std::uint8_t> compressed;
};

bool readHeader(const std::uint8_t* data, std::uint32_t length, Header& header) {
  // The 13 bytes are width, height, depth, colour type, then compression and filter methods (both
  // must be 0) and interlacing (0 or 1).
  if (length != 13) return false;
  header.width = readBig32(data);
  header.height = readBig32(data + 4);
  header.depth = data[8];
  header.colourType = data[9];
  header.interlaced = data[12] == 1;
  return data[10] == 0 && data[11] == 0 && data[12] <= 1 && header.Valid();
}

bool readTransparency(const std::uint8_t* data, std::uint32_t length, Chunks& chunks) {
  // Transparency samples are two big-endian bytes whatever the depth.
  const auto sample = [data](int k) { return (data[2 * k] << 8) | data[2 * k + 1]; };
  switch (chunks.header.colourType) {
    case 3:
      // Assigned before the length check; a table longer than 256 fails the whole file anyway.
      chunks.paletteAlpha.assign(data, data + length);
      return length <= 256;
    case 0:
      if (length != 2) return false;
      // Grey repeats its one key three times, so convertPixel compares a single three-sample form.
      chunks.keyColour = {sample(0), sample(0), sample(0)};
      return true;
    case 2:
      if (length != 6) return false;
      chunks.keyColour = {sample(0), sample(1), sample(2)};
      return true;
    // A transparency chunk for a type with its own alpha fails the file.
    default:
      return false;
  }
}

// The chunks that matter, checked; false for anything that is not a whole PNG file.
bool readChunks(ByteView bytes, Chunks& chunks, bool& headerRead) {
  // `headerRead` turns true as soon as a good IHDR is read, so the caller learns the size even
  // when a later chunk is bad or the file is cut short.
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return false;
  std::size_t at = kSignature.size();
  bool first = true;
  while (true) {
    // Each chunk spends 12 bytes on length, type and CRC; `at` never passes the end, so the
    // subtraction cannot wrap.
    if (bytes.size() - at < 12) return false;
    const std::uint32_t length = readBig32(&bytes[at]);
    // Written as a subtraction so that adding the length cannot overflow.
    if (length > kMaxChunk || bytes.size() - at - 12 < length) return false;
    const std::uint8_t* type = &bytes[at + 4];
    const std::uint8_t* data = type + 4;
    if (readBig32(data + length) != ::crc32(0, type, length + 4)) return false;
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    at += std::size_t{length} + 12;
    // IHDR must come first and only first; a second one fails.
    if (first != (name == "IHDR")) return false;
    first = false;
    if (name == "IHDR") {
      if (!readHeader(data, length, chunks.header)) return false;
      headerRead = true;
    } else if (name == "PLTE") {
      // At most 256 entries of three bytes.
      if (length % 3 != 0 || length > 768) return false;
      for (std::uint32_t k = 0; k < length; k += 3) chunks.palette.push_back({data[k], data[k + 1], data[k + 2]});
    } else if (name == "tRNS") {
      if (!readTransparency(data, length, chunks)) return false;
    } else if (name == "IDAT") {
      chunks.compressed.insert(chunks.compressed.end(), data, data + length);
    } else if (name == "IEND") {
      // IEND ends the walk, so anything after it is ignored; chunk types not named here are
      // skipped. An indexed picture needs a palette.
      return chunks.header.colourType != 3 || !chunks.palette.empty();
    }
  }
}

// Exactly `size` bytes inflated from `compressed`, or nothing.
std::optional<std::vector<std::uint8_t>> inflateExactly(const std::vector<std::uint8_t>& compressed,
                                                        std::uint64_t size) {
  // zlib counts its buffers in uInt.
  if (size > std::numeric_limits<uInt>::max()) return std::nullopt;
  // A stream longer than `size` fills the spare byte, so total_out exceeds `size` and the result
  // is refused.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) + 1);  // one more: a longer stream shows
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  // One call suffices, because the buffer holds the whole output.
  const int result = inflate(&stream, Z_FINISH);
  const bool exact = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  if (!exact) return std::nullopt;
  out.pop_back();
  return out;
}

// Sample k of a row at the header's depth, as stored (0 to 2^depth - 1).
int sampleAt(const std::uint8_t* row, std::uint64_t k, int depth) {
  // Bits below 8 are packed from the high end. Example: depth 2, k = 5 is bit 10, so byte 1, shift
  // 8 - 2 - 2 = 4, mask 3.
  if (depth == 16) return (row[2 * k] << 8) | row[2 * k + 1];
  if (depth == 8) return row[k];
  const std::uint64_t bit = k * static_cast<std::uint64_t>(depth);
  const int shift = 8 - depth - static_cast<int>(bit % 8);
  return (row[bit / 8] >> shift) & ((1 << depth) - 1);
}

std::uint8_t toLevel(int sample, int depth) {
  const int most = (1 << depth) - 1;
  // Rounds to 0..255. Example: depth 4, sample 7 gives (1785 + 7) / 15 = 119; a 16-bit 65535 gives
  // 255.
  return static_cast<std::uint8_t>((sample * 255 + most / 2) / most);
}

// Pixel `column` of an unfiltered row into `out` as red, green, blue, alpha;
// false for an index the palette lacks.
bool convertPixel(const Chunks& chunks, const std::uint8_t* row, std::uint64_t column, std::uint8_t* out) {
  const Header& header = chunks.header;
  const int channels = header.Channels();
  std::array<int, 4> samples{};
  for (int c = 0; c < channels; ++c)
    samples[static_cast<std::size_t>(c)] =
        sampleAt(row, column * static_cast<std::uint64_t>(channels) + static_cast<std::uint64_t>(c), header.depth);
  if (header.colourType == 3) {
    const auto index = static_cast<std::size_t>(samples[0]);
    if (index >= chunks.palette.size()) return false;
    const Rgb& colour = chunks.palette[index];
    out[0] = colour.red;
    out[1] = colour.green;
    out[2] = colour.blue;
    // Palette entries beyond the transparency table are opaque.
    out[3] = index < chunks.paletteAlpha.size() ? chunks.paletteAlpha[index] : 255;
    return true;
  }
  const bool grey = header.colourType == 0 || header.colourType == 4;
  const std::array<int, 3> colour = grey ? std::array<int, 3>{samples[0], samples[0], samples[0]}
                                         : std::array<int, 3>{samples[0], samples[1], samples[2]};
  for (std::size_t c = 0; c < 3; ++c) out[c] = toLevel(colour[c], header.depth);
  const bool hasAlpha = header.colourType == 4 || header.colourType == 6;
  out[3] = hasAlpha ? toLevel(samples[static_cast<std::size_t>(channels - 1)], header.depth)
                    : (chunks.keyColour == colour ? 0 : 255);
  return true;
}

// Undoes the filters of one pass and puts its pixels where they belong.
bool readPass(const Chunks& chunks, const Pass& pass, const std::uint8_t*& raw, RgbaPicture& picture) {
  const Header& header = chunks.header;
  const std::uint64_t columns = passExtent(header.width, pass.column, pass.columnStep);
  const std::uint64_t rows = passExtent(header.height, pass.row, pass.rowStep);
  if (columns == 0 || rows == 0) return true;
  const auto length = static_cast<std::size_t>(header.RowBytes(columns));
  // Each pass starts with a row of zeros above its first row.
  std::vector<std::uint8_t> previous(length, 0);
  std::vector<std::uint8_t> row(length);
  for (std::uint64_t r = 0; r < rows; ++r) {
    const int filter = *raw++;
    if (filter > 4) return false;
    filterRow(filter, raw, previous.data(), length, header.PixelBytes(), true, row.data());
    raw += length;
    const std::uint64_t y = pass.row + r * pass.rowStep;
    for (std::uint64_t c = 0; c < columns; ++c) {
      const std::uint64_t x = pass.column + c * pass.columnStep;
      // A pass pixel (c, r) lands at (x, y) of the whole picture.
      if (!convertPixel(chunks, row.data(), c, &picture.rgba[(y * header.width + x) * 4])) return false;
    }
    // The unfiltered row becomes the row above, as undoing needs.
    previous.swap(row);
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePngFile(const Picture& picture) {
  // The pixels must fill exactly width * height * 3 bytes.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != picture.Offset(0, picture.height))
    return std::nullopt;
  const auto width = static_cast<std::size_t>(picture.width);
  const std::size_t length = width * 3;
  // Each row with the filter that leaves the smallest sum of its bytes taken
  // as signed: the usual guess at what deflates best.
  std::vector<std::uint8_t> raw;
  raw.reserve((length + 1) * static_cast<std::size_t>(picture.height));
  std::vector<std::uint8_t> previous(length, 0);
  std::vector<std::uint8_t> candidate(length);
  std::vector<std::uint8_t> best(length);
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = &picture.rgb[picture.Offset(0, y)];
    std::uint64_t bestCost = std::numeric_limits<std::uint64_t>::max();
    int bestType = 0;
    for (int type = 0; type <= 4; ++type) {
      filterRow(type, row, previous.data(), length, 3, false, candidate.data());
      std::uint64_t cost = 0;
      // A byte is taken as signed, so 250 costs 6.
      for (const std::uint8_t byte : candidate) cost += byte < 128 ? byte : 256 - byte;
      // Strict less-than keeps the lowest type on ties; swapping keeps the winner while
      // `candidate` is reused.
      if (cost < bestCost) {
        bestCost = cost;
        bestType = type;
        best.swap(candidate);
      }
    }
    raw.push_back(static_cast<std::uint8_t>(bestType));
    raw.insert(raw.end(), best.begin(), best.end());
    // The next row is filtered against the original row, not the filtered one.
    previous.assign(row, row + length);
  }
  // compressBound gives room for the worst case; compress2 shrinks packedSize to what it used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return std::nullopt;
  packed.resize(packedSize);

  std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  appendBig32(header, static_cast<std::uint32_t>(picture.width));
  appendBig32(header, static_cast<std::uint32_t>(picture.height));
  // Depth 8 and colour type 2, then compression, filter and interlace fields of 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits of red, green and blue; no interlacing
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", packed);
  appendChunk(file, "IEND", {});
  return file;
}

std::optional<RgbaPicture> DecodePngFile(ByteView bytes, std::int64_t maxPixels) {
  Chunks chunks;
  bool headerRead = false;
  const bool whole = readChunks(bytes, chunks, headerRead);
  // Without a good header not even the size is known.
  if (!headerRead) return std::nullopt;
  const Header& header = chunks.header;
  RgbaPicture picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  // A negative maxPixels counts as 0. Too large a picture returns its size with empty pixels
  // before the rest of the file is judged.
  if (std::uint64_t{header.width} * header.height > static_cast<std::uint64_t>(std::max<std::int64_t>(maxPixels, 0)))
    return picture;
  if (!whole) return std::nullopt;
  std::uint64_t rawSize = 0;
  const auto passes = header.interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(&kWhole, 1);
  for (const Pass& pass : passes) {
    const std::uint64_t columns = passExtent(header.width, pass.column, pass.columnStep);
    const std::uint64_t rows = passExtent(header.height, pass.row, pass.rowStep);
    // Each row adds a filter byte; a pass with no columns has no rows in the data.
    if (columns > 0) rawSize += rows * (1 + header.RowBytes(columns));
  }
  const auto raw = inflateExactly(chunks.compressed, rawSize);
  if (!raw) return std::nullopt;
  picture.rgba.resize(std::size_t{header.width} * header.height * 4);
  const std::uint8_t* at = raw->data();
  for (const Pass& pass : passes)
    if (!readPass(chunks, pass, at, picture)) return std::nullopt;
  return picture;
}

WriteResult WritePngFile(const std::filesystem::path& path, const Picture& picture) {
  const auto bytes = EncodePngFile(picture);
  // A picture that cannot be encoded is reported as a write failure, and nothing is written.
  if (!bytes) return {WriteResult::Failure::Write, path, std::make_error_code(std::errc::invalid_argument)};
  return writeFileAtomically(path, *bytes);
}

}  // namespace tavrel
