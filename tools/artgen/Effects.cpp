/*
 * Adds echo and reverb to a signal and sets final levels. Echo and Reverb read `in` and add to
 * `out`, stopping at the shorter of the two; both may be the same signal, since samples are read
 * before they are changed. Delay buffers live for one call. Master and Normalize rescale in place.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen::effects {
namespace {

int Passes(const Signal& s) { return s.loops() ? 2 : 1; }

// Returns the sample stored one buffer length ago and feeds it back through a low-pass, so higher
// damping dulls the repeats sooner. The length must be above 0 because the index is taken modulo
// it.
class Comb {
public:
    explicit Comb(std::size_t length) : buffer_(length, 0.0f) {}
    float Process(float x, float feedback, float damping) {
        const float y = buffer_[index_];
        filter_ = y * (1.0f - damping) + filter_ * damping;
        buffer_[index_] = x + filter_ * feedback;
        index_ = (index_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float filter_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
    float Process(float x) {
        const float delayed = buffer_[index_];
        const float y = delayed - x;
        buffer_[index_] = x + delayed * 0.5f;
        index_ = (index_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

}  // namespace

void Echo(const Signal& in, Signal& out, double delaySeconds, float feedback, float wet) {
    const std::size_t n = in.size();
    const auto delay = static_cast<std::size_t>(std::llround(delaySeconds * in.rate()));
    std::vector<float> line(n, 0.0f);
    const std::vector<float>& x = in.samples();
    for (int pass = 0; pass < Passes(in); ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            float back = 0.0f;
            if (i >= delay) {
                back = x[i - delay] + feedback * line[i - delay];
            } else if (in.loops()) {
                // Reads wrap to the loop's end: with n 1000 and delay 300, i = 100 reads index
                // 800. The delay must not exceed the loop length.
                back = x[i + n - delay] + feedback * line[i + n - delay];
            }
            line[i] = back;
        }
    }
    std::vector<float>& y = out.samples();
    for (std::size_t i = 0; i < n && i < y.size(); ++i) y[i] += wet * line[i];
}

void Reverb(const Signal& in, Signal& out, float roomSize, float damping, float wet) {
    const double scale = in.rate() / 44100.0;
    std::vector<Comb> combs;
    // Lengths are in samples at 44100 Hz; scaling keeps the delay times at other rates, so 1116
    // becomes 558 at 22050 Hz.
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491}) {
        combs.emplace_back(static_cast<std::size_t>(length * scale));
    }
    std::vector<AllPass> allPasses;
    for (int length : {556, 441, 341}) allPasses.emplace_back(static_cast<std::size_t>(length * scale));
    // A roomSize of 0..1 maps to 0.7..0.98; staying below 1 lets the tail die away.
    const float feedback = 0.7f + 0.28f * roomSize;
    const std::vector<float>& x = in.samples();
    std::vector<float>& y = out.samples();
    for (int pass = 0; pass < Passes(in); ++pass) {
        const bool keep = pass + 1 == Passes(in);
        for (std::size_t i = 0; i < x.size(); ++i) {
            float sum = 0.0f;
            for (Comb& c : combs) sum += c.Process(x[i] * 0.015f, feedback, damping);
            for (AllPass& a : allPasses) sum = a.Process(sum);
            if (keep && i < y.size()) y[i] += wet * sum;
        }
    }
}

void Master(Signal& signal, float rms) {
    const float current = signal.Rms();
    if (current > 0.0f) signal.Scale(rms / current);
    constexpr float knee = 0.7f;
    constexpr float room = 0.27f;
    for (float& s : signal.samples()) {
        const float a = std::fabs(s);
        // The knee follows the gain, so the final RMS can end below `rms`. A sample of 1.0 becomes
        // about 0.917.
        if (a > knee) s = std::copysign(knee + room * std::tanh((a - knee) / room), s);
    }
}

void Normalize(Signal& signal, float peak) {
    const float current = signal.Peak();
    if (current > 0.0f) signal.Scale(peak / current);
}

}  // namespace artgen::effects
