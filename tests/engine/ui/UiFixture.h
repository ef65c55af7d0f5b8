// Shared by the widget tests: a runtime with a 1080×1920 screen, a canvas, widget builders and a
// scripted pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetRect.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

struct UiFixture : ::testing::Test {
  TempFolder folder{"ui"};
  Runtime runtime{TempRuntimeOptions(folder)};
  Scene& scene = runtime.scene();
  ScriptedInputSource& script = runtime.input().UseScript();
  SceneObject& canvasObject = scene.CreateObject("Canvas");
  Canvas* canvas = canvasObject.Attach<Canvas>();

  /// A widget object with a WidgetRect pinned at `center` (canvas units from the lower-left
  /// corner, for a child of the canvas) with `size`.
  SceneObject& Widget(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
    SceneObject& o = scene.CreateObject(name, parent ? parent : &canvasObject.transform());
    auto* rt = o.Attach<WidgetRect>();
    rt->SetAnchors(Vec2(0), Vec2(0));
    rt->SetSize(size);
    rt->SetOffset(center);
    return o;
  }
  /// A button with a raycast image.
  Button* MakeButton(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
    SceneObject& o = Widget(name, center, size, parent);
    o.Attach<Image>();
    return o.Attach<Button>();
  }
  /// Down at `at` on the next frame, up on the frame after; runs both frames.
  void Tap(Vec2 at) {
    script.Tap(at);
    runtime.RunFrames(2);
  }
};

}  // namespace sf::test
