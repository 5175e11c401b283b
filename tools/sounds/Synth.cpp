/*
 * Generates and shapes mono audio at Rate. The generators (Pluck, Strike) each return a new
 * Buffer, while Track, Biquad, Room, FadeEdges and Level change a buffer in place. Biquad and the
 * file-local Comb and AllPass keep their delay history in their members, so each object should
 * filter only one stream, one sample after another. Level first scales the loudest 400 ms to the
 * target and then limits the peaks; FadeEdges works only on the audible span.
 */
#include "Synth.h"

#include <algorithm>
#include <deque>

namespace synth {

// The track first grows with zeros until the sound fits, then the sound is summed in. For example,
// atSeconds 0.5 starts the sound at sample 22050, and any samples already there are added to, not
// replaced.
void Track::Add(double atSeconds, const Buffer& sound, double gain)
{
    size_t at = Samples(atSeconds);
    if (m_data.size() < at + sound.size())
        m_data.resize(at + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i)
        m_data[at + i] += static_cast<float>(sound[i] * gain);
}

// Both fade lengths are clipped to the track, so on a short track the two ramps overlap and
// multiply. The fade-in is linear and starts at gain 0. The fade-out is squared and reaches 0 on
// the last sample.
void Track::Fade(double fadeInSeconds, double fadeOutSeconds)
{
    size_t in = std::min(Samples(fadeInSeconds), m_data.size());
    for (size_t i = 0; i < in; ++i)
        m_data[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(in));
    size_t out = std::min(Samples(fadeOutSeconds), m_data.size());
    for (size_t i = 0; i < out; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(out);
        // With out = 4, the gains counted back from the end are 0, 1/16, 1/4 and 9/16.
        m_data[m_data.size() - 1 - i] *= static_cast<float>(g * g);
    }
}

void Track::PadTo(double seconds)
{
    // PadTo only lengthens the track and never shortens it.
    if (m_data.size() < Samples(seconds))
        m_data.resize(Samples(seconds), 0.0f);
}

// Adds a polynomial correction within one phase step of the wrap at 0/1 and returns 0 everywhere
// else. For example, phase = dt/2 gives t = 0.5 and a correction of -0.25. When dt <= 0 there is
// no correction.
double PolyBlep(double phase, double dt)
{
    if (dt <= 0)
        return 0;
    if (phase < dt) {
        double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

double Saw(double phase, double dt)
{
    // A naive ramp from -1 to 1, with the step at the phase wrap smoothed by PolyBlep.
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

// The output is high while phase < width. The rising edge at phase 0 gets +PolyBlep. The falling
// edge at width is moved to 0 by shifting the phase by 1 - width, and its correction is
// subtracted. With width 0.25 and phase 0.25, shifted wraps to exactly 0.
double Square(double phase, double dt, double width)
{
    double value = phase < width ? 1.0 : -1.0;
    value += PolyBlep(phase, dt);
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    return value;
}

namespace {

// Coefficients before normalisation. The macro below divides all of them by a0, which is why a
// Biquad stores no a0.
struct Coefficients {
    double b0, b1, b2, a0, a1, a2;
};

Coefficients LowPassCoefficients(double frequency, double q)
{
    // w is the centre or cutoff frequency in radians per sample, and alpha sets the bandwidth from
    // q.
    double w = 2 * Pi * frequency / Rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Coefficients BandPassCoefficients(double frequency, double q)
{
    double w = 2 * Pi * frequency / Rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // This band-pass form has a gain of 1 at the centre frequency, whatever q is.
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

} // namespace

// Evaluates k once and divides by a0, so that Process can assume a0 = 1. The do/while lets the
// macro be used as a single statement.
#define OSTREL_SET_COEFFICIENTS(f, k)                                                                                  \
    do {                                                                                                               \
        Coefficients k_ = (k);                                                                                         \
        (f).b0 = k_.b0 / k_.a0;                                                                                        \
        (f).b1 = k_.b1 / k_.a0;                                                                                        \
        (f).b2 = k_.b2 / k_.a0;                                                                                        \
        (f).a1 = k_.a1 / k_.a0;                                                                                        \
        (f).a2 = k_.a2 / k_.a0;                                                                                        \
    } while (false)

Biquad Biquad::LowPass(double frequency, double q)
{
    Biquad f;
    OSTREL_SET_COEFFICIENTS(f, LowPassCoefficients(frequency, q));
    return f;
}

Biquad Biquad::HighPass(double frequency, double q)
{
    double w = 2 * Pi * frequency / Rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Biquad f;
    OSTREL_SET_COEFFICIENTS(f, (Coefficients {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha}));
    return f;
}

Biquad Biquad::BandPass(double frequency, double q)
{
    Biquad f;
    OSTREL_SET_COEFFICIENTS(f, BandPassCoefficients(frequency, q));
    return f;
}

Biquad Biquad::Peak(double frequency, double q, double gainDb)
{
    // a is the square root of the linear gain. With gainDb 0, a = 1, the numerator equals the
    // denominator and the filter passes the signal unchanged.
    double a = std::pow(10.0, gainDb / 40), w = 2 * Pi * frequency / Rate, c = std::cos(w);
    double alpha = std::sin(w) / (2 * q);
    Biquad f;
    OSTREL_SET_COEFFICIENTS(
        f, (Coefficients {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a}));
    return f;
}

// Unlike the static factories, SetBandPass and SetLowPass keep x1..y2. A filter retuned every
// sample therefore continues smoothly instead of restarting from silence.
void Biquad::SetBandPass(double frequency, double q)
{
    OSTREL_SET_COEFFICIENTS(*this, BandPassCoefficients(frequency, q));
}

void Biquad::SetLowPass(double frequency, double q)
{
    OSTREL_SET_COEFFICIENTS(*this, LowPassCoefficients(frequency, q));
}

#undef OSTREL_SET_COEFFICIENTS

double Biquad::Process(double x)
{
    // Direct form I: the last two inputs and the last two outputs are kept and shifted along after
    // each sample.
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void Biquad::Run(Buffer& buffer)
{
    for (float& sample : buffer)
        sample = static_cast<float>(Process(sample));
}

// The result is 0 outside [0, length). After the attack, the exponential starts at 1. Inside the
// last `release` seconds it is also scaled linearly down to 0. With attack 0 the linear branch is
// never taken, and with release 0 the release scaling never applies, so neither divides by zero.
double Envelope(double t, double length, double attack, double tau, double release)
{
    if (t < 0 || t >= length)
        return 0;
    double value = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    if (t > length - release)
        value *= (length - t) / release;
    return value;
}

Buffer Pluck(double frequency, double seconds, double brightness, double decay, double pickPosition, uint32_t seed)
{
    Buffer out(Samples(seconds), 0.0f);
    // The delay line is one period long, rounded and at least 2 samples. At 440 Hz it is
    // lround(100.23) = 100 samples.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(Rate / frequency)));
    Noise noise(seed);
    std::vector<double> line(period);
    // Excitation: noise smoothed by the brightness, minus a copy delayed by the pick position, which
    // removes the harmonics that have a node where the string is plucked.
    double smooth = 0;
    for (double& value : line) {
        // A one-pole smoother: brightness 1 passes the raw noise, and smaller values give a duller
        // excitation.
        smooth += brightness * (noise.Next() - smooth);
        value = smooth;
    }
    // The pick offset is a fraction of the period. With period 100 and pickPosition 0.25 it is 25
    // samples.
    auto pick = static_cast<size_t>(pickPosition * static_cast<double>(period));
    std::vector<double> shaped(period);
    for (size_t i = 0; i < period; ++i)
        shaped[i] = line[i] - (i >= pick ? line[i - pick] : 0.0);
    line = shaped;
    // Subtracting the mean starts the string with no DC offset.
    double mean = 0;
    for (double value : line)
        mean += value;
    mean /= static_cast<double>(period);
    for (double& value : line)
        value -= mean;

    size_t index = 0;
    double previous = 0;
    // Each sample is output and then replaced by the decayed average of itself and the sample
    // before it. This low-pass is applied once per trip round the line, so the high harmonics die
    // away first.
    for (float& i : out) {
        double current = line[index];
        i = static_cast<float>(current);
        line[index] = decay * 0.5 * (current + previous);
        previous = current;
        index = (index + 1) % period;
    }
    // A few milliseconds of fade at the end keep a cut-off note from clicking.
    size_t tail = std::min(out.size(), Samples(0.01));
    for (size_t i = 0; i < tail; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(tail));
    return out;
}

Buffer Strike(double frequency, double seconds, const std::vector<Partial>& partials, double attack)
{
    Buffer out(Samples(seconds), 0.0f);
    // At least one sample, so the rise below never divides by zero.
    size_t attackSamples = std::max<size_t>(1, Samples(attack));
    for (const Partial& partial : partials) {
        double f = frequency * partial.ratio;
        // Partials at or above 0.45 × Rate (19845 Hz) are dropped, keeping them below the Nyquist
        // frequency.
        if (f >= Rate * 0.45)
            continue;
        // Each partial is a rotating phasor, which is exact enough over seconds and far cheaper than a
        // sine per sample.
        double step = std::exp(-std::log(1000.0) / partial.decaySeconds / Rate);
        double w1 = 2 * Pi * f / Rate, w2 = 2 * Pi * (f + partial.beatHz) / Rate;
        // The first phasor starts at sine 0. The beating phasor starts 0.7 rad ahead.
        double c1 = 1, s1 = 0, c2 = std::cos(0.7), s2 = std::sin(0.7);
        double r1c = std::cos(w1), r1s = std::sin(w1), r2c = std::cos(w2), r2s = std::sin(w2);
        double envelope = partial.amplitude;
        // A partial stops being rendered once its envelope drops below 1e-6.
        for (size_t i = 0; i < out.size() && envelope > 1e-6; ++i) {
            double wave = s1;
            if (partial.beatHz != 0)
                wave = 0.5 * (s1 + s2);
            double rise = i < attackSamples ? static_cast<double>(i) / static_cast<double>(attackSamples) : 1.0;
            out[i] += static_cast<float>(envelope * rise * wave);
            envelope *= step;
            // Rotates each (cos, sin) pair by its per-sample angle, using the two rotation
            // coefficients computed once above.
            double c = c1 * r1c - s1 * r1s;
            s1 = s1 * r1c + c1 * r1s;
            c1 = c;
            c = c2 * r2c - s2 * r2s;
            s2 = s2 * r2c + c2 * r2s;
            c2 = c;
        }
    }
    // A 20 ms linear fade to 0 at the end.
    size_t tail = std::min(out.size(), Samples(0.02));
    for (size_t i = 0; i < tail; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(tail));
    return out;
}

namespace {

// A feedback comb with a one-pole low-pass in the loop. Damping 0 feeds back the plain delayed
// sample, and values nearer 1 dull each echo more. The output is the input delayed by the line's
// length.
class Comb {
public:
    Comb(size_t length, double feedback, double damping)
        : m_line(length, 0.0)
        , m_feedback(feedback)
        , m_damping(damping)
    {
    }
    double Process(double x)
    {
        double y = m_line[m_index];
        m_store = y * (1 - m_damping) + m_store * m_damping;
        m_line[m_index] = x + m_store * m_feedback;
        m_index = (m_index + 1) % m_line.size();
        return y;
    }

private:
    std::vector<double> m_line;
    double m_feedback;
    double m_damping;
    double m_store = 0;
    size_t m_index = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length)
        : m_line(length, 0.0)
    {
    }
    // The delayed value is fed back at 0.5, and the output is the delayed value minus the input.
    double Process(double x)
    {
        double delayed = m_line[m_index];
        double y = -x + delayed;
        m_line[m_index] = x + delayed * 0.5;
        m_index = (m_index + 1) % m_line.size();
        return y;
    }

private:
    std::vector<double> m_line;
    size_t m_index = 0;
};

} // namespace

void Room(Buffer& buffer, double size, double damping, double wet)
{
    const size_t combLengths[] = {1557, 1617, 1491, 1422, 1277, 1356};
    std::vector<Comb> combs;
    // Six combs with different delay lengths in samples run in parallel.
    for (size_t length : combLengths)
        combs.emplace_back(length, 0.70 + 0.28 * size, damping);
    AllPass first(556), second(441), third(341);
    for (float& sample : buffer) {
        double x = sample * 0.12;
        double sum = 0;
        for (Comb& comb : combs)
            sum += comb.Process(x);
        sum = third.Process(second.Process(first.Process(sum)));
        // The dry signal is lowered by half the wet amount. For example, wet 0.4 leaves the dry
        // signal at 0.8.
        sample = static_cast<float>(sample * (1 - wet * 0.5) + sum * wet);
    }
}

void FadeEdges(Buffer& buffer, double seconds)
{
    // Below -80 dBFS is silence, even after the level stage's gain.
    const float audible = 1e-4f;
    auto loud = [audible](float sample) { return std::fabs(sample) > audible; };
    // A buffer with no sample above the threshold is left as it is.
    auto first = std::find_if(buffer.begin(), buffer.end(), loud);
    if (first == buffer.end())
        return;
    size_t begin = static_cast<size_t>(first - buffer.begin());
    size_t end
        = buffer.size() - static_cast<size_t>(std::find_if(buffer.rbegin(), buffer.rend(), loud) - buffer.rbegin());
    // end is one past the last audible sample. Each fade is capped at half the audible span so the
    // two fades never overlap. With seconds 0.01 each fade is at most 441 samples, and the edge
    // samples themselves get gain 0.
    size_t length = std::min(Samples(seconds), (end - begin) / 2);
    // A squared raised cosine: it leaves the edge as gently as it joins the sound, and stays near zero for
    // the first milliseconds, where a step would be heard.
    for (size_t i = 0; i < length; ++i) {
        double rise = 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(length));
        auto gain = static_cast<float>(rise * rise);
        buffer[begin + i] *= gain;
        buffer[end - 1 - i] *= gain;
    }
}

void Level(Buffer& buffer, double targetRmsDb, double ceilingDb)
{
    // Loudest 400-ms window, by RMS.
    size_t window = std::min(buffer.size(), Samples(0.4));
    double loudest = 0;
    if (window > 0) {
        double sum = 0;
        // A running sum of squares over a sliding window. The max with 0 keeps rounding from
        // producing a negative value under the square root. A buffer shorter than 400 ms is
        // measured as one window.
        for (size_t i = 0; i < buffer.size(); ++i) {
            sum += static_cast<double>(buffer[i]) * buffer[i];
            if (i >= window)
                sum -= static_cast<double>(buffer[i - window]) * buffer[i - window];
            if (i + 1 >= window)
                loudest = std::max(loudest, std::sqrt(std::max(sum, 0.0) / static_cast<double>(window)));
        }
    }
    // An empty or silent buffer is left untouched.
    if (loudest <= 0)
        return;
    // Linear gain that brings the loudest window to the target. For example, -16 dB is 0.158,
    // divided by the measured RMS.
    double gain = std::pow(10.0, targetRmsDb / 20) / loudest;
    for (float& sample : buffer)
        sample = static_cast<float>(sample * gain);

    // Look-ahead limiter: the gain each sample needs, held as a minimum over the look-ahead, then
    // smoothed so that it falls ahead of a peak and recovers slowly after it.
    double ceiling = std::pow(10.0, ceilingDb / 20);
    // 0.005 × 44100 = 220.5, which lround makes 221 samples.
    size_t lookAhead = Samples(0.005);
    std::vector<double> needed(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        double magnitude = std::fabs(buffer[i]);
        needed[i] = magnitude > ceiling ? ceiling / magnitude : 1.0;
    }
    std::vector<double> held(buffer.size(), 1.0);
    std::deque<size_t> window2;
    // The loop runs lookAhead steps past the end so that the last samples also get a held value.
    for (size_t i = 0; i < buffer.size() + lookAhead; ++i) {
        if (i < buffer.size()) {
            // The deque stays increasing from front to back, so its front is always the window's
            // minimum.
            while (!window2.empty() && needed[window2.back()] >= needed[i])
                window2.pop_back();
            window2.push_back(i);
        }
        // Indices older than i - 2·lookAhead leave the deque. held[j] therefore becomes the
        // minimum of `needed` over j - lookAhead .. j + lookAhead.
        while (!window2.empty() && window2.front() + 2 * lookAhead < i)
            window2.pop_front();
        if (i >= lookAhead && i - lookAhead < buffer.size())
            held[i - lookAhead] = window2.empty() ? 1.0 : needed[window2.front()];
    }
    // One-pole smoothing coefficients: an 80 ms time constant when the gain rises again, and 1.5
    // ms when it falls.
    double release = 1.0 - std::exp(-1.0 / (0.08 * Rate));
    double attack = 1.0 - std::exp(-1.0 / (0.0015 * Rate));
    double current = 1.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        double target = held[i];
        current += (target < current ? attack : release) * (target - current);
        // Taking the minimum with the target keeps each sample's gain at or below what its window
        // needs while the smoothing lags. The clamp then bounds every sample at the ceiling.
        double value = buffer[i] * std::min(current, target);
        buffer[i] = static_cast<float>(std::clamp(value, -ceiling, ceiling));
    }
}

} // namespace synth
