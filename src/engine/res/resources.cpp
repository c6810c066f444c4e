/*
 * Turns resource paths into shared assets, looking under an ordered list of root folders and
 * caching atlases, templates and clips by cleaned path. A load cleans its path, tries the cache,
 * finds a file, reads or parses it and stores the result; sprites and textures both come out of
 * LoadAtlas. While a template's object tree is built, named_ points at a record into which the
 * loads note the atlases and textures they hand out, and Prefetch later reads that list to queue
 * decodes. Textures start with a size and a decode callback, so pixels are read from disk later,
 * from the worker's result or on the spot.
 */
#include "engine/res/resources.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/platform/json_text.h"
#include "engine/platform/load_timing.h"
#include "engine/platform/log.h"
#include "engine/platform/safe_path.h"
#include "engine/platform/text_file.h"
#include "engine/render/art_scale.h"
#include "engine/res/object_loader.h"
#include "engine/res/png_decode.h"

namespace lk {
namespace fs = std::filesystem;

namespace {
// SetAssetResolver is given this function's address, which carries no object, so references found
// in data are resolved through the one Global() instance.
std::shared_ptr<Asset> ResolveForData(const std::string& path, AssetKind kind) {
  return Resources::Global().Load(path, kind);
}

// "ui/icons/star" gives "star"; a path with no slash is returned whole, and one ending in a slash
// gives an empty name.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Declared ahead because the constructor's worker callback uses it before its definition further
// down.
bool DecodePngFile(const std::string& file, std::vector<uint8_t>& out, bool report);
}  // namespace

// Null is ignored and a texture already listed is not added twice. Textures are compared by
// pointer and stay in order of first use.
void Resources::Named::Add(const std::shared_ptr<Texture>& texture) {
  if (texture && std::find(textures.begin(), textures.end(), texture) == textures.end())
    textures.push_back(texture);
}

Resources& Resources::Global() {
  // Built on the first call, and its constructor registers the asset resolver, so that call has to
  // come before data with asset references is loaded.
  static Resources r;
  return r;
}

Resources::Resources()
    : decodes_(std::make_unique<DecodeWorker>([](const std::string& file, std::vector<uint8_t>& out) {
        return DecodePngFile(file, out, false);
      })) {
  // Order matters: FindFile takes the first match, so a file in the source assets hides one of the
  // same name in the generated assets.
  roots_ = {std::string(LK_SOURCE_ASSETS) + "/Resources", std::string(LK_GENERATED_ASSETS) + "/Resources"};
  SetAssetResolver(&ResolveForData);
}

void Resources::SetRoots(std::vector<std::string> roots) {
  roots_ = std::move(roots);
  // Cache keys hold no root, so entries kept from the old roots would be returned for files the
  // new roots may have differently or not at all.
  ClearCache();
}

// The cleaned form is also what the caches use as key, so callers look up and store with the
// returned string, not with the path they were given.
std::optional<std::string> Resources::SafePath(const std::string& path) {
  std::string why;
  std::optional<std::string> clean = CleanRelativePath(path, &why);
  if (!clean) log::Error("refused resource path \"" + path + "\": " + why, log::Channel::Res);
  return clean;
}

// Roots are the outer loop, so an earlier root wins whatever the extension: for LoadText, "a.csv"
// in the first root is found before "a.json" in the second. Extensions decide only within one
// root.
std::optional<std::string> Resources::FindFile(const std::string& path,
                                               const std::vector<std::string>& extensions) const {
  auto safe = SafePath(path);
  if (!safe) return std::nullopt;
  for (const auto& root : roots_)
    for (const auto& ext : extensions) {
      // The extension is appended, not substituted, so "ui/hud" with ".atlas.json" becomes
      // "ui/hud.atlas.json", and a dot in the path itself survives.
      fs::path p = fs::path(root) / (*safe + ext);
      // With an error code the check does not throw; a path that cannot be examined counts as
      // absent and the search goes on.
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::string& file, bool asText) {
  LoadTimer timer(LoadPhase::FileRead);
  std::optional<std::string> read = asText ? ReadTextFile(file) : ReadFileBytes(file);
  // Failed reads are not counted. Picture files read by DecodePngFile do not pass through here and
  // are not in this count either.
  if (read) ++fileLoads_;
  return read;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // The empty extension comes last so that a path which already carries its extension still works:
  // "a.json" is tried as "a.json.json" and so on, then as itself.
  auto file = FindFile(path, {".json", ".txt", ".csv", ".bytes", ""});
  if (!file) return std::nullopt;
  return ReadFile(*file, true);
}

// Nothing is cached: each call reads and parses again. A missing file gives nullopt without a
// message of its own, while text that does not parse is logged.
std::optional<Json> Resources::LoadJson(const std::string& path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  bool tooDeep = false;
  Json j = ParseJsonText(*text, &tooDeep);
  if (j.is_discarded()) {
    log::DataError("resource \"" + path + "\" is " + JsonRefusal(tooDeep), log::Channel::Res);
    return std::nullopt;
  }
  return j;
}

// Failures are not cached, so a later call tries the file again. A hit returns the same shared
// Template, not a copy.
std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
  auto safe = SafePath(path);
  if (!safe) return nullptr;
  if (auto it = templates_.find(*safe); it != templates_.end()) return it->second;
  auto file = FindFile(*safe, {".json"});
  if (!file) return nullptr;
  LoadTimer timer(LoadPhase::Build);
  auto text = ReadFile(*file, true);
  if (!text) return nullptr;
  bool tooDeep = false;
  Json j = ParseJsonText(*text, &tooDeep);
  if (j.is_discarded()) {
    log::DataError("template \"" + *safe + "\": " + JsonRefusal(tooDeep), log::Channel::Res);
    return nullptr;
  }
  Named named;
  // The previous record is saved because building one template can load another through the
  // resolver. Loads made inside then note their atlases and textures on the inner template, and
  // the outer one resumes afterwards.
  Named* outer = std::exchange(named_, &named);
  TreeLoadResult r = LoadObjectTree(j, *safe);
  // Restored before the result is looked at, so the error return below cannot leave named_
  // pointing at a local that is gone.
  named_ = outer;
  if (!r.root) {
    log::DataError("template " + r.error, log::Channel::Res);
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  t->SetName(r.root->name());
  t->SetPath(*safe);
  t->root = std::move(r.root);
  t->atlases = std::move(named.atlases);
  // These shared pointers keep the textures alive as long as the template, even after Drop removes
  // their atlas from the cache.
  t->textures = std::move(named.textures);
  templates_[*safe] = t;
  return t;
}

namespace {

// Decodes the whole picture from the file, as RGBA8. The worker thread decodes without a message (the main
// thread decodes a file again when the worker could not, and says why then).
bool DecodePngFile(const std::string& file, std::vector<uint8_t>& out, bool report) {
  std::optional<std::string> bytes;
  {
    // The inner block ends the file-read timing before decoding starts, so decode time is not
    // booked as reading.
    LoadTimer timer(LoadPhase::FileRead);
    bytes = ReadFileBytes(file);
  }
  // An unreadable file fails without a message here even when report is true; report covers
  // decoding errors.
  if (!bytes) return false;
  PngSize size;
  std::string why;
  if (DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), out, size, why)) return true;
  if (report) log::DataError("image file \"" + file + "\": " + why, log::Channel::Res);
  return false;
}

// A texture that knows its size from the file's header and decodes its pixels when they are first needed:
// an atlas costs nothing until something of it is drawn. Pixels the worker decoded ahead are taken first.
std::shared_ptr<Texture> ImageFromFile(const std::string& file, DecodeWorker& ahead) {
  LoadTimer timer(LoadPhase::FileRead);
  int w = 0, h = 0, n = 0;
  if (!stbi_info(file.c_str(), &w, &h, &n) || w <= 0 || h <= 0) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  // Scale 0 stands until AddSmallerSets learns the real one. The callback copies the file name but
  // holds the worker by reference, so the worker must outlive every use of the callback.
  t->sets.push_back({0, w, h, file, [file, &ahead](std::vector<uint8_t>& out) {
                       // Take is tried first; when it has nothing to give, the file is decoded on
                       // the calling thread, this time with a message on failure.
                       return ahead.Take(file, out) || DecodePngFile(file, out, true);
                     }});
  return t;
}

// Adds the atlas's smaller sets (files beside its description, the same picture at a lower art scale). A
// set whose file is missing or whose size is not the picture's at its scale is left out, with a message.
void AddSmallerSets(Texture& tex, const Json& j, const std::string& atlasPath, const std::string& metaFile,
                    DecodeWorker& ahead) {
  // A missing, non-integer or non-positive scale leaves the texture with its one full-size set at
  // scale 0, since smaller sizes cannot be worked out without it.
  const int scale = j.contains("scale") && j["scale"].is_number_integer() ? j["scale"].get<int>() : 0;
  if (scale <= 0) return;
  // The first set is the picture itself. It gets its scale even when no smaller sets are listed,
  // and accepted sets follow it in the description's order.
  tex.sets.front().scale = scale;
  if (!j.contains("sets") || !j["sets"].is_array()) return;
  const fs::path folder = fs::path(metaFile).parent_path();
  for (const Json& sj : j["sets"]) {
    const std::string name = sj.is_object() && sj.contains("texture") && sj["texture"].is_string()
                                 ? sj["texture"].get<std::string>()
                                 : std::string();
    const int setScale = sj.is_object() && sj.contains("scale") && sj["scale"].is_number_integer()
                             ? sj["scale"].get<int>()
                             : 0;
    const auto refuse = [&](const std::string& why) {
      log::DataError("atlas \"" + atlasPath + "\": set \"" + name + "\" " + why, log::Channel::Res);
    };
    // A plain file name beside the description: data never names a file elsewhere.
    std::string why;
    if (!CleanPlainName(name, &why)) {
      refuse("is not a file name beside the atlas");
      continue;
    }
    // The scaled size must be a whole number of pixels. At scale 4, a 2048-wide picture has a
    // scale-1 set 512 wide; at scale 3, a 1000-wide picture has no scale-2 set, as 2000 leaves a
    // remainder of 2.
    if (setScale <= 0 || setScale >= scale || (tex.width * setScale) % scale != 0 ||
        (tex.height * setScale) % scale != 0) {
      refuse("has no scale below the atlas's own that divides its size");
      continue;
    }
    const std::string file = (folder / name).string();
    int w = 0, h = 0, n = 0;
    // Reads the size without decoding the pixels, so checking a set stays cheap.
    if (!stbi_info(file.c_str(), &w, &h, &n)) {
      refuse("cannot be read");
      continue;
    }
    if (w != tex.width * setScale / scale || h != tex.height * setScale / scale) {
      refuse("is " + std::to_string(w) + "x" + std::to_string(h) + ", not the atlas's size at scale " +
             std::to_string(setScale));
      continue;
    }
    tex.sets.push_back({setScale, w, h, file, [file, &ahead](std::vector<uint8_t>& out) {
                          return ahead.Take(file, out) || DecodePngFile(file, out, true);
                        }});
  }
}

// A number field of a sprite's description, or the fallback when it is missing, not a number or beyond
// any picture's size (so that sums of fields cannot overflow).
double Number(const Json& value, double fallback) {
  // Two fields below this limit add up to less than 2e8, well inside a 32-bit int, so the x + w
  // and y + h checks in LoadAtlas hold. A value of 3e9 becomes the fallback.
  constexpr double kLimit = 1e8;
  if (!value.is_number()) return fallback;
  const double v = value.get<double>();
  return v > -kLimit && v < kLimit ? v : fallback;
}
double Number(const Json& j, const char* key, double fallback) {
  auto it = j.find(key);
  return it == j.end() ? fallback : Number(*it, fallback);
}

// A plain file name beside the atlas description, from a field of the description: data never names a
// file elsewhere.
std::optional<std::string> FileBeside(const Json& j, const char* field, const std::string& metaFile) {
  // A field that is absent, not a string or not a plain name gives nullopt alike; the caller words
  // the message.
  if (!j.is_object() || !j.contains(field) || !j[field].is_string()) return std::nullopt;
  const std::string name = j[field].get<std::string>();
  std::string why;
  if (!CleanPlainName(name, &why)) return std::nullopt;
  return (fs::path(metaFile).parent_path() / name).string();
}

// The atlas's pages after its main one ("pages": pictures of their own beside the description, each with
// its smaller sets), in order. A page that cannot be read is nullptr, with a message: its sprites are left
// out and every other page keeps its number.
std::vector<std::shared_ptr<Texture>> ReadMorePages(const Json& j, const std::string& atlasPath,
                                                    const std::string& metaFile, DecodeWorker& ahead) {
  std::vector<std::shared_ptr<Texture>> pages;
  if (!j.contains("pages")) return pages;
  if (!j["pages"].is_array()) {
    log::DataError("atlas \"" + atlasPath + "\": \"pages\" is not a list of pages", log::Channel::Res);
    return pages;
  }
  for (const Json& pj : j["pages"]) {
    // The main page is number 0 and is not in this list, so the first entry here is page 1. Failed
    // pages are pushed too, which keeps this count right.
    const int number = static_cast<int>(pages.size()) + 1;
    std::optional<std::string> file = FileBeside(pj, "texture", metaFile);
    std::shared_ptr<Texture> page = file ? ImageFromFile(*file, ahead) : nullptr;
    if (!page) {
      log::DataError("atlas \"" + atlasPath + "\": page " + std::to_string(number) +
                         (file ? " cannot be read" : " names no picture file beside the atlas"),
                     log::Channel::Res);
    } else {
      const std::string stem = fs::path(*file).stem().string();
      page->SetName(stem);
      // The page is named as if it were a resource beside the atlas: "hud_1.png" for atlas
      // "ui/hud" gets "ui/hud_1". generic_string keeps forward slashes on every platform.
      page->SetPath((fs::path(atlasPath).parent_path() / stem).generic_string());
      // The page's own entry is passed, so its scale and sets are read from there and not from the
      // atlas's top level.
      AddSmallerSets(*page, pj, atlasPath, metaFile, ahead);
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace

// Expects a path already cleaned by SafePath, since it is used directly as cache key. The result
// points into the cache and must not be kept past Drop or ClearCache. The first asset is the main
// texture, which LoadTexture relies on.
const std::vector<std::shared_ptr<Asset>>* Resources::LoadAtlas(const std::string& path) {
  // Noted before the cache lookup, so a template using an atlas that is already loaded still lists
  // it. A path that turns out to have no picture is listed too.
  if (named_ && std::find(named_->atlases.begin(), named_->atlases.end(), path) == named_->atlases.end())
    named_->atlases.push_back(path);
  if (auto it = atlases_.find(path); it != atlases_.end()) return &it->second.assets;
  std::vector<std::shared_ptr<Asset>> assets;
  auto meta = FindFile(path, {".atlas.json"});
  auto png = FindFile(path, {".png"});
  // The picture is required and the description optional. A null return is not cached or logged,
  // which lets LoadAll go on to try the path as a clip or text.
  if (!png) return nullptr;
  std::shared_ptr<Texture> tex = ImageFromFile(*png, *decodes_);
  if (!tex) {
    log::DataError("image \"" + path + "\" could not be decoded", log::Channel::Res);
    return nullptr;
  }
  tex->SetName(BaseName(path));
  tex->SetPath(path);
  auto addSprite = [&](const std::string& name, const std::shared_ptr<Texture>& page, RectI rect, Vec2 pivot,
                       float ppu, const float* border) {
    auto s = std::make_shared<Sprite>();
    s->texture = page;
    s->rect = rect;
    s->pivot = pivot;
    // Zero or negative pixels per unit falls back to 100.
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    for (int i = 0; i < 4; ++i) s->border[i] = border ? border[i] : 0;
    s->SetName(name);
    s->SetPath(path + "#" + name);
    assets.push_back(s);
  };
  // A picture without a description becomes a texture and one sprite covering all of it. The
  // sprite bears the path's base name, so LoadSprite finds it without a '#'.
  if (!meta) {
    assets.push_back(tex);
    addSprite(BaseName(path), tex, {0, 0, tex->width, tex->height}, {0.5f, 0.5f}, 100, nullptr);
    return &(atlases_[path] = Atlas{std::move(assets)}).assets;
  }
  auto text = ReadFile(*meta, true);
  // An unreadable description becomes a null Json, which is not an object and so takes the
  // malformed branch below.
  Json j = text ? ParseJsonText(*text) : Json();
  std::vector<std::shared_ptr<Texture>> pages{tex};
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
    log::DataError("atlas \"" + path + "\": malformed sprite list", log::Channel::Res);
    // The atlas is still built and cached, with its main texture and no sprites, so LoadTexture
    // keeps working and the message is not repeated on later cached loads.
    j = Json::object();
  } else {
    AddSmallerSets(*tex, j, path, *meta, *decodes_);
    // Null pages are appended as well: the index in this list is the page number sprites refer to.
    for (auto& page : ReadMorePages(j, path, *meta, *decodes_)) pages.push_back(std::move(page));
  }
  // The pages first, then the sprites, each on its page ("page": 0, the main page, when not given).
  for (const auto& page : pages)
    if (page) assets.push_back(page);
  static const Json kNoSprites = Json::array();
  for (const Json& sj : j.contains("sprites") ? j["sprites"] : kNoSprites) {
    // An entry without a string name is skipped silently, as there is no name to report.
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) continue;
    const std::string name = sj["name"].get<std::string>();
    const auto refuse = [&](const std::string& why) {
      log::DataError("atlas \"" + path + "\": sprite \"" + name + "\" " + why, log::Channel::Res);
    };
    const Json pageField = sj.value("page", Json(0));
    // A "page" that is present but not an integer becomes -1 and is refused below, rather than
    // falling back to the main page.
    const int pageNumber = pageField.is_number_integer() ? pageField.get<int>() : -1;
    if (pageNumber < 0 || pageNumber >= static_cast<int>(pages.size())) {
      refuse("lies on no page of the atlas");
      continue;
    }
    const std::shared_ptr<Texture>& page = pages[static_cast<size_t>(pageNumber)];
    if (!page) continue;  // the page's own message says why
    // Fractions are cut towards zero, so 10.7 becomes 10. A missing field is 0, which means a
    // sprite without "w" or "h" is refused by the size check.
    const auto whole = [&](const char* key) { return static_cast<int>(Number(sj, key, 0)); };
    RectI r{whole("x"), whole("y"), whole("w"), whole("h")};
    // The rectangle may touch the page's edge but not cross it: on a page 256 wide, x 200 with w
    // 56 passes and w 60 is refused.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > page->width || r.y + r.h > page->height) {
      refuse("lies outside the texture");
      continue;
    }
    float border[4] = {0, 0, 0, 0};
    // A border needs exactly four entries; otherwise all four sides stay 0. A single bad entry
    // becomes 0 without affecting the others.
    if (sj.contains("border") && sj["border"].is_array() && sj["border"].size() == 4)
      for (int i = 0; i < 4; ++i) border[i] = static_cast<float>(Number(sj["border"][i], 0));
    addSprite(name, page, r,
              {static_cast<float>(Number(sj, "pivotX", 0.5)), static_cast<float>(Number(sj, "pivotY", 0.5))},
              static_cast<float>(Number(sj, "pixelsPerUnit", 100)), border);
  }
  Atlas& atlas = atlases_[path] = Atlas{std::move(assets)};
  return &atlas.assets;
}

// The first kind found wins: a path with both a picture and a clip gives the atlas's assets. Text
// is not cached, so each call makes a new TextAsset.
std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& path) {
  auto safe = SafePath(path);
  if (!safe) return {};
  if (const auto* atlas = LoadAtlas(*safe)) return *atlas;
  if (auto clip = LoadClip(*safe)) return {clip};
  if (auto text = LoadText(*safe)) {
    auto t = std::make_shared<TextAsset>();
    t->text = std::move(*text);
    t->SetName(BaseName(*safe));
    t->SetPath(*safe);
    return {t};
  }
  return {};
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  size_t hash = path.find('#');
  std::string atlasPath = path.substr(0, hash);
  auto safe = SafePath(atlasPath);
  if (!safe) return nullptr;
  const auto* atlas = LoadAtlas(*safe);
  if (!atlas) return nullptr;
  // "ui/hud#star" asks for sprite "star" of atlas "ui/hud"; plain "ui/hud" asks for the sprite
  // named "hud". If names repeat, the first in the atlas's order is returned.
  std::string name = hash == std::string::npos ? BaseName(*safe) : path.substr(hash + 1);
  for (const auto& a : *atlas)
    if (a->Kind() == AssetKind::Sprite && a->Name() == name) {
      auto sprite = std::static_pointer_cast<Sprite>(a);
      // Notes the page this sprite lies on, not the whole atlas, so Prefetch does not queue pages
      // the template has no use for.
      if (named_) named_->Add(sprite->texture);
      return sprite;
    }
  return nullptr;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
  auto safe = SafePath(path);
  if (!safe) return nullptr;
  const auto* atlas = LoadAtlas(*safe);
  if (!atlas || atlas->empty()) return nullptr;
  // The unchecked cast holds because LoadAtlas puts the main page first in both of its branches.
  // Further pages are not reachable through this method.
  auto texture = std::static_pointer_cast<Texture>(atlas->front());
  if (named_) named_->Add(texture);
  return texture;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
  auto safe = SafePath(path);
  if (!safe) return nullptr;
  if (auto it = clips_.find(*safe); it != clips_.end()) return it->second;
  auto file = FindFile(*safe, {".ogg", ".wav"});
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  // Only the file's location is stored; no audio is read or checked here.
  clip->filePath = *file;
  clip->SetName(BaseName(*safe));
  clip->SetPath(*safe);
  clips_[*safe] = clip;
  return clip;
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, AssetKind kind) {
  switch (kind) {
    case AssetKind::Sprite:
      return LoadSprite(path);
    case AssetKind::Texture:
      return LoadTexture(path);
    case AssetKind::AudioClip:
      return LoadClip(path);
    case AssetKind::Template:
      return LoadTemplate(path);
    case AssetKind::Text: {
      // LoadAll tries atlas and clip first, so text that shares its path with a picture or clip is
      // not found and this gives null.
      auto all = LoadAll(path);
      for (auto& a : all)
        if (a->Kind() == AssetKind::Text) return a;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

void Resources::Prefetch(const std::vector<std::string>& templatePaths) {
  std::vector<std::string> files;
  for (const std::string& path : templatePaths) {
    // Loads and caches the template on the calling thread if it is not cached yet; only picture
    // decoding is left to the worker. Templates that fail to load are skipped.
    std::shared_ptr<Template> t = LoadTemplate(path);
    if (!t) continue;
    for (const std::shared_ptr<Texture>& tex : t->textures) {
      // Uploaded or decoded already: nothing to do ahead. Otherwise the set the screen draws is decoded.
      const int set = tex->SetFor(DrawnArtScale());
      if (tex->backendData || (!tex->pixels.empty() && tex->PixelsSet() == set)) continue;
      // SetFor's answer is range-checked before indexing, and a set without a file gives the
      // worker nothing to read.
      if (set >= 0 && set < static_cast<int>(tex->sets.size()) &&
          !tex->sets[static_cast<size_t>(set)].file.empty())
        files.push_back(tex->sets[static_cast<size_t>(set)].file);
    }
  }
  // The worker gets one list for all the templates, passed on even when it is empty. A texture
  // shared by two templates can appear twice.
  decodes_->Want(files);
}

// The path must be in cleaned form, as it is matched against the cache keys as given. Assets still
// held elsewhere live on, but the next load builds new objects. Clips stay cached.
void Resources::Drop(const std::string& path) {
  atlases_.erase(path);
  templates_.erase(path);
}

void Resources::ClearCache() {
  decodes_->Clear();
  atlases_.clear();
  templates_.clear();
  clips_.clear();
}

}  // namespace lk
