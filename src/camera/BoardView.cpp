#include "camera/BoardView.h"

#include "camera/MoveCam.h"
#include "camera/PinchZoom.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {
// A tile's outline seen from any side: its corners along x and its sides along z; from its
// underside to the roof of a truck standing on it.
constexpr float kApothemShare = 0.8660254f;
constexpr float kTileBottom = -0.15f;
constexpr float kTruckTop = 0.47f;
}  // namespace

engine::Vector2 BoardView::InPlane(const engine::Vector3& world) const {
  const engine::Transform& t = transform();
  return {glm::dot(world, t.right()), glm::dot(world, t.up())};
}

float BoardView::Aspect() {
  const int h = engine::Screen::height();
  return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.f;
}

void BoardView::Start() {
  camera_ = &engine::Required(GetComponent<engine::VirtualCamera>(), *this,
                              "virtualCamera (no VirtualCamera on its object)");
  moveCam_ = GetComponent<MoveCam>();
  pinchZoom_ = GetComponent<PinchZoom>();
  Measure();
  Frame();
  LateUpdate();
}

// The board's tiles as boxes from their underside to a truck's roof, seen along the view.
void BoardView::Measure() {
  engine::Transform& tiles = engine::Required(board, *this, "board");
  const engine::Vector3 forward = transform().forward();
  board_ = {InPlane(tiles.position()), InPlane(tiles.position())};
  bool first = true;
  engine::Vector3 sum(0);
  const float across = tileRadius, deep = tileRadius * kApothemShare;
  for (int i = 0; i < tiles.childCount(); ++i) {
    const engine::Vector3 c = tiles.GetChild(i)->position();
    sum += c;
    for (float y : {kTileBottom, kTruckTop})
      for (float x : {-across, across})
        for (float z : {-deep, deep}) {
          const engine::Vector2 p = InPlane(c + engine::Vector3(x, y, z));
          board_.min = first ? p : glm::min(board_.min, p);
          board_.max = first ? p : glm::max(board_.max, p);
          first = false;
        }
  }
  if (tiles.childCount() > 0) sum /= static_cast<float>(tiles.childCount());
  board_.min -= engine::Vector2(margin);
  board_.max += engine::Vector2(margin);
  boardDepth_ = glm::dot(tiles.childCount() > 0 ? sum : tiles.position(), forward);
  measured_ = true;
}

void BoardView::Frame() {
  screenWidth_ = engine::Screen::width();
  screenHeight_ = engine::Screen::height();
  engine::VirtualCamera& camera = *camera_;
  engine::Transform& t = transform();
  if (!frameBoard) {
    homeCentre_ = InPlane(t.position());
    homeSize_ = camera.orthographicSize();
    return;
  }
  const engine::Vector2 half = board_.Half();
  const float share = std::clamp(hudShare, 0.f, 0.9f);
  homeSize_ = std::max({closestOrthoSize, half.x / Aspect(), half.y / (1.f - share)});
  // The board sits in the middle of the screen below the HUD.
  homeCentre_ = board_.Centre() + engine::Vector2(0, share * homeSize_);
  camera.SetOrthographicSize(homeSize_);
  t.SetPosition(t.right() * homeCentre_.x + t.up() * homeCentre_.y +
                t.forward() * (boardDepth_ - distance));
}

BoardView::Rect BoardView::Region() const {
  const engine::Vector2 home(homeSize_ * Aspect(), homeSize_);
  return {glm::min(board_.min, homeCentre_ - home), glm::max(board_.max, homeCentre_ + home)};
}

float BoardView::FitOrthoSize() const {
  const engine::Vector2 half = Region().Half();
  return std::max(half.y, half.x / Aspect());
}

void BoardView::LateUpdate() {
  engine::VirtualCamera* camera = camera_.get();
  if (!measured_ || !camera) return;
  if (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_)
    Frame();  // a new window size: the whole board again, fitted to it
  const float fit = FitOrthoSize();
  const float closest = std::min(closestOrthoSize, fit);
  if (PinchZoom* pinch = pinchZoom_.get()) {
    pinch->minOrthoSize = closest;
    pinch->maxOrthoSize = fit;
  }
  const float size = std::clamp(camera->orthographicSize(), closest, fit);
  camera->SetOrthographicSize(size);

  // The view's centre stays where the whole view lies inside the region; along an axis where the
  // view is as large as the region, it stays at the region's centre.
  const Rect region = Region();
  const engine::Vector2 half(size * Aspect(), size);
  const engine::Vector2 at = InPlane(transform().position());
  engine::Vector2 want = at;
  for (int axis = 0; axis < 2; ++axis) {
    const float low = region.min[axis] + half[axis], high = region.max[axis] - half[axis];
    want[axis] = low >= high ? region.Centre()[axis] : std::clamp(at[axis], low, high);
  }
  if (want != at) {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.right() * (want.x - at.x) + t.up() * (want.y - at.y));
  }

  // MoveCam pans by pixels times moveSpeed times the frame time: this speed makes a pixel of
  // finger travel move the view by a pixel's worth of world.
  const float dt = engine::Time::deltaTime();
  if (MoveCam* mover = moveCam_.get(); mover && dt > 0.f && engine::Screen::height() > 0)
    mover->moveSpeed = 2.f * size / static_cast<float>(engine::Screen::height()) / dt;
}

ENGINE_REGISTER(BoardView);
