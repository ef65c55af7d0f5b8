// What a screen's widget shows, read through the references the screen holds: its text, whether
// it is shown, whether the group holding it is shown. Missing references read as "<none>" or hidden.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace squadfire::test {

/// The text a widget reference shows, or "<none>".
inline std::string Shown(const sf::Ref<sf::Text>& text) { return text ? text->text() : "<none>"; }
/// Whether the object of a widget reference is shown.
template <class T>
bool Visible(const sf::Ref<T>& widget) {
  return widget && widget->object().shown();
}
/// Whether an object reference is shown.
inline bool Visible(const sf::Ref<sf::SceneObject>& object) { return object && object->shown(); }
/// Whether the group holding a widget (its parent) is shown.
template <class T>
bool GroupVisible(const sf::Ref<T>& widget) {
  return widget && widget->transform().parent() && widget->transform().parent()->object().shownSelf();
}

}  // namespace squadfire::test
