// The tween kinds of widgets (images, texts, sliders) and of any float behind a getter and a
// setter. Each belongs to its widget or owner and resolves it through a ref at each use.
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenSystem.h"

namespace sf {

namespace {

// Alpha alone is read back and written into the current colour, so a fade and a colour change of
// the same widget can overlap: the last writer of each frame wins only the channels it owns.
template <class Widget>
auto AlphaReader(Ref<Widget> w) {
  return [w] { return w->color().a; };
}
template <class Widget>
auto AlphaWriter(Ref<Widget> w) {
  return [w](float a) {
    sf::Color c = w->color();
    c.a = a;
    w->SetColor(c);
  };
}

}  // namespace

Tween TweenSystem::Color(Image& image, const sf::Color& end, float duration) {
  Ref<Image> w(&image);
  return Add(nullptr, &image,
             MakeLerp(
                 end, [w] { return w->color(); }, [w](const sf::Color& c) { w->SetColor(c); }),
             duration, "Color");
}

Tween TweenSystem::Fade(Image& image, float alpha, float duration) {
  return Add(nullptr, &image, MakeLerp(alpha, AlphaReader(Ref<Image>(&image)), AlphaWriter(Ref<Image>(&image))),
             duration, "Fade");
}

Tween TweenSystem::Color(Text& text, const sf::Color& end, float duration) {
  Ref<Text> w(&text);
  return Add(nullptr, &text,
             MakeLerp(
                 end, [w] { return w->color(); }, [w](const sf::Color& c) { w->SetColor(c); }),
             duration, "Color");
}

Tween TweenSystem::Fade(Text& text, float alpha, float duration) {
  return Add(nullptr, &text, MakeLerp(alpha, AlphaReader(Ref<Text>(&text)), AlphaWriter(Ref<Text>(&text))), duration,
             "Fade");
}

Tween TweenSystem::Fill(Image& image, float amount, float duration) {
  Ref<Image> w(&image);
  return Add(nullptr, &image,
             MakeLerp(
                 amount, [w] { return w->fill(); }, [w](float f) { w->SetFill(f); }),
             duration, "Fill");
}

Tween TweenSystem::SliderValue(Slider& slider, float value, float duration) {
  Ref<Slider> w(&slider);
  return Add(nullptr, &slider,
             MakeLerp(
                 value, [w] { return w->value(); }, [w](float v) { w->SetValue(v); }),
             duration, "SliderValue");
}

Tween TweenSystem::FloatOf(SceneObject* object, Component* component, std::function<float()> getter,
                           std::function<void(float)> setter, float end, float duration) {
  if (!getter || !setter) {
    Log::Warning("tween Float: needs both a getter and a setter; nothing tweens");
    return {};
  }
  return Add(object, component, MakeLerp(end, std::move(getter), std::move(setter)), duration, "Float");
}

Tween TweenSystem::Float(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration) {
  return FloatOf(nullptr, &owner, std::move(getter), std::move(setter), end, duration);
}

Tween TweenSystem::Float(SceneObject& owner, std::function<float()> getter, std::function<void(float)> setter,
                         float end, float duration) {
  return FloatOf(&owner, nullptr, std::move(getter), std::move(setter), end, duration);
}

}  // namespace sf
