/*
 * Smooths the frame time on each frame, shows the resulting rate and, when a check was requested,
 * scales the rendering resolution once. Frame() gathers samples while checkFPS is up and scrn is
 * down, then flips both and calls ChangeResolutionFor(). New sizes are computed from the recorded
 * screen size, not from the current rendering size, so successive changes do not compound.
 */
#include "game/flow/ScreenOptimizer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

namespace squadfire {

namespace {

constexpr float kCheckAfter = 3;
constexpr float kFullRate = 30;
constexpr float kMinScale = 0.4f;

// A stalled clock makes the frame rate infinite; the labels and the scale still need a number.
int CeilToInt(double v) {
  // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
  // which is undefined for it.
  if (std::isnan(v)) return 0;
  v = std::ceil(v);
  // The limits are compared as doubles before the cast, since converting an out-of-range double to
  // int is undefined.
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// ⌈k × size⌉ as meant: 0.7 × 1080 is 756 pixels, not 757 because 0.7 is not exact in binary.
int ScaledSize(double k, int size) { return CeilToInt(k * size - 1e-4); }

std::string FloatText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

void Show(const sf::Ref<sf::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void ScreenOptimizer::Describe(sf::ComponentType& type) {
  sf::AddField(type, "deltaTime", &ScreenOptimizer::deltaTime);
  sf::AddField(type, "fpsText", &ScreenOptimizer::fpsText);
  sf::AddField(type, "avgFpsText", &ScreenOptimizer::avgFpsText);
  sf::AddField(type, "reso", &ScreenOptimizer::reso);
  sf::AddField(type, "resoAfter", &ScreenOptimizer::resoAfter);
}

void ScreenOptimizer::RecordScreen() {
  const sf::Screen& screen = runtime().screen();
  scrWidth = screen.width();
  scrHeight = screen.height();
}

void ScreenOptimizer::Started() {
  RecordScreen();
  Show(reso, "Resolution\n" + std::to_string(scrWidth) + "x" + std::to_string(scrHeight));
}

void ScreenOptimizer::Frame() {
  const float frameTime = runtime().clock().deltaTime();
  t += frameTime;
  // Moves a tenth of the way to the newest frame time. Starting from 0, a first frame of 0.02 s
  // gives 0.002 and a reading of 500, so the designer's start value shapes the early readings.
  deltaTime += (frameTime - deltaTime) * 0.1f;
  fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  Show(fpsText, "FPS: " + std::to_string(CeilToInt(fps)));

  // The time t runs from the start whether or not a check was requested, so a request made after 3
  // s is served on the next frame with a single sample.
  if (!checkFPS || scrn) return;
  aFps += fps;
  ++fCount;
  if (t >= kCheckAfter) {
    scrn = true;
    checkFPS = false;
    // The scale follows the smoothed rate of this moment; the average of the samples goes only to
    // a label.
    ChangeResolutionFor(fps);
  }
}

void ScreenOptimizer::CheckFPS() {
  // firstCheck stays up after Frame() lowers checkFPS, which is why a later request cannot start
  // another check.
  if (!firstCheck) checkFPS = true;
  firstCheck = true;
}

void ScreenOptimizer::ChangeResolutionFor(float f) {
  // A rate of 21 gives 21 / 30 = 0.7. Rates of 30 and more keep the full size, and 12 and less
  // stop at 0.4, so a rate of 0 never yields an empty picture.
  const float s = std::clamp(static_cast<float>(CeilToInt(f)) / kFullRate, kMinScale, 1.0f);
  sf::Screen& screen = runtime().screen();
  screen.SetResolution(ScaledSize(s, scrWidth), ScaledSize(s, scrHeight));
  // fCount is at least 1 here, because Frame() counts the sample before it calls this.
  Show(avgFpsText, "AVGFPS:\n" + FloatText(aFps / static_cast<float>(fCount)));
  Show(resoAfter, "ResoAfter\n" + std::to_string(screen.renderWidth()) + "x" + std::to_string(screen.renderHeight()));
}

void ScreenOptimizer::ChangeResolution(double k, const char* note) {
  if (scrWidth <= 0 || scrHeight <= 0) RecordScreen();
  sf::Screen& screen = runtime().screen();
  screen.SetResolution(ScaledSize(k, scrWidth), ScaledSize(k, scrHeight));
  Show(resoAfter,
       "ResoAfter\n" + std::to_string(screen.renderWidth()) + "x" + std::to_string(screen.renderHeight()) + note);
}

void ScreenOptimizer::ChangeResolutionNormal() { ChangeResolution(1, "\n100%"); }
void ScreenOptimizer::ChangeResolutionTo75() { ChangeResolution(0.75, "\n75%"); }
void ScreenOptimizer::ChangeResolution50() { ChangeResolution(0.5, "\n50%"); }

}  // namespace squadfire
