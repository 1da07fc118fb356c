// Counts the frames a program shows in its window, for scripts/measure-window.sh: loaded with
// LD_PRELOAD, it stands in front of SDL's two ways of showing a frame (SDL_RenderPresent and
// SDL_UpdateWindowSurface / SDL_UpdateWindowSurfaceRects), passes every call on, and keeps in
// the file named by $PRESENT_COUNTER two 64-bit numbers that a script can read at any time: the
// frames shown so far, and the wall-clock time of the first one (CLOCK_REALTIME, nanoseconds).
//
//   c++ -shared -fPIC -O2 scripts/present_counter.cpp -o present_counter.so -ldl

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

struct Counts {
  std::uint64_t frames;
  std::uint64_t firstFrameNs;
};

Counts* Shared() {
  static Counts* counts = [] {
    const char* path = std::getenv("PRESENT_COUNTER");
    if (!path || !*path) return static_cast<Counts*>(nullptr);
    int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) return static_cast<Counts*>(nullptr);
    if (ftruncate(fd, sizeof(Counts)) != 0) {
      close(fd);
      return static_cast<Counts*>(nullptr);
    }
    void* at = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return at == MAP_FAILED ? static_cast<Counts*>(nullptr) : static_cast<Counts*>(at);
  }();
  return counts;
}

void Shown() {
  Counts* counts = Shared();
  if (!counts) return;
  if (counts->frames == 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    counts->firstFrameNs = std::uint64_t(now.tv_sec) * 1000000000u + std::uint64_t(now.tv_nsec);
  }
  std::atomic_ref<std::uint64_t>(counts->frames).fetch_add(1, std::memory_order_relaxed);
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(void* renderer) {
  static auto next = Next<void (*)(void*)>("SDL_RenderPresent");
  Shown();
  if (next) next(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
  static auto next = Next<int (*)(void*)>("SDL_UpdateWindowSurface");
  Shown();
  return next ? next(window) : -1;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static auto next = Next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
  Shown();
  return next ? next(window, rects, count) : -1;
}
}
