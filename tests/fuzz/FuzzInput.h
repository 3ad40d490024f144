#pragma once
// What the fuzz entry points share: the input as text, and logs kept off stderr (a refused input
// is logged as an error, and the fuzzer would drown in them).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
