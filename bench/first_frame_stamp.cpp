// Preloaded into the real binary by bench/measure_real.sh: writes the wall
// clock (ns) of the first frame presented to $PORON_STAMP_FILE, then steps aside.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static bool stamped;
  using Present = void (*)(SDL_Renderer*);
  static auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (!stamped) {
    stamped = true;
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    if (const char* file = std::getenv("PORON_STAMP_FILE"))
      if (FILE* f = std::fopen(file, "w")) {
        std::fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
        std::fclose(f);
      }
  }
  real(renderer);
}
