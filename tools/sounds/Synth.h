#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Small synthesis kit for the alarm sounds: a mono float track at 44.1 kHz, oscillators, envelopes,
// filters, a plucked string, a room and the final level stage. Everything is deterministic: the noise
// comes from a seeded generator, never from the clock.
namespace synth {

constexpr double Rate = 44100.0;
constexpr double Pi = 3.14159265358979323846;

inline size_t Samples(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * Rate));
}

// A fixed-seed xorshift generator; the same seed gives the same sound on every build.
class Noise {
public:
    explicit Noise(uint32_t seed)
        : m_state(seed ? seed : 0x9E3779B9u)
    {
    }
    double Next() // -1 .. 1
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state;
};

using Buffer = std::vector<float>;

// A growing mix: sounds are laid in at a time, summing where they overlap.
class Track {
public:
    void Add(double atSeconds, const Buffer& sound, double gain = 1.0);
    void Fade(double fadeInSeconds, double fadeOutSeconds);
    void PadTo(double seconds);
    Buffer& Data() { return m_data; }
    const Buffer& Data() const { return m_data; }
    double Seconds() const { return static_cast<double>(m_data.size()) / Rate; }

private:
    Buffer m_data;
};

// Band-limited oscillators on a phase in 0..1; dt is the phase step per sample (frequency / Rate).
double PolyBlep(double phase, double dt);
double Saw(double phase, double dt);
double Square(double phase, double dt, double width = 0.5);

// An oscillator whose frequency may change every sample.
class Phasor {
public:
    double Step(double frequency)
    {
        double now = m_phase;
        m_dt = frequency / Rate;
        m_phase += m_dt;
        m_phase -= std::floor(m_phase);
        return now;
    }
    double Dt() const { return m_dt; }

private:
    double m_phase = 0;
    double m_dt = 0;
};

// A biquad filter (RBJ cookbook forms).
class Biquad {
public:
    static Biquad LowPass(double frequency, double q = 0.707);
    static Biquad HighPass(double frequency, double q = 0.707);
    static Biquad BandPass(double frequency, double q);
    static Biquad Peak(double frequency, double q, double gainDb);
    void SetBandPass(double frequency, double q);
    void SetLowPass(double frequency, double q = 0.707);
    double Process(double x);
    void Run(Buffer& buffer);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Attack/decay envelope value at time t for a note of the given length: linear attack, exponential
// decay with time constant tau, and a short release at the end so no note stops with a click.
double Envelope(double t, double length, double attack, double tau, double release = 0.01);

// A plucked string (Karplus-Strong): excitation shaped by the pick position and brightness, then a
// delay line with a loss filter. decay is the loss per period (close to 1 rings longer).
Buffer Pluck(double frequency, double seconds, double brightness, double decay, double pickPosition, uint32_t seed);

// Inharmonic partials struck together: a bell, a chime, a bar.
struct Partial {
    double ratio;
    double amplitude;
    double decaySeconds; // time to fall by 60 dB
    double beatHz = 0; // a second partial this far away makes the slow beating of a real bell
};
Buffer Strike(double frequency, double seconds, const std::vector<Partial>& partials, double attack = 0.002);

// A mono room (Schroeder: parallel combs into all-passes), mixed wet with the dry signal.
void Room(Buffer& buffer, double size, double damping, double wet);

// Fades the sound in from its first audible sample and out to its last one, so that neither edge starts or
// stops on a step (a click), whatever the notes at the edges do and however much silence lies around them.
void FadeEdges(Buffer& buffer, double seconds);

// Brings the sound to the common loudness: its loudest 400 ms reach the target RMS level, and a
// look-ahead limiter keeps every peak under the ceiling, so no sample clips.
void Level(Buffer& buffer, double targetRmsDb, double ceilingDb);

} // namespace synth
