/*
 * Parts are summed into a zeroed sample buffer, which is then measured by peak or RMS and scaled
 * as a whole. Nothing clips here, so overlapping parts may pass full scale until Scale brings them
 * down.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Signal::Signal(int rate, std::size_t length, bool loops) : rate_(rate), loops_(loops), samples_(length, 0.0f) {}

void Signal::Add(std::int64_t index, float value) {
    const auto n = static_cast<std::int64_t>(samples_.size());
    if (loops_) {
        index %= n;
        // The remainder keeps the sign of the index, so at length 100 an index of -1 is still -1
        // here and becomes 99.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

std::int64_t Signal::IndexAt(double seconds) const { return std::llround(seconds * rate_); }

float Signal::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Signal::Rms() const {
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples_.size()));
}

float Signal::LoudestRms(double seconds) const {
    if (samples_.empty()) return 0.0f;
    const auto window = std::clamp<std::size_t>(static_cast<std::size_t>(seconds * rate_), 1, samples_.size());
    // A running sum of squares slides along the signal: each step adds the sample that enters and
    // removes the one that leaves, so the cost doesn't grow with the window.
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
    double loudest = sum;
    for (std::size_t i = window; i < samples_.size(); ++i) {
        sum += static_cast<double>(samples_[i]) * samples_[i] -
               static_cast<double>(samples_[i - window]) * samples_[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / window));
}

void Signal::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

void Signal::Mix(const Signal& other, float gain) {
    const std::size_t n = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

}  // namespace artgen
