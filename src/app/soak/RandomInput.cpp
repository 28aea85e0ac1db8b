#include "app/soak/RandomInput.h"

#include "core/MainManager.h"
#include "gameplay/cars/CarTags.h"
#include "gameplay/hex/HexaTile.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace veltrane::soak {

namespace {

// How often each gesture comes, out of the sum. Aimed taps are most of the taps, so that levels
// are played and panels pressed; the rest is what a restless finger and keyboard do.
constexpr std::array<int, kGestureKinds> kWeights = {
    14,  // Tap
    12,  // ControlTap
    40,  // PieceTap
    8,   // Drag
    6,   // Pinch
    3,   // LongPress
    3,   // TwoFingerTap
    4,   // Back
    2,   // DebugKey
    1,   // Fullscreen
    3,   // Resize
};
// The chance, per frame of another gesture, that a key or a resize comes in the middle of it.
constexpr double kInterruptChance = 0.004;
// The chance, per frame while the bot has the board, of a key or a resize.
constexpr double kHandsOffKeyChance = 1.0 / 180;
constexpr GestureKind kInstants[] = {GestureKind::Back, GestureKind::DebugKey,
                                     GestureKind::Fullscreen, GestureKind::Resize};
// Pauses between gestures: mostly short, now and then long enough for fades, drives and the win
// and fail panels to finish.
constexpr int kShortPause = 10;
constexpr int kMediumPause = 60;
constexpr int kLongPause = 400;
// Window sizes a user may drag to (window units); now and then a very small one.
constexpr int kMinWindow = 200;
constexpr int kMaxWindow = 1600;
constexpr int kTinyWindow = 64;
// A share of drags ends just off the screen, as a drag held past the window's edge does; presses
// always land on it (a finger or a click cannot press outside the window).
constexpr float kOffScreenMargin = 40.f;
constexpr int kPinchFinger = 1;
constexpr double kTappablePieceShare = 0.85;

std::string Point(engine::Vector2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
  return text;
}

}  // namespace

const char* GestureName(GestureKind kind) {
  switch (kind) {
    case GestureKind::Tap:
      return "taps";
    case GestureKind::ControlTap:
      return "control taps";
    case GestureKind::PieceTap:
      return "piece taps";
    case GestureKind::Drag:
      return "drags";
    case GestureKind::Pinch:
      return "pinches";
    case GestureKind::LongPress:
      return "long presses";
    case GestureKind::TwoFingerTap:
      return "two-finger taps";
    case GestureKind::Back:
      return "Esc";
    case GestureKind::DebugKey:
      return "F3";
    case GestureKind::Fullscreen:
      return "F11";
    case GestureKind::Resize:
      return "resizes";
  }
  return "?";
}

RandomInput::RandomInput(engine::Engine& engine, uint64_t seed, SoakScreen& screen)
    : engine_(engine), screen_(screen), random_(seed) {}

int RandomInput::total() const {
  int n = 0;
  for (int c : counts_) n += c;
  return n;
}

int RandomInput::Uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

float RandomInput::Uniform(float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random_);
}

bool RandomInput::Chance(double p) {
  return std::bernoulli_distribution(p)(random_);
}

void RandomInput::Note(GestureKind kind, const std::string& what) {
  ++counts_[static_cast<size_t>(kind)];
  recent_.push_back("frame " + std::to_string(engine_.time().frameCount + 1) + ": " + what);
  if (recent_.size() > kRecentGestures) recent_.pop_front();
}

GestureKind RandomInput::PickKind() {
  int sum = 0;
  for (int w : kWeights) sum += w;
  int pick = Uniform(0, sum - 1);
  for (int k = 0; k < kGestureKinds; ++k) {
    pick -= kWeights[static_cast<size_t>(k)];
    if (pick < 0) return static_cast<GestureKind>(k);
  }
  return GestureKind::Tap;
}

engine::Vector2 RandomInput::RandomPoint(bool mayLeaveScreen) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float margin = mayLeaveScreen && Chance(0.05) ? kOffScreenMargin : 0.f;
  return {Uniform(-margin, w + margin), Uniform(-margin, h + margin)};
}

bool RandomInput::OnScreen(engine::Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// A control that takes presses now, at a random point of its rectangle's middle half.
bool RandomInput::AimAtControl(engine::Vector2& at, std::string& what) {
  std::vector<engine::Selectable*> controls;
  for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>())
    if (s->IsInteractable() && engine::RectOf(s->gameObject())) controls.push_back(s);
  if (controls.empty()) return false;
  engine::Selectable* control =
      controls[static_cast<size_t>(Uniform(0, static_cast<int>(controls.size()) - 1))];
  const engine::Rect r = engine::RectOf(control->gameObject())->worldRect();
  at = {r.x + r.width * Uniform(0.25f, 0.75f), r.y + r.height * Uniform(0.25f, 0.75f)};
  if (!OnScreen(at)) return false;  // laid out beyond a small window's edge
  what = " on '" + control->gameObject().name() + "'";
  return true;
}

// A collider of the level in play, where the main camera shows its middle: mostly one that takes
// taps (a car, a tile), now and then any (a wall, a bumper).
bool RandomInput::AimAtPiece(engine::Vector2& at, std::string& what) {
  Veltrane::Managers::MainManager* root = Veltrane::Managers::MainManager::Instance();
  engine::GameObject* level = root ? root->LastLoadedScenePrefab() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!level || !camera) return false;
  std::vector<engine::Collider*> pieces = level->GetComponentsInChildren<engine::Collider>();
  if (Chance(kTappablePieceShare)) {
    std::vector<engine::Collider*> tappable;
    for (engine::Collider* c : pieces)
      if (c->gameObject().CompareTag(cars_tags::kCar) || c->gameObject().GetComponent<HexaTile>())
        tappable.push_back(c);
    if (!tappable.empty()) pieces.swap(tappable);
  }
  if (pieces.empty()) return false;
  engine::Collider* piece =
      pieces[static_cast<size_t>(Uniform(0, static_cast<int>(pieces.size()) - 1))];
  const engine::Vector3 screen = camera->WorldToScreenPoint(piece->transform().position());
  at = {screen.x, screen.y};
  if (screen.z <= 0 || !OnScreen(at)) return false;  // behind the camera, or panned out of sight
  what = " on '" + piece->gameObject().name() + "'";
  return true;
}

void RandomInput::Press(engine::Vector2 at) {
  engine_.input().QueuePointerDown(at);
  engine_.input().QueueTouch(0, at, engine::TouchPhase::Began);
}

void RandomInput::MoveTo(engine::Vector2 at) {
  engine_.input().QueuePointerMove(at);
  engine_.input().QueueTouch(0, at, engine::TouchPhase::Moved);
}

void RandomInput::Release(engine::Vector2 at) {
  engine_.input().QueuePointerUp(at);
  engine_.input().QueueTouch(0, at, engine::TouchPhase::Ended);
}

// Both fingers of a pinch on a line through its middle; the first is also the primary pointer,
// as a touch screen's first finger is.
void RandomInput::PinchFingers(const Gesture& g, float spread, int phase) {
  const engine::Vector2 offset = (g.to - g.from) * spread;
  // Fingers stay on the glass: a wide pinch near an edge squeezes against it.
  auto onGlass = [](engine::Vector2 p) {
    return engine::Vector2(std::clamp(p.x, 0.f, static_cast<float>(engine::Screen::width() - 1)),
                           std::clamp(p.y, 0.f, static_cast<float>(engine::Screen::height() - 1)));
  };
  const engine::Vector2 first = onGlass(g.from + offset), second = onGlass(g.from - offset);
  const auto ph = static_cast<engine::TouchPhase>(phase);
  engine::Input& input = engine_.input();
  input.QueueTouch(0, first, ph);
  input.QueueTouch(kPinchFinger, second, ph);
  if (ph == engine::TouchPhase::Began)
    input.QueuePointerDown(first);
  else if (ph == engine::TouchPhase::Ended)
    input.QueuePointerUp(first);
  else
    input.QueuePointerMove(first);
}

void RandomInput::Instant(GestureKind kind) {
  switch (kind) {
    case GestureKind::Back:
      engine_.input().QueueBackKey();
      Note(kind, "Esc");
      break;
    case GestureKind::DebugKey:
      engine_.input().QueueKeyDown(engine::Key::F3);
      Note(kind, "F3");
      break;
    case GestureKind::Fullscreen:
      screen_.ToggleFullscreen();
      Note(kind, "F11");
      break;
    case GestureKind::Resize: {
      const bool tiny = Chance(0.1);
      const int low = tiny ? kTinyWindow : kMinWindow, high = tiny ? kMinWindow : kMaxWindow;
      const int w = Uniform(low, high), h = Uniform(low, high);
      screen_.Resize(w, h);
      Note(kind, "resize to " + std::to_string(w) + "x" + std::to_string(h));
      break;
    }
    default:
      break;
  }
}

void RandomInput::Begin() {
  gesture_ = {};
  gesture_.kind = PickKind();
  Gesture& g = gesture_;
  std::string aim;
  switch (g.kind) {
    case GestureKind::Back:
    case GestureKind::DebugKey:
    case GestureKind::Fullscreen:
    case GestureKind::Resize:
      Instant(g.kind);
      Pause();
      return;
    case GestureKind::ControlTap:
      if (!AimAtControl(g.from, aim)) g.from = RandomPoint();
      g.length = Uniform(2, 6);
      break;
    case GestureKind::PieceTap:
      if (!AimAtPiece(g.from, aim)) g.from = RandomPoint();
      g.length = Uniform(2, 6);
      break;
    case GestureKind::Tap:
      g.from = RandomPoint();
      g.length = Uniform(2, 6);
      break;
    case GestureKind::LongPress:
      g.from = RandomPoint();
      g.length = Uniform(30, 240);
      break;
    case GestureKind::Drag:
      g.from = RandomPoint();
      g.to = RandomPoint(true);
      g.length = Uniform(3, 45);
      break;
    case GestureKind::TwoFingerTap:
      g.from = RandomPoint();
      g.to = RandomPoint();
      g.length = 4;
      break;
    case GestureKind::Pinch: {
      // `from` is the middle, `to` - `from` the unit direction of the fingers' line.
      g.from = RandomPoint();
      const float angle = Uniform(0.f, std::numbers::pi_v<float>);
      g.to = g.from + engine::Vector2(std::cos(angle), std::sin(angle));
      g.spreadFrom = Uniform(15.f, 200.f);
      g.spreadTo = Uniform(5.f, 400.f);
      g.length = Uniform(6, 40);
      break;
    }
  }
  char what[160];
  switch (g.kind) {
    case GestureKind::Drag:
      std::snprintf(what, sizeof what, "drag from %s to %s over %d frames", Point(g.from).c_str(),
                    Point(g.to).c_str(), g.length);
      break;
    case GestureKind::Pinch:
      std::snprintf(what, sizeof what, "pinch about %s from %.0f to %.0f px apart over %d frames",
                    Point(g.from).c_str(), 2 * g.spreadFrom, 2 * g.spreadTo, g.length);
      break;
    case GestureKind::TwoFingerTap:
      std::snprintf(what, sizeof what, "press at %s with a second finger's tap at %s",
                    Point(g.from).c_str(), Point(g.to).c_str());
      break;
    case GestureKind::LongPress:
      std::snprintf(what, sizeof what, "press at %s held %d frames", Point(g.from).c_str(),
                    g.length);
      break;
    default:
      std::snprintf(what, sizeof what, "tap at %s%s", Point(g.from).c_str(), aim.c_str());
      break;
  }
  Note(g.kind, what);
  active_ = true;
}

void RandomInput::Continue() {
  Gesture& g = gesture_;
  const int step = g.step++;
  const bool last = g.step >= g.length;
  switch (g.kind) {
    case GestureKind::Tap:
    case GestureKind::ControlTap:
    case GestureKind::PieceTap:
    case GestureKind::LongPress:
      if (step == 0) Press(g.from);
      if (last) Release(g.from);
      break;
    case GestureKind::Drag: {
      if (step == 0) {
        Press(g.from);
        break;
      }
      const float t = static_cast<float>(step) / static_cast<float>(g.length - 1);
      const engine::Vector2 at = g.from + (g.to - g.from) * t;
      if (last)
        Release(at);
      else
        MoveTo(at);
      break;
    }
    case GestureKind::TwoFingerTap:
      if (step == 0) Press(g.from);
      if (step == 1) engine_.input().QueueTouch(kPinchFinger, g.to, engine::TouchPhase::Began);
      if (step == 2) engine_.input().QueueTouch(kPinchFinger, g.to, engine::TouchPhase::Ended);
      if (last) Release(g.from);
      break;
    case GestureKind::Pinch: {
      const float t =
          g.length > 1 ? static_cast<float>(step) / static_cast<float>(g.length - 1) : 1.f;
      const float spread = g.spreadFrom + (g.spreadTo - g.spreadFrom) * t;
      const engine::TouchPhase phase = step == 0 ? engine::TouchPhase::Began
                                       : last    ? engine::TouchPhase::Ended
                                                 : engine::TouchPhase::Moved;
      PinchFingers(g, spread, static_cast<int>(phase));
      break;
    }
    default:
      break;
  }
  if (!last) return;
  active_ = false;
  Pause();
}

void RandomInput::Pause() {
  const int pick = Uniform(0, 9);
  idle_ = pick < 6
              ? Uniform(0, kShortPause)
              : (pick < 9 ? Uniform(kShortPause, kMediumPause) : Uniform(kMediumPause, kLongPause));
}

void RandomInput::AfterFrame(bool handsOff) {
  if (handsOff && !active_) {
    if (Chance(kHandsOffKeyChance)) Instant(kInstants[Uniform(0, 3)]);
    return;
  }
  if (active_) {
    if (Chance(kInterruptChance)) Instant(kInstants[Uniform(0, 3)]);
    Continue();
    return;
  }
  if (idle_ > 0) {
    --idle_;
    return;
  }
  Begin();
  if (active_) Continue();
}

}  // namespace veltrane::soak
