#include "input/SwerveInput.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace Veltrane::InputSystem {

using Managers::Events::EventRunner;

void SwerveInput::Initialize() {
  inputArea = &SurfaceImage();
  // A second call would divide again and make the surface a screen width less sensitive.
  if (initialized_) {
    engine::log::Warn("SwerveInput on '" + gameObject().name() +
                      "': initialised twice; the sensitivity stays as it is");
    return;
  }
  initialized_ = true;
  dividedByWidth_ = static_cast<float>(engine::Screen::width());
  sensitivity /= dividedByWidth_;
}

void SwerveInput::SetInput(bool enabled) {
  SurfaceImage().SetRaycastTarget(enabled);
  if (!enabled) finger_ = kNoFinger;
}

void SwerveInput::OnPointerDown(engine::PointerEventData& eventData) {
  if (held()) return;
  finger_ = eventData.pointerId;
  eventData.useDragThreshold = false;  // every movement counts, the first few pixels too
  // A rotated or resized screen: a step across the whole new width still reports the factor.
  if (const auto width = static_cast<float>(engine::Screen::width());
      initialized_ && width > 0.f && width != dividedByWidth_) {
    sensitivity *= dividedByWidth_ / width;
    dividedByWidth_ = width;
  }
  lastPosition = {eventData.position, 0.f};
  axisArgs.x = axisArgs.y = 0.f;
  EventRunner::HoldStart(&axisArgs);
}

void SwerveInput::OnDrag(engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  axisArgs.x = sensitivity * (eventData.position.x - lastPosition.x);
  axisArgs.y = sensitivity * (eventData.position.y - lastPosition.y);
  EventRunner::Stationary(&axisArgs);
  lastPosition = {eventData.position, 0.f};
}

void SwerveInput::OnPointerUp(engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  finger_ = kNoFinger;
  axisArgs.x = axisArgs.y = 0.f;
  EventRunner::HoldFinish(&axisArgs);
}

}  // namespace Veltrane::InputSystem

ENGINE_REGISTER(Veltrane::InputSystem::SwerveInput);
