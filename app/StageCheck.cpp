#include "app/StageCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/EnemyGroup.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Road.h"
#include "game/gameplay/SpawnEnemy.h"

namespace squadfire {

namespace {

constexpr const char* kStageFolder = "Prefabs/Stages/";
// The road's half width: its surface runs from x -3.5 to 3.5.
constexpr float kRoadHalfWidth = static_cast<float>(Road::kWidth / 2);
// How far from the centre line the squad's bodies reach when it is steered to the side.
constexpr float kSquadReach = 3.0f;
// Room taken by one captive or enemy soldier around its spot.
constexpr float kSoldierRadius = 0.35f;
// The narrowest gap a squad passes: the leader and his first ring of soldiers, side by side.
constexpr float kPassWidth = 2 * (PlayerControl::kFirstRingRadius + PlayerControl::kBodyRadius);
// Barriers closer than a body's width along the road stand in one row: no body slips between.
constexpr float kRowDepth = 2 * PlayerControl::kBodyRadius;
// Overlaps and overhangs smaller than this are rounding, not design.
constexpr float kSlack = 0.05f;
// The parts the road lays under itself before the stage's items (Road.h).
constexpr std::string_view kRoadParts[] = {"Surface", "KerbLeft", "KerbRight", "Dashes"};

// The kind decides which checks apply in Review. Gates, captives and enemies have rules of their
// own, finish and base are counted and may overhang the road's sides, and the rest get only the
// common span and overlap checks.
enum class Kind { Finish, Base, Gate, Panel, Obstacle, Captives, Enemies, Other };

// An item on the road: what it is and the span of road it takes, in the road's coordinates.
struct Item {
  // Borrowed from the spawned stage, so an Item must not be used after CheckStage destroys that
  // stage.
  sf::SceneObject* object = nullptr;
  Kind kind = Kind::Other;
  std::string label;
  int line = 0;
  // The span runs from x0 to x1 and z0 to z1, with the lower edge first; the checks rely on that
  // order. The x and z below are the object's own position, which need not be the middle of its
  // span.
  float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  float x = 0, z = 0;
};

std::string Number(float v) {
  std::ostringstream s;
  s << std::round(v * 100) / 100;
  return s.str();
}

// The stage entries on the road, as the file writes them: for each, its label and its line.
struct Entry {
  std::string label;
  int line = 0;
};

// The road's own entry, "Road" at the line that names it, and the entries on it.
struct Entries {
  Entry road;
  std::vector<Entry> items;
};

Entries RoadEntries(const std::string& text) {
  Entries found;
  found.road.label = "Road";
  std::vector<Entry>& entries = found.items;
  const nlohmann::json root =
      nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (!root.is_object() || !root.contains("children") || !root["children"].is_array() || root["children"].empty()) {
    return found;
  }
  const nlohmann::json& road = root["children"][0];
  if (!road.is_object() || !road.contains("children") || !road["children"].is_array()) return found;
  for (const nlohmann::json& e : road["children"]) {
    Entry entry;
    const std::string prefab = e.is_object() && e.contains("prefab") && e["prefab"].is_string() ? e["prefab"] : "";
    std::string name = e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
    if (name.empty()) name = prefab.empty() ? "Object" : prefab.substr(prefab.find_last_of('/') + 1);
    entry.label = prefab.empty() ? name : name + " (" + prefab + ")";
    entries.push_back(entry);
  }
  // One entry a line, as the stage files are written: the n-th line naming a nested prefab or an
  // object after the road's own line is the n-th entry's.
  std::istringstream lines(text);
  std::string line;
  int number = 0, next = 0;
  bool inRoad = false;
  while (std::getline(lines, line) && next < static_cast<int>(entries.size())) {
    ++number;
    if (!inRoad) {
      inRoad = line.find("\"Road\"") != std::string::npos;
      if (inRoad) found.road.line = number;
      continue;
    }
    if (line.find("\"prefab\"") != std::string::npos ||
        (line.find("\"name\"") != std::string::npos && line.find('{') != std::string::npos)) {
      entries[static_cast<std::size_t>(next++)].line = number;
    }
  }
  return found;
}

// The entry a loader warning names ("object \"Road/Enemy0\"", "object \"Road\""), if any.
const Entry* NamedEntry(const std::string& warning, const Entries& entries) {
  if (warning.find("object \"Road\"") != std::string::npos) return &entries.road;
  const auto from = warning.find("object \"Road/");
  if (from == std::string::npos) return nullptr;
  const std::size_t start = from + 13;
  const std::string named = warning.substr(start, warning.find('"', start) - start);
  for (const Entry& e : entries.items) {
    if (e.label == named || e.label.rfind(named + " (", 0) == 0) return &e;
  }
  return nullptr;
}

// The line a JSON parse error names ("parse error at line 8, column 20"), or 0.
int ParseErrorLine(const std::string& warning) {
  const auto at = warning.find("at line ");
  if (at == std::string::npos) return 0;
  return std::atoi(warning.c_str() + at + 8);
}

// The span of road an object's box collider takes around the object.
void BoxSpan(Item& item, const sf::BoxCollider& box) {
  // The centre offset keeps the sign of the scale while the half sizes take its absolute value, so
  // a mirrored object still gets x0 below x1. With x 1, scale -2, box centre 0.5 and size 1, the
  // centre is 0 and the span -1 to 1.
  const sf::Vec3 scale = item.object->transform().localScale();
  const float hx = std::abs(box.size().x * scale.x) * 0.5f, hz = std::abs(box.size().z * scale.z) * 0.5f;
  const float cx = item.x + box.center().x * scale.x, cz = item.z + box.center().z * scale.z;
  item.x0 = cx - hx;
  item.x1 = cx + hx;
  item.z0 = cz - hz;
  item.z1 = cz + hz;
}

// The order of the tests matters: an object carrying several of these components gets the first
// kind that matches. The span starts as a single point and is widened by the box collider if there
// is one; an item left as a point cannot overlap anything.
Item Describe(sf::SceneObject& o) {
  Item item;
  item.object = &o;
  item.x = o.transform().localPosition().x;
  item.z = o.transform().localPosition().z;
  item.x0 = item.x1 = item.x;
  item.z0 = item.z1 = item.z;
  if (o.Get<Finish>()) {
    item.kind = Kind::Finish;
  } else if (o.Get<Base>()) {
    item.kind = Kind::Base;
  } else if (o.Get<Gate>()) {
    item.kind = Kind::Gate;
  } else if (o.Get<Multiplier>()) {
    item.kind = Kind::Panel;
  } else if (o.HasTag("Obstacle")) {
    item.kind = Kind::Obstacle;
  } else if (const SpawnEnemy* captives = o.Get<SpawnEnemy>()) {
    item.kind = Kind::Captives;
    // Captives and enemies are measured by the room their soldiers take, and return early so that
    // a box collider on the group does not replace that span.
    const float hx = std::abs(captives->itemXSpread) + kSoldierRadius,
                hz = std::abs(captives->itemZSpread) + kSoldierRadius;
    item.x0 = item.x - hx;
    item.x1 = item.x + hx;
    item.z0 = item.z - hz;
    item.z1 = item.z + hz;
    return item;
  } else if (const EnemyGroup* group = o.Get<EnemyGroup>()) {
    item.kind = Kind::Enemies;
    // At least one column is needed, both for the division and for a valid clamp range. The rows
    // round up: 7 soldiers in 3 columns make (7 + 2) / 3 = 3 rows. A count of 0 still takes one
    // spot, so the group has a span to check.
    const int columns = std::max(1, group->columns);
    const int across = std::clamp(group->count, 1, columns);
    const int rows = std::max(1, (group->count + columns - 1) / columns);
    const float hx = static_cast<float>(across - 1) * group->spacing * 0.5f + kSoldierRadius;
    item.x0 = item.x - hx;
    item.x1 = item.x + hx;
    item.z0 = item.z - kSoldierRadius;
    // Rows extend from the group towards higher z, while columns are centred on its x. Three rows
    // at spacing 1 reach from z - 0.35 to z + 2.35.
    item.z1 = item.z + static_cast<float>(rows - 1) * group->spacing + kSoldierRadius;
    return item;
  }
  if (const auto* box = o.Get<sf::BoxCollider>()) BoxSpan(item, *box);
  return item;
}

bool Overlap(const Item& a, const Item& b) {
  // The spans must share more than the slack along both axes, so items that merely touch or lie
  // side by side do not count.
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kSlack && std::min(a.z1, b.z1) - std::max(a.z0, b.z0) > kSlack;
}

// Rows of barriers across the road (obstacles whose spans come within kRowDepth of each other
// along it) that leave no gap of kPassWidth between them or beside a kerb: the squad cannot pass.
// Each such row is named at its first barrier, with the widest gap it leaves.
struct ClosedRow {
  const Item* first = nullptr;
  std::vector<const Item*> barriers;
  float widestGap = 0;
};

std::vector<ClosedRow> ClosedRows(const std::vector<Item>& items) {
  std::vector<const Item*> barriers;
  for (const Item& item : items) {
    if (item.kind == Kind::Obstacle) barriers.push_back(&item);
  }
  std::sort(barriers.begin(), barriers.end(), [](const Item* a, const Item* b) { return a->z0 < b->z0; });
  std::vector<ClosedRow> closed;
  for (std::size_t i = 0; i < barriers.size();) {
    // The row: every barrier starting before the row's far edge plus a body's width.
    std::vector<const Item*> row = {barriers[i]};
    float far = barriers[i]->z1;
    std::size_t j = i + 1;
    for (; j < barriers.size() && barriers[j]->z0 < far + kRowDepth; ++j) {
      row.push_back(barriers[j]);
      far = std::max(far, barriers[j]->z1);
    }
    i = j;
    std::vector<std::pair<float, float>> spans;
    for (const Item* b : row) spans.emplace_back(b->x0, b->x1);
    std::sort(spans.begin(), spans.end());
    float from = -kRoadHalfWidth, widest = 0;
    for (const auto& [lo, hi] : spans) {
      widest = std::max(widest, lo - from);
      from = std::max(from, hi);
    }
    widest = std::max(widest, kRoadHalfWidth - from);
    if (widest < kPassWidth - kSlack) {
      std::sort(row.begin(), row.end(), [](const Item* a, const Item* b) { return a->line < b->line; });
      closed.push_back({row.front(), row, widest});
    }
  }
  return closed;
}

class StageReview {
 public:
  StageReview(std::string file, std::vector<StageFault>& faults) : file_(std::move(file)), faults_(faults) {}

  void Stage(const std::string& message) { faults_.push_back({file_, 0, "", message}); }
  void At(const Item& item, const std::string& message) { faults_.push_back({file_, item.line, item.label, message}); }

 private:
  std::string file_;
  std::vector<StageFault>& faults_;
};

void Review(sf::SceneObject& stage, const std::vector<Entry>& entries, StageReview& review) {
  if (!stage.Get<LevelController>()) review.Stage("the stage's root has no LevelController");
  const auto& children = stage.transform().children();
  const Road* road = children.empty() ? nullptr : children[0]->object().Get<Road>();
  if (!road) {
    review.Stage("the stage has no road: its first child must carry a Road");
    return;
  }
  const float roadStart = road->start, roadEnd = road->start + road->length;
  if (road->length <= 0) review.Stage("the road has no length");

  // The road's children: its own parts, then the stage's items in file order, then the enemies
  // the groups made.
  const auto& onRoad = road->transform().children();
  std::size_t first = 0;
  for (std::string_view part : kRoadParts) {
    if (first < onRoad.size() && onRoad[first]->object().name() == part) ++first;
  }
  std::vector<Item> items;
  for (std::size_t i = 0; i < entries.size() && first + i < onRoad.size(); ++i) {
    Item item = Describe(onRoad[first + i]->object());
    item.label = entries[i].label;
    item.line = entries[i].line;
    items.push_back(item);
  }

  const Item* finish = nullptr;
  const Item* base = nullptr;
  for (const Item& item : items) {
    if (item.kind == Kind::Finish) {
      if (finish) review.At(item, "a second finish line; a stage has one");
      if (!finish) finish = &item;
    } else if (item.kind == Kind::Base) {
      if (base) review.At(item, "a second base; a stage has one");
      if (!base) base = &item;
    }
  }
  if (!finish) review.Stage("the stage has no finish line (Prefabs/Stages/Finish on the road)");
  if (!base) review.Stage("the stage has no base (Prefabs/Stages/Base on the road)");
  // The finish line's trigger spans the road, so a squad steered against a kerb meets it too.
  if (finish && (finish->x0 > -kRoadHalfWidth + kSlack || finish->x1 < kRoadHalfWidth - kSlack)) {
    review.At(*finish, "its trigger takes x " + Number(finish->x0) + " to " + Number(finish->x1) +
                           ", not the whole road (x " + Number(-kRoadHalfWidth) + " to " + Number(kRoadHalfWidth) +
                           "): a squad beside it would never finish");
  }
  if (finish && base && base->z <= finish->z) {
    review.At(*base, "stands at z " + Number(base->z) + ", not beyond the finish line at z " + Number(finish->z));
  }

  for (const ClosedRow& row : ClosedRows(items)) {
    std::string others;
    for (const Item* b : row.barriers) {
      if (b == row.first) continue;
      others +=
          (others.empty() ? "" : ", ") + b->label + (b->line > 0 ? " (line " + std::to_string(b->line) + ")" : "");
    }
    review.At(*row.first, "closes the road" + (others.empty() ? std::string() : " with " + others) +
                              ": its widest gap is " + Number(row.widestGap) + ", narrower than the " +
                              Number(kPassWidth) + " a leader and his first ring of soldiers need");
  }

  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind == Kind::Gate) {
      const Gate* gate = item.object->Get<Gate>();
      std::vector<const Multiplier*> panels;
      for (const auto& ref : gate->multi) {
        if (ref && std::find(panels.begin(), panels.end(), ref.Get()) == panels.end()) panels.push_back(ref.Get());
      }
      if (panels.size() != 2) {
        review.At(item, "has " + std::to_string(panels.size()) + (panels.size() == 1 ? " panel" : " panels") +
                            "; a gate needs two, left and right");
      }
    }
    if (item.z1 > roadEnd + kSlack) {
      review.At(item, "reaches z " + Number(item.z1) + ", past the road's end at z " + Number(roadEnd) +
                          ": the road is shorter than its items");
    } else if (item.z0 < roadStart - kSlack) {
      review.At(item, "reaches z " + Number(item.z0) + ", before the road's start at z " + Number(roadStart));
    }
    // The finish arch and the base stand astride the road; everything else stays on it.
    if (item.kind != Kind::Finish && item.kind != Kind::Base &&
        (item.x0 < -kRoadHalfWidth - kSlack || item.x1 > kRoadHalfWidth + kSlack)) {
      review.At(item, "takes x " + Number(item.x0) + " to " + Number(item.x1) + ", off the road (x " +
                          Number(-kRoadHalfWidth) + " to " + Number(kRoadHalfWidth) + ")");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (Overlap(items[j], item)) {
        review.At(item, "overlaps " + items[j].label +
                            (items[j].line > 0 ? " (line " + std::to_string(items[j].line) + ")" : ""));
      }
    }
    if (item.kind == Kind::Captives) {
      if (finish && item.z0 >= finish->z) {
        review.At(item, "stands past the finish line (z " + Number(finish->z) +
                            "), where the squad no longer steers: out of reach");
      } else if (item.z1 <= 0) {
        review.At(item, "stands behind the squad's start: out of reach");
      } else if (item.x0 > kSquadReach || item.x1 < -kSquadReach) {
        review.At(item,
                  "stands beyond x " + Number(kSquadReach) + " from the centre line, where no squad body reaches");
      }
    } else if (item.kind == Kind::Enemies) {
      if (item.object->Get<EnemyGroup>()->count <= 0) review.At(item, "holds no enemies");
      if (base && item.z0 >= base->z) {
        review.At(item, "stands past the base (z " + Number(base->z) + "): out of reach");
      } else if (item.z1 <= 0) {
        review.At(item, "stands behind the squad's start: out of reach");
      } else if (item.x0 > kSquadReach || item.x1 < -kSquadReach) {
        review.At(item,
                  "stands beyond x " + Number(kSquadReach) + " from the centre line, where no squad body reaches");
      }
    }
  }
}

}  // namespace

// A fault of the whole stage comes out as the file and the message alone, as in
// "Prefabs/Stages/Stage7.prefab: the road has no length".
std::string FormatFault(const StageFault& fault) {
  std::string out = fault.file;
  if (fault.line > 0) out += ":" + std::to_string(fault.line);
  out += ": ";
  if (!fault.item.empty()) out += fault.item + ": ";
  return out + fault.message;
}

std::vector<std::string> ShippedStages() {
  std::vector<std::string> names;
  for (int n = 1; n <= 50; ++n) names.push_back("Stage" + std::to_string(n));
  names.push_back("TestStage");
  return names;
}

std::vector<StageFault> CheckStage(sf::Runtime& runtime, const std::string& name) {
  std::vector<StageFault> faults;
  const std::string asset = kStageFolder + name;
  const std::string file = asset + ".prefab";
  StageReview review(file, faults);
  std::ifstream in(runtime.options().assetRoot / file);
  if (!in) {
    review.Stage("no such file");
    return faults;
  }
  std::stringstream text;
  text << in.rdbuf();

  // What the loader says while it builds the stage is the designer's to read.
  std::vector<std::string> warnings;
  const int sink = sf::Log::AddSink([&](sf::LogLevel level, std::string_view line) {
    if (level != sf::LogLevel::Info) warnings.emplace_back(line);
  });
  sf::SceneObject* stage = runtime.assets().Spawn(asset);
  sf::Log::RemoveSink(sink);
  const Entries entries = RoadEntries(text.str());
  if (!stage) {
    // One fault, at the road or the item on it the loader names, else at the line of a
    // malformed file's parse error.
    std::string said;
    const Entry* at = nullptr;
    int line = 0;
    for (const std::string& w : warnings) {
      said += (said.empty() ? "" : "; ") + w;
      if (!at) at = NamedEntry(w, entries);
      if (!line && w.find("parse error") != std::string::npos) line = ParseErrorLine(w);
    }
    faults.push_back({file, at ? at->line : line, at ? at->label : "",
                      "the stage does not load" + (said.empty() ? std::string() : ": " + said)});
    return faults;
  }
  for (const std::string& w : warnings) review.Stage("the loader says: " + w);
  Review(*stage, entries.items, review);
  runtime.scene().DestroyNow(stage);
  return faults;
}

// Faults are printed stage by stage as they are found. The closing line counts faults and faulty
// stages separately: three faults in one stage and one in another read "4 faults in 2 stages".
int CheckStages(sf::Runtime& runtime, const std::vector<std::string>& names, std::FILE* out) {
  int faulty = 0;
  std::size_t count = 0;
  for (const std::string& name : names) {
    const std::vector<StageFault> faults = CheckStage(runtime, name);
    for (const StageFault& f : faults) std::fprintf(out, "%s\n", FormatFault(f).c_str());
    count += faults.size();
    if (!faults.empty()) ++faulty;
  }
  if (count == 0) {
    std::fprintf(out, "stages: %zu checked, no faults\n", names.size());
  } else {
    std::fprintf(out, "stages: %zu checked, %zu fault%s in %d stage%s\n", names.size(), count, count == 1 ? "" : "s",
                 faulty, faulty == 1 ? "" : "s");
  }
  std::fflush(out);
  return count == 0 ? 0 : 1;
}

}  // namespace squadfire
