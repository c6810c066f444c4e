/*
 * Checks the atlas packer in memory. Sprites drawn by Gradient go through PackAtlas, whose pixels
 * and rectangles are compared with the inputs, and AtlasJson's text is parsed back and compared
 * with the packed atlas. ShrinkToOneX works on a packed 2x atlas, so its result is measured
 * against that atlas and not against the inputs. The config tests feed literal JSON to
 * ParseAtlasConfig and query the result by sprite name. Both PackAtlas and ParseAtlasConfig report
 * failure through a false result plus a message in the error string, so a result is asserted
 * before it is dereferenced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "atlas_packer/atlas_config.h"
#include "atlas_packer/atlas_pack.h"

namespace lk::atlas {
namespace {

// A sprite whose every pixel is distinct, so a misplaced copy or extrusion shows.
SpriteInput Gradient(const std::string& name, int w, int h, std::uint8_t blue) {
  SpriteInput s;
  s.name = name;
  s.image = MakeImage(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = s.image.At(x, y);
      // 7 and 5 are odd, so the products stay distinct modulo 256: x = 37 gives 259, stored as 3,
      // a value no smaller x has. Columns or rows start repeating only at 256.
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      // Constant within a sprite and different between sprites packed together in the pixel tests,
      // so a copy taken from the wrong sprite shows even at matching coordinates.
      p[2] = blue;
      p[3] = 255;
    }
  }
  return s;
}

bool SamePixel(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

TEST(AtlasPack, PlacesSpritesWithExtrudedPaddingAndNoOverlap) {
  std::vector<SpriteInput> in;
  in.push_back(Gradient("zeta", 30, 12, 10));
  in.push_back(Gradient("alpha", 9, 40, 20));
  in.push_back(Gradient("鍵", 17, 17, 30));
  in.push_back(Gradient("mid", 1, 1, 40));
  // The comparison uses this copy, so it holds the pixels as drawn whatever the packer does with
  // its argument.
  std::vector<SpriteInput> originals = in;
  PackOptions opt;
  std::string error;
  auto atlas = PackAtlas(in, opt, error);
  ASSERT_TRUE(atlas) << error;

  ASSERT_EQ(atlas->sprites.size(), 4u);
  EXPECT_EQ(atlas->sprites[0].name, "alpha");  // sorted by name, whatever the input order
  // Names compare by byte, and the first UTF-8 byte of this one is above every ASCII letter, so it
  // comes last.
  EXPECT_EQ(atlas->sprites[3].name, "鍵");

  const int pad = opt.padding;
  for (size_t i = 0; i < atlas->sprites.size(); ++i) {
    const PlacedSprite& s = atlas->sprites[i];
    // The atlas is in name order and the input is not, so the two are matched by name, which has
    // to be unique here.
    const SpriteInput& src = *std::find_if(originals.begin(), originals.end(),
                                           [&](const SpriteInput& o) { return o.name == s.name; });
    ASSERT_EQ(s.w, src.image.width);
    ASSERT_EQ(s.h, src.image.height);
    // The padding must lie inside the image as well. These are assertions because the loop below
    // reads those pixels and must not run on a bad rectangle.
    ASSERT_GE(s.x - pad, 0);
    ASSERT_GE(s.y - pad, 0);
    ASSERT_LE(s.x + s.w + pad, atlas->image.width);
    ASSERT_LE(s.y + s.h + pad, atlas->image.height);
    // Inside the cell every pixel is the sprite's nearest pixel: the sprite itself, then its
    // edges repeated into the padding.
    for (int y = -pad; y < s.h + pad; ++y) {
      for (int x = -pad; x < s.w + pad; ++x) {
        // Clamping picks the nearest sprite pixel: for a width of 30, x = -1 reads column 0 and x
        // = 30 reads column 29.
        const auto* want = src.image.At(std::clamp(x, 0, s.w - 1), std::clamp(y, 0, s.h - 1));
        ASSERT_TRUE(SamePixel(atlas->image.At(s.x + x, s.y + y), want)) << s.name << " at " << x << "," << y;
      }
    }
    for (size_t j = i + 1; j < atlas->sprites.size(); ++j) {
      const PlacedSprite& o = atlas->sprites[j];
      // Each sprite owns its padding, so neighbours stand at least twice the padding apart. With a
      // padding of 2, a sprite ending at x = 32 allows the next to start at 36; touching cells are
      // fine.
      const bool apart = s.x + s.w + pad <= o.x - pad || o.x + o.w + pad <= s.x - pad ||
                         s.y + s.h + pad <= o.y - pad || o.y + o.h + pad <= s.y - pad;
      EXPECT_TRUE(apart) << s.name << " overlaps " << o.name;
    }
  }
}

TEST(AtlasPack, RejectsBadInputWithTheSpriteNamed) {
  struct Case {
    const char* what;
    std::vector<SpriteInput> sprites;
    int maxSize;
    // A fragment the message must contain: the quoted sprite name where one sprite is to blame,
    // otherwise words about the whole set.
    const char* errorMentions;
  };
  SpriteInput wideBorder = Gradient("panel", 20, 20, 0);
  // The first and third entries add up to 24, more than the 20-pixel side they have to share.
  wideBorder.meta.border = {12, 0, 12, 0};
  std::vector<Case> cases;
  cases.push_back({"nothing", {}, 4096, "no sprites"});
  // The sizes differ, so the shared name alone makes this a duplicate.
  cases.push_back({"duplicate", {Gradient("a", 4, 4, 0), Gradient("a", 5, 5, 0)}, 4096, "\"a\""});
  cases.push_back({"border", {wideBorder}, 4096, "\"panel\""});
  // 60 pixels alone are within 62, so the refusal has to come from counting the padding on both
  // sides.
  cases.push_back({"too big", {Gradient("huge", 60, 10, 0)}, 62, "\"huge\""});
  // Either sprite fits alone, but two need 80 pixels across or down, so the error speaks of the
  // set and not of one name.
  cases.push_back({"no room", {Gradient("a", 40, 40, 0), Gradient("b", 40, 40, 0)}, 50, "do not fit"});
  for (Case& c : cases) {
    PackOptions opt;
    opt.maxSize = c.maxSize;
    std::string error;
    EXPECT_FALSE(PackAtlas(c.sprites, opt, error)) << c.what;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.what << ": " << error;
  }
}

TEST(AtlasPack, JsonHasTheLoaderFormat) {
  std::vector<SpriteInput> in;
  in.push_back(Gradient("clear", 64, 32, 0));
  // Four different values, so a swapped side would show in the JSON.
  in.back().meta.border = {1, 2, 3, 4};
  in.back().meta.pivotY = 0.25;
  in.push_back(Gradient("half", 8, 8, 0));
  in.back().meta.pixelsPerUnit = 100.5;
  std::string error;
  auto atlas = PackAtlas(in, PackOptions{}, error);
  ASSERT_TRUE(atlas) << error;
  const std::string text = AtlasJson({{&*atlas, "UI1.png", ""}});
  // ordered_json keeps the keys as they stand in the text; plain json would sort them and the
  // order check below would prove nothing.
  auto j = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"texture", "width", "height", "scale", "sprites"}));
  EXPECT_EQ(j["scale"], 1);
  EXPECT_EQ(j["texture"], "UI1.png");
  EXPECT_EQ(j["width"], atlas->image.width);
  // "clear" sorts before "half", so it is the first sprite.
  const auto& s = j["sprites"][0];
  keys.clear();
  for (const auto& [k, v] : s.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "x", "y", "w", "h", "pivotX", "pivotY", "pixelsPerUnit",
                                            "border"}));
  EXPECT_EQ(s["name"], "clear");
  EXPECT_EQ(s["x"], atlas->sprites[0].x);
  EXPECT_EQ(s["w"], 64);
  EXPECT_EQ(s["pivotY"], 0.25);
  // The JSON library treats 200 and 200.0 as equal, so the number's type needs its own check. This
  // sprite sets no pixelsPerUnit, so 200 is the default.
  EXPECT_TRUE(s["pixelsPerUnit"].is_number_integer());
  EXPECT_EQ(s["pixelsPerUnit"], 200);
  EXPECT_EQ(s["border"], (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(j["sprites"][1]["pixelsPerUnit"], 100.5);
}

TEST(AtlasPack, A2xAtlasShrinksTo1xOnTheSameTexels) {
  std::vector<SpriteInput> in;
  in.push_back(
      Gradient("odd", 31, 13, 10));  // odd sides: the texel past the sprite mixes it with its padding
  in.push_back(Gradient("even", 20, 8, 20));
  in.push_back(Gradient("dot", 1, 1, 30));
  in[0].image.At(0, 0)[3] = 0;  // one transparent pixel, whose colour must not tint the 1x texel
  PackOptions opt;
  opt.zoom = 2;
  std::string error;
  auto atlas = PackAtlas(in, opt, error);
  ASSERT_TRUE(atlas) << error;
  ASSERT_EQ(atlas->image.width % 2, 0);
  ASSERT_EQ(atlas->image.height % 2, 0);
  // Even positions line the 2 x 2 blocks up with the sprite's corner, and even cell sizes halve
  // without a remainder; otherwise a block could mix two neighbouring cells.
  for (const PlacedSprite& s : atlas->sprites) {
    EXPECT_EQ(s.x % 2, 0) << s.name;
    EXPECT_EQ(s.y % 2, 0) << s.name;
    EXPECT_EQ(s.cell.w % 2, 0) << s.name;
    EXPECT_EQ(s.cell.h % 2, 0) << s.name;
  }

  const Image small = ShrinkToOneX(*atlas);
  ASSERT_EQ(small.width, atlas->image.width / 2);
  ASSERT_EQ(small.height, atlas->image.height / 2);
  const Image& big = atlas->image;
  for (const PlacedSprite& s : atlas->sprites) {
    // Sizes round up so that an odd last row or column keeps its texel: 31 x 13 becomes 16 x 7,
    // and the 1 x 1 dot stays 1 x 1.
    const int x0 = s.x / 2, y0 = s.y / 2, w = (s.w + 1) / 2, h = (s.h + 1) / 2;
    // Inside: each texel is the alpha-weighted mean of its 2 x 2 block.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            // For the 31-wide sprite, the last texel (x = 15) reads columns 30 and 31; column 31
            // is padding that repeats column 30.
            const std::uint8_t* p = big.At(s.x + 2 * x + dx, s.y + 2 * y + dy);
            // Weighting by alpha keeps the transparent pixel's colour out. In the first block of
            // "odd" the reds are 0, 7, 0, 7 and the alphas 0, 255, 255, 255, so red is 14 * 255 /
            // 765, about 4.7, and alpha is 765 / 4, about 191.
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
            sum[3] += p[3];
          }
        }
        const std::uint8_t* q = small.At(x0 + x, y0 + y);
        // No block has more than one transparent pixel, so the divisor is never zero. The
        // tolerance of 1 allows for rounding to a byte.
        for (int c = 0; c < 3; ++c)
          ASSERT_NEAR(q[c], sum[c] / double(sum[3]), 1.0) << s.name << " " << x << "," << y;
        ASSERT_NEAR(q[3], sum[3] / 4.0, 1.0) << s.name;
      }
    }
    // The padding texels repeat the nearest texel of the shrunk sprite.
    const int cx = s.cell.x / 2, cy = s.cell.y / 2;
    for (int y = cy; y < cy + s.cell.h / 2; ++y) {
      for (int x = cx; x < cx + s.cell.w / 2; ++x) {
        // Averaging the 2x padding would not give this. Left of a sprite it repeats column 0, red
        // 0, while the nearest shrunk texel averages columns 0 and 1, red about 3.5. The padding
        // has to be made from the shrunk sprite.
        const std::uint8_t* want = small.At(std::clamp(x, x0, x0 + w - 1), std::clamp(y, y0, y0 + h - 1));
        ASSERT_TRUE(SamePixel(small.At(x, y), want)) << s.name << " padding at " << x << "," << y;
      }
    }
  }

  const auto j = nlohmann::json::parse(AtlasJson({{&*atlas, "UI1.png", "UI1@1x.png"}}));
  EXPECT_EQ(j["scale"], 2);
  ASSERT_EQ(j["sets"].size(), 1u);
  EXPECT_EQ(j["sets"][0]["texture"], "UI1@1x.png");
  EXPECT_EQ(j["sets"][0]["scale"], 1);
  EXPECT_EQ(j["sets"][0]["width"], small.width);
  EXPECT_EQ(j["sprites"][0]["w"], atlas->sprites[0].w) << "rectangles stay in 2x pixels";
}

// A folder split into pages: the description keeps the main page at the top, lists the others and says
// which page each sprite (still sorted by name across pages) lies on.
TEST(AtlasPack, PagesAreListedAndEverySpriteNamesItsPage) {
  std::string error;
  std::vector<SpriteInput> mainIn, zwIn;
  mainIn.push_back(Gradient("panel", 16, 8, 0));
  // Added out of name order, and on the second page, to show that sorting works across pages.
  zwIn.push_back(Gradient("logo_zw", 8, 8, 0));
  zwIn.push_back(Gradient("a_zw", 4, 4, 0));
  PackOptions twice;
  twice.zoom = 2;
  auto mainPage = PackAtlas(mainIn, twice, error);
  auto zwPage = PackAtlas(zwIn, twice, error);
  ASSERT_TRUE(mainPage && zwPage) << error;
  const auto j = nlohmann::ordered_json::parse(
      AtlasJson({{&*mainPage, "UI1.png", "UI1@1x.png"}, {&*zwPage, "UI1.zw.png", "UI1.zw@1x.png"}}));
  EXPECT_EQ(j["texture"], "UI1.png");
  // The main page is left out of this list, so sprite page number 1 refers to pages[0].
  ASSERT_EQ(j["pages"].size(), 1u);
  const auto& page = j["pages"][0];
  EXPECT_EQ(page["texture"], "UI1.zw.png");
  EXPECT_EQ(page["width"], zwPage->image.width);
  EXPECT_EQ(page["scale"], 2);
  EXPECT_EQ(page["sets"][0]["texture"], "UI1.zw@1x.png");
  EXPECT_EQ(page["sets"][0]["width"], zwPage->image.width / 2);
  std::vector<std::pair<std::string, int>> placed;
  // A sprite without a "page" key counts as page 0, the main one.
  for (const auto& sj : j["sprites"]) placed.emplace_back(sj["name"], sj.value("page", 0));
  EXPECT_EQ(placed, (std::vector<std::pair<std::string, int>>{{"a_zw", 1}, {"logo_zw", 1}, {"panel", 0}}));
  // Checked separately because the default of 0 above would hide a written "page": 0.
  EXPECT_FALSE(j["sprites"][2].contains("page")) << "the main page is not written";
}

TEST(AtlasConfig, PagesTakeTheSpritesTheirPatternsMatch) {
  std::string error;
  auto config = ParseAtlasConfig(
      R"({ "pages": { "zw": ["*_zw", "*-zw"], "home": ["start"], "both": ["s*t"] } })", "_atlas.json", error);
  ASSERT_TRUE(config) << error;
  ASSERT_EQ(config->pages.size(), 3u);
  EXPECT_EQ(config->pages[0].name, "both") << "pages are sorted by name";
  // Page numbers start at 1 in sorted order: "both" is 1, "home" is 2 and "zw" is 3.
  EXPECT_EQ(config->PagesOf("logo_zw"), std::vector<int>{3});
  EXPECT_EQ(config->PagesOf("ts-zw"), std::vector<int>{3});
  EXPECT_EQ(config->PagesOf("start"), (std::vector<int>{1, 2}))
      << "the packer refuses a sprite two pages name";
  // Patterns must cover the whole name, so "_zw" in the middle does not match "*_zw".
  EXPECT_TRUE(config->PagesOf("maina_zw_start").empty());
  // A star may stand for nothing, but the literal parts must still be there in order. "abab"
  // against "*ab" needs a retry: stopping at the first "ab" leaves text over, so the star has to
  // take it.
  const std::tuple<const char*, const char*, bool> matches[] = {
      {"abc", "abc", true},   {"abc", "ab", false},   {"abc", "*", true},        {"", "*", true},
      {"a_zw", "*_zw", true}, {"zw", "*_zw", false},  {"a_zw_b", "*_zw", false}, {"axbxc", "a*b*c", true},
      {"aXbc", "a*c", true},  {"ac", "a*b*c", false}, {"abab", "*ab", true},     {"", "a", false},
  };
  for (const auto& [name, pattern, expected] : matches)
    EXPECT_EQ(MatchesPattern(name, pattern), expected) << name << " ~ " << pattern;
}

TEST(AtlasConfig, OverridesSitOnDefaults) {
  std::string error;
  auto config = ParseAtlasConfig(R"({
      "renderZoom": 1,
      "defaults": { "pivotY": 0.0, "pixelsPerUnit": 100 },
      "sprites": { "panel": { "border": [40, 40, 40, 40] }, "hand": { "pivotX": 0.3, "pixelsPerUnit": 400 } } })",
                                 "_atlas.json", error);
  ASSERT_TRUE(config) << error;
  const SpriteMeta other = config->MetaFor("other");
  // Set neither in the defaults nor for a sprite, so this is the built-in value.
  EXPECT_EQ(other.pivotX, 0.5);
  EXPECT_EQ(other.pivotY, 0.0);
  EXPECT_EQ(other.pixelsPerUnit, 100);
  const SpriteMeta panel = config->MetaFor("panel");
  EXPECT_EQ(panel.border, (std::array<int, 4>{40, 40, 40, 40}));
  // Overrides merge field by field: "panel" sets only its border and still takes this from the
  // defaults.
  EXPECT_EQ(panel.pixelsPerUnit, 100);
  const SpriteMeta hand = config->MetaFor("hand");
  EXPECT_EQ(hand.pivotX, 0.3);
  EXPECT_EQ(hand.pivotY, 0.0);
  EXPECT_EQ(hand.pixelsPerUnit, 400);
}

TEST(AtlasConfig, BadFilesNameTheField) {
  // Each text is paired with a fragment of the expected message. Truncated JSON must fail like
  // JSON of the wrong type, and an unknown key such as "sprite" is an error, not ignored.
  const std::pair<const char*, const char*> cases[] = {
      {"[1, 2]", "not a JSON object"},
      {"{ \"defaults\": ", "not a JSON object"},
      {R"({ "sprite": {} })", "\"sprite\""},
      {R"({ "sprites": { "a": { "pivot": 1 } } })", "sprites.a.pivot"},
      {R"({ "sprites": { "a": { "pivotX": "left" } } })", "sprites.a.pivotX"},
      {R"({ "sprites": { "a": { "border": [1, 2, 3] } } })", "sprites.a.border"},
      {R"({ "sprites": { "a": { "border": [1, -2, 3, 4] } } })", "sprites.a.border[1]"},
      {R"({ "defaults": { "pixelsPerUnit": 0 } })", "defaults.pixelsPerUnit"},
      {R"({ "sprites": [] })", "sprites"},
      {R"({ "renderZoom": 0 })", "renderZoom"},
      {R"({ "renderZoom": 1.5 })", "renderZoom"},
      {R"({ "pages": ["zw"] })", "pages"},
      {R"({ "pages": { "z w": ["*_zw"] } })", "pages.\"z w\""},
      {R"({ "pages": { "../zw": ["*_zw"] } })", "page name"},
      {R"({ "pages": { "zw": [] } })", "pages.zw"},
      {R"({ "pages": { "zw": "*_zw" } })", "pages.zw"},
      {R"({ "pages": { "zw": ["*_zw", 3] } })", "pages.zw"},
      {R"({ "pages": { "zw": [""] } })", "pages.zw"},
  };
  for (const auto& [text, mentions] : cases) {
    std::string error;
    EXPECT_FALSE(ParseAtlasConfig(text, "x/_atlas.json", error)) << text;
    // The message must carry the path as passed in, besides the field.
    EXPECT_NE(error.find("x/_atlas.json"), std::string::npos) << error;
    EXPECT_NE(error.find(mentions), std::string::npos) << text << " -> " << error;
  }
}

TEST(AtlasImage, BleedColoursTransparentNeighboursOnly) {
  Image img = MakeImage(4, 1);
  std::uint8_t* p = img.At(0, 0);
  p[0] = 200;
  p[1] = 100;
  p[2] = 50;
  p[3] = 255;
  // Each pass carries colour one pixel further, so two passes reach x = 1 and x = 2 but not x = 3.
  BleedTransparentColour(img, 2);
  EXPECT_EQ(img.At(1, 0)[0], 200);
  EXPECT_EQ(img.At(1, 0)[3], 0);  // colour spreads, coverage does not
  EXPECT_EQ(img.At(2, 0)[1], 100);
  EXPECT_EQ(img.At(3, 0)[0], 0);  // past the number of passes
}

}  // namespace
}  // namespace lk::atlas
