/*
 * Finds installed fonts through fontconfig and turns UTF-8 text into cached textures for an SDL
 * renderer. FindFontFaces gives an ordered face list, and TextCache keeps the faces that open; a
 * face's position in that list is its number from then on. Draw and Measure both go through
 * Layout, which decodes, picks a face per character, wraps and caches the block. Draw alone
 * rasterises, on first use, in white, and tints the texture when copying it. Blocks sit in a map
 * with a recency list beside it, and the two must change together.
 */
#include "engine/backend/sdl/sdl_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/platform/log.h"

namespace lk::sdl {

namespace {

// Compares without regard to case, one byte at a time. The cast to unsigned char matters because
// tolower is undefined for negative values other than EOF.
bool SameName(const std::string& a, const char* b) {
  const size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The face fontconfig picks for a family, only when it really is that family (not a stand-in); an empty
// family asks for the best sans face of any name.
bool MatchFamily(const std::string& family, FontFace& out) {
  // The pattern and the match are both owned here and need destroying on every path out.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  // Both substitutions must run before FcFontMatch, which expects a pattern already completed with
  // the configuration's rules and defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  // An empty family accepts any match, so the name loop is skipped. Otherwise each name the face
  // lists is tried, since one face can carry several, for instance in different languages.
  bool ok = family.empty();
  FcChar8* name = nullptr;
  for (int i = 0; !ok && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    ok = SameName(family, reinterpret_cast<const char*>(name));
  FcChar8* file = nullptr;
  // Stays 0 when the match carries no index. In a collection file it tells apart the faces that
  // share one path.
  int index = 0;
  if (ok && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcChar8* found = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &found);
    // The fontconfig strings belong to match, so they are copied into out before it is destroyed.
    out = {found ? reinterpret_cast<const char*>(found) : family, reinterpret_cast<const char*>(file), index};
  } else {
    ok = false;
  }
  FcPatternDestroy(match);
  return ok;
}

// Tells Layout where a line may break without a space. The ranges are wider than ideographs: the
// first also covers kana and CJK punctuation, and others cover Hangul syllables and fullwidth
// forms.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

// Order decides the look: FaceFor takes the first face that has a character, and the regional
// faces draw many shared Han code points differently. Japanese therefore puts JP first and keeps
// the others as fallbacks. Families that are not installed are skipped, so the list may be short
// or empty.
std::vector<FontFace> FindFontFaces(Language language) {
  const char* sc = "Noto Sans CJK SC";
  const char* tc = "Noto Sans CJK TC";
  const char* jp = "Noto Sans CJK JP";
  const char* kr = "Noto Sans CJK KR";
  std::vector<const char*> order;
  switch (language) {
    case Language::ChineseTraditional:
      order = {tc, sc, jp, kr};
      break;
    case Language::Japanese:
      order = {jp, sc, tc, kr};
      break;
    case Language::Korean:
      order = {kr, sc, tc, jp};
      break;
    default:
      order = {sc, tc, jp, kr};
      break;
  }
  order.push_back("WenQuanYi Micro Hei");
  order.push_back("");  // whatever sans face the system has, for Latin at least
  std::vector<FontFace> faces;
  if (!FcInit()) {
    log::Error("fontconfig could not start; text will not be drawn", log::Channel::General);
    return faces;
  }
  // Nothing else in the process uses fontconfig: hand its caches back at exit (leak checkers see them).
  static const bool finiAtExit = [] { return std::atexit(FcFini) == 0; }();
  (void)finiAtExit;
  for (const char* family : order) {
    FontFace f;
    if (!MatchFamily(family, f)) continue;
    // The generic sans request can return a face already found by name. File and index are
    // compared together, as one collection file may hold several distinct faces.
    const bool dup = std::any_of(faces.begin(), faces.end(),
                                 [&](const FontFace& g) { return g.file == f.file && g.index == f.index; });
    if (!dup) faces.push_back(f);
  }
  if (faces.empty())
    log::Error("no font found through fontconfig; text will not be drawn", log::Channel::General);
  return faces;
}

// Malformed input yields U+FFFD and advances by one byte, so decoding resumes at the next possible
// lead byte and the loop always ends. For a valid sequence such as E4 B8 AD, the lead gives 4,
// then 0x138, then 0x4E2D.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates and values past the Unicode limit are rejected even when their bytes are well
    // formed.
    if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? len : 1;
  }
  return out;
}

// Reverses DecodeUtf8 for one code point, six bits per trailing byte: 0x4E2D becomes E4 B8 AD.
// Layout uses it to rebuild the text of each run.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// If SDL_ttf does not start, faces_ stays empty; Measure then estimates and Draw does nothing.
TextCache::TextCache(SDL_Renderer* renderer, std::vector<FontFace> faces) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError(), log::Channel::General);
    return;
  }
  ttfStarted_ = true;
  // Keep only faces that open.
  for (FontFace& f : faces) {
    TTF_Font* probe = TTF_OpenFontIndex(f.file.c_str(), 16, f.index);
    if (!probe) {
      log::Warning("font " + f.file + " does not open: " + TTF_GetError(), log::Channel::General);
      continue;
    }
    TTF_CloseFont(probe);
    faces_.push_back(std::move(f));
  }
}

// Textures go while the renderer still exists, so the renderer must outlive this cache. Fonts must
// be closed before TTF_Quit, which runs only if the matching TTF_Init succeeded.
TextCache::~TextCache() {
  for (auto& [key, block] : blocks_)
    if (block.texture) SDL_DestroyTexture(block.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int face, int pixelSize) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
  auto key = std::make_pair(face, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(faces_[face].file.c_str(), pixelSize, faces_[face].index);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so it is not tried again on each call. The map owns the
  // font; callers must not close it.
  fonts_[key] = f;
  return f;
}

// ASCII goes straight to face 0. For the rest, the first face with the glyph wins and the answer
// is remembered, including the fallback to 0 when no face has it. Size 16 serves for the test
// because coverage does not depend on size.
int TextCache::FaceFor(char32_t ch) {
  if (ch < 0x80 || faces_.size() < 2) return 0;
  auto it = faceOf_.find(ch);
  if (it != faceOf_.end()) return it->second;
  int chosen = 0;
  for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
    TTF_Font* f = Font(i, 16);
    if (f && TTF_GlyphIsProvided32(f, ch)) {
      chosen = i;
      break;
    }
  }
  faceOf_[ch] = chosen;
  return chosen;
}

int TextCache::MissingGlyphs(const std::string& utf8) {
  int missing = 0;
  for (char32_t ch : DecodeUtf8(utf8)) {
    // Control characters, the space and the ideographic space draw nothing, so they do not count.
    // A missing character that occurs twice counts twice.
    if (ch <= ' ' || ch == 0x3000) continue;
    TTF_Font* f = Font(FaceFor(ch), 16);
    if (!f || !TTF_GlyphIsProvided32(f, ch)) ++missing;
  }
  return missing;
}

// The returned reference is good only until a later Layout call evicts the block, so callers
// finish with it first.
TextCache::Block& TextCache::Layout(const std::string& text, int px, int wrap, float lineSpacing,
                                    int halign) {
  // Everything that shapes the texture is in the key. Alignment is included because line offsets
  // are baked into the pixels; colour is left out because it is applied at draw time.
  std::string key = text;
  key += '\x1f';
  key += std::to_string(px) + ',' + std::to_string(wrap) + ',' + std::to_string(lineSpacing) + ',' +
         std::to_string(halign);
  auto found = blocks_.find(key);
  if (found != blocks_.end()) {
    // Splicing moves the list node to the front without invalidating the iterator stored in the
    // block.
    order_.splice(order_.begin(), order_, found->second.lru);
    return found->second;
  }
  struct Glyph {
    char32_t ch;
    int face;
    int advance;
  };
  std::vector<std::vector<Glyph>> lines(1);
  int lineWidth = 0;
  for (char32_t ch : DecodeUtf8(text)) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      lines.emplace_back();
      lineWidth = 0;
      continue;
    }
    if (ch == '\t') ch = ' ';
    const int face = FaceFor(ch);
    int advance = 0;
    if (TTF_Font* f = Font(face, px)) {
      int minx, maxx, miny, maxy;
      if (TTF_GlyphMetrics32(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    }
    std::vector<Glyph>& line = lines.back();
    // An empty line accepts any glyph, so one wider than the wrap width still gets placed.
    if (wrap > 0 && !line.empty() && lineWidth + advance > wrap) {
      if (ch == ' ') {  // the space that overflows ends the line
        lines.emplace_back();
        lineWidth = 0;
        continue;
      }
      // Break after the last space, or between two glyphs where either is CJK; else before this glyph.
      size_t cut = line.size();
      // With a wrap of 100 and glyphs 20 wide, "ab cde" overflows at e. The scan stops after the
      // space at cut 3, leaving "ab" and carrying "cd" down, now 40 wide, before e joins it. Since
      // i stays above 0, the old line keeps at least one glyph before its trailing spaces are
      // trimmed.
      for (size_t i = line.size(); i > 0; --i) {
        const char32_t prev = line[i - 1].ch;
        const char32_t next = i < line.size() ? line[i].ch : ch;
        if (prev == ' ' || IsCjk(prev) || IsCjk(next)) {
          cut = i;
          break;
        }
      }
      std::vector<Glyph> tail(line.begin() + static_cast<long>(cut), line.end());
      line.resize(cut);
      while (!line.empty() && line.back().ch == ' ') line.pop_back();
      lines.push_back(std::move(tail));
      lineWidth = 0;
      for (const Glyph& g : lines.back()) lineWidth += g.advance;
    }
    lines.back().push_back({ch, face, advance});
    lineWidth += advance;
  }
  Block block;
  TTF_Font* main = Font(0, px);
  const int skip = main ? TTF_FontLineSkip(main) : px;
  // Spacing comes from face 0 alone, so lines stay even when fallback faces mix in. A skip of 20
  // at spacing 1.2 gives 24; zero or negative spacing counts as 1.
  block.lineHeight = std::max(1, static_cast<int>(std::lround(skip * (lineSpacing > 0 ? lineSpacing : 1))));
  for (const auto& glyphs : lines) {
    Line line;
    for (const Glyph& g : glyphs) {
      // Neighbouring glyphs of one face share a run, which is measured and rendered in one call.
      if (line.runs.empty() || line.runs.back().face != g.face) line.runs.push_back({g.face, {}, 0});
      AppendUtf8(line.runs.back().utf8, g.ch);
    }
    for (Glyphs& run : line.runs) {
      int w = 0, h = 0;
      // The whole run is measured afresh, because kerning can make it differ from the summed
      // advances used for wrapping.
      if (TTF_Font* f = Font(run.face, px); f && TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h) == 0)
        run.width = w;
      line.width += run.width;
    }
    block.width = std::max(block.width, line.width);
    block.lines.push_back(std::move(line));
  }
  block.height = block.lineHeight * static_cast<int>(block.lines.size());
  // The list entry comes first so that the block can carry its iterator into the map.
  order_.push_front(key);
  block.lru = order_.begin();
  auto& stored = blocks_.emplace(key, std::move(block)).first->second;
  Evict();  // never the newest: it is at the front
  return stored;
}

// Drops blocks from the least recently used end, freeing each texture by hand, and leaves at least
// one entry so the block Layout is about to return survives.
void TextCache::Evict() {
  while (blocks_.size() > capacity_ && order_.size() > 1) {
    auto it = blocks_.find(order_.back());
    if (it != blocks_.end()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      blocks_.erase(it);
    }
    order_.pop_back();
  }
}

void TextCache::Rasterise(Block& block, int px, int halign) {
  constexpr int kMaxSide = 4096;
  // The lower bound covers text with no width, such as a lone newline. Draw clamps its target size
  // the same way, so the copy is not scaled.
  const int w = std::clamp(block.width, 1, kMaxSide), h = std::clamp(block.height, 1, kMaxSide);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return;
  // Empty pixels are white with zero alpha, so colour is uniform and only alpha varies.
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  TTF_Font* main = Font(0, px);
  const int mainAscent = main ? TTF_FontAscent(main) : px;
  const SDL_Color white{255, 255, 255, 255};
  int y = 0;
  for (const Line& line : block.lines) {
    int x = halign == 0 ? 0 : halign == 1 ? (block.width - line.width) / 2 : block.width - line.width;
    for (const Glyphs& run : line.runs) {
      TTF_Font* f = Font(run.face, px);
      if (f && !run.utf8.empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), white)) {
          // Glyphs are copied as they are: blending white onto a clear canvas would darken their edges.
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          // Lines up baselines across faces: with a main ascent of 30, a face with ascent 24 is
          // drawn 6 pixels lower.
          SDL_Rect dst{x, y + (mainAscent - TTF_FontAscent(f)), s->w, s->h};
          SDL_BlitSurface(s, nullptr, canvas, &dst);
          SDL_FreeSurface(s);
        }
      }
      x += run.width;
    }
    y += block.lineHeight;
  }
  block.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  if (block.texture) SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
}

Vec2 TextCache::Measure(const std::string& text, float fontSize, float wrapWidth, float lineSpacing) {
  const int px = static_cast<int>(std::lround(fontSize));
  // With no usable face or size, this estimates half the font size per byte: "abcd" at size 10
  // gives 20 by 12.
  if (px < 1 || faces_.empty()) return {0.5f * fontSize * static_cast<float>(text.size()), fontSize * 1.2f};
  // Alignment 0 is enough since it does not affect size, and a left-aligned Draw with equal
  // settings reuses this block.
  const Block& b = Layout(text, px, wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0, lineSpacing, 0);
  return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

void TextCache::Draw(const TextRun& run) {
  const int px = static_cast<int>(std::lround(run.fontSize));
  if (px < 1 || px > 1000 || faces_.empty() || run.text.empty()) return;
  const int a = static_cast<int>(run.align);
  // The alignment value counts across, then down: 5 gives halign 2 and valign 1, the right edge at
  // middle height.
  const int halign = a % 3, valign = a / 3;
  const int wrap = run.wrap && run.box.w >= 1 ? static_cast<int>(run.box.w) : 0;
  Block& b = Layout(run.text, px, wrap, run.lineSpacing, halign);
  if (!b.texture) Rasterise(b, px, halign);
  if (!b.texture) return;
  // Places the block in the box, while Rasterise placed the lines in the block. A centred block
  // 140 wide in a box of 100 starts 20 pixels to its left.
  const float x = run.box.x + (halign == 0   ? 0
                               : halign == 1 ? (run.box.w - b.width) * 0.5f
                                             : run.box.w - b.width);
  const float y = run.box.y + (valign == 0   ? 0
                               : valign == 1 ? (run.box.h - b.height) * 0.5f
                                             : run.box.h - b.height);
  // Set on every draw, because runs of different colours can share this texture.
  SDL_SetTextureColorMod(b.texture, ColorByte(run.color.r), ColorByte(run.color.g), ColorByte(run.color.b));
  SDL_SetTextureAlphaMod(b.texture, ColorByte(run.color.a));
  // Whole pixels keep glyphs crisp.
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(std::clamp(b.width, 1, 4096)),
                      static_cast<float>(std::clamp(b.height, 1, 4096))};
  SDL_RenderCopyF(renderer_, b.texture, nullptr, &dst);
}

}  // namespace lk::sdl
