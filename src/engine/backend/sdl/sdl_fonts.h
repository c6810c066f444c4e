#pragma once
// Text for the SDL renderer: Noto Sans CJK faces found with fontconfig (the device language's face first,
// then the others, then WenQuanYi Micro Hei, then any sans face), chosen glyph by glyph so that Chinese,
// Japanese, Korean and Latin text never shows boxes; laid out, rasterised and kept in an LRU cache.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/device.h"
#include "engine/render/renderer.h"

namespace lk::sdl {

struct FontFace {
  std::string family;
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
};

/// The faces to use for a language, best first: found through fontconfig, or nothing when it finds none.
std::vector<FontFace> FindFontFaces(Language language);

class TextCache {
 public:
  /// Text drawn on that SDL renderer with the faces (the first is the main face).
  TextCache(SDL_Renderer* renderer, std::vector<FontFace> faces);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Size of a text block in pixels (wrapWidth <= 0: no wrapping).
  Vec2 Measure(const std::string& text, float fontSize, float wrapWidth, float lineSpacing = 1);
  /// Draws a run into its box with its alignment and colour.
  void Draw(const TextRun& run);
  /// True when some face could be opened.
  bool HasFonts() const { return !faces_.empty(); }
  /// Index of the face that draws a code point (0 when none has it).
  int FaceFor(char32_t ch);
  /// Code points of the text (controls and spaces aside) that no face provides.
  int MissingGlyphs(const std::string& utf8);
  const std::vector<FontFace>& faces() const { return faces_; }
  /// Number of cached text blocks (tests check the cache holds).
  size_t CachedBlocks() const { return blocks_.size(); }
  /// Keeps at most this many blocks.
  void SetCapacity(size_t blocks) { capacity_ = blocks; }

 private:
  struct Glyphs {
    int face;
    std::string utf8;
    int width;
  };
  struct Line {
    std::vector<Glyphs> runs;
    int width = 0;
  };
  struct Block {
    std::vector<Line> lines;
    int width = 0, height = 0, lineHeight = 0;
    SDL_Texture* texture = nullptr;  // made on first draw
    std::list<std::string>::iterator lru;
  };
  TTF_Font* Font(int face, int pixelSize);
  Block& Layout(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing, int halign);
  void Rasterise(Block& block, int pixelSize, int halign);
  void Evict();

  SDL_Renderer* renderer_;
  std::vector<FontFace> faces_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::unordered_map<char32_t, int> faceOf_;
  std::unordered_map<std::string, Block> blocks_;
  std::list<std::string> order_;  // most recent first
  size_t capacity_ = 256;
  bool ttfStarted_ = false;
};

/// Decodes UTF-8; bad bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
/// Encodes one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace lk::sdl
