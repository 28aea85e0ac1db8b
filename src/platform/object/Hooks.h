// Which per-frame hooks a behaviour class overrides, found at compile time so the frame loop
// calls only behaviours that have the hook.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;

namespace hooks {
enum : uint32_t {
  kStart = 1u << 0,
  kFixedUpdate = 1u << 1,
  kUpdate = 1u << 2,
  kLateUpdate = 1u << 3,
};
}  // namespace hooks

// A hook counts as overridden when T or any base below Behaviour declares it.
template <class T>
constexpr uint32_t HookMaskOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) m |= hooks::kStart;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
      m |= hooks::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= hooks::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
      m |= hooks::kLateUpdate;
    return m;
  }
}

}  // namespace engine
