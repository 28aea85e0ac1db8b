// Window events become the engine's input: the mouse is the primary pointer and the first touch,
// Ctrl- or right-drag is a two-finger pinch mirrored about the press point, Esc is the back key,
// the function keys are keys.
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

struct Feed {
  SdlInput sdl;
  Input input;
  void operator()(const SDL_Event& e) { sdl.Handle(e, input, 1.f, kHeight, kWidth); }
};

TEST(SdlInput, LeftButtonIsThePointerAndTheFirstTouch) {
  Feed feed;
  feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));  // window y runs down
  feed.input.BeginFrame();
  EXPECT_TRUE(feed.input.GetPointerDown());
  EXPECT_EQ(feed.input.pointerPosition(), Vector2(100, kHeight - 60));
  ASSERT_EQ(feed.input.touchCount(), 1);
  EXPECT_EQ(feed.input.GetTouch(0).phase, TouchPhase::Began);
  feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 60));
  feed.input.BeginFrame();
  EXPECT_TRUE(feed.input.GetPointerUp());
}

TEST(SdlInput, RightOrCtrlDragIsASymmetricPinchAboutThePressPoint) {
  struct Case {
    const char* name;
    Uint8 button;
    SDL_Keymod mods;
  };
  for (const Case& c : {Case{"right button", SDL_BUTTON_RIGHT, KMOD_NONE},
                        Case{"ctrl and left button", SDL_BUTTON_LEFT, KMOD_LCTRL}}) {
    SCOPED_TRACE(c.name);
    SDL_SetModState(c.mods);
    Feed feed;
    const Vector2 press(270, kHeight - 480);
    feed(Button(SDL_MOUSEBUTTONDOWN, c.button, 270, 480));
    feed.input.BeginFrame();
    ASSERT_EQ(feed.input.touchCount(), 2);
    feed(Motion(330, 480));  // drag 60 px right: the fingers move apart
    feed.input.BeginFrame();
    ASSERT_EQ(feed.input.touchCount(), 2);
    const Touch& a = feed.input.GetTouch(0);
    const Touch& b = feed.input.GetTouch(1);
    EXPECT_EQ((a.position + b.position) * 0.5f, press) << "the pinch's centre moved";
    EXPECT_FLOAT_EQ(glm::length(a.position - b.position), 2 * (SdlInput::kPinchStartOffset + 60));

    feed(Motion(0, 700));  // far left and down: the fingers close in but never cross
    feed.input.BeginFrame();
    EXPECT_FLOAT_EQ(feed.input.GetTouch(0).position.x - feed.input.GetTouch(1).position.x,
                    2 * SdlInput::kPinchMinOffset);
    feed(Button(SDL_MOUSEBUTTONUP, c.button, 0, 700));
    feed.input.BeginFrame();
    EXPECT_EQ(feed.input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(feed.input.GetTouch(1).phase, TouchPhase::Ended);
  }
  SDL_SetModState(KMOD_NONE);
}

TEST(SdlInput, EscapeIsTheBackKey) {
  Feed feed;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  feed(e);
  feed.input.BeginFrame();
  EXPECT_TRUE(feed.input.GetBackKeyDown());
}

TEST(SdlInput, AFunctionKeyCountsInTheFrameAfterItsPressOnlyAndItsRepeatsNever) {
  Feed feed;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F3;
  feed(e);
  feed.input.BeginFrame();
  EXPECT_TRUE(feed.input.GetKeyDown(Key::F3));
  EXPECT_FALSE(feed.input.GetKeyDown(Key::F2));
  EXPECT_FALSE(feed.input.GetKeyDown(Key::F4));
  e.key.repeat = 1;  // the key held down
  feed(e);
  feed.input.BeginFrame();
  EXPECT_FALSE(feed.input.GetKeyDown(Key::F3));
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_F12;
  feed(e);
  feed.input.BeginFrame();
  EXPECT_TRUE(feed.input.GetKeyDown(Key::F12));
}

}  // namespace
}  // namespace engine
