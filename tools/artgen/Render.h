#pragma once

#include <cmath>
#include <cstdint>

#include "Signal.h"

namespace artgen {

// Adds `voice(t)` for t from 0 to `seconds` into `out`, starting at `start` seconds. Voices are
// lambdas holding their own oscillator and filter state, called once per sample in order.
template <typename Voice>
void Render(Signal& out, double start, double seconds, Voice&& voice) {
    const std::int64_t first = out.IndexAt(start);
    const auto count = static_cast<std::int64_t>(std::ceil(seconds * out.rate()));
    const double dt = 1.0 / out.rate();
    for (std::int64_t i = 0; i < count; ++i) out.Add(first + i, static_cast<float>(voice(static_cast<double>(i) * dt)));
}

}  // namespace artgen
