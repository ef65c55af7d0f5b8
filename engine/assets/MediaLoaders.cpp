// Materials, sprites and fonts: small files the renderer and the widgets read.
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Font.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

namespace sf {

using nlohmann::json;

namespace {

// Replaces what `out` held. An empty file that opens gives true and no bytes; both callers then
// refuse it through their signature checks.
bool ReadBytes(const std::filesystem::path& file, std::vector<unsigned char>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The size is compared first so that memcmp never reads past the end of a short file.
bool StartsWith(const std::vector<unsigned char>& bytes, const unsigned char* magic, std::size_t size) {
  return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

// A texture that is not there leaves a plain colour behind, which is visible but harmless.
bool ReadTexture(AssetStore& store, const json& value, const std::string& what, std::string& out) {
  // Returns false only for a value that is not a string or not a valid asset path, which makes the
  // whole asset fail. A well-formed path with no image behind it ends with `out` empty and true.
  std::string path, error;
  if (!ReadJson(value, path, error)) {
    Log::Warning(what + " \"texture\": " + error);
    return false;
  }
  auto normalised = NormaliseAssetPath(path, error);
  if (!normalised) {
    Log::Warning(what + " \"texture\": " + error);
    return false;
  }
  out = *normalised;
  // Looked up after normalising, so the path tested is the same one that is stored in the asset.
  if (!store.FileFor(out, Sprite::kImageExtension)) {
    Log::Warning(what + ": texture \"" + out + "\" (.png) is missing; drawn as a plain colour");
    out.clear();
  }
  return true;
}

// Fails only when the document is not an object; a misspelt key is reported and loading goes on.
// Both callers run it before they look up keys, so the lookups that follow work on an object.
bool CheckKeys(const json& document, std::initializer_list<const char*> keys, const std::string& what) {
  if (!document.is_object()) {
    Log::Warning(what + " must be a JSON object, got " + JsonKind(document));
    return false;
  }
  for (auto& [key, value] : document.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) Log::Warning(what + ": unknown key \"" + key + "\" ignored");
  }
  return true;
}

}  // namespace

// Keys that are absent keep the defaults of Material. A value of the wrong form gives null rather
// than a half-filled material, and a missing texture image is the one problem that still loads.
std::shared_ptr<Material> LoadMaterialFile(AssetStore& store, const std::filesystem::path& file,
                                           const std::string& assetPath) {
  const std::string what = "material " + assetPath;
  json document;
  std::string error;
  if (!ParseJsonFile(file, document, error)) {
    Log::Warning(what + " " + error);
    return nullptr;
  }
  if (!CheckKeys(document, {"shader", "color", "texture", "properties"}, what)) return nullptr;
  auto material = std::make_shared<Material>();
  material->path = assetPath;
  // `contains` has to come first: operator[] on a non-const document would insert a null for an
  // absent key, and reading that as a string would fail.
  if (document.contains("shader") && !ReadJson(document["shader"], material->shader, error)) {
    Log::Warning(what + " \"shader\": " + error);
    return nullptr;
  }
  if (document.contains("color") && !ReadJson(document["color"], material->color, error)) {
    Log::Warning(what + " \"color\": " + error);
    return nullptr;
  }
  if (document.contains("texture") && !ReadTexture(store, document["texture"], what, material->texturePath)) {
    return nullptr;
  }
  if (document.contains("properties")) {
    const json& properties = document["properties"];
    if (!properties.is_object()) {
      Log::Warning(what + " \"properties\" must be an object, got " + JsonKind(properties));
      return nullptr;
    }
    for (auto& [name, value] : properties.items()) {
      float number = 0;
      Color colour;
      // The JSON type picks the map: 0.3 goes to `floats`, while "#ff2200" or [1, 0, 0] goes to
      // `colors`. One bad property rejects the whole material.
      if (value.is_number() && ReadJson(value, number, error)) {
        material->floats[name] = number;
      } else if (ReadJson(value, colour, error)) {
        material->colors[name] = colour;
      } else {
        Log::Warning(what + " property \"" + name + "\": expected a number or a colour, got " + JsonKind(value));
        return nullptr;
      }
    }
  }
  return material;
}

// Takes two kinds of file. A bare image becomes a sprite that uses itself as texture and keeps the
// default rect and colour; other files are read as a JSON description.
std::shared_ptr<Sprite> LoadSpriteFile(AssetStore& store, const std::filesystem::path& file,
                                       const std::string& assetPath) {
  const std::string what = "sprite " + assetPath;
  auto sprite = std::make_shared<Sprite>();
  sprite->path = assetPath;
  if (file.extension() == Sprite::kImageExtension) {
    // An array of characters rather than a string literal, so sizeof counts the 8 signature bytes
    // and no terminating zero. Only the signature is tested here; the image is not decoded.
    static constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> bytes;
    if (!ReadBytes(file, bytes) || !StartsWith(bytes, kPngSignature, sizeof kPngSignature)) {
      Log::Warning(what + ": " + file.filename().string() + " is not a PNG image");
      return nullptr;
    }
    sprite->texturePath = assetPath;
    return sprite;
  }
  json document;
  std::string error;
  if (!ParseJsonFile(file, document, error)) {
    Log::Warning(what + " " + error);
    return nullptr;
  }
  if (!CheckKeys(document, {"texture", "rect", "color"}, what)) return nullptr;
  if (document.contains("texture") && !ReadTexture(store, document["texture"], what, sprite->texturePath)) {
    return nullptr;
  }
  if (document.contains("rect")) {
    if (!ReadJson(document["rect"], sprite->rect, error)) {
      Log::Warning(what + " \"rect\": " + error + " (x, y, width, height, 0 to 1)");
      return nullptr;
    }
    const Vec4& r = sprite->rect;
    // x and y are the corner, z and w the width and height. The slack above 1 lets rounded
    // fractions pass: 0.33334 + 0.66667 is accepted, 0.5 + 0.6 is not. A zero width or height is
    // refused.
    if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > 1.0001f || r.y + r.w > 1.0001f) {
      Log::Warning(what + " \"rect\" must lie inside the texture (0 to 1) and have a size");
      return nullptr;
    }
  }
  if (document.contains("color") && !ReadJson(document["color"], sprite->color, error)) {
    Log::Warning(what + " \"color\": " + error);
    return nullptr;
  }
  return sprite;
}

// The bytes are read straight into the new font, which is dropped on failure, so callers get a
// font with its whole file or null.
std::shared_ptr<Font> LoadFontFile(const std::filesystem::path& file, const std::string& assetPath) {
  auto font = std::make_shared<Font>();
  font->path = assetPath;
  font->file = file;
  if (!ReadBytes(file, font->bytes)) {
    Log::Warning("font " + assetPath + " cannot be read");
    return nullptr;
  }
  // TrueType, OpenType and collection files start with one of these tags.
  static constexpr std::array<std::array<unsigned char, 4>, 4> kTags = {
      {{0x00, 0x01, 0x00, 0x00}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}}};
  bool known = false;
  for (auto& tag : kTags) known = known || StartsWith(font->bytes, tag.data(), tag.size());
  // Both conditions are needed: a four-byte file holding just a tag would match one of the tags
  // but is still too short.
  if (font->bytes.size() < 12 || !known) {
    Log::Warning("font " + assetPath + " is not a TrueType or OpenType file");
    return nullptr;
  }
  return font;
}

}  // namespace sf
