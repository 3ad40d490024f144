#pragma once
// Reads a floating-point number the way std::from_chars does (no leading blank or '+', the whole
// text or nothing). Some standard libraries (libc++ before 17, which the browser build uses) have
// no floating-point from_chars; there the C library's strtod reads it, held to the same rules.
#include <string_view>

namespace engine {

// True when the whole of `text` is one number; `value` is then set (it may be inf or nan, as
// from_chars allows: callers that need a finite number check).
bool ParseDouble(std::string_view text, double& value);

// The strtod reading ParseDouble falls back to, held to from_chars' rules; declared so that it
// is checked against from_chars where both exist.
bool ParseDoubleWithStrtod(std::string_view text, double& value);

}  // namespace engine
