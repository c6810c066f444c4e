// PNG decode speed, our decoder beside stb_image, on every PNG the art build wrote: milliseconds per file
// (median of the repetitions) and MB/s of RGBA8 pixels out. Each file's pixels from both decoders are
// compared first; a file on which they differ, or that our decoder leaves to stb_image, is reported.
// Usage: png_decode [--reps N] [--folder DIR]   (a release build; DIR defaults to the generated assets)
#include "engine/res/png_decode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/text_file.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of one decode of bytes with decode, the median of reps.
template <typename Decode>
double TimeDecode(const std::string& bytes, int reps, Decode decode) {
  std::vector<double> ms;
  for (int r = 0; r < reps; ++r) {
    std::vector<uint8_t> out;
    lk::PngSize size;
    std::string why;
    const auto start = Clock::now();
    decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, size, why);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(ms);
}
}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  std::string folder = std::string(LK_GENERATED_ASSETS) + "/Resources";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      std::fprintf(stderr, "usage: png_decode [--reps N] [--folder DIR]\n");
      return 2;
    }
  }
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".png") files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "png_decode: no PNG files under %s\n", folder.c_str());
    return 1;
  }

  std::printf("%-40s %11s %9s %9s %9s %9s %6s\n", "file", "size", "stb ms", "ours ms", "stb MB/s",
              "ours MB/s", "ratio");
  double stbTotal = 0, oursTotal = 0, mbTotal = 0;
  int mismatches = 0, leftToStb = 0;
  for (const std::string& file : files) {
    const auto bytes = lk::ReadFileBytes(file);
    if (!bytes) continue;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    std::vector<uint8_t> ours, stb;
    lk::PngSize oursSize, stbSize;
    std::string why;
    const lk::PngStatus status = lk::DecodeSimplePng(data, bytes->size(), ours, oursSize, why);
    const bool stbOk = lk::DecodePngWithStb(data, bytes->size(), stb, stbSize, why);
    const std::string name = fs::relative(file, folder).string();
    if (status != lk::PngStatus::Ok) {
      ++leftToStb;
      std::printf("%-40s not decoded by ours: %s\n", name.c_str(), why.c_str());
      continue;
    }
    if (!stbOk || ours != stb || oursSize.width != stbSize.width || oursSize.height != stbSize.height) {
      ++mismatches;
      std::printf("%-40s PIXELS DIFFER from stb_image's\n", name.c_str());
      continue;
    }
    const double mb = static_cast<double>(ours.size()) / 1e6;
    const double stbMs = TimeDecode(*bytes, reps, lk::DecodePngWithStb);
    const double oursMs = TimeDecode(*bytes, reps, lk::DecodeSimplePng);
    stbTotal += stbMs;
    oursTotal += oursMs;
    mbTotal += mb;
    const std::string dims = std::to_string(oursSize.width) + "x" + std::to_string(oursSize.height);
    std::printf("%-40s %11s %9.2f %9.2f %9.0f %9.0f %6.2f\n", name.c_str(), dims.c_str(), stbMs, oursMs,
                mb / stbMs * 1e3, mb / oursMs * 1e3, stbMs / oursMs);
  }
  std::printf("%-40s %11s %9.1f %9.1f %9.0f %9.0f %6.2f\n", "all files", "", stbTotal, oursTotal,
              mbTotal / stbTotal * 1e3, mbTotal / oursTotal * 1e3, stbTotal / oursTotal);
  std::printf("%zu files: %d with pixels differing from stb_image's, %d left to stb_image\n", files.size(),
              mismatches, leftToStb);
  return 0;
}
