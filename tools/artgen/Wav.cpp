/*
 * Builds the complete WAV file in memory, header then samples, and writes it out in one call. The
 * header fields are appended in file order, so their sequence must not change.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// Lowest byte first whatever the host's byte order: 44100, or 0xAC44, becomes 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Signal& signal) {
    const auto rate = static_cast<std::uint32_t>(signal.rate());
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size excludes its own tag and size field, so 8 of the 44 header bytes are left out.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    // Byte rate, then bytes per frame and bits per sample.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : signal.samples()) {
        // Without the clamp, an overshoot such as 1.2 would not fit in 16 bits; here it becomes
        // 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

void WriteWav(const std::filesystem::path& path, const Signal& signal) {
    const std::vector<std::uint8_t> bytes = EncodeWav(signal);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, because the stream stays in its failed state.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace artgen
