// Preloaded into every contestant of bench/compare (LD_PRELOAD): the first frame a program presents,
// through SDL's renderer or an OpenGL swap, prints "bench: first-frame" on stderr at once, so the script
// times every program the same way from its start to its first picture on the screen.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> told{false};

void TellOnce() {
  if (told.exchange(true)) return;
  std::fputs("bench: first-frame\n", stderr);
  std::fflush(stderr);
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

struct SDL_Renderer;
struct SDL_Window;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  if (real) real(renderer);
  TellOnce();
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto real = Next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  if (real) real(window);
  TellOnce();
}
}
