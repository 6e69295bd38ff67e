/*
 * Synthesizes sounds from written notes and compresses them to MP3 with LAME. Rendering mixes all
 * voices into one mono buffer of floats between -1 and 1, and encoding expects exactly that range.
 * Notes become frequencies, frequencies drive a wave function, and an envelope shapes each note
 * before it is added to the mix.
 */
#include "Mp3Synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vt::content {

double Mp3Synth::frequency(const std::string& note) {
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw SoundError("not a note: \"" + note + "\"");
    int semis = steps[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') ++semis, ++i;
    else if (note[i] == 'b') --semis, ++i;
    // Exactly one octave digit must end the name, so "A", "A#" and "A10" are all refused.
    if (i >= note.size() || !std::isdigit(static_cast<unsigned char>(note[i])) || i + 1 != note.size())
        throw SoundError("not a note: \"" + note + "\"");
    const int octave = note[i] - '0';
    // Counts semitones from A4. A4 gives 0 and so 440 Hz; C4 gives 0 + 0 - 9 = -9, about 261.6 Hz.
    const int fromA4 = (octave - 4) * 12 + semis - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

namespace {

double wave(const std::string& kind, double phase, uint32_t& noise) {
    // The phase is counted in cycles, so only its fraction matters: 2.25 is a quarter of the way
    // through the third cycle.
    const double p = phase - std::floor(phase);
    if (kind == "sine") return std::sin(2 * M_PI * p);
    if (kind == "triangle") return 4 * std::abs(p - 0.5) - 1;
    if (kind == "square") return p < 0.5 ? 0.6 : -0.6;
    if (kind == "saw") return (2 * p - 1) * 0.7;
    if (kind == "noise") {
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits are scaled to the range from -1 up to just below 1. The state belongs
        // to the caller, which starts each voice with the same value, so the noise is repeatable.
        return double(noise >> 8) / double(1u << 23) - 1.0;
    }
    throw SoundError("unknown wave \"" + kind + "\"");
}

}  // namespace

std::vector<float> Mp3Synth::render(const nlohmann::json& sound) {
    const double bpm = sound.value("bpm", 120.0);
    const double beat = 60.0 / bpm;
    const double volume = sound.value("volume", 0.4);
    std::vector<float> mix;
    for (const auto& voice : sound.at("voices")) {
        const std::string kind = voice.value("wave", "sine");
        const double gain = voice.value("gain", 1.0);
        const double decay = voice.value("decay", 3.0);  // per second, of each note's envelope
        std::istringstream notes(voice.at("notes").get<std::string>());
        std::string token;
        // Each voice starts again at sample 0, so voices sound together while the notes within one
        // follow each other.
        size_t at = 0;
        uint32_t noise = 12345;
        while (notes >> token) {
            const size_t colon = token.find(':');
            const std::string name = token.substr(0, colon);
            const double beats = colon == std::string::npos ? 1.0 : std::stod(token.substr(colon + 1));
            // At 120 bpm a beat lasts 0.5 s, so "A4:0.5" lasts 0.25 s. A note without a colon
            // lasts one beat.
            const size_t len = size_t(beats * beat * SAMPLE_RATE);
            // Done for rests too, so a closing "-" lengthens the sound with silence.
            if (mix.size() < at + len) mix.resize(at + len, 0.0f);
            if (name != "-") {
                const double f = kind == "noise" ? 1.0 : frequency(name);
                for (size_t i = 0; i < len; ++i) {
                    const double t = double(i) / SAMPLE_RATE;
                    // A short attack and an exponential decay, closed at the note's end so notes never click.
                    const double env = std::min(1.0, t / 0.01) * std::exp(-decay * t) *
                                       std::min(1.0, double(len - i) / (0.01 * SAMPLE_RATE));
                    mix[at + i] += float(gain * env * wave(kind, f * t, noise));
                }
            }
            at += len;
        }
    }
    // Added voices can exceed full scale. Clamping here keeps the conversion to 16 bits in encode
    // within range.
    for (auto& s : mix) s = float(std::clamp(double(s) * volume, -1.0, 1.0));
    return mix;
}

std::vector<uint8_t> Mp3Synth::encode(const std::vector<float>& samples) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw SoundError("lame_init failed");
    lame_set_in_samplerate(lame.get(), SAMPLE_RATE);
    lame_set_out_samplerate(lame.get(), SAMPLE_RATE);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 96);
    lame_set_quality(lame.get(), 5);
    if (lame_init_params(lame.get()) < 0) throw SoundError("lame_init_params failed");
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = short(std::lround(samples[i] * 32767.0f));
    // LAME's documented worst case is 1.25 times the samples plus 7200 bytes; the second 7200
    // leaves room for the flush.
    std::vector<uint8_t> out(size_t(1.25 * double(pcm.size())) + 7200 + 7200);
    // The input is mono, so the same samples are passed for both channels.
    const int n = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    if (n < 0) throw SoundError("lame_encode_buffer failed: " + std::to_string(n));
    // LAME holds back samples until a frame is full. Without the flush, appended after the first n
    // bytes, the end of the sound would be lost.
    const int tail = lame_encode_flush(lame.get(), out.data() + n, int(out.size()) - n);
    if (tail < 0) throw SoundError("lame_encode_flush failed");
    out.resize(size_t(n + tail));
    return out;
}

}  // namespace vt::content
