#include "engine/res/png_decode.h"

#include <libdeflate.h>
#include <stb/stb_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace lk {
namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr uint32_t kMaxSide = 1u << 24;
// The largest picture decoded: 8192 x 8192 RGBA8 (256 MiB), beyond any texture a phone takes.
constexpr uint64_t kMaxPictureBytes = uint64_t(1) << 28;
// Deflate expands at most 1032:1 (a 258-byte match coded in two bits): image data shorter than the
// picture over that ratio cannot fill it, which is told before the picture's buffer is allocated.
constexpr uint64_t kMaxInflateRatio = 1032;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool IsType(const uint8_t* type, const char* name) {
  return std::memcmp(type, name, 4) == 0;
}

// One decompressor per thread: the worker and the main thread decode at once.
libdeflate_decompressor* ThreadDecompressor() {
  struct Owner {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Owner() { libdeflate_free_decompressor(d); }
  };
  thread_local Owner owner;
  return owner.d;
}

inline uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Reverses one row's filter in place; prior is the row above, unfiltered (zeros above the first row).
// False for a filter type PNG does not define.
template <int Bpp>
bool UnfilterRowScalar(uint8_t filter, uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (size_t i = Bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - Bpp]);
      return true;
    case 2:
      for (size_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      return true;
    case 3:
      for (size_t i = 0; i < Bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
      for (size_t i = Bpp; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - Bpp] + prior[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < Bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      for (size_t i = Bpp; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - Bpp], prior[i], prior[i - Bpp]));
      return true;
    default:
      return false;
  }
}

#if defined(__SSE2__)
// The four-byte pixels of RGBA rows, one pixel a step for the filters that depend on the pixel before
// (the stream's own order), sixteen bytes a step for Up.
inline __m128i Load4(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}
inline void Store4(uint8_t* p, __m128i v) {
  const int32_t x = _mm_cvtsi128_si32(v);
  std::memcpy(p, &x, 4);
}
inline __m128i Abs16(__m128i x) {
  return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// One pixel of the Paeth filter in sixteen-bit lanes: a the pixel before, b the one above, c the one above
// a, x the filtered bytes. What does not depend on a comes first, so the chain from one pixel to the next
// stays short; the high byte of each lane stays zero.
inline __m128i PaethStep(__m128i a, __m128i b, __m128i c, __m128i x) {
  const __m128i pa = _mm_sub_epi16(b, c);
  const __m128i absA = Abs16(pa);
  const __m128i pb = _mm_sub_epi16(a, c);
  const __m128i absB = Abs16(pb), absC = Abs16(_mm_add_epi16(pa, pb));
  const __m128i bOrC = Select(_mm_cmpgt_epi16(absB, absC), c, b);
  return _mm_add_epi8(Select(_mm_cmpgt_epi16(absA, _mm_min_epi16(absB, absC)), bOrC, a), x);
}
inline __m128i Widen(const uint8_t* p) {
  return _mm_unpacklo_epi8(Load4(p), _mm_setzero_si128());
}
inline void StoreNarrow(uint8_t* p, __m128i v) {
  Store4(p, _mm_packus_epi16(v, v));
}

// Two Paeth rows at once, the second one pixel behind the first: each pixel waits on the one before it
// in its row, so two rows interleaved keep the processor twice as busy. first's prior is prior, second's
// is first.
void PaethRowPairRgba(uint8_t* __restrict first, uint8_t* __restrict second, const uint8_t* __restrict prior,
                      size_t n) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a0 = PaethStep(zero, Widen(prior), zero, Widen(first)), b0 = Widen(prior);
  StoreNarrow(first, a0);
  __m128i a1 = zero, b1 = zero;
  for (size_t i = 4; i < n; i += 4) {
    const __m128i above1 = a0;  // first's pixel i - 4, above second's pixel i - 4
    const __m128i c0 = b0;
    b0 = Widen(prior + i);
    a0 = PaethStep(a0, b0, c0, Widen(first + i));
    StoreNarrow(first + i, a0);
    const __m128i c1 = b1;
    b1 = above1;
    a1 = PaethStep(a1, b1, c1, Widen(second + i - 4));
    StoreNarrow(second + i - 4, a1);
  }
  a1 = PaethStep(a1, a0, b1, Widen(second + n - 4));
  StoreNarrow(second + n - 4, a1);
}

bool UnfilterRowRgba(uint8_t filter, uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  switch (filter) {
    case 0:
      return true;
    case 1: {
      __m128i a = zero;
      for (size_t i = 0; i < n; i += 4) {
        a = _mm_add_epi8(a, Load4(row + i));
        Store4(row + i, a);
      }
      return true;
    }
    case 2: {
      size_t i = 0;
      for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
      }
      for (; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      return true;
    }
    case 3: {
      // _mm_avg_epu8 rounds up; the filter's average rounds down, one less where a + b is odd.
      const __m128i one = _mm_set1_epi8(1);
      __m128i a = zero;
      for (size_t i = 0; i < n; i += 4) {
        const __m128i b = Load4(prior + i);
        const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        a = _mm_add_epi8(Load4(row + i), avg);
        Store4(row + i, a);
      }
      return true;
    }
    case 4: {
      __m128i a = _mm_setzero_si128(), b = a;
      for (size_t i = 0; i < n; i += 4) {
        const __m128i c = b;
        b = Widen(prior + i);
        a = PaethStep(a, b, c, Widen(row + i));
        StoreNarrow(row + i, a);
      }
      return true;
    }
    default:
      return false;
  }
}
#endif

template <int Bpp>
bool UnfilterRow(uint8_t filter, uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n) {
#if defined(__SSE2__)
  if constexpr (Bpp == 4) return UnfilterRowRgba(filter, row, prior, n);
#endif
  return UnfilterRowScalar<Bpp>(filter, row, prior, n);
}

// The picture's form, from its header chunk.
struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
  int channels = 0;  // 3 (RGB) or 4 (RGBA)
};

// Reads the 13-byte header: Ok for the form decoded here, Unsupported for other valid forms.
PngStatus ReadHeader(const uint8_t* p, Header& header, std::string& why) {
  header.width = ReadU32(p);
  header.height = ReadU32(p + 4);
  const int depth = p[8], colour = p[9], compression = p[10], filter = p[11], interlace = p[12];
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide) {
    why =
        "its size " + std::to_string(header.width) + "x" + std::to_string(header.height) + " is out of range";
    return PngStatus::Damaged;
  }
  if (compression != 0 || filter != 0 || interlace > 1) {
    why = "its header names an unknown compression, filter or interlace method";
    return PngStatus::Damaged;
  }
  if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) {
    why = "bit depth " + std::to_string(depth) + ", colour type " + std::to_string(colour) +
          (interlace ? ", interlaced" : "") + " is left to stb_image";
    return PngStatus::Unsupported;
  }
  header.channels = colour == 6 ? 4 : 3;
  return PngStatus::Ok;
}

// Unfilters the inflated rows (each a filter byte and width * channels bytes, starting at raw) into RGBA8
// rows from the start of buf. An RGBA row moves down onto its place once unfiltered; an RGB row, inflated
// at the end of the buffer, is copied aside (it is the next row's prior) and spread to four channels.
template <int Channels>
bool UnfilterRows(uint8_t* buf, size_t rawOffset, const Header& h, std::string& why) {
  const size_t stride = size_t(h.width) * Channels;
  const size_t outStride = size_t(h.width) * 4;
  std::vector<uint8_t> priorRow(stride, 0);
  const uint8_t* prior = priorRow.data();
  for (size_t y = 0; y < h.height; ++y) {
    uint8_t* raw = buf + rawOffset + y * (stride + 1);
    uint8_t* row = raw + 1;
#if defined(__SSE2__)
    if constexpr (Channels == 4) {
      if (raw[0] == 4 && y + 1 < h.height && raw[stride + 1] == 4) {
        uint8_t* second = row + stride + 1;
        PaethRowPairRgba(row, second, prior, stride);
        std::memmove(buf + y * outStride, row, stride);
        std::memmove(buf + (y + 1) * outStride, second, stride);
        prior = buf + (y + 1) * outStride;
        ++y;
        continue;
      }
    }
#endif
    if (!UnfilterRow<Channels>(raw[0], row, prior, stride)) {
      why = "row " + std::to_string(y) + " has unknown filter type " + std::to_string(raw[0]);
      return false;
    }
    uint8_t* dst = buf + y * outStride;
    if constexpr (Channels == 4) {
      std::memmove(dst, row, stride);
      prior = dst;
    } else {
      std::memcpy(priorRow.data(), row, stride);
      const uint8_t* src = priorRow.data();
      for (size_t x = 0; x < h.width; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
      }
    }
  }
  return true;
}

}  // namespace

PngStatus DecodeSimplePng(const uint8_t* data, size_t size, std::vector<uint8_t>& out, PngSize& pictureSize,
                          std::string& why) {
  out.clear();
  pictureSize = {};
  const auto fail = [&](PngStatus status, std::string reason) {
    why = std::move(reason);
    std::vector<uint8_t>().swap(out);
    return status;
  };
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
    return fail(PngStatus::Damaged, "it is not a PNG file");

  Header header;
  bool haveHeader = false;
  std::vector<std::pair<const uint8_t*, size_t>> parts;  // the image data chunks, in order
  size_t dataBytes = 0;
  for (size_t pos = sizeof kSignature; pos < size;) {
    if (size - pos < 12) return fail(PngStatus::Damaged, "it ends inside a chunk");
    const uint32_t length = ReadU32(data + pos);
    if (length > 0x7fffffffu || length > size - pos - 12)
      return fail(PngStatus::Damaged, "a chunk runs past the end of the file");
    const uint8_t* type = data + pos + 4;
    const uint8_t* body = type + 4;
    const std::string name(reinterpret_cast<const char*>(type), 4);
    const bool critical = !(type[0] & 0x20);
    if (critical && libdeflate_crc32(0, type, length + 4) != ReadU32(body + length))
      return fail(PngStatus::Damaged, "the CRC of its " + name + " chunk is wrong");
    if (!haveHeader) {
      if (!IsType(type, "IHDR") || length != 13)
        return fail(PngStatus::Damaged, "it does not start with a header");
      std::string reason;
      const PngStatus status = ReadHeader(body, header, reason);
      if (status != PngStatus::Ok) return fail(status, reason);
      haveHeader = true;
    } else if (IsType(type, "IDAT")) {
      parts.emplace_back(body, length);
      dataBytes += length;
    } else if (IsType(type, "IEND")) {
      break;
    } else if (IsType(type, "tRNS")) {
      return fail(PngStatus::Unsupported, "a colour key is left to stb_image");
    } else if (critical && !IsType(type, "PLTE")) {
      return fail(PngStatus::Unsupported, "chunk " + name + " is left to stb_image");
    }
    pos += 12 + size_t(length);
  }
  if (!haveHeader) return fail(PngStatus::Damaged, "it has no header");
  if (parts.empty()) return fail(PngStatus::Damaged, "it has no image data");

  const uint64_t stride = uint64_t(header.width) * uint64_t(header.channels);
  const uint64_t rawBytes = uint64_t(header.height) * (stride + 1);
  const uint64_t pictureBytes = uint64_t(header.width) * header.height * 4;
  if (pictureBytes > kMaxPictureBytes) return fail(PngStatus::Damaged, "its picture is larger than 256 MiB");
  if (rawBytes / kMaxInflateRatio > dataBytes)
    return fail(PngStatus::Damaged, "its image data is too short for its size");

  // Several data chunks make one stream: joined, they cost a copy of the compressed bytes only.
  std::vector<uint8_t> joined;
  const uint8_t* stream = parts.front().first;
  if (parts.size() > 1) {
    joined.reserve(dataBytes);
    for (const auto& [start, length] : parts) joined.insert(joined.end(), start, start + length);
    stream = joined.data();
  }
  const size_t bufBytes = static_cast<size_t>(rawBytes > pictureBytes ? rawBytes : pictureBytes);
  const size_t rawOffset = bufBytes - static_cast<size_t>(rawBytes);
  try {
    out.resize(bufBytes);
  } catch (const std::bad_alloc&) {
    return fail(PngStatus::Damaged, "there is no memory for its picture");
  }
  const libdeflate_result inflated = libdeflate_zlib_decompress(ThreadDecompressor(), stream, dataBytes,
                                                                out.data() + rawOffset, rawBytes, nullptr);
  if (inflated != LIBDEFLATE_SUCCESS) {
    return fail(PngStatus::Damaged, inflated == LIBDEFLATE_SHORT_OUTPUT ? "its image data ends early"
                                    : inflated == LIBDEFLATE_INSUFFICIENT_SPACE
                                        ? "its image data is too long"
                                        : "its image data is corrupt");
  }
  std::vector<uint8_t>().swap(joined);
  std::string reason;
  const bool ok = header.channels == 4 ? UnfilterRows<4>(out.data(), rawOffset, header, reason)
                                       : UnfilterRows<3>(out.data(), rawOffset, header, reason);
  if (!ok) return fail(PngStatus::Damaged, reason);
  out.resize(static_cast<size_t>(pictureBytes));
  pictureSize = {static_cast<int>(header.width), static_cast<int>(header.height)};
  return PngStatus::Ok;
}

bool DecodePngWithStb(const uint8_t* data, size_t size, std::vector<uint8_t>& out, PngSize& pictureSize,
                      std::string& why) {
  out.clear();
  pictureSize = {};
  if (size > INT_MAX) {
    why = "it is too large for stb_image";
    return false;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!pixels) {
    why = "stb_image cannot read it";
    return false;
  }
  out.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  pictureSize = {w, h};
  return true;
}

bool DecodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& out, PngSize& pictureSize,
               std::string& why) {
  const PngStatus status = DecodeSimplePng(data, size, out, pictureSize, why);
  if (status == PngStatus::Unsupported) return DecodePngWithStb(data, size, out, pictureSize, why);
  return status == PngStatus::Ok;
}

}  // namespace lk
