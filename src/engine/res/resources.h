#pragma once
// Everything loaded by path from the asset roots: text, JSON, templates, atlases and sprites, clips.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/res/decode_worker.h"

namespace lk {

/// A text file among the resources.
class TextAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Text;
  AssetKind Kind() const override { return kKind; }
  std::string text;
};

/// A loaded object template: a detached tree that instantiation copies.
class Template : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Template;
  AssetKind Kind() const override { return kKind; }
  std::unique_ptr<GameObject> root;
  /// The atlases its fields name (resource paths), in the order they were first named.
  std::vector<std::string> atlases;
  /// The textures its fields draw from, in the same order: of an atlas in pages, the pages its sprites lie
  /// on.
  std::vector<std::shared_ptr<Texture>> textures;
};

class Resources {
 public:
  /// The process-wide resources, rooted at the compiled-in asset folders until SetRoots is called.
  static Resources& Global();

  /// Folders searched in order; each holds the content of "Resources" (Jsons/, Sprites/, ...).
  void SetRoots(std::vector<std::string> roots);
  const std::vector<std::string>& Roots() const { return roots_; }

  /// Checks a resource path from data: relative, no "..", no backslash or control characters.
  /// Returns the cleaned path, or nothing (with an error logged) when it is refused.
  static std::optional<std::string> SafePath(const std::string& path);
  /// The file on disk for a resource path with one of the extensions (tried in order), if any.
  std::optional<std::string> FindFile(const std::string& path,
                                      const std::vector<std::string>& extensions) const;

  /// A text resource (.json, .txt, .csv or .bytes), with any byte-order mark removed.
  std::optional<std::string> LoadText(const std::string& path);
  /// A JSON resource, or nothing (a parse error is logged).
  std::optional<Json> LoadJson(const std::string& path);
  /// A cached object template from "<path>.json"; nullptr (error logged) when missing or malformed.
  std::shared_ptr<Template> LoadTemplate(const std::string& path);
  /// Every asset stored at path: an atlas yields its textures first (its main page, then its other pages),
  /// then each sprite in file order.
  std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& path);
  /// One sprite: "atlas#name", or a whole PNG as one sprite.
  std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  /// A texture from "<path>.png" (for an atlas, its main page).
  std::shared_ptr<Texture> LoadTexture(const std::string& path);
  /// An audio clip from "<path>.ogg" or "<path>.wav".
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);
  /// The asset at path of a kind (used by data fields).
  std::shared_ptr<Asset> Load(const std::string& path, AssetKind kind);

  /// Loads the templates (cached) and has the atlases they name (every page) that are not in memory decoded
  /// ahead on the worker thread; replaces the last such wish. The decoded pixels are taken when a texture is
  /// first drawn, so what is drawn never depends on whether the worker is done.
  void Prefetch(const std::vector<std::string>& templatePaths);
  /// The decoding worker of Prefetch (tests wait on it).
  DecodeWorker& decodeWorker() { return *decodes_; }

  /// Drops the cached template or atlas at path; what still holds its assets keeps them.
  void Drop(const std::string& path);
  /// Drops every cache (tests, or after assets changed on disk).
  void ClearCache();
  /// Files read from disk so far (tests check that caches hold).
  int FileLoads() const { return fileLoads_; }

 private:
  Resources();
  /// Reads a file found under the roots, as text (byte-order mark dropped) or as bytes, and counts it.
  std::optional<std::string> ReadFile(const std::string& file, bool asText);
  const std::vector<std::shared_ptr<Asset>>* LoadAtlas(const std::string& path);

  struct Atlas {
    std::vector<std::shared_ptr<Asset>> assets;  // the textures of its pages, then its sprites
  };

  std::vector<std::string> roots_;
  std::unordered_map<std::string, Atlas> atlases_;
  std::unordered_map<std::string, std::shared_ptr<Template>> templates_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  // What the fields of the template being built name.
  struct Named {
    std::vector<std::string> atlases;
    std::vector<std::shared_ptr<Texture>> textures;
    void Add(const std::shared_ptr<Texture>& texture);
  };
  Named* named_ = nullptr;
  std::unique_ptr<DecodeWorker> decodes_;
  int fileLoads_ = 0;
};

}  // namespace lk
