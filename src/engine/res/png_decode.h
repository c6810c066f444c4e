#pragma once
// Decodes PNG files into RGBA8 pixels. The form the art build writes (8-bit RGB or RGBA, not interlaced) is
// decoded here: the image data is inflated in one call (libdeflate) into the pixel buffer itself and its
// rows are unfiltered in place, so a decode holds the file and the picture and nothing more. Every other
// form (palette, grey, 16-bit, interlaced, a colour key) is handed to stb_image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lk {

/// What DecodeSimplePng made of a file.
enum class PngStatus {
  Ok,           // decoded
  Unsupported,  // a valid form this decoder leaves to stb_image
  Damaged,      // not a readable PNG: refused
};

/// A decoded picture's size in pixels.
struct PngSize {
  int width = 0;
  int height = 0;
};

/// Decodes an 8-bit RGB or RGBA, non-interlaced PNG into out (width * height * 4 bytes, rows top first);
/// the critical chunks' CRCs and the image data's Adler-32 are checked. On anything but Ok, why says what
/// stopped it and out is left empty.
PngStatus DecodeSimplePng(const uint8_t* data, size_t size, std::vector<uint8_t>& out, PngSize& pictureSize,
                          std::string& why);

/// Decodes any PNG stb_image reads into RGBA8 pixels; false (out empty, why set) when it cannot.
bool DecodePngWithStb(const uint8_t* data, size_t size, std::vector<uint8_t>& out, PngSize& pictureSize,
                      std::string& why);

/// Decodes with DecodeSimplePng, handing the forms it leaves to DecodePngWithStb; false (out empty, why
/// set) for a file neither reads.
bool DecodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& out, PngSize& pictureSize,
               std::string& why);

}  // namespace lk
