// The whole film: a seeded level played through with a held, weaving finger, and the menu left
// standing for three minutes, drawn off-screen frame after frame (every few frames, at a small
// phone size) and every drawn frame checked for what a player must see: the near road where the
// road is, with no sea over it; the leader on the screen and drawn while alive; the interface's
// texts inside the screen; the next gate's labels on the screen before the squad reaches it.
// One picture says little about a renderer that keeps something from frame to frame: only a run
// of frames shows it. Set SQUADFIRE_PICTURE_DIR to keep the first faulty frame of each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/Road.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

/// A phone or tablet screen, small so that software GL draws hundreds of frames quickly.
struct Aspect {
  const char* name;
  int width, height;
};
constexpr Aspect k9x16{"9x16", 270, 480};
constexpr Aspect k9x19{"9x19.5", 216, 468};
constexpr Aspect k3x4{"3x4", 360, 480};

/// Draws one frame in this many.
constexpr int kEvery = 6;
/// Longest a level may run: longer than any stage takes.
constexpr int kMostLevelFrames = 60 * 150;
/// Frames the leader may be hidden in a row (a gate's boards passing between it and the camera).
constexpr int kLongestHidden = 30;
/// Three minutes of menu.
constexpr int kMenuFrames = 60 * 180;
/// Menu frames are drawn more sparsely: nothing moves there but the idle squad.
constexpr int kMenuEvery = 10;

/// What the checks found over a run: how many drawn frames broke each rule.
struct FilmFaults {
  int drawn = 0;
  int waterOverRoad = 0;
  int leaderUnseen = 0;
  int textOffScreen = 0;
  int gateLabelOffScreen = 0;
  int gateAhead = 0;  // drawn frames with a gate ahead whose labels were looked for
  std::string first;  // what the first faulty frame showed
};

std::ostream& operator<<(std::ostream& out, const FilmFaults& f) {
  return out << f.drawn << " frames drawn (" << f.gateAhead << " with a gate ahead): water over the near road in "
             << f.waterOverRoad << ", the leader not seen in " << f.leaderUnseen << ", a text off the screen in "
             << f.textOffScreen << ", the next gate's label off the screen in " << f.gateLabelOffScreen
             << "; first: " << f.first;
}

/// `c` in 0..255 channels.
sf::test::Rgba Channels(const sf::Color& c) {
  return {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), 255};
}

/// Whether `p` is some shade of the sea: close to the line from its deep colour to its shallow one
/// (the water shader mixes the two by the view angle), lit brighter or darker.
bool Sea(sf::test::Rgba p, sf::test::Rgba deep, sf::test::Rgba shallow) {
  const float d[3] = {float(shallow.r - deep.r), float(shallow.g - deep.g), float(shallow.b - deep.b)};
  const float q[3] = {float(p.r - deep.r), float(p.g - deep.g), float(p.b - deep.b)};
  const float len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const float t = std::clamp((q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / len2, -0.3f, 1.5f);
  float off = 0;
  for (int i = 0; i < 3; ++i) off += (q[i] - t * d[i]) * (q[i] - t * d[i]);
  return off < 18 * 18;
}

class Film {
 public:
  /// A film drawn every `every` frames.
  Film(const std::filesystem::path& data, Aspect aspect, const std::string& name, int every)
      : aspect_(aspect), name_(name), every_(every), game_(data) {
    game_.runtime().screen().SetSize(aspect.width, aspect.height);
    renderer_ = sf::test::MakeOffscreen(game_.runtime(), aspect.width, aspect.height);
  }
  bool ready() const { return renderer_->ready(); }
  test::HeadlessGame& game() { return game_; }
  sf::Runtime& runtime() { return game_.runtime(); }
  const FilmFaults& faults() const { return faults_; }

  /// Draws the frame as it stands and checks it.
  void DrawAndCheck() {
    const sf::gl::Image image = renderer_->Render();
    ++faults_.drawn;
    std::string what;
    if (const int sea = SeaOverNearRoad(image); sea >= 0) {
      ++faults_.waterOverRoad;
      what = "water over " + std::to_string(sea) + "% of the near road";
    }
    // Running through a gate, its boards hide the squad for a moment; longer than that is a fault.
    hiddenFor_ = LeaderSeen(image) ? 0 : hiddenFor_ + 1;
    if (hiddenFor_ * every_ > kLongestHidden) {
      ++faults_.leaderUnseen;
      what += " the leader not seen for " + std::to_string(hiddenFor_) + " drawn frames;";
    }
    if (const std::string text = TextOffScreen(); !text.empty()) {
      ++faults_.textOffScreen;
      what += " text \"" + text + "\" off the screen;";
    }
    if (const std::string label = GateLabelOffScreen(); !label.empty()) {
      ++faults_.gateLabelOffScreen;
      what += " gate label " + label + " off the screen;";
    }
    if (!what.empty() && faults_.first.empty()) {
      faults_.first = "frame " + std::to_string(runtime().clock().frame()) + ": " + what;
      if (const char* dir = std::getenv("SQUADFIRE_PICTURE_DIR"); dir != nullptr && *dir != 0) {
        sf::gl::WritePng(image, std::filesystem::path(dir) / ("film-" + name_ + ".png"));
      }
    }
  }

 private:
  /// Where a world point lands in the picture (x, y from the top); nullopt behind the camera.
  std::optional<std::pair<int, int>> Project(const sf::Vec3& world) {
    sf::Camera* camera = sf::Camera::Main(runtime());
    if (camera == nullptr) return std::nullopt;
    const sf::Vec3 s = camera->ToScreen(world);
    if (s.z <= 0) return std::nullopt;
    return std::make_pair(static_cast<int>(std::floor(s.x)), aspect_.height - 1 - static_cast<int>(std::floor(s.y)));
  }
  bool Inside(const std::pair<int, int>& at, int margin = 0) const {
    return at.first >= margin && at.first < aspect_.width - margin && at.second >= margin &&
           at.second < aspect_.height - margin;
  }

  /// Screen boxes (x0, y0, x1, y1 from the top) of everything drawn near the squad that is not
  /// the road or the sea: soldiers, gate boards, captives, their blues may be close to the sea's.
  std::vector<std::array<int, 4>> CoverNear(float nearZ, float farZ, const sf::SceneObject& road) {
    std::vector<std::array<int, 4>> boxes;
    GameManager* manager = GameManager::Instance();
    const sf::MeshRenderer* sea = manager != nullptr ? manager->water.Get() : nullptr;
    for (sf::MeshRenderer* r : runtime().scene().All<sf::MeshRenderer>()) {
      if (!r->Live() || r == sea || r->transform().IsChildOf(road.transform())) continue;
      const sf::Mat4 world = r->transform().LocalToWorld();
      const sf::Bounds local = r->localBounds();
      const float z = (world * sf::Vec4(local.center, 1)).z;
      if (z < nearZ - 4 || z > farZ + 4) continue;
      std::array<int, 4> box{aspect_.width, aspect_.height, -1, -1};
      int inFront = 0;
      for (int corner = 0; corner < 8; ++corner) {
        const sf::Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const auto at = Project(sf::Vec3(world * sf::Vec4(local.center + sign * local.extents, 1)));
        if (!at) continue;
        ++inFront;
        box = {std::min(box[0], at->first), std::min(box[1], at->second), std::max(box[2], at->first),
               std::max(box[3], at->second)};
      }
      // A board passing under the camera: what is in front reaches down past the screen's bottom.
      if (inFront > 0 && inFront < 8) box = {0, box[1], aspect_.width, aspect_.height};
      if (inFront > 0) boxes.push_back({box[0] - 3, box[1] - 3, box[2] + 3, box[3] + 3});
    }
    // The interface's panels over the road (the level bar's dark blue is close to the deep sea's).
    for (sf::Image* panel : runtime().scene().All<sf::Image>()) {
      if (!panel->Live() || !panel->object().shown() || panel->alpha() <= 0) continue;
      auto* widget = panel->object().Get<sf::WidgetRect>();
      if (widget == nullptr) continue;
      const sf::Rect r = widget->screenRect();
      boxes.push_back({static_cast<int>(r.min.x) - 1, aspect_.height - static_cast<int>(r.max.y) - 1,
                       static_cast<int>(r.max.x) + 1, aspect_.height - static_cast<int>(r.min.y) + 1});
    }
    return boxes;
  }

  /// The share (percent) of the near road's visible points that show the sea, when more than a
  /// few do; -1 when the road is clear. The near road: the surface from the bottom of the screen
  /// to a few metres ahead of the leader, short of its kerbs, where the road is and nothing
  /// stands on it.
  int SeaOverNearRoad(const sf::gl::Image& image) {
    GameManager* manager = GameManager::Instance();
    sf::Transform* leader = manager != nullptr ? manager->Player() : nullptr;
    Road* road = nullptr;
    for (Road* r : runtime().scene().All<Road>()) {
      if (r->Live()) road = r;
    }
    if (leader == nullptr || road == nullptr || !manager->water || !manager->water->material()) return -1;
    const sf::Material& sea = *manager->water->material();
    const auto deepAt = sea.colors.find("deepColor");
    const sf::test::Rgba shallow = Channels(sea.color);
    const sf::test::Rgba deep = deepAt != sea.colors.end() ? Channels(deepAt->second) : shallow;
    const sf::Vec3 origin = road->transform().position();
    const float roadStart = origin.z + road->start;
    const float roadEnd = roadStart + road->length;
    const float half = static_cast<float>(Road::kWidth) * 0.5f - 0.5f;
    const float nearZ = leader->position().z - 12, farZ = leader->position().z + 4;
    const auto cover = CoverNear(nearZ, farZ, road->object());
    int seen = 0;
    int water = 0;
    for (float z = nearZ; z <= farZ; z += 0.5f) {
      if (z < roadStart + 0.5f || z > roadEnd - 0.5f) continue;
      for (float x = -half; x <= half; x += 0.5f) {
        const auto at = Project({origin.x + x, origin.y + 0.01f, z});
        if (!at || !Inside(*at)) continue;
        const bool covered = std::any_of(cover.begin(), cover.end(), [&](const std::array<int, 4>& b) {
          return at->first >= b[0] && at->first <= b[2] && at->second >= b[1] && at->second <= b[3];
        });
        if (covered) continue;
        ++seen;
        water += Sea(sf::test::At(image, at->first, at->second), deep, shallow) ? 1 : 0;
      }
    }
    // One or two sea-blue points may be an edge; a sheet of water over the road is many.
    if (seen < 20 || water < 4) return -1;
    return water * 100 / seen;
  }

  /// Whether the leader, while alive, stands inside the picture and its colour shows there.
  bool LeaderSeen(const sf::gl::Image& image) {
    GameManager* manager = GameManager::Instance();
    sf::Transform* leader = manager != nullptr ? manager->Player() : nullptr;
    if (leader == nullptr) return true;
    if (auto* player = leader->object().Get<Player>(); player == nullptr || player->isDie) return true;
    const std::vector<sf::MeshRenderer*> bodies = leader->object().GetAllBelow<sf::MeshRenderer>();
    if (bodies.empty()) return false;
    const auto at = Project(leader->position() + sf::Vec3(0, 0.8f, 0));
    if (!at || !Inside(*at)) return false;
    // The body's own colour, lit darker or brighter: a pixel proportional to it.
    for (sf::MeshRenderer* body : bodies) {
      const sf::test::Rgba c = Channels(body->color());
      const int r = std::max(3, aspect_.width / 40);
      const int lit = sf::test::CountWhere(image, at->first - r, at->second - 2 * r, at->first + r, at->second + 2 * r,
                                           [&](sf::test::Rgba p) {
                                             const float dot = float(p.r * c.r + p.g * c.g + p.b * c.b);
                                             const float cc = float(c.r * c.r + c.g * c.g + c.b * c.b);
                                             const float s = dot / std::max(cc, 1.0f);
                                             const float dr = p.r - s * c.r, dg = p.g - s * c.g, db = p.b - s * c.b;
                                             return s > 0.3f && s < 1.5f && dr * dr + dg * dg + db * db < 20 * 20;
                                           });
      if (lit >= 3) return true;
    }
    return false;
  }

  /// The words of the first shown interface text whose box leaves the screen; empty when none.
  std::string TextOffScreen() {
    for (sf::Text* text : runtime().scene().All<sf::Text>()) {
      if (!text->Live() || !text->object().shown() || text->text().empty()) continue;
      auto* box = text->object().Get<sf::WidgetRect>();
      if (box == nullptr) continue;
      const sf::Rect r = box->screenRect();
      if (r.max.x - r.min.x <= 0 || r.max.y - r.min.y <= 0) continue;
      if (r.min.x < -1 || r.min.y < -1 || r.max.x > aspect_.width + 1 || r.max.y > aspect_.height + 1) {
        return text->text();
      }
    }
    return "";
  }

  /// The first label of the next gate ahead (3 to 15 m in front of the leader, not yet used) that
  /// is not inside the screen, as "+10"; empty when they all are.
  std::string GateLabelOffScreen() {
    GameManager* manager = GameManager::Instance();
    sf::Transform* leader = manager != nullptr ? manager->Player() : nullptr;
    if (leader == nullptr || !manager->IsGameplay()) return "";
    const Gate* next = nullptr;
    float nearest = 15;
    for (Gate* gate : runtime().scene().All<Gate>()) {
      const float ahead = gate->transform().position().z - leader->position().z;
      if (!gate->Live() || gate->isMultiply || ahead < 3 || ahead > nearest) continue;
      nearest = ahead;
      next = gate;
    }
    if (next == nullptr) return "";
    ++faults_.gateAhead;
    for (sf::WorldText* label : next->object().GetAllBelow<sf::WorldText>()) {
      const auto at = Project(label->transform().position());
      if (!at || !Inside(*at, 2)) return label->text;
    }
    return "";
  }

  Aspect aspect_;
  std::string name_;
  int every_;
  test::HeadlessGame game_;
  std::unique_ptr<sf::gl::OffscreenRenderer> renderer_;
  FilmFaults faults_;
  int hiddenFor_ = 0;  // drawn frames in a row without the leader
};

/// A profile past the tutorial whose next level is `level` (level N plays stage N), with the
/// soldiers and hit points a player has bought by then, so a finger that weaves blindly through the
/// gates and barriers still plays most of the level: the film is of the drawing, not of the play.
void WriteProfile(const std::filesystem::path& data, int level) {
  std::ostringstream profile;
  profile << R"({"sound":true,"vibrate":true,"BGM":true,"tutorial":false,"skinUsed":0,"skinUsedColor":0,)"
          << R"("totalSkin":0,"totalSkinColor":0,"treasureSkin":0,"level":)" << level << R"(,"winLevel":)" << level - 1
          << R"(,"money":100,"upgradeAlly":6,"upgradeHP":6,"upgradeCoin":1})";
  const nlohmann::json prefs = {{"version", 1},
                                {"float", nlohmann::json::object()},
                                {"int", nlohmann::json::object()},
                                {"string", {{"_data", profile.str()}}}};
  std::ofstream(data / "prefs.json") << prefs.dump();
}

bool LevelOver(test::HeadlessGame& game) {
  if (game.Count("level_finished") > 0) return true;
  const auto states = game.trace().Events("state");
  return !states.empty() && states.back()["state"] != "INGAME" && states.back()["state"] != "MENU";
}

struct LevelCase {
  int level;
  Aspect aspect;
};

class FilmOfALevel : public ::testing::TestWithParam<LevelCase> {};

// The finger goes down and never lifts: it weaves from side to side across the middle quarter of
// the screen, a full sweep every two seconds, until the level ends (won, lost, or on the revive
// screen). The squad so sways over most of the road but threads the stages' narrow passes (two
// blocks either side of the centre line), so every level shows its gates.
TEST_P(FilmOfALevel, EveryDrawnFrameShowsTheRoadTheLeaderTheTextsAndTheNextGate) {
  const LevelCase c = GetParam();
  sf::test::TempFolder data("film-level");
  WriteProfile(data.path(), c.level);
  Film film(data.path(), c.aspect, "level" + std::to_string(c.level) + "-" + c.aspect.name, kEvery);
  SF_REQUIRE_GL((&film));
  // The squad stands at the origin, and the road scrolls under it.
  const std::string leaderAt = "expect-position Level/Stage" + std::to_string(c.level) + "/Squad/Leader 0 0 0 ";
  ASSERT_TRUE(film.game().Play("wait-state MENU 20\n" + leaderAt +
                               "0.01\n"
                               "tap Canvas/MainMenu/Play\n"
                               "frames 3\n"
                               "expect-state INGAME\n"));
  sf::Runtime& runtime = film.runtime();
  sf::ScriptedInputSource& finger = runtime.input().UseScript();
  const float w = static_cast<float>(c.aspect.width);
  const float y = c.aspect.height * 0.3f;
  finger.PointerDown(w * 0.5f, y);
  int frame = 0;
  for (; frame < kMostLevelFrames && !LevelOver(film.game()); ++frame) {
    const float x = w * (0.5f + 0.125f * std::sin(frame * 3.14159265f / 60.0f));
    finger.PointerMove(x, y);
    runtime.RunFrame();
    if (frame % kEvery == 0) film.DrawAndCheck();
  }
  const FilmFaults& f = film.faults();
  std::printf("film level %d at %s: %d frames played; %s\n", c.level, c.aspect.name, frame,
              testing::PrintToString(f).c_str());
  EXPECT_TRUE(LevelOver(film.game())) << "the level never ended";
  // Steered all the way, the leader ends between the kerbs, its feet on the road.
  EXPECT_TRUE(film.game().Play(leaderAt + std::to_string(Road::kWidth / 2) + "\n"));
  EXPECT_GT(f.drawn, 50) << "a level, even one lost early, is hundreds of frames";
  EXPECT_EQ(f.waterOverRoad, 0) << f;
  EXPECT_EQ(f.leaderUnseen, 0) << f;
  EXPECT_EQ(f.textOffScreen, 0) << f;
  EXPECT_EQ(f.gateLabelOffScreen, 0) << f;
  EXPECT_GT(f.gateAhead, 5) << "every stage has gates to look at";
}

INSTANTIATE_TEST_SUITE_P(Stages, FilmOfALevel,
                         // Levels 1, 6, 12, 16 and 21 show the five looks of the sea and the sky.
                         ::testing::Values(LevelCase{1, k9x16}, LevelCase{1, k9x19}, LevelCase{1, k3x4},
                                           LevelCase{6, k9x16}, LevelCase{6, k9x19}, LevelCase{6, k3x4},
                                           LevelCase{12, k9x16}, LevelCase{16, k9x19}, LevelCase{21, k3x4},
                                           LevelCase{26, k9x16}, LevelCase{26, k9x19}, LevelCase{26, k3x4}),
                         [](const ::testing::TestParamInfo<LevelCase>& run) {
                           std::string aspect = run.param.aspect.name;
                           std::replace(aspect.begin(), aspect.end(), '.', '_');
                           return "Level" + std::to_string(run.param.level) + "At" + aspect;
                         });

class FilmOfTheMenu : public ::testing::TestWithParam<Aspect> {};

TEST_P(FilmOfTheMenu, ThreeMinutesOfMenuShowTheRoadAndTheSquadEveryDrawnFrame) {
  const Aspect aspect = GetParam();
  sf::test::TempFolder data("film-menu");
  Film film(data.path(), aspect, std::string("menu-") + aspect.name, kMenuEvery);
  SF_REQUIRE_GL((&film));
  ASSERT_TRUE(film.game().Play(test::kToMenu));
  for (int frame = 0; frame < kMenuFrames; ++frame) {
    film.runtime().RunFrame();
    if (frame % kMenuEvery == 0) film.DrawAndCheck();
  }
  ASSERT_TRUE(film.game().Play("expect-state MENU\n"));
  const FilmFaults& f = film.faults();
  std::printf("film of the menu at %s: %s\n", aspect.name, testing::PrintToString(f).c_str());
  EXPECT_EQ(f.drawn, kMenuFrames / kMenuEvery);
  EXPECT_EQ(f.waterOverRoad, 0) << f;
  EXPECT_EQ(f.leaderUnseen, 0) << f;
  EXPECT_EQ(f.textOffScreen, 0) << f;
}

INSTANTIATE_TEST_SUITE_P(Aspects, FilmOfTheMenu, ::testing::Values(k9x16, k9x19, k3x4),
                         [](const ::testing::TestParamInfo<Aspect>& run) {
                           std::string aspect = run.param.name;
                           std::replace(aspect.begin(), aspect.end(), '.', '_');
                           return "At" + aspect;
                         });

}  // namespace
}  // namespace squadfire
