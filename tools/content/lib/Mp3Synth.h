#pragma once
// Short music and effects, synthesized from note lists and encoded as MP3 (libmp3lame). A sound is
//   {"file": "logo", "bpm": 120, "volume": 0.4, "voices": [{"wave": "triangle", "notes": "C5:1 E5:1 G5:2 -:1"}]}
// where each voice is a line of notes (name and octave, or "-" for a rest) with lengths in beats; the voices
// are mixed. Waves: sine, triangle, square, saw, noise.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <vector>

namespace vt::content {

class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Mp3Synth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Mono samples in -1..1.
    static std::vector<float> render(const nlohmann::json& sound);
    // MP3 bytes of the samples (mono, 96 kbit/s).
    static std::vector<uint8_t> encode(const std::vector<float>& samples);
    // The frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; throws SoundError otherwise.
    static double frequency(const std::string& note);
};

}  // namespace vt::content
