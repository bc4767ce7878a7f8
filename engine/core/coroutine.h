#pragma once
// The standard coroutine support.  emscripten 3.1.6's libc++ has it only as
// <experimental/coroutine>; its names are brought into std here, so that the rest of the
// engine spells them as the standard does and this header is the one place that knows.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
