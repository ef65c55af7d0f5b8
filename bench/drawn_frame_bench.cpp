// A whole frame of the game drawn with software GL, the way the window loop runs one: the real
// game in a fight of 300 squad bodies against 60 enemies (GameLevel), each frame's game work and
// then its drawing at phone size through the runtime's render hook (phase 7 of the frame), waiting
// for the rasteriser to finish as a swap would. The GL context comes from SDL's offscreen driver
// (no display here); the renderer is Mesa's llvmpipe, which shades on its own threads while the
// main thread feeds it.
//
// Per frame: the wall time, and the main thread's own CPU time (CLOCK_THREAD_CPUTIME_ID, which
// does not count the time it waits for the rasteriser). The counters give the main thread's busy
// share of the frame, and how that splits into the game's work and the renderer's (its CPU side
// and the driver's work on the main thread).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "bench/GameLevel.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/render/gl/SceneRenderer.h"

namespace squadfire {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_DrawnFightOf300Against60(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GameLevel level(299, 60);
  if (!level.ok()) {
    state.SkipWithError(level.error().c_str());
    return;
  }
  level.runtime().screen().SetSize(kWidth, kHeight);
  sf::gl::OffscreenRenderer renderer(level.runtime(), kWidth, kHeight);
  if (!renderer.ready()) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  double renderCpu = 0;
  level.runtime().SetRenderHook([&] {
    const double before = ThreadSeconds();
    renderer.Draw();
    renderer.Finish();
    renderCpu += ThreadSeconds() - before;
  });
  for (int i = 0; i < 30; ++i) {  // buffers grow to size, shaders compile
    level.Frame();
    level.Upkeep();
  }
  FrameTimer wall, busy, drawing;
  for (auto _ : state) {
    renderCpu = 0;
    const double cpuStart = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    level.Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000);
    wall.Add(ms);
    busy.Add((ThreadSeconds() - cpuStart) * 1000);
    drawing.Add(renderCpu * 1000);
    level.Upkeep();
  }
  level.runtime().SetRenderHook(nullptr);
  const double frame = wall.MedianMs();
  state.counters["frame_ms"] = frame;
  state.counters["main_busy_ms"] = busy.MedianMs();
  state.counters["main_busy_share"] = frame > 0 ? busy.MedianMs() / frame : 0;
  state.counters["render_cpu_share"] = frame > 0 ? drawing.MedianMs() / frame : 0;
  state.counters["game_cpu_share"] = frame > 0 ? (busy.MedianMs() - drawing.MedianMs()) / frame : 0;
  state.counters["budget"] = frame / kFrameBudgetMs;
  const sf::gl::SceneDrawStats& stats = renderer.frame()->scene().stats();
  state.counters["instances"] = static_cast<double>(stats.instances);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel(renderer.glRenderer());
}
BENCHMARK(BM_DrawnFightOf300Against60)
    ->Iterations(10 * FrameTimer::kEpisodeFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace squadfire
