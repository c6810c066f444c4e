#include "atlas_packer/atlas_pack.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

namespace lk::atlas {

namespace {

// Candidate atlas widths are tried in these steps; finer steps barely change the area.
constexpr int kWidthStep = 16;
constexpr double kAreaSlack = 1.1;

struct Layout {
  int width = 0;
  int height = 0;
  std::vector<stbrp_rect> rects;
};

// Packs the padded cells into a strip of the given width; nothing when they do not all fit.
std::optional<Layout> TryWidth(const std::vector<stbrp_rect>& cells, int width, int maxHeight) {
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, maxHeight, nodes.data(), static_cast<int>(nodes.size()));
  stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
  Layout layout;
  layout.rects = cells;
  if (stbrp_pack_rects(&context, layout.rects.data(), static_cast<int>(layout.rects.size())) == 0) {
    return std::nullopt;
  }
  for (const stbrp_rect& r : layout.rects) {
    layout.width = std::max(layout.width, r.x + r.w);
    layout.height = std::max(layout.height, r.y + r.h);
  }
  return layout;
}

// Copies the sprite into its cell and repeats its outermost pixels into the padding, so a
// filtered sample at the edge reads the sprite itself and never the neighbour.
void Blit(const Image& src, Image& dst, const PixelRect& content, const PixelRect& cell) {
  for (int y = 0; y < src.height; ++y)
    std::memcpy(dst.At(content.x, content.y + y), src.At(0, y), src.width * 4);
  ExtrudeEdges(dst, content, cell);
}

int RoundUp(int value, int step) {
  return (value + step - 1) / step * step;
}

bool Validate(const std::vector<SpriteInput>& sprites, const PackOptions& options, std::string& error) {
  std::set<std::string> names;
  for (const SpriteInput& s : sprites) {
    if (s.name.empty()) {
      error = "a sprite has an empty name";
      return false;
    }
    if (!names.insert(s.name).second) {
      error = "sprite \"" + s.name + "\" appears twice";
      return false;
    }
    if (s.image.width <= 0 || s.image.height <= 0) {
      error = "sprite \"" + s.name + "\" has no pixels";
      return false;
    }
    const int cellW = s.image.width + 2 * options.padding;
    const int cellH = s.image.height + 2 * options.padding;
    if (cellW > options.maxSize || cellH > options.maxSize) {
      error = "sprite \"" + s.name + "\" (" + std::to_string(s.image.width) + "x" +
              std::to_string(s.image.height) + ") is larger than the atlas limit " +
              std::to_string(options.maxSize);
      return false;
    }
    const auto& b = s.meta.border;
    if (b[0] + b[2] > s.image.width || b[1] + b[3] > s.image.height) {
      error = "sprite \"" + s.name + "\": border [" + std::to_string(b[0]) + "," + std::to_string(b[1]) +
              "," + std::to_string(b[2]) + "," + std::to_string(b[3]) + "] is wider than the sprite";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Atlas> PackAtlas(std::vector<SpriteInput> sprites, const PackOptions& options,
                               std::string& error) {
  if (sprites.empty()) {
    error = "no sprites to pack";
    return std::nullopt;
  }
  if (options.padding < 0 || options.maxSize <= 0 || options.zoom < 1) {
    error = "bad packing options";
    return std::nullopt;
  }
  if (!Validate(sprites, options, error)) return std::nullopt;
  // Sorting by name makes the output independent of the order the files were listed in.
  std::sort(sprites.begin(), sprites.end(),
            [](const SpriteInput& a, const SpriteInput& b) { return a.name < b.name; });

  // Cells are packed in units of the zoom and placed at that many pixels a unit.
  const int zoom = options.zoom;
  const int padding = RoundUp(options.padding, zoom);
  const int maxUnits = options.maxSize / zoom;
  std::vector<stbrp_rect> cells(sprites.size());
  int widest = 0;
  long long totalWidth = 0;
  for (size_t i = 0; i < sprites.size(); ++i) {
    cells[i].id = static_cast<int>(i);
    cells[i].w = RoundUp(sprites[i].image.width + 2 * padding, zoom) / zoom;
    cells[i].h = RoundUp(sprites[i].image.height + 2 * padding, zoom) / zoom;
    widest = std::max(widest, cells[i].w);
    totalWidth += cells[i].w;
  }

  // Try a range of widths. Among the layouts within kAreaSlack of the least area, keep the one
  // with the shortest longest side: a near-square atlas stays far from the size limit.
  std::vector<Layout> layouts;
  const int lastWidth = static_cast<int>(std::min<long long>(maxUnits, totalWidth));
  const int widthStep = std::max(1, kWidthStep / zoom);
  for (int width = widest;; width = std::min(width + widthStep, lastWidth)) {
    if (std::optional<Layout> layout = TryWidth(cells, width, maxUnits)) {
      layouts.push_back(std::move(*layout));
    }
    if (width >= lastWidth) break;
  }
  std::optional<Layout> best;
  if (!layouts.empty()) {
    auto area = [](const Layout& l) { return static_cast<long long>(l.width) * l.height; };
    long long leastArea = area(layouts.front());
    for (const Layout& l : layouts) leastArea = std::min(leastArea, area(l));
    for (Layout& l : layouts) {
      if (static_cast<double>(area(l)) > static_cast<double>(leastArea) * kAreaSlack) continue;
      if (!best || std::max(l.width, l.height) < std::max(best->width, best->height) ||
          (std::max(l.width, l.height) == std::max(best->width, best->height) && area(l) < area(*best))) {
        best = std::move(l);
      }
    }
  }
  if (!best) {
    error = "the sprites do not fit in " + std::to_string(options.maxSize) + "x" +
            std::to_string(options.maxSize);
    return std::nullopt;
  }

  Atlas atlas;
  atlas.zoom = zoom;
  atlas.image = MakeImage(best->width * zoom, best->height * zoom);
  atlas.sprites.resize(sprites.size());
  for (const stbrp_rect& r : best->rects) {
    const SpriteInput& in = sprites[static_cast<size_t>(r.id)];
    PlacedSprite& out = atlas.sprites[static_cast<size_t>(r.id)];
    out.name = in.name;
    out.cell = {r.x * zoom, r.y * zoom, r.w * zoom, r.h * zoom};
    out.x = out.cell.x + padding;
    out.y = out.cell.y + padding;
    out.w = in.image.width;
    out.h = in.image.height;
    out.meta = in.meta;
    Blit(in.image, atlas.image, {out.x, out.y, out.w, out.h}, out.cell);
  }
  return atlas;
}

Image ShrinkToOneX(const Atlas& atlas) {
  const int z = atlas.zoom;
  Image out = BoxDownscale(atlas.image, z);
  // A texel holding both sprite and padding pixels counts as sprite; the texels past it are filled
  // again from the shrunk sprite, as the padding at full size was.
  for (const PlacedSprite& s : atlas.sprites) {
    const int x0 = s.x / z, y0 = s.y / z;
    const PixelRect content{x0, y0, RoundUp(s.x + s.w, z) / z - x0, RoundUp(s.y + s.h, z) / z - y0};
    ExtrudeEdges(out, content, {s.cell.x / z, s.cell.y / z, s.cell.w / z, s.cell.h / z});
  }
  return out;
}

namespace {

using nlohmann::ordered_json;

// One sprite per line: small enough to read and diff, still plain JSON.
std::string Dump(const ordered_json& j) {
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A page's picture: its file, size and art scale, and its 1x set. Rectangles stay in the full-size
// picture's pixels; a smaller set is the same picture shrunk.
std::string PictureFields(const PageFiles& page) {
  const Atlas& atlas = *page.atlas;
  std::string out =
      "\"texture\": " + Dump(page.texture) + ", \"width\": " + std::to_string(atlas.image.width) +
      ", \"height\": " + std::to_string(atlas.image.height) + ", \"scale\": " + std::to_string(atlas.zoom);
  if (!page.oneX.empty() && atlas.zoom > 1) {
    out += ",\n  \"sets\": [ { \"texture\": " + Dump(page.oneX) +
           ", \"scale\": 1, \"width\": " + std::to_string(atlas.image.width / atlas.zoom) +
           ", \"height\": " + std::to_string(atlas.image.height / atlas.zoom) + " } ]";
  }
  return out;
}

}  // namespace

std::string AtlasJson(const std::vector<PageFiles>& pages) {
  if (pages.empty()) return "{}\n";
  std::string out = "{ " + PictureFields(pages.front());
  if (pages.size() > 1) {
    out += ",\n  \"pages\": [";
    for (size_t p = 1; p < pages.size(); ++p)
      out += std::string(p == 1 ? "\n    " : ",\n    ") + "{ " + PictureFields(pages[p]) + " }";
    out += "\n  ]";
  }
  struct Entry {
    const PlacedSprite* sprite;
    int page;
  };
  std::vector<Entry> entries;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const PlacedSprite& s : pages[p].atlas->sprites) entries.push_back({&s, static_cast<int>(p)});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sprite->name < b.sprite->name; });
  out += ",\n  \"sprites\": [";
  for (size_t i = 0; i < entries.size(); ++i) {
    const PlacedSprite& s = *entries[i].sprite;
    ordered_json j;
    j["name"] = s.name;
    if (entries[i].page > 0) j["page"] = entries[i].page;
    j["x"] = s.x;
    j["y"] = s.y;
    j["w"] = s.w;
    j["h"] = s.h;
    j["pivotX"] = s.meta.pivotX;
    j["pivotY"] = s.meta.pivotY;
    // Whole numbers are written as integers: "200", not "200.0".
    const double ppu = s.meta.pixelsPerUnit;
    if (ppu == static_cast<double>(static_cast<long long>(ppu))) {
      j["pixelsPerUnit"] = static_cast<long long>(ppu);
    } else {
      j["pixelsPerUnit"] = ppu;
    }
    j["border"] = s.meta.border;
    out += (i == 0 ? "\n    " : ",\n    ") + Dump(j);
  }
  out += "\n  ] }\n";
  return out;
}

}  // namespace lk::atlas
