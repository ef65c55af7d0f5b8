// The window's events as the game sees them, through a real runtime's input: a click or touch
// lands where it happened in bottom-left pixels, SDL's touch/mouse echoes count once, Escape is
// the back key, closing the window quits. No display needed: the events are built by hand.
#include "engine/platform/SdlEventTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/InputSourceQueue.h"
#include "engine/platform/Screen.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// `which` names the mouse that sent the event. SDL puts SDL_TOUCH_MOUSEID there for clicks it
// makes up from touches, which is how a test builds an echo.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, hence the
// floats.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A nonzero `repeat` marks a key-down sent because the key is still held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}
// SDL reports all window changes under one event type and puts the kind of change in window.event.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Joins the translator to a real runtime: Handle turns an SDL event into input events on the
// queue, and the next Frame lets the runtime's Input read them. Tests therefore call Handle first,
// then Frame, then look at the input.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  SdlEventTranslatorTest() {
    RuntimeOptions o = test::TempRuntimeOptions(dir);
    runtime = std::make_unique<Runtime>(o);
    // The screen and the translator are told the same size, since one scales the axis and the
    // other flips y; a test that changes one has to change both.
    runtime->screen().SetSize(540, 960);
    runtime->input().SetSource(queue);
    translator.SetSizes(540, 960, 540, 960);
  }
  // Returns the same Input each time, so a reference kept from the first call shows the newest
  // frame after later calls whose result is ignored.
  Input& Frame() {
    runtime->RunFrame();
    return runtime->input();
  }
  // Declared before the runtime, so it is destroyed after it and the folder is still there while
  // the runtime shuts down.
  test::TempFolder dir{"events"};
  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<QueuedInputSource> queue = std::make_shared<QueuedInputSource>();
  // Must stay below the queue: members are initialised in order of declaration, and this one
  // dereferences the queue pointer.
  SdlEventTranslator translator{*queue};
};

TEST_F(SdlEventTranslatorTest, AClickLandsInBottomLeftPixelsAndADragMovesTheAxis) {
  translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
  Input& input = Frame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 900)) << "60 from the top of 960 is 900 from the bottom";

  translator.Handle(MouseMove(154, 60));
  Frame();
  EXPECT_TRUE(input.pointerHeld());
  // The drag covers 154 - 100 = 54 pixels; scaled from a width of 540 to the reference width of
  // 1080 that is 108, and a tenth of it is 10.8.
  EXPECT_NEAR(input.horizontalAxis(), 54 * (1080.0f / 540) * 0.1f, 1e-4f);

  translator.Handle(MouseButton(SDL_MOUSEBUTTONUP, 154, 60));
  Frame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(SdlEventTranslatorTest, OnAHighDensityDisplayWindowCoordinatesBecomePixels) {
  runtime->screen().SetSize(1080, 1920);
  // Window size first, then size in pixels, here twice as large. The click at (100, 60) becomes
  // (200, 120) from the top left, and 1920 - 120 gives a y of 1800 from the bottom.
  translator.SetSizes(540, 960, 1080, 1920);
  translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
  EXPECT_EQ(Frame().pointerPosition(), Vec2(200, 1800));
}

TEST_F(SdlEventTranslatorTest, ATouchCountsOnceThoughSdlAlsoReportsItAsAMouseClick) {
  translator.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  // The echo lies exactly where the finger does: half of 540 is 270, and a quarter of 960 is 240
  // from the top, or 720 from the bottom. The position could not tell the two apart, so the touch
  // count does.
  translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  Input& input = Frame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(270, 720));
  EXPECT_EQ(input.touchCount(), 1) << "the echo made no second pointer";

  translator.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  // The release is echoed as well, and has to be dropped like the press.
  translator.Handle(MouseButton(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_TRUE(input.pointerUp());

  // A finger lifted that never touched down (it did so before the window had focus) is ignored.
  translator.Handle(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
  Frame();
  EXPECT_FALSE(input.pointerUp());
}

TEST_F(SdlEventTranslatorTest, EscapeIsTheBackKeyAndHeldKeyRepeatsAreNotNewPresses) {
  translator.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(Frame().backPressed());
  // No release came in between, so this is still the first press and must not go back a second
  // time.
  translator.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  EXPECT_FALSE(Frame().backPressed());
  // Escape is let go before the other key is pressed, and both events reach the input in the same
  // frame.
  translator.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
  translator.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  EXPECT_TRUE(Frame().backPressed()) << "the phone's back button";
}

TEST_F(SdlEventTranslatorTest, KeysMapByNameAndUnknownKeysAreDropped) {
  const std::pair<SDL_Keycode, KeyCode> cases[] = {{SDLK_a, KeyCode::A},
                                                   {SDLK_z, KeyCode::Z},
                                                   {SDLK_0, KeyCode::Num0},
                                                   {SDLK_9, KeyCode::Num9},
                                                   {SDLK_F12, KeyCode::F12},
                                                   {SDLK_SPACE, KeyCode::Space},
                                                   {SDLK_LEFT, KeyCode::Left},
                                                   {SDLK_RCTRL, KeyCode::RightControl},
                                                   {SDLK_CAPSLOCK, KeyCode::Unknown}};
  for (auto [sdl, key] : cases) EXPECT_EQ(SdlEventTranslator::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
  translator.Handle(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));
  // No frame has run since Handle, so an empty queue means the key was dropped by the translator
  // and not read and discarded by Input.
  EXPECT_EQ(queue->pending(), 0u);
}

TEST_F(SdlEventTranslatorTest, ClosingTheWindowQuitsAndResizingAsksForTheNewSize) {
  // Closing a window and SDL_QUIT are separate SDL events, and either one alone has to ask for the
  // end of the run.
  EXPECT_TRUE(translator.Handle(Window(SDL_WINDOWEVENT_CLOSE)).quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(translator.Handle(quit).quit);
  // The translator just reports that the size changed; the new numbers reach it through SetSizes.
  const SdlEventTranslator::Outcome resized = translator.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_TRUE(resized.resized);
  EXPECT_FALSE(resized.quit);
}

TEST_F(SdlEventTranslatorTest, LosingFocusLetsTheHeldPointerGoWithoutAClick) {
  translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  Input& input = Frame();
  // Without a held pointer the checks after the loss of focus would prove nothing, so the test
  // stops here if the press failed.
  ASSERT_TRUE(input.pointerHeld());
  translator.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  EXPECT_FALSE(input.pointerHeld());
  // The cancel mark is what tells this release from a real one, so that a button under the pointer
  // is not clicked.
  EXPECT_TRUE(input.pointerCanceled());
}

TEST_F(SdlEventTranslatorTest, TheWindowAndThePhoneTellWhenTheAppGoesToTheBackgroundAndComesBack) {
  auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  const struct {
    const char* what;
    SDL_Event event;
    // Empty means the event says nothing about the app's state, which is different from saying it
    // is in the foreground.
    std::optional<AppState> state;
  } cases[] = {
      {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), AppState::Background},
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), AppState::Background},
      {"restored", Window(SDL_WINDOWEVENT_RESTORED), AppState::Foreground},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), AppState::Foreground},
      {"phone: will enter the background", app(SDL_APP_WILLENTERBACKGROUND), AppState::Background},
      {"phone: did enter the background", app(SDL_APP_DIDENTERBACKGROUND), AppState::Background},
      {"phone: did enter the foreground", app(SDL_APP_DIDENTERFOREGROUND), AppState::Foreground},
      {"moved", Window(SDL_WINDOWEVENT_MOVED), std::nullopt},
      {"a click", MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), std::nullopt},
  };
  // One translator handles the cases in order, and "focus lost" still reports Background right
  // after "minimised" did: repeats are passed on here, and filtering them is left to the services.
  for (const auto& c : cases) EXPECT_EQ(translator.Handle(c.event).appState, c.state) << c.what;
}

}  // namespace
}  // namespace sf
