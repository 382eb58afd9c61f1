#pragma once
// The one place the coroutine header is included. Some toolchains the game targets (the browser
// build's libc++) only ship <experimental/coroutine>; everything else uses qf::coro.

#if __has_include(<coroutine>) && (!defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000)
#include <coroutine>
namespace qf::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace qf::coro
#else
#include <experimental/coroutine>
namespace qf::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace qf::coro
#endif
