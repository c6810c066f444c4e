// lk-atlas-packer: packs rendered sprite PNGs into one atlas PNG plus the JSON the engine reads.
//   lk-atlas-packer --name UI1 --out-dir DIR [--config _atlas.json] [--padding 2] [--max-size 4096]
//                   [--zoom 2] a.png...
// Sprites rendered at a zoom above 1 also give a 1x atlas, UI1@1x.png, the packed picture shrunk. Pages
// named in the config's "pages" are pictures of their own beside it: UI1.<page>.png and UI1.<page>@1x.png.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "atlas_packer/atlas_config.h"
#include "atlas_packer/atlas_pack.h"

namespace fs = std::filesystem;

namespace {

// Transparent fringes are coloured this far in; enough for linear filtering and the padding.
constexpr int kBleedPasses = 4;

struct Options {
  std::string name;
  std::string outDir;
  std::string configPath;
  lk::atlas::PackOptions pack;
  std::vector<std::string> inputs;
};

int Fail(const std::string& message) {
  std::cerr << "lk-atlas-packer: error: " << message << "\n";
  return 1;
}

bool ParseInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

bool ParseArgs(int argc, char** argv, Options& opt, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string number;
    if (arg == "--name") {
      if (!value(opt.name)) return false;
    } else if (arg == "--out-dir") {
      if (!value(opt.outDir)) return false;
    } else if (arg == "--config") {
      if (!value(opt.configPath)) return false;
    } else if (arg == "--padding" || arg == "--max-size" || arg == "--zoom") {
      if (!value(number)) return false;
      int& target = arg == "--padding" ? opt.pack.padding
                    : arg == "--zoom"  ? opt.pack.zoom
                                       : opt.pack.maxSize;
      if (!ParseInt(number, target) || target < (arg == "--padding" ? 0 : 1) ||
          (arg == "--zoom" && target > 4)) {
        error = arg + ": bad number \"" + number + "\"";
        return false;
      }
    } else if (arg.rfind("--", 0) == 0) {
      error = "unknown option " + arg;
      return false;
    } else {
      opt.inputs.push_back(arg);
    }
  }
  if (opt.name.empty() || opt.outDir.empty()) {
    error =
        "usage: lk-atlas-packer --name NAME --out-dir DIR [--config FILE] [--padding N] "
        "[--max-size N] [--zoom N] sprite.png...";
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
// Moves a finished temporary file into place, so a reader never sees half an output.
bool MoveIntoPlace(const fs::path& tmp, const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      error = tmp.string() + ": cannot write";
      return false;
    }
  }
  return MoveIntoPlace(tmp, path, error);
}

bool WritePicture(const fs::path& path, const lk::atlas::Image& image, std::string& error) {
  const fs::path tmp = path.string() + ".tmp";
  return lk::atlas::WritePng(tmp.string(), image, error) && MoveIntoPlace(tmp, path, error);
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string error;
  if (!ParseArgs(argc, argv, opt, error)) return Fail(error);

  lk::atlas::AtlasConfig config;
  if (!opt.configPath.empty()) {
    std::string text;
    if (!ReadFile(opt.configPath, text)) return Fail(opt.configPath + ": cannot read");
    auto parsed = lk::atlas::ParseAtlasConfig(text, opt.configPath, error);
    if (!parsed) return Fail(error);
    config = std::move(*parsed);
  }

  std::vector<lk::atlas::SpriteInput> sprites;
  for (const std::string& path : opt.inputs) {
    lk::atlas::SpriteInput in;
    in.name = fs::path(path).stem().string();
    if (!lk::atlas::LoadPng(path, in.image, error)) return Fail(error);
    lk::atlas::BleedTransparentColour(in.image, kBleedPasses);
    in.meta = config.MetaFor(in.name);
    sprites.push_back(std::move(in));
  }
  // An override for a sprite that does not exist is almost always a typo or a renamed file.
  for (const auto& entry : config.sprites) {
    bool found = false;
    for (const auto& s : sprites) found = found || s.name == entry.first;
    if (!found) {
      std::cerr << "lk-atlas-packer: warning: " << opt.configPath << ": no sprite \"" << entry.first
                << "\"\n";
    }
  }

  for (const auto& page : config.pages)
    for (const std::string& pattern : page.patterns) {
      bool found = false;
      for (const auto& s : sprites) found = found || lk::atlas::MatchesPattern(s.name, pattern);
      if (!found) {
        std::cerr << "lk-atlas-packer: warning: " << opt.configPath << ": page \"" << page.name
                  << "\": no sprite matches \"" << pattern << "\"\n";
      }
    }

  // Each page is packed on its own; a sprite goes to the one page whose patterns name it, else to the main
  // page.
  std::vector<std::vector<lk::atlas::SpriteInput>> groups(config.pages.size() + 1);
  for (auto& s : sprites) {
    const std::vector<int> pages = config.PagesOf(s.name);
    if (pages.size() > 1) {
      return Fail(opt.configPath + ": sprite \"" + s.name + "\" is named by pages \"" +
                  config.pages[static_cast<size_t>(pages[0] - 1)].name + "\" and \"" +
                  config.pages[static_cast<size_t>(pages[1] - 1)].name + "\"");
    }
    groups[pages.empty() ? 0 : static_cast<size_t>(pages[0])].push_back(std::move(s));
  }
  for (size_t p = 0; p < groups.size(); ++p) {
    if (!groups[p].empty()) continue;
    return Fail(opt.configPath + ": " +
                (p == 0 ? std::string("no sprite is left on the main page")
                        : "page \"" + config.pages[p - 1].name + "\" names no sprite"));
  }

  std::error_code ec;
  fs::create_directories(opt.outDir, ec);
  if (ec) return Fail(opt.outDir + ": " + ec.message());
  std::vector<lk::atlas::Atlas> atlases;
  for (size_t p = 0; p < groups.size(); ++p) {
    const std::string label = p == 0 ? opt.name : opt.name + " page " + config.pages[p - 1].name;
    auto atlas = lk::atlas::PackAtlas(std::move(groups[p]), opt.pack, error);
    if (!atlas) return Fail(label + ": " + error);
    atlases.push_back(std::move(*atlas));
  }
  std::vector<lk::atlas::PageFiles> pages;
  for (size_t p = 0; p < atlases.size(); ++p) {
    const std::string stem = p == 0 ? opt.name : opt.name + "." + config.pages[p - 1].name;
    lk::atlas::PageFiles page{&atlases[p], stem + ".png", ""};
    if (!WritePicture(fs::path(opt.outDir) / page.texture, atlases[p].image, error)) return Fail(error);
    if (atlases[p].zoom > 1) {
      page.oneX = stem + "@1x.png";
      if (!WritePicture(fs::path(opt.outDir) / page.oneX, lk::atlas::ShrinkToOneX(atlases[p]), error)) {
        return Fail(error);
      }
    }
    pages.push_back(page);
    std::printf("lk-atlas-packer: %s: %zu sprites, %dx%d\n", stem.c_str(), atlases[p].sprites.size(),
                atlases[p].image.width, atlases[p].image.height);
  }
  const fs::path json = fs::path(opt.outDir) / (opt.name + ".atlas.json");
  if (!WriteText(json, lk::atlas::AtlasJson(pages), error)) return Fail(error);
  return 0;
}
