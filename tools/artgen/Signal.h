#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// Mono samples at a fixed rate. A looping signal wraps writes past its end to its start, so a
// note or echo that rings over the loop point continues seamlessly into the first bar.
class Signal {
public:
    Signal(int rate, std::size_t length, bool loops);

    int rate() const { return rate_; }
    bool loops() const { return loops_; }
    std::size_t size() const { return samples_.size(); }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    void Add(std::int64_t index, float value);
    std::int64_t IndexAt(double seconds) const;
    float Peak() const;
    float Rms() const;
    // The RMS of the loudest `seconds` of it (of all of it when it is shorter): how loud it sounds at
    // its loudest, which for a short effect its whole-length RMS understates.
    float LoudestRms(double seconds) const;
    void Scale(float gain);
    // Adds `other` (same rate and length) scaled by `gain`.
    void Mix(const Signal& other, float gain);

private:
    int rate_;
    bool loops_;
    std::vector<float> samples_;
};

}  // namespace artgen
