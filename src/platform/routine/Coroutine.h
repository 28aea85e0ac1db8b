// The one place that includes the coroutine support header (a browser build maps it elsewhere).
#pragma once

#include <coroutine>

namespace engine {
template <class P = void>
using CoroutineHandle = std::coroutine_handle<P>;
using SuspendAlways = std::suspend_always;
using SuspendNever = std::suspend_never;
}  // namespace engine
