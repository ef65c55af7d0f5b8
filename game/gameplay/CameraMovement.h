// CameraMovement: the camera rig. It keeps the camera at a fixed height and distance behind the
// squad leader (GameManager's Player), easing sideways after it each frame, and has two views:
// running (height 6, tilted down 36 degrees) and finish (height 5, tilted 30 degrees). With no
// leader (between the destruction of a level and the wiring of the next) the camera stays put.
//
// The framing: the horizontal field of view is the same on every screen, so a screen wider than
// 9:16 (a tablet's 3:4) sees a shorter road ahead and much road behind the squad. On such screens
// the camera's view slides up (Camera::viewShift), so the squad stands lower and the road ahead
// shows: a little in the menu (kWideMenuFraming: the nearest gate's board whole above the title,
// the leader still clear of PLAY), more once play starts (kWideFraming, eased in over
// kFramingSeconds). 9:16 and taller screens keep the centred view. The rebuild of a level
// (ResetCamera) returns to the menu's framing. Only the picture moves: the camera's place and turn
// are those above.
// Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace squadfire {

class CameraMovement : public sf::Component {
 public:
  /// Height of the running view; ResetCamera puts offset.y back to it.
  static constexpr float kRunningHeight = 6;
  /// Downward tilt of the running view, degrees about the world x axis.
  static constexpr float kRunningTilt = 36;
  /// Height and tilt of the finish view.
  static constexpr float kFinishHeight = 5;
  static constexpr float kFinishTilt = 30;
  /// Length of the move into the finish view, seconds of game time.
  static constexpr float kFinishDuration = 0.4f;
  /// The play framing's upward slide of the view at 3:4 and wider, in halves of the picture.
  static constexpr float kWideFraming = 0.3f;
  /// The menu's upward slide of the view at 3:4 and wider, in halves of the picture.
  static constexpr float kWideMenuFraming = 0.2f;
  /// Length of the slide into the play framing, seconds of game time.
  static constexpr float kFramingSeconds = 0.6f;

  /// Fraction of the remaining sideways gap closed each frame.
  float lerpSpeed = 0.075f;
  /// y: camera height (world y); z: distance kept behind the leader along z; x: unused.
  sf::Vec3 offset{0};
  /// Unused.
  bool followBall = true;
  /// Unused.
  bool isFinish = false;

  /// The running view: stops the finish moves where they stand, height 6, tilt 36 degrees; the
  /// view takes the menu's framing again until play starts.
  void ResetCamera();
  /// The finish view: height and tilt ease to 5 and 30 degrees over 0.4 s.
  void FinishCamera();

  /// The follow; the menu's framing before play, and on the first frame of play the slide into
  /// the play framing.
  void Frame() override;

  /// The play framing's upward slide of the view for a screen of width / height `aspect`: none at
  /// 9:16 and taller, kWideFraming at 3:4 and wider, in proportion between.
  static float PlayFraming(float aspect);
  /// The menu's upward slide of the view, in the same proportion up to kWideMenuFraming.
  static float MenuFraming(float aspect);

  /// Turns `from` toward `to` (both taken as vectors from the world origin) by fraction `t` of
  /// the angle between them, the length going from one length toward the other by the same
  /// fraction; `t` is clamped to 0..1.
  static sf::Vec3 Slerp(const sf::Vec3& from, const sf::Vec3& to, float t);

  /// Declares the designer-set fields.
  static void Describe(sf::ComponentType& t);

 private:
  /// The slide into the play framing has started since the last ResetCamera.
  bool framedForPlay_ = false;
};

}  // namespace squadfire
