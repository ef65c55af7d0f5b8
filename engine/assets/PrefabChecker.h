// PrefabChecker: the last step of loading a prefab or scene. Every field value of the prefab's own
// objects, and of the field overrides its nested prefab entries set, is read as its field's type,
// and every in-prefab reference is looked up in the tree, without creating anything. Objects of
// nested prefabs were checked when those loaded.
#pragma once

namespace sf {

class AssetStore;
class Prefab;

/// True when every field of `prefab` fits; false after a warning naming the first that does not.
bool CheckPrefab(AssetStore& store, const Prefab& prefab);

}  // namespace sf
