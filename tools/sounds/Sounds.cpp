/*
 * Designs every sound of the bundle in code: each sound function renders samples at synth::Rate
 * and All() pairs them with their file names. Small builders (drums, saw voices, square blips,
 * organ, bass, timpani, spring, crow) fill a Buffer through Render, which calls a per-sample
 * lambda, while the finished sounds place those buffers at times on a Track with gains and then
 * may pad, add Room, fade and return the mix. Phasors, filters and noise generators keep state
 * between samples, so each is captured by reference and used only within the one Render call that
 * follows it; the resulting buffer can then be added many times.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

using namespace synth;

namespace {

// Equal-tempered MIDI note to Hz with note 69 at 440 Hz: 81 gives 880, 60 about 261.6. Fractional
// notes are accepted.
double Midi(double note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// Calls sample once per output sample, in order, with time i / Rate in seconds, so stateful
// filters and phasors inside the lambda advance exactly one step per sample.
template <class F> Buffer Render(double seconds, F sample)
{
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(static_cast<double>(i) / Rate));
    return out;
}

// ---- Drums ----

Buffer Kick(double body = 1.0)
{
    Phasor phase;
    Noise noise(11);
    return Render(0.45, [&](double t) {
        // Pitch drop: 164 Hz at the start, about 88 Hz after 30 ms, settling toward 44 Hz.
        double f = 44 + 120 * std::exp(-t / 0.03);
        double tone = std::sin(2 * Pi * phase.Step(f));
        // A 4 ms noise click fading linearly from 0.4 to 0 adds the attack; body changes only an
        // argument of the tone's envelope, not the click.
        double click = t < 0.004 ? noise.Next() * (1 - t / 0.004) * 0.4 : 0;
        return (tone * Envelope(t, 0.45, 0.001, 0.16 * body) + click) * 0.9;
    });
}

Buffer Snare(uint32_t seed, double decay)
{
    Noise noise(seed);
    Biquad high = Biquad::HighPass(1400);
    Phasor phase;
    return Render(0.5, [&](double t) {
        double rattle = high.Process(noise.Next()) * Envelope(t, 0.5, 0.001, decay);
        // The tone glides from 190 down to 160 Hz over the first 50 ms and then holds.
        double tone = std::sin(2 * Pi * phase.Step(190 - 30 * std::min(1.0, t / 0.05))) * Envelope(t, 0.5, 0.001, 0.05);
        return rattle * 0.7 + tone * 0.5;
    });
}

Buffer Clap(uint32_t seed)
{
    Noise noise(seed);
    Biquad band = Biquad::BandPass(1300, 1.1);
    return Render(0.4, [&](double t) {
        // Three quick hands, then the room's tail.
        double burst = 0;
        // Each hand restarts the burst at full level, taking the loudest decay begun so far; from
        // 22 ms the tail, starting at 0.6, takes over once the third burst drops below it, about 3
        // ms later.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at)
                burst = std::max(burst, std::exp(-(t - at) / 0.006));
        double tail = t >= 0.022 ? 0.6 * std::exp(-(t - 0.022) / 0.11) : 0;
        return band.Process(noise.Next()) * std::max(burst, tail) * 1.8;
    });
}

Buffer Hat(uint32_t seed, double decay)
{
    Noise noise(seed);
    Biquad high = Biquad::HighPass(7500, 0.9);
    Biquad sheen = Biquad::Peak(10500, 1.5, 6);
    // The buffer lasts seven decay times but at most 0.6 s: decay 0.02 gives 0.14 s, while 0.09
    // would give 0.63 and is capped at 0.6.
    double length = std::min(0.6, decay * 7);
    return Render(length, [&](double t) {
        return sheen.Process(high.Process(noise.Next())) * Envelope(t, length, 0.0008, decay) * 0.45;
    });
}

Buffer Crash(uint32_t seed, double seconds)
{
    Noise noise(seed);
    Biquad high = Biquad::HighPass(4200, 0.7);
    Biquad shimmer = Biquad::Peak(8000, 0.8, 5);
    return Render(seconds, [&](double t) {
        return shimmer.Process(high.Process(noise.Next())) * Envelope(t, seconds, 0.003, seconds / 3.5, 0.1) * 0.4;
    });
}

// ---- Pitched voices ----

// Detuned saws through a low-pass whose cut-off follows the note's envelope: pads, stabs, brass.
Buffer SawVoice(const std::vector<double>& notes, double seconds, double attack, double tau, double cutoffLow,
    double cutoffHigh, double filterTau, double detuneCents = 8)
{
    // Two phasors per note, tuned up and down by detuneCents: 8 cents is a factor of about 1.0046,
    // so 440 Hz becomes about 442.0 and 438.0 Hz.
    std::vector<Phasor> phases(notes.size() * 2);
    Biquad filter;
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / Rate;
        double sum = 0;
        for (size_t n = 0; n < notes.size(); ++n) {
            double f = Midi(notes[n]);
            double up = f * std::pow(2.0, detuneCents / 1200), down = f * std::pow(2.0, -detuneCents / 1200);
            double a = phases[2 * n].Step(up), b = phases[2 * n + 1].Step(down);
            sum += Saw(a, phases[2 * n].Dt()) + Saw(b, phases[2 * n + 1].Dt());
        }
        // The cut-off is recomputed every 16 samples; index 0 matches too, so the filter is set
        // before its first Process. It starts at cutoffHigh and falls toward cutoffLow with time
        // constant filterTau.
        if (i % 16 == 0)
            filter.SetLowPass(cutoffLow + (cutoffHigh - cutoffLow) * std::exp(-t / filterTau), 0.9);
        // Dividing by the number of oscillators keeps a thick chord near the level of a single
        // saw.
        out[i] = static_cast<float>(
            filter.Process(sum / static_cast<double>(notes.size() * 2)) * Envelope(t, seconds, attack, tau, 0.03));
    }
    return out;
}

Buffer SquareBlip(double note, double seconds, double width, double tau)
{
    Phasor phase;
    Biquad soften = Biquad::LowPass(5000);
    double f = Midi(note);
    return Render(seconds, [&](double t) {
        double p = phase.Step(f);
        return soften.Process(Square(p, phase.Dt(), width)) * Envelope(t, seconds, 0.002, tau, 0.01);
    });
}

Buffer Organ(const std::vector<double>& notes, double seconds)
{
    // Each pair is a harmonic number and its weight; partials at 1, 2, 3, 4 and 6 times the note
    // are summed straight from t, so no phasor state is needed.
    const double drawbars[][2] = {{1, 1.0}, {2, 0.7}, {3, 0.45}, {4, 0.3}, {6, 0.15}};
    return Render(seconds, [&](double t) {
        double sum = 0;
        for (double note : notes)
            for (const auto& bar : drawbars)
                sum += bar[1] * std::sin(2 * Pi * Midi(note) * bar[0] * t);
        return sum / static_cast<double>(notes.size()) * 0.35 * Envelope(t, seconds, 0.003, 0.16, 0.02);
    });
}

Buffer Bass(double note, double seconds, double cutoff)
{
    Phasor phase;
    Biquad filter = Biquad::LowPass(cutoff, 1.2);
    double f = Midi(note);
    return Render(seconds, [&](double t) {
        double p = phase.Step(f);
        // Saw for edge plus sine for weight, low-passed at cutoff; the envelope's decay argument
        // scales with the note length.
        double wave = Saw(p, phase.Dt()) * 0.6 + std::sin(2 * Pi * p) * 0.7;
        return filter.Process(wave) * Envelope(t, seconds, 0.003, seconds * 0.8, 0.02);
    });
}

// ---- The sounds ----

// A digital alarm clock: groups of four short, bright beeps.
Buffer AlarmSound()
{
    Phasor phase;
    Biquad soften = Biquad::LowPass(7000);
    // One 75 ms beep at 2093 Hz, rendered once and reused; its edge ramps up over 3 ms and down
    // over the last 4 ms, e.g. 0.5 at t = 0.073.
    Buffer beep = Render(0.075, [&](double t) {
        double p = phase.Step(2093);
        double wave = Square(p, phase.Dt()) * 0.7 + std::sin(2 * Pi * p) * 0.3;
        double edge = std::min({1.0, t / 0.003, (0.075 - t) / 0.004});
        return soften.Process(wave) * edge;
    });
    Track track;
    // Five groups one second apart, four beeps 0.13 s apart in each: the last beep starts at 4.39
    // s and ends at 4.465 s, and PadTo extends the track to 5 s.
    for (int group = 0; group < 5; ++group)
        for (int i = 0; i < 4; ++i)
            track.Add(group * 1.0 + i * 0.13, beep);
    track.PadTo(5.0);
    return track.Data();
}

// A banjo roll in G on plucked strings, ending on a strummed chord.
Buffer BanjoSound()
{
    const int rolls[][8] = {
        {55, 59, 67, 62, 55, 67, 62, 67},
        {55, 59, 67, 62, 55, 67, 62, 67},
        {55, 60, 67, 64, 55, 67, 64, 67},
        {54, 57, 67, 62, 54, 67, 62, 66},
    };
    Track track;
    const double step = 0.12;
    uint32_t seed = 100;
    // Thirty-two roll notes 0.12 s apart fill 3.84 s; even steps get 0.55 and odd ones 0.45, and
    // seed++ gives each pluck its own seed, 100 to 131 here and 132 to 136 for the chord.
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < 8; ++i) {
            double at = (bar * 8 + i) * step;
            track.Add(at, Pluck(Midi(rolls[bar][i]), 1.1, 0.85, 0.9955, 0.13, seed++), i % 2 == 0 ? 0.55 : 0.45);
        }
    const int chord[] = {55, 59, 62, 67, 71};
    // The closing chord is strummed: its five strings start 18 ms apart from 3.84 s.
    for (int i = 0; i < 5; ++i)
        track.Add(32 * step + i * 0.018, Pluck(Midi(chord[i]), 2.0, 0.8, 0.997, 0.13, seed++), 0.5);
    // Data() binds to a non-const reference, so the filters below rewrite the track's own samples
    // in place; returning the reference then copies the result.
    Buffer& data = track.Data();
    // The drum head of the instrument: a nasal mid boost and a bright twang, no deep bass.
    Biquad low = Biquad::HighPass(140);
    Biquad head = Biquad::Peak(850, 1.4, 7);
    Biquad twang = Biquad::Peak(2600, 1.2, 5);
    // Per sample: high-pass first, then the 850 Hz peak, then the 2600 Hz peak.
    for (float& s : data)
        s = static_cast<float>(twang.Process(head.Process(low.Process(s))));
    return data;
}

const std::vector<Partial> kChurchBell = {
    {0.5, 0.50, 9.0, 0.5}, // hum
    {1.0, 0.45, 6.5, 0.35}, // prime
    {1.19, 0.50, 5.0, 0.8}, // tierce
    {1.5, 0.22, 4.0}, // quint
    {2.0, 0.70, 4.0, 0.45}, // nominal
    {2.52, 0.25, 2.6},
    {3.0, 0.20, 2.0},
    {4.07, 0.12, 1.3},
    {5.36, 0.06, 0.8},
};

// A peal of three tower bells, then the hour struck on the great bell.
Buffer BellTowerSound()
{
    Track track;
    const double total = 9.6;
    // Each strike rings to the end of the 9.6 s track, and a 40 ms band-passed noise clang at 5.5
    // times the note's frequency is laid on top at half gain. The clang's noise seed is the start
    // in ms plus 7, e.g. 0.55 s gives 557.
    auto ring = [&](double at, double note, double gain) {
        track.Add(at, Strike(Midi(note), total - at, kChurchBell), gain);
        Noise noise(static_cast<uint32_t>(at * 1000) + 7);
        Biquad clang = Biquad::BandPass(Midi(note) * 5.5, 2);
        // clang and noise are captured by reference; Render runs at once, while both still exist.
        track.Add(at, Render(0.04, [&](double t) { return clang.Process(noise.Next()) * (1 - t / 0.04); }), gain * 0.5);
    };
    // Two descending peals of notes 64, 62, 60 starting at 0 and 1.8 s, then the great bell on
    // note 55 at 4.0, 5.5 and 7.0 s.
    for (int peal = 0; peal < 2; ++peal) {
        double start = peal * 1.8;
        ring(start, 64, 0.7);
        ring(start + 0.55, 62, 0.7);
        ring(start + 1.1, 60, 0.75);
    }
    for (int hour = 0; hour < 3; ++hour)
        ring(4.0 + hour * 1.5, 55, 1.0);
    track.PadTo(total);
    Room(track.Data(), 0.85, 0.35, 0.35);
    track.Fade(0, 1.2);
    return track.Data();
}

const std::vector<Partial> kSmallBell = {
    {1.0, 1.0, 2.4, 1.2},
    {2.0, 0.20, 1.5},
    {2.76, 0.45, 1.3, 2.0},
    {4.07, 0.28, 0.9},
    {5.40, 0.22, 0.6},
    {6.92, 0.10, 0.4},
};

// A small hand bell: ding, ding-ding, twice.
Buffer BellSound()
{
    Track track;
    const double total = 4.8;
    for (double at : {0.0, 0.9, 1.15, 2.1, 3.0, 3.25})
        track.Add(at, Strike(Midi(90), total - at, kSmallBell, 0.001), at == 0.0 || at == 2.1 ? 0.9 : 0.7);
    Room(track.Data(), 0.4, 0.5, 0.15);
    track.Fade(0, 0.4);
    return track.Data();
}

// A spring: a buzzing twang whose pitch wobbles and whose formant opens and closes ("boi-oi-ng").
Buffer OneBoing(double base, double seconds)
{
    Phasor phase;
    Biquad formant;
    return Render(seconds, [&](double t) {
        // Pitch wobbles at 7.5 Hz by up to ±16%, dying away with a 0.3 s time constant, and starts
        // at 70% of base, reaching it after 50 ms.
        double wobble = 1 + 0.16 * std::exp(-t / 0.3) * std::sin(2 * Pi * 7.5 * t);
        double rise = 0.7 + 0.3 * std::min(1.0, t / 0.05);
        double p = phase.Step(base * rise * wobble);
        double source = Saw(p, phase.Dt()) * 0.7 + std::sin(2 * Pi * p) * 0.5;
        // The formant opens on a bell curve peaking at 0.14 s: fc is about 1017 Hz at the start
        // and 2070 Hz at the peak.
        double open = std::exp(-std::pow((t - 0.14) / 0.16, 2));
        double fc = 320 + 1500 * open + 250 * std::min(1.0, t / 0.1);
        // Coefficients are refreshed every 16 samples, counted from t; sample 0 matches, so the
        // filter is configured before it first runs.
        if (static_cast<size_t>(t * Rate) % 16 == 0)
            formant.SetBandPass(fc, 5);
        return (formant.Process(source) * 2.2 + source * 0.12) * Envelope(t, seconds, 0.004, 0.42, 0.06);
    });
}

Buffer BoingSound()
{
    Track track;
    // The second, higher twang starts at 1.3 s, just as the first one's 1.3 s buffer ends.
    track.Add(0.0, OneBoing(98, 1.3));
    track.Add(1.3, OneBoing(123, 1.4));
    return track.Data();
}

// An Italo-disco loop: octave bass, a sixteenth-note arpeggio, a pad, handclap snare and hats.
Buffer Dance80sSound()
{
    // A 0.5 s beat is 120 beats a minute; each bar lasts 2 s, so four bars end at 8 s, where the
    // final hit lands.
    const double beat = 0.5, sixteenth = beat / 4;
    const int roots[] = {45, 41, 48, 43}; // A, F, C, G
    const int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    Track track;
    // Rendered once and reused for every hit, while each hat is rendered per hit with its own
    // seed.
    Buffer kick = Kick(), snare = Snare(21, 0.17), clap = Clap(22);
    for (int bar = 0; bar < 4; ++bar) {
        double start = bar * 4 * beat;
        track.Add(start,
            SawVoice({static_cast<double>(chords[bar][0]), static_cast<double>(chords[bar][1]),
                         static_cast<double>(chords[bar][2])},
                4 * beat, 0.25, 2.0, 900, 1800, 1.0, 10),
            0.28);
        for (int b = 0; b < 4; ++b) {
            double at = start + b * beat;
            track.Add(at, kick, 0.9);
            // Snare and clap together on beats 2 and 4 (b = 1 and 3).
            if (b % 2 == 1) {
                track.Add(at, snare, 0.55);
                track.Add(at, clap, 0.35);
            }
            track.Add(at, Hat(30 + static_cast<uint32_t>(bar * 4 + b), 0.02), 0.35);
            track.Add(at + 2 * sixteenth, Hat(60 + static_cast<uint32_t>(bar * 4 + b), 0.035), 0.6);
        }
        // Octave bass on eighths: even s plays the root an octave down, odd s the root, each 0.225
        // s long.
        for (int s = 0; s < 8; ++s)
            track.Add(start + s * 2 * sixteenth, Bass(roots[bar] - 12 + (s % 2) * 12, 2 * sixteenth * 0.9, 900), 0.5);
        for (int s = 0; s < 16; ++s) {
            // The arpeggio cycles through the chord's three notes and jumps an octave every three
            // steps: in bar 0, s = 0 gives 57+12 = 69, s = 3 gives 57+24 = 81, s = 6 returns to
            // 69.
            int tone = chords[bar][s % 3] + 12 * ((s / 3) % 2) + 12;
            track.Add(start + s * sixteenth, SquareBlip(tone, sixteenth * 0.95, 0.3, 0.06), 0.12);
        }
    }
    track.Add(16 * beat, kick, 0.9);
    track.Add(16 * beat, Crash(41, 1.4), 0.6);
    track.Add(16 * beat, SawVoice({57, 60, 64}, 1.4, 0.005, 0.4, 700, 3000, 0.2, 10), 0.3);
    track.Fade(0, 0.3);
    return track.Data();
}

// A club beat: four to the floor, claps, open hats on the off-beat, a pumping pad and a plucked riff.
Buffer DanceFloorSound()
{
    // 128 beats a minute: beat is 0.46875 s and a sixteenth about 0.117 s.
    const double beat = 60.0 / 128, sixteenth = beat / 4;
    const int roots[] = {41, 37, 44, 39}; // F, Db, Ab, Eb
    const int chords[][4] = {{65, 68, 72, 75}, {61, 65, 68, 72}, {63, 68, 72, 75}, {63, 67, 70, 74}};
    Track track;
    Buffer kick = Kick(1.3), clap = Clap(51);
    for (int bar = 0; bar < 4; ++bar) {
        double start = bar * 4 * beat;
        // cutoffLow equals cutoffHigh, so the pad's filter stays at 1400 Hz throughout.
        Buffer pad = SawVoice({static_cast<double>(chords[bar][0]), static_cast<double>(chords[bar][1]),
                                  static_cast<double>(chords[bar][2]), static_cast<double>(chords[bar][3])},
            4 * beat, 0.02, 4.0, 1400, 1400, 1.0, 14);
        // Side-chain pumping: the pad ducks under every kick.
        for (size_t i = 0; i < pad.size(); ++i) {
            // Time within the pad modulo one beat; the pad starts on a kick, so this is the time
            // since the last kick. Gain is 0.15 on the kick and about 0.69 after 90 ms.
            double t = std::fmod(static_cast<double>(i) / Rate, beat);
            pad[i] *= static_cast<float>(1.0 - 0.85 * std::exp(-t / 0.09));
        }
        track.Add(start, pad, 0.3);
        for (int b = 0; b < 4; ++b) {
            double at = start + b * beat;
            track.Add(at, kick, 1.0);
            if (b % 2 == 1)
                track.Add(at, clap, 0.5);
            // Open hat and bass on the off-beat eighth; closed hats on the second and fourth
            // sixteenths.
            track.Add(at + beat / 2, Hat(70 + static_cast<uint32_t>(bar * 4 + b), 0.09), 0.5);
            track.Add(at + beat / 2, Bass(roots[bar], beat / 2 * 0.9, 500), 0.7);
            for (int s : {1, 3})
                track.Add(at + s * sixteenth, Hat(90 + static_cast<uint32_t>(bar * 16 + b * 4 + s), 0.015), 0.25);
        }
        const int riff[] = {0, 2, 1, 3, 2, 0, 3, 1};
        // Riff positions in sixteenths are 2s + s%2, giving 0, 3, 4, 7, 8, 11, 12, 15, each taking
        // a chord note in riff order an octave up.
        for (int s = 0; s < 8; ++s)
            track.Add(start + (s * 2 + (s % 2)) * sixteenth,
                Pluck(Midi(chords[bar][riff[s]] + 12), 0.5, 0.6, 0.992, 0.3, 200 + static_cast<uint32_t>(bar * 8 + s)),
                0.35);
    }
    track.Add(16 * beat, kick, 1.0);
    track.Add(16 * beat, Crash(52, 1.0), 0.5);
    track.Fade(0, 0.25);
    return track.Data();
}

// A diaphone fog horn: two long, low blasts that end in a grunt, with the echo off the water.
Buffer FogHornSound()
{
    // Each call builds a fresh phasor, seed-77 noise and filters, so both blasts come out
    // identical; they are captured by reference and used only inside this Render.
    auto blast = [](double seconds) {
        Phasor phase;
        Noise breath(77);
        Biquad body = Biquad::LowPass(650, 1.3);
        Biquad air = Biquad::BandPass(400, 0.8);
        return Render(seconds, [&, seconds](double t) {
            // grunt ramps from 0 to 1 over the last 0.5 s and bends the 92 Hz pitch down
            // quadratically to about 75.4 Hz at the end; the 5 Hz vibrato of 0.4% runs throughout.
            double grunt = t > seconds - 0.5 ? (t - (seconds - 0.5)) / 0.5 : 0;
            double f = 92 * (1 - 0.18 * grunt * grunt) * (1 + 0.004 * std::sin(2 * Pi * 5 * t));
            double p = phase.Step(f);
            double wave = Saw(p, phase.Dt()) + 0.6 * Square(p, phase.Dt(), 0.35);
            // Fades in over 0.3 s and out over the last 0.25 s.
            double amp = std::min(1.0, t / 0.3) * std::min(1.0, (seconds - t) / 0.25);
            return (body.Process(wave) + air.Process(breath.Next()) * 0.05) * amp;
        });
    };
    Track track;
    track.Add(0.0, blast(2.2));
    track.Add(2.9, blast(2.2));
    // echo is a copy of both blasts, so low-passing it leaves the track untouched; it comes back
    // 0.45 s later at 0.3 gain.
    Buffer echo = track.Data();
    Biquad far = Biquad::LowPass(400);
    far.Run(echo);
    track.Add(0.45, echo, 0.3);
    Room(track.Data(), 0.7, 0.6, 0.2);
    track.Fade(0, 0.5);
    return track.Data();
}

// A harp glissando up three octaves of C major and back down, with the strings left ringing.
Buffer GlissSound()
{
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<int> notes;
    // Twenty-one scale notes from 60 to 95 plus the top C, 96: twenty-two notes rising 65 ms
    // apart, ending at 1.43 s.
    for (int octave = 0; octave < 3; ++octave)
        for (int step : scale)
            notes.push_back(60 + 12 * octave + step);
    notes.push_back(96);
    Track track;
    uint32_t seed = 300;
    double at = 0;
    for (int note : notes) {
        track.Add(at, Pluck(Midi(note), 2.6, 0.35, 0.9985, 0.5, seed++), 0.45);
        at += 0.065;
    }
    // The post-decrement skips the top note already played: i runs 20 down to 7, fourteen notes
    // from 95 to 72, 45 ms apart, ending at 2.06 s.
    for (size_t i = notes.size() - 1; i-- > 7;) {
        track.Add(at, Pluck(Midi(notes[i]), 2.2, 0.35, 0.9985, 0.5, seed++), 0.35);
        at += 0.045;
    }
    // The closing chord's strings all start together 0.15 s after the run.
    for (int note : {48, 55, 60, 64, 67, 72})
        track.Add(at + 0.15, Pluck(Midi(note), 2.2, 0.3, 0.999, 0.5, seed++), 0.45);
    Room(track.Data(), 0.6, 0.4, 0.25);
    track.Fade(0, 0.5);
    return track.Data();
}

// A house groove: kick, clap, open hats, shuffled shakers, an organ riff and an off-beat bass.
Buffer HouseDanceSound()
{
    // 124 beats a minute; each bar's organ chord is rendered once, 1.6 sixteenths long, and
    // stabbed at sixteenths 0, 3, 6, 10 and 13.
    const double beat = 60.0 / 124, sixteenth = beat / 4;
    const int chords[][4] = {{57, 60, 64, 67}, {57, 60, 64, 67}, {50, 53, 57, 60}, {52, 55, 59, 62}};
    const int roots[] = {45, 45, 38, 40};
    const int stabs[] = {0, 3, 6, 10, 13};
    Track track;
    Buffer kick = Kick(1.1), clap = Clap(81);
    for (int bar = 0; bar < 4; ++bar) {
        double start = bar * 4 * beat;
        std::vector<double> chord(std::begin(chords[bar]), std::end(chords[bar]));
        Buffer organ = Organ(chord, sixteenth * 1.6);
        for (int step : stabs)
            track.Add(start + step * sixteenth, organ, 0.5);
        for (int b = 0; b < 4; ++b) {
            double at = start + b * beat;
            track.Add(at, kick, 1.0);
            if (b % 2 == 1)
                track.Add(at, clap, 0.45);
            track.Add(at + beat / 2, Hat(110 + static_cast<uint32_t>(bar * 4 + b), 0.07), 0.45);
            track.Add(at + beat / 2, Bass(roots[bar], beat * 0.45, 700), 0.6);
            for (int s = 0; s < 4; ++s) {
                // Odd sixteenths are delayed by 12% of a sixteenth and played louder (0.22 against
                // 0.12), which gives the shuffle.
                double swing = s % 2 == 1 ? sixteenth * 0.12 : 0;
                track.Add(at + s * sixteenth + swing, Hat(130 + static_cast<uint32_t>(bar * 16 + b * 4 + s), 0.012),
                    s % 2 == 1 ? 0.22 : 0.12);
            }
        }
    }
    track.Add(16 * beat, kick, 1.0);
    track.Add(16 * beat, Organ({57, 60, 64, 67}, 0.8), 0.5);
    track.Add(16 * beat, Crash(82, 1.0), 0.4);
    track.Fade(0, 0.25);
    return track.Data();
}

Buffer Timpani(double note)
{
    Phasor phase;
    Noise noise(5);
    Biquad thud = Biquad::LowPass(300);
    return Render(1.2, [&](double t) {
        // Pitch starts 6% sharp and settles with a 50 ms time constant; the 1.5× partial is
        // computed from t rather than the phasor.
        double f = Midi(note) * (1 + 0.06 * std::exp(-t / 0.05));
        double tone = std::sin(2 * Pi * phase.Step(f)) + 0.4 * std::sin(2 * Pi * 1.5 * f * t);
        return tone * Envelope(t, 1.2, 0.002, 0.45, 0.05) + thud.Process(noise.Next()) * Envelope(t, 1.2, 0.001, 0.03);
    });
}

// A news opener: an urgent ticker, timpani, a brass fanfare and the closing chord.
Buffer NewsSound()
{
    // 132 beats a minute: a sixteenth is about 0.114 s and a bar about 1.82 s; the 48-step ticker
    // covers three bars.
    const double sixteenth = 60.0 / 132 / 4, bar = 16 * sixteenth;
    Track track;
    for (int s = 0; s < 48; ++s) {
        // Note 84 on each beat, 79 on the eighth off-beats and 91 on the odd sixteenths; the beat
        // notes are louder.
        int note = s % 4 == 0 ? 84 : (s % 2 == 0 ? 79 : 91);
        track.Add(s * sixteenth, SquareBlip(note, sixteenth * 0.5, 0.5, 0.025), s % 4 == 0 ? 0.16 : 0.09);
    }
    // Timpani on each of the three bar lines, the third seven semitones above the others.
    for (int b = 0; b < 3; ++b)
        track.Add(b * bar, Timpani(b == 2 ? 43 : 36), 0.6);
    auto brass = [&](double at, const std::vector<double>& notes, double length, double gain) {
        // The decay argument is 1.5 times the length, and the filter sweeps from 3200 toward 700
        // Hz with a 0.12 s time constant.
        track.Add(at, SawVoice(notes, length, 0.02, length * 1.5, 700, 3200, 0.12, 6), gain);
    };
    // Bars two and three each play two short stabs an eighth apart and then a 0.75 s chord on the
    // next beat; the finale at three bars, about 5.45 s, adds timpani and crash.
    brass(bar, {60, 64, 67, 72}, 0.18, 0.5);
    brass(bar + 2 * sixteenth, {60, 64, 67, 72}, 0.18, 0.5);
    brass(bar + 4 * sixteenth, {65, 69, 72, 77}, 0.75, 0.55);
    brass(2 * bar, {62, 67, 71, 74}, 0.18, 0.5);
    brass(2 * bar + 2 * sixteenth, {62, 67, 71, 74}, 0.18, 0.5);
    brass(2 * bar + 4 * sixteenth, {64, 67, 72, 76}, 0.75, 0.55);
    double finale = 3 * bar;
    brass(finale, {48, 60, 64, 67, 72, 76}, 1.8, 0.6);
    track.Add(finale, Timpani(36), 0.8);
    track.Add(finale, Crash(91, 1.8), 0.5);
    Room(track.Data(), 0.55, 0.4, 0.2);
    track.Fade(0, 0.4);
    return track.Data();
}

// An electronic telephone: a warbling two-tone ring, ring-ring, three times.
Buffer PhoneSound()
{
    auto ring = [](double seconds) {
        return Render(seconds, [seconds](double t) {
            // tanh of 4·sin flattens the 20 Hz sine toward a square, so the level flips between
            // about 0.35 and 1.0 twenty times a second.
            double warble = 0.5 + 0.5 * std::tanh(4 * std::sin(2 * Pi * 20 * t));
            double tone = std::sin(2 * Pi * 400 * t) + std::sin(2 * Pi * 450 * t) + 0.25 * std::sin(2 * Pi * 1250 * t);
            double edge = std::min({1.0, t / 0.01, (seconds - t) / 0.01});
            return tone * (0.35 + 0.65 * warble) * edge * 0.5;
        });
    };
    Track track;
    // Pairs of 0.4 s rings 0.6 s apart, every 2 s; nothing pads the track, so it ends with the
    // last ring at 5.0 s.
    for (int i = 0; i < 3; ++i) {
        track.Add(i * 2.0, ring(0.4));
        track.Add(i * 2.0 + 0.6, ring(0.4));
    }
    return track.Data();
}

// A long, soft tone that swells and fades in steady pulses.
Buffer PulsingLongSound()
{
    const double seconds = 8.0;
    return Render(seconds, [seconds](double t) {
        // Raised cosine at 1.25 Hz, so a swell every 0.8 s, ten in 8 s; the 1.5 power sharpens the
        // peaks.
        double pulse = std::pow(0.5 - 0.5 * std::cos(2 * Pi * 1.25 * t), 1.5);
        double tone
            = std::sin(2 * Pi * 880 * t) + 0.35 * std::sin(2 * Pi * 1760 * t) + 0.45 * std::sin(2 * Pi * 1318.5 * t);
        // Fades in over 0.3 s and out over the last 0.6 s.
        double fade = std::min({1.0, t / 0.3, (seconds - t) / 0.6});
        return tone * pulse * fade * 0.4;
    });
}

// A wind-up alarm clock: a hammer rattling between two small bells, twice.
Buffer RingSound()
{
    // Two bells with the same partials, at 1760 and 1975 Hz, each rendered once.
    const std::vector<Partial> bell = {{1.0, 1.0, 0.7}, {2.32, 0.5, 0.45}, {4.25, 0.3, 0.3}, {6.63, 0.15, 0.2}};
    Buffer left = Strike(1760, 0.7, bell, 0.0005), right = Strike(1975, 0.7, bell, 0.0005);
    Noise noise(401);
    Biquad tick = Biquad::HighPass(3000);
    Buffer rattle = Render(0.006, [&](double t) { return tick.Process(noise.Next()) * (1 - t / 0.006); });
    Track track;
    for (double start : {0.0, 2.8})
        for (int i = 0; i < 40; ++i) {
            double at = start + i / 18.0;
            track.Add(at, i % 2 == 0 ? left : right, 0.35);
            track.Add(at, rattle, 0.3);
        }
    track.PadTo(5.6);
    return track.Data();
}

// One segment of the call: start and length in seconds, a pitch glided linearly from pitchFrom to
// pitchTo in Hz, three band-pass centres in Hz, and a gain.
struct Syllable {
    double start, length, pitchFrom, pitchTo, f1, f2, f3, amplitude;
};

Buffer Crow(double pitchScale, uint32_t seed)
{
    const Syllable syllables[] = {
        {0.00, 0.16, 480, 560, 650, 1100, 2700, 0.8}, // cock
        {0.20, 0.12, 600, 620, 750, 1250, 2800, 0.7}, // a
        {0.36, 0.20, 650, 720, 500, 950, 2600, 0.9}, // doo
        {0.60, 0.12, 720, 680, 600, 1100, 2700, 0.75}, // dle
        {0.76, 1.05, 760, 560, 450, 850, 2500, 1.0}, // doooo
    };
    Phasor phase;
    Noise noise(seed);
    Biquad b1, b2, b3;
    double jitter = 0;
    return Render(1.9, [&](double t) {
        const Syllable* now = nullptr;
        // The segments never overlap, so at most one matches; the gaps between them return
        // silence.
        for (const Syllable& s : syllables)
            if (t >= s.start && t < s.start + s.length)
                now = &s;
        if (!now)
            return 0.0;
        double x = (t - now->start) / now->length;
        double pitch = now->pitchFrom + (now->pitchTo - now->pitchFrom) * x;
        // The sine term peaks at x = 0.3125 (920 Hz) and is zero from x = 0.625, after which pitch
        // slides down to 680 Hz at the end; the ±18 Hz tremble at 6.5 Hz is always added. The
        // address comparison works because now points into the array.
        if (now == &syllables[4]) // the long call rises, holds with a tremble, then falls away
            pitch = 760 + 160 * std::sin(Pi * std::min(1.0, x * 1.6)) * (x < 0.6 ? 1 : 1 - (x - 0.6) / 0.4 * 0.9)
                - 200 * std::max(0.0, x - 0.6) + 18 * std::sin(2 * Pi * 6.5 * t);
        // jitter follows the noise with a 5% step per sample, giving a slow random pitch drift of
        // 2% times its value.
        jitter += 0.05 * (noise.Next() - jitter);
        double p = phase.Step(pitch * pitchScale * (1 + 0.02 * jitter));
        double source = Square(p, phase.Dt(), 0.28) + 0.35 * noise.Next();
        // Formant centres are reset every 32 samples, starting at sample 0, and scaled by
        // pitchScale so they move with the pitch.
        if (static_cast<size_t>(t * Rate) % 32 == 0) {
            b1.SetBandPass(now->f1 * pitchScale, 4);
            b2.SetBandPass(now->f2 * pitchScale, 6);
            b3.SetBandPass(now->f3 * pitchScale, 8);
        }
        double voiced = b1.Process(source) + 0.8 * b2.Process(source) + 0.45 * b3.Process(source);
        // Each segment fades in over 20 ms and out over its last 30 ms, converted to seconds
        // through x·length.
        double edge = std::min({1.0, x * now->length / 0.02, (1 - x) * now->length / 0.03});
        return voiced * edge * now->amplitude;
    });
}

// A rooster's call, cock-a-doodle-doo, twice from a little further away the second time.
Buffer RoosterSound()
{
    Track track;
    // The second crow is 4% lower and at 0.8 gain; it starts at 2.4 s, after the first crow's 1.9
    // s buffer has ended at 2.0 s.
    track.Add(0.1, Crow(1.0, 501));
    track.Add(2.4, Crow(0.96, 502), 0.8);
    Room(track.Data(), 0.5, 0.5, 0.15);
    track.PadTo(4.6);
    track.Fade(0, 0.3);
    return track.Data();
}

// A wailing siren: it spins up, rises and falls twice, and winds down.
Buffer SirenSound()
{
    const double seconds = 7.0;
    Phasor phase;
    Biquad soften = Biquad::LowPass(3500);
    return Render(seconds, [&](double t) {
        double f;
        // Spins up from 300 to 650 Hz in 0.6 s; a raised cosine between 650 and 1500 Hz with a 2.8
        // s period then runs exactly two cycles to 6.2 s, ending back at 650; then it falls to 400
        // Hz at 7 s. Every joint meets at the same frequency, so the pitch never jumps.
        if (t < 0.6)
            f = 300 + 350 * (t / 0.6);
        else if (t < 6.2)
            f = 650 + 850 * (0.5 - 0.5 * std::cos(2 * Pi * (t - 0.6) / 2.8));
        else
            f = 650 - 250 * ((t - 6.2) / 0.8);
        double p = phase.Step(f);
        double wave = 0.6 * std::sin(2 * Pi * p) + 0.4 * Square(p, phase.Dt());
        double fade = std::min({1.0, t / 0.2, (seconds - t) / 0.5});
        return soften.Process(wave) * fade;
    });
}

// The lock button's click: a short, soft tick.
Buffer ClickSound()
{
    Noise noise(601);
    Biquad band = Biquad::BandPass(2600, 1.4);
    // A 2.6 kHz noise tick, a 1400 Hz knock and a 320 Hz thump decaying over 2.5, 5 and 9 ms, all
    // ramped to zero over the last 5 ms.
    return Render(0.05, [&](double t) {
        double tick = band.Process(noise.Next()) * std::exp(-t / 0.0025) * 1.5;
        double knock = std::sin(2 * Pi * 1400 * t) * std::exp(-t / 0.005) * 0.5;
        double thump = std::sin(2 * Pi * 320 * t) * std::exp(-t / 0.009) * 0.35;
        return (tick + knock + thump) * std::min(1.0, (0.05 - t) / 0.005);
    });
}

} // namespace

const std::vector<Design>& All()
{
    // Built once on the first call and returned by reference, so the list lives for the whole run;
    // every entry but Click carries true.
    static const std::vector<Design> designs = {
        {"Alarm.mp3", AlarmSound, true},
        {"Banjo.mp3", BanjoSound, true},
        {"Bell Tower.mp3", BellTowerSound, true},
        {"Bell.mp3", BellSound, true},
        {"Boing.mp3", BoingSound, true},
        {"Dance 80s.mp3", Dance80sSound, true},
        {"Dance Floor.mp3", DanceFloorSound, true},
        {"Fog Horn.mp3", FogHornSound, true},
        {"Gliss.mp3", GlissSound, true},
        {"House Dance.mp3", HouseDanceSound, true},
        {"News.mp3", NewsSound, true},
        {"Phone.mp3", PhoneSound, true},
        {"Pulsing Long.mp3", PulsingLongSound, true},
        {"Ring.mp3", RingSound, true},
        {"Rooster.mp3", RoosterSound, true},
        {"Siren.mp3", SirenSound, true},
        {"Click.mp3", ClickSound, false},
    };
    return designs;
}

} // namespace sounds
