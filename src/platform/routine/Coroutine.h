// The one place that includes the coroutine support header (a browser build maps it elsewhere).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::detail {
namespace coroutines = std;
}
#else
// The browser toolchain's C++ library (libc++ 13) has coroutines only in their earlier,
// experimental form; the compiler looks there too.
#include <experimental/coroutine>
namespace engine::detail {
namespace coroutines = std::experimental;
}
#endif

namespace engine {
template <class P = void>
using CoroutineHandle = detail::coroutines::coroutine_handle<P>;
using SuspendAlways = detail::coroutines::suspend_always;
using SuspendNever = detail::coroutines::suspend_never;
}  // namespace engine
