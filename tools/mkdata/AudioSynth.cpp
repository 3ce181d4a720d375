/*
 * Builds the game's sound effects and two looping songs in code and encodes each as Ogg for the
 * data files. Each EFFECTS entry draws pitched voices and band-passed noise bursts into a stereo
 * BUS, sometimes adding echoes with Room, and Mono then folds it to one faded, normalised channel.
 * Songs are drawn into a looping BUS, where anything written past the end wraps to the start, so
 * release tails and echoes carry over into the loop's beginning. Every random choice comes from a
 * seeded xorshift generator, so each run gives the same samples.
 */
#include "tools/mkdata/AudioSynth.h"

#include "ST/OggEncoder.h"

#include <algorithm>
#include <cmath>

namespace {

// Sample rate of every bus, used to turn seconds into sample indices and passed to the encoder;
// partials and filter cutoffs are kept under 0.45 of it, just below the Nyquist limit of half the
// rate.
constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

// Equal-tempered MIDI note to Hz: note 69 is 440 Hz and every 12 steps doubles it, so 72 (C5)
// gives 440 · 2^(3/12) ≈ 523.25 Hz; fractional notes detune, as the song pads do.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// xorshift32: the same numbers on every machine, unlike the standard distributions.
struct RNG {
    uint32_t state;
    // A zero state would stay zero under the shifts and XORs, so a zero seed is replaced by 1.
    explicit RNG(uint32_t seed) : state(seed ? seed : 1u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the top 24 bits of the state and divides by 2^24, giving a value in [0, 1).
        return (state >> 8) / 16777216.0;
    }
    double Signed() { return Next() * 2.0 - 1.0; }
};

// A stereo mix. A looping bus wraps everything written past its end to its start,
// so tails ring on into the next pass and the loop has no seam.
struct BUS {
    std::vector<float> l, r;
    bool wrap = false;

    BUS(double seconds, bool looping) : wrap(looping) {
        size_t n = static_cast<size_t>(seconds * RATE);
        l.assign(n, 0.0f);
        r.assign(n, 0.0f);
    }
    size_t Size() const { return l.size(); }
    // On a looping bus the index wraps, with the C++ negative remainder corrected: for n = 100, i
    // = -3 becomes 97 and i = 205 becomes 5. On a plain bus, samples outside the buffer are
    // dropped.
    void Add(long i, double v, double pan) {
        long n = static_cast<long>(l.size());
        if (wrap) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        // Pan -1..1 maps to an angle 0..π/2; cos and sin give left and right gains whose squares
        // sum to 1, so centre pan gives about 0.707 on each side.
        double a = (pan + 1.0) * PI / 4.0; // equal-power pan
        l[i] += static_cast<float>(v * std::cos(a));
        r[i] += static_cast<float>(v * std::sin(a));
    }
};

struct PARTIAL {
    double ratio, amp;
};

// A pitched voice: partials over a fundamental gliding from f0 to f1, an attack, an
// exponential decay (faster for higher partials) and a release at the end of dur.
struct VOICE {
    double f0 = 440.0, f1 = 0.0;
    double amp = 0.5;
    double attack = 0.003, tau = 0.2, dur = 0.3, release = 0.01;
    double partialDecay = 1.0;
    double pan = 0.0;
    std::vector<PARTIAL> partials{{1.0, 1.0}};
};

// Adds dur seconds of the voice to whatever is already on the bus, starting at `start`. The glide
// is a per-sample ratio, so the pitch moves geometrically and reaches f1 after n samples; f1 of 0
// means no glide.
void Render(BUS& bus, double start, const VOICE& v) {
    long first = std::lround(start * RATE);
    long n = std::lround(v.dur * RATE);
    double f1 = v.f1 > 0.0 ? v.f1 : v.f0;
    double glide = std::pow(f1 / v.f0, 1.0 / std::max(1L, n));
    size_t np = v.partials.size();
    std::vector<double> phase(np, 0.0), decay(np), env(np, 1.0);
    for (size_t k = 0; k < np; ++k) {
        // Higher partials get a shorter time constant: with partialDecay 1, ratio 3 decays with
        // tau / 3, while partialDecay 0 keeps every partial at tau. The per-sample factor
        // exp(-1/(tau·RATE)) brings the envelope to 1/e after tau seconds.
        double tau = v.tau / (1.0 + v.partialDecay * (v.partials[k].ratio - 1.0));
        decay[k] = std::exp(-1.0 / (tau * RATE));
    }
    double f = v.f0;
    long attackN = std::max(1L, std::lround(v.attack * RATE));
    long releaseN = std::max(1L, std::lround(v.release * RATE));
    for (long i = 0; i < n; ++i) {
        // The attack is a quarter sine from 0 to 1 over attackN samples; over the last releaseN
        // samples a linear ramp toward 0 multiplies in on top. The decay only starts once the
        // attack ends.
        double shape = i < attackN ? std::sin(0.5 * PI * i / attackN) : 1.0;
        if (i > n - releaseN) shape *= static_cast<double>(n - i) / releaseN;
        double s = 0.0;
        for (size_t k = 0; k < np; ++k) {
            double fk = f * v.partials[k].ratio;
            // Partials at or above 0.45 · RATE are left silent so they do not fold back as
            // aliases, but their phase still advances in case the glide brings them down.
            if (fk < RATE * 0.45) s += v.partials[k].amp * env[k] * std::sin(phase[k]);
            phase[k] += 2.0 * PI * fk / RATE;
            // Keeping the phase within one turn preserves sin's precision on long notes.
            if (phase[k] > 2.0 * PI) phase[k] -= 2.0 * PI;
            if (i >= attackN) env[k] *= decay[k];
        }
        bus.Add(first + i, v.amp * shape * s, v.pan);
        f *= glide;
    }
}

// Band-passed noise whose centre sweeps from fc0 to fc1: whooshes, clicks, rustle.
// The envelope rises for `attack` seconds, then decays with `tau`.
struct NOISE {
    double dur = 0.2, amp = 0.3;
    double fc0 = 1000.0, fc1 = 0.0, q = 1.2;
    double attack = 0.002, tau = 0.05;
    double pan = 0.0;
    uint32_t seed = 1;
};

void Render(BUS& bus, double start, const NOISE& z) {
    RNG rng(z.seed);
    long first = std::lround(start * RATE);
    long n = std::lround(z.dur * RATE);
    double fc1 = z.fc1 > 0.0 ? z.fc1 : z.fc0;
    double sweep = std::pow(fc1 / z.fc0, 1.0 / std::max(1L, n));
    // k = 1/q is the filter's damping: a larger q gives a narrower band. ic1 and ic2 are the two
    // integrator states carried between samples.
    double fc = z.fc0, ic1 = 0.0, ic2 = 0.0, k = 1.0 / z.q;
    long attackN = std::max(1L, std::lround(z.attack * RATE));
    long releaseN = std::max(1L, std::lround(0.01 * RATE));
    double env = 1.0, decay = std::exp(-1.0 / (z.tau * RATE));
    for (long i = 0; i < n; ++i) {
        // Zero-delay state-variable filter: stable over the whole sweep.
        double g = std::tan(PI * std::min(fc, RATE * 0.45) / RATE);
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = rng.Signed() - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        // A linear rise, then an exponential fall from 1; the release is fixed at 10 ms whatever
        // the duration.
        double shape = i < attackN ? static_cast<double>(i) / attackN : env;
        if (i >= attackN) env *= decay;
        if (i > n - releaseN) shape *= static_cast<double>(n - i) / releaseN;
        bus.Add(first + i, z.amp * shape * v1, z.pan);
        fc *= sweep;
    }
}

// Ready-made timbres.
VOICE Pluck(double freq, double amp, double tau, double dur = 0.0) {
    VOICE v;
    v.f0 = freq;
    v.amp = amp;
    v.tau = tau;
    // By default the note lasts five time constants, when the envelope is below e^-5, about 0.7 %
    // of its start.
    v.dur = dur > 0.0 ? dur : tau * 5.0;
    v.release = 0.03;
    v.partials = {{1, 1.0}, {2, 0.45}, {3, 0.2}, {4, 0.08}};
    return v;
}

VOICE Chime(double freq, double amp, double tau) {
    VOICE v;
    v.f0 = freq;
    v.amp = amp;
    v.tau = tau;
    v.dur = tau * 5.0;
    v.release = 0.03;
    v.partialDecay = 0.4;
    v.partials = {{1, 1.0}, {2.756, 0.32}, {5.404, 0.12}};
    return v;
}

// A short, pitch-dropping sine: a knock on wood or cardboard.
VOICE Knock(double f0, double f1, double amp, double tau) {
    VOICE v;
    v.f0 = f0;
    v.f1 = f1;
    v.amp = amp;
    v.attack = 0.001;
    v.tau = tau;
    v.dur = tau * 6.0;
    v.partials = {{1, 1.0}, {1.58, 0.3}};
    return v;
}

VOICE Blip(double f0, double f1, double amp, double dur) {
    VOICE v;
    v.f0 = f0;
    v.f1 = f1;
    v.amp = amp;
    v.attack = 0.004;
    // The decay is slower than the note itself, so most of the fade comes from the release over
    // the last 40 % of its length.
    v.tau = dur * 1.5;
    v.dur = dur;
    v.release = dur * 0.4;
    v.partials = {{1, 1.0}, {2, 0.15}};
    return v;
}

NOISE Swoosh(double dur, double fc0, double fc1, double amp, uint32_t seed) {
    NOISE z;
    z.dur = dur;
    z.fc0 = fc0;
    z.fc1 = fc1;
    z.amp = amp;
    z.q = 1.6;
    // The noise swells over the first 55 % of its length and then falls with a quarter-length time
    // constant.
    z.attack = dur * 0.55;
    z.tau = dur * 0.25;
    z.seed = seed;
    return z;
}

NOISE Tick(double fc, double amp, uint32_t seed) {
    NOISE z;
    z.dur = 0.02;
    z.fc0 = fc;
    z.amp = amp;
    z.q = 0.9;
    z.attack = 0.0005;
    z.tau = 0.004;
    z.seed = seed;
    return z;
}

// A little room: a few fading echoes, added after the dry sound.
void Room(BUS& bus, double delay, double gain, int taps) {
    // Echoes are read from a copy of the dry signal, so they do not feed back into each other. Tap
    // t is delayed t·d samples with gain gain^t: gain 0.25 with 3 taps gives 0.25, 0.0625 and
    // about 0.0156. On a looping bus, echoes of the end land at the start; otherwise taps before
    // sample 0 are skipped.
    long d = std::lround(delay * RATE);
    std::vector<float> dryL = bus.l, dryR = bus.r;
    long n = static_cast<long>(bus.Size());
    double g = gain;
    for (int t = 1; t <= taps; ++t, g *= gain) {
        for (long i = 0; i < n; ++i) {
            long j = i - t * d;
            if (bus.wrap) j = ((j % n) + n) % n;
            if (j < 0) continue;
            // Echoes alternate sides: wide in stereo, the same in mono.
            bus.l[i] += static_cast<float>(g * (t % 2 ? dryR[j] : dryL[j]));
            bus.r[i] += static_cast<float>(g * (t % 2 ? dryL[j] : dryR[j]));
        }
    }
}

// Scales to the given peak; the sounds are then loud enough and never clip, even
// after Vorbis's small overshoot.
void Normalize(BUS& bus, double peak) {
    // Finds the largest absolute sample on either channel and scales both by peak/m, so that
    // sample ends up exactly at peak. A silent bus is left unscaled, which also avoids dividing by
    // zero.
    float m = 0.0f;
    for (size_t i = 0; i < bus.Size(); ++i)
        m = std::max({m, std::fabs(bus.l[i]), std::fabs(bus.r[i])});
    if (m <= 0.0f) return;
    float s = static_cast<float>(peak / m);
    for (size_t i = 0; i < bus.Size(); ++i) {
        bus.l[i] *= s;
        bus.r[i] *= s;
    }
}

// Effects are mono: the mixer plays them in the middle anyway. The last 30 ms fade
// out, so a cut echo tail does not end in a click.
SYNTH_SOUND Mono(const char* name, const BUS& bus, double peak) {
    // A zero-length BUS is used only as a container for Normalize. The channels are summed, not
    // averaged, because normalisation sets the level afterwards.
    BUS mono(0.0, false);
    size_t n = bus.Size();
    mono.l.resize(n);
    // The fade covers 0.03 · 22050 = 661 samples, or the whole sound if it is shorter. The gain (n
    // − i)/fade reaches 1/fade on the last sample.
    size_t fade = std::min(n, static_cast<size_t>(0.03 * RATE));
    for (size_t i = 0; i < n; ++i) {
        float g = i + fade >= n ? static_cast<float>(n - i) / fade : 1.0f;
        mono.l[i] = g * (bus.l[i] + bus.r[i]);
    }
    // Gives the right channel the same samples, so Normalize's scan over both channels sees only
    // the mono signal.
    mono.r = mono.l;
    Normalize(mono, peak);
    return SYNTH_SOUND{name, 1, std::move(mono.l)};
}

using EFFECT = void (*)(BUS&);

struct EFFECT_DEF {
    const char* name;
    double seconds;
    EFFECT make;
    double peak = 0.7; // short, dense blips sound louder: they get less
};

// Note names used below, as MIDI numbers.
constexpr double C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93,
                 C7 = 96;

// Each entry gives the file name, the bus length in seconds, a function that draws into the bus
// and an optional peak. Effect buses do not loop, so anything that rings past `seconds` is cut
// off.
const EFFECT_DEF EFFECTS[] = {
    // Opens the settings' side dialogs: a soft, muted double knock.
    {"button_disabled.ogg", 0.3,
     [](BUS& b) {
         Render(b, 0.0, Knock(330, 240, 0.8, 0.03));
         Render(b, 0.08, Knock(260, 190, 0.6, 0.035));
     }},
    {"button_over.ogg", 0.09,
     [](BUS& b) {
         Render(b, 0.0, Blip(1500, 1700, 0.35, 0.045));
         Render(b, 0.0, Tick(4000, 0.15, 11));
     },
     0.4},
    {"button_play_press.ogg", 0.9,
     [](BUS& b) {
         Render(b, 0.0, Pluck(Midi(C5), 0.6, 0.18));
         Render(b, 0.07, Pluck(Midi(G5), 0.55, 0.2));
         Render(b, 0.14, Chime(Midi(C6), 0.35, 0.22));
         Room(b, 0.09, 0.25, 3);
     }},
    {"button_press.ogg", 0.18,
     [](BUS& b) {
         Render(b, 0.0, Knock(950, 620, 0.7, 0.012));
         Render(b, 0.0, Pluck(Midi(E5), 0.3, 0.04, 0.16));
     }},
    {"close_pocket.ogg", 0.5,
     [](BUS& b) {
         Render(b, 0.0, Swoosh(0.32, 2600, 600, 0.9, 21));
         Render(b, 0.27, Knock(210, 130, 0.6, 0.035));
     }},
    {"element_arrive.ogg", 0.45,
     [](BUS& b) {
         Render(b, 0.0, Swoosh(0.22, 500, 1900, 0.6, 31));
         Render(b, 0.19, Pluck(Midi(A5), 0.35, 0.06, 0.25));
     }},
    {"element_connection_high.ogg", 1.3,
     [](BUS& b) {
         Render(b, 0.0, Knock(800, 500, 0.5, 0.015));
         const double notes[] = {C5, E5, G5, C6};
         for (int i = 0; i < 4; ++i)
             Render(b, 0.04 + 0.05 * i, Pluck(Midi(notes[i]), 0.45, 0.2));
         Render(b, 0.24, Chime(Midi(C7), 0.25, 0.25));
         Render(b, 0.3, Chime(Midi(G6), 0.18, 0.25));
         Room(b, 0.11, 0.3, 3);
     }},
    {"element_connection_med.ogg", 0.6,
     [](BUS& b) {
         Render(b, 0.0, Knock(800, 500, 0.6, 0.015));
         Render(b, 0.03, Pluck(Midi(E5), 0.45, 0.12));
         Render(b, 0.09, Pluck(Midi(G5), 0.45, 0.14));
         Room(b, 0.09, 0.2, 2);
     }},
    {"element_connection_low.ogg", 0.22,
     [](BUS& b) {
         Render(b, 0.0, Knock(1250, 750, 0.6, 0.01));
         Render(b, 0.004, Knock(420, 260, 0.7, 0.03));
         Render(b, 0.0, Tick(3000, 0.2, 41));
     }},
    {"element_pickup.ogg", 0.11,
     [](BUS& b) {
         Render(b, 0.0, Blip(480, 880, 0.6, 0.07));
         Render(b, 0.0, Tick(2500, 0.15, 51));
     },
     0.5},
    {"element_put.ogg", 0.18,
     [](BUS& b) {
         Render(b, 0.0, Knock(360, 210, 0.8, 0.03));
         Render(b, 0.0, Tick(1400, 0.25, 61));
     }},
    {"element_rotation.ogg", 0.18,
     [](BUS& b) {
         Render(b, 0.0, Swoosh(0.12, 1400, 3200, 0.5, 71));
         Render(b, 0.02, Blip(700, 1000, 0.35, 0.06));
     }},
    {"element_rotation_wrong.ogg", 0.3,
     [](BUS& b) {
         for (int i = 0; i < 2; ++i) {
             VOICE v = Blip(i ? 233 : 262, i ? 220 : 247, 0.45, 0.09);
             v.partials = {{1, 1.0}, {3, 0.3}, {5, 0.12}}; // hollow, reedy
             Render(b, 0.11 * i, v);
         }
     },
     0.5},
    {"groups_arrive.ogg", 0.9,
     [](BUS& b) {
         const double notes[] = {C5, D5, E5, G5, A5};
         for (int i = 0; i < 5; ++i) {
             Render(b, 0.06 * i, Swoosh(0.16, 600 + 250 * i, 1800 + 300 * i, 0.3, 81 + i));
             Render(b, 0.06 * i + 0.12, Pluck(Midi(notes[i]), 0.3, 0.1));
         }
         Room(b, 0.08, 0.2, 2);
     }},
    {"gui_click.ogg", 0.05,
     [](BUS& b) {
         Render(b, 0.0, Knock(2400, 1800, 0.5, 0.005));
         Render(b, 0.0, Tick(3500, 0.25, 91));
     },
     0.5},
    {"level_win.ogg", 2.8,
     [](BUS& b) {
         const double notes[] = {C5, E5, G5, C6};
         for (int i = 0; i < 4; ++i)
             Render(b, 0.12 * i, Pluck(Midi(notes[i]), 0.45, 0.25));
         for (int i = 0; i < 4; ++i) {
             VOICE v = Pluck(Midi(notes[i]), 0.3, 0.9, 2.2);
             v.pan = -0.3 + 0.2 * i;
             Render(b, 0.55, v);
         }
         RNG rng(101);
         const double sparkle[] = {C6, E6, G6, A6, C7};
         for (int i = 0; i < 9; ++i) {
             // Next() · 5 lies in [0, 5), so truncation picks an index from 0 to 4 of sparkle.
             VOICE c = Chime(Midi(sparkle[static_cast<int>(rng.Next() * 5)]), 0.12, 0.2);
             c.pan = rng.Signed() * 0.6;
             Render(b, 0.6 + 0.11 * i + 0.03 * rng.Next(), c);
         }
         Room(b, 0.13, 0.3, 3);
     }},
    {"puzzle_over.ogg", 2.0,
     [](BUS& b) {
         const double notes[] = {G6, E6, C6, G5};
         for (int i = 0; i < 4; ++i)
             Render(b, 0.15 * i, Chime(Midi(notes[i]), 0.35, 0.3));
         for (double n : {C5, E5, G5})
             Render(b, 0.6, Pluck(Midi(n), 0.3, 0.6, 1.3));
         Room(b, 0.12, 0.3, 3);
     }},
    {"puzzle_selection.ogg", 0.6,
     [](BUS& b) {
         Render(b, 0.0, Chime(Midi(E6), 0.5, 0.12));
         Render(b, 0.0, Pluck(Midi(E5), 0.2, 0.08));
     }},
    {"tools_hint.ogg", 1.1,
     [](BUS& b) {
         // The last two notes are an octave above D6 and E6, since no names above C7 are defined.
         const double notes[] = {C6, D6, E6, G6, A6, C7, D6 + 12, E6 + 12};
         for (int i = 0; i < 8; ++i) {
             VOICE c = Chime(Midi(notes[i]), 0.3 - 0.02 * i, 0.15);
             c.pan = -0.5 + 0.14 * i;
             Render(b, 0.045 * i, c);
         }
         NOISE shimmer = Swoosh(0.5, 3000, 5000, 0.15, 111);
         Render(b, 0.0, shimmer);
         Room(b, 0.1, 0.3, 3);
     }},
    {"tools_sort.ogg", 0.55,
     [](BUS& b) {
         RNG rng(121);
         for (int i = 0; i < 8; ++i) {
             NOISE z = Tick(1500 + 1500 * rng.Next(), 0.5, 122 + i);
             z.dur = 0.05;
             z.tau = 0.012;
             z.pan = rng.Signed() * 0.4;
             Render(b, 0.045 * i + 0.01 * rng.Next(), z);
         }
         Render(b, 0.4, Knock(300, 200, 0.6, 0.03));
     }},
    {"use_pocket.ogg", 0.5,
     [](BUS& b) {
         Render(b, 0.0, Swoosh(0.32, 600, 2600, 0.9, 131));
         Render(b, 0.27, Pluck(Midi(E5), 0.3, 0.06, 0.2));
     }},
    {"window_close.ogg", 0.35,
     [](BUS& b) {
         Render(b, 0.0, Blip(900, 500, 0.4, 0.13));
         Render(b, 0.0, Swoosh(0.22, 2000, 700, 0.5, 141));
     },
     0.6},
    {"window_open.ogg", 0.45,
     [](BUS& b) {
         Render(b, 0.0, Blip(500, 900, 0.4, 0.13));
         Render(b, 0.0, Swoosh(0.22, 700, 2000, 0.5, 151));
         Render(b, 0.1, Chime(Midi(A6), 0.15, 0.07));
     }},
    {"tools_on.ogg", 0.18,
     [](BUS& b) {
         Render(b, 0.0, Blip(660, 660, 0.5, 0.05));
         Render(b, 0.06, Blip(990, 990, 0.5, 0.07));
     },
     0.5},
    {"tools_off.ogg", 0.18,
     [](BUS& b) {
         Render(b, 0.0, Blip(990, 990, 0.5, 0.05));
         Render(b, 0.06, Blip(660, 660, 0.5, 0.07));
     },
     0.5},
};

// A calm loop: per chord a bass note, a slow pad and an arpeggio over the chord's notes.
struct SONG {
    const char* name;
    double beat; // seconds per arpeggio step
    int stepsPerChord;
    std::vector<std::vector<int>> chords; // bass root first, then the pad notes
    std::vector<int> pattern;             // arpeggio: index into the chord's notes an octave up, -1 rest
    double arpTau;
    uint32_t seed;
};

// The loop is chordSeconds per chord: game_01 has 0.5 s × 8 steps = 4 s per chord, so 32 s in all.
// The bass and the pads outlast their chord by 0.6 s and 1.4 s and overlap the next one, and the
// wrapping bus carries the last chord's tails to the start.
SYNTH_SOUND MakeSong(const SONG& song) {
    double chordSeconds = song.beat * song.stepsPerChord;
    BUS bus(chordSeconds * song.chords.size(), true);
    RNG rng(song.seed);
    for (size_t c = 0; c < song.chords.size(); ++c) {
        const std::vector<int>& chord = song.chords[c];
        double t = c * chordSeconds;

        VOICE bass;
        bass.f0 = Midi(chord[0]);
        bass.amp = 0.32;
        bass.attack = 0.03;
        bass.tau = 2.5;
        bass.dur = chordSeconds + 0.6;
        bass.release = 0.6;
        bass.partials = {{1, 1.0}, {2, 0.3}, {3, 0.08}};
        Render(bus, t, bass);

        for (size_t i = 1; i < chord.size(); ++i) {
            for (int side = -1; side <= 1; side += 2) {
                VOICE pad;
                // Each pad note is played twice, detuned by ±0.04 semitone and panned to opposite
                // sides.
                pad.f0 = Midi(chord[i] + 0.04 * side); // slow beating between the halves
                pad.amp = 0.07;
                pad.attack = 1.2;
                pad.tau = 8.0;
                pad.dur = chordSeconds + 1.4;
                pad.release = 1.4;
                pad.partialDecay = 0.0;
                pad.pan = 0.5 * side;
                pad.partials = {{1, 1.0}, {2, 0.12}, {3, 0.04}};
                Render(bus, t, pad);
            }
        }

        // The arpeggio uses the pad notes an octave up. A pattern index past their count climbs
        // further octaves: with 4 notes, index 4 plays arp[0] + 12.
        std::vector<int> arp(chord.begin() + 1, chord.end());
        for (int& n : arp)
            n += 12;
        for (int s = 0; s < song.stepsPerChord; ++s) {
            // The pattern repeats when it is shorter than stepsPerChord; -1 is a rest.
            int idx = song.pattern[s % song.pattern.size()];
            if (idx < 0) continue;
            VOICE note = Pluck(Midi(arp[idx % arp.size()] + 12 * (idx / static_cast<int>(arp.size()))),
                               0.2 * (0.8 + 0.2 * rng.Next()), song.arpTau, 2.2);
            note.attack = 0.006;
            note.release = 0.4;
            note.pan = rng.Signed() * 0.45;
            // Up to 8 ms of random timing and a volume between 80 % and 100 % of 0.2. The rng is
            // drawn in a fixed order, so adding or moving a draw changes every later value.
            Render(bus, t + s * song.beat + 0.008 * rng.Next(), note);
        }
    }
    // Echoes land every 1.5 beats and wrap around the loop.
    Room(bus, song.beat * 1.5, 0.35, 4);
    Normalize(bus, 0.6);

    // Stereo PCM is interleaved as left, right, left, right.
    SYNTH_SOUND out{song.name, 2, {}};
    out.pcm.resize(bus.Size() * 2);
    for (size_t i = 0; i < bus.Size(); ++i) {
        out.pcm[2 * i] = bus.l[i];
        out.pcm[2 * i + 1] = bus.r[i];
    }
    return out;
}

const SONG SONGS[] = {
    // C major at a slow walk: Cmaj7 Am7 Fmaj7 G6 Em7 Am7 Dm7 Gsus; 8 × 4 s.
    {"game_01.ogg",
     0.5,
     8,
     {{48, 60, 64, 67, 71},
      {45, 57, 60, 64, 67},
      {41, 57, 60, 64, 65},
      {43, 55, 59, 62, 64},
      {40, 55, 59, 62, 64},
      {45, 57, 60, 64, 67},
      {38, 57, 60, 62, 65},
      {43, 55, 60, 62, 67}},
     {0, 2, 1, 3, 4, 3, 2, -1},
     0.45,
     2024},
    // D major in three: Dmaj9 Bm7 Gmaj7 Asus F#m7 Bm7 Em9 A7sus; 8 × 4.2 s.
    {"game_02.ogg",
     0.7,
     6,
     {{50, 62, 66, 69, 76},
      {47, 62, 66, 69, 71},
      {43, 59, 62, 66, 67},
      {45, 61, 62, 64, 69},
      {42, 57, 61, 64, 66},
      {47, 62, 66, 69, 71},
      {40, 59, 62, 66, 67},
      {45, 62, 64, 67, 69}},
     {0, 2, 4, 3, 1, -1},
     0.7,
     4051},
};

} // namespace

// Effects come first, in table order, then the songs; each effect gets a fresh non-looping bus
// sized to its seconds.
std::vector<SYNTH_SOUND> SynthesiseSounds() {
    std::vector<SYNTH_SOUND> sounds;
    for (const EFFECT_DEF& e : EFFECTS) {
        BUS bus(e.seconds, false);
        e.make(bus);
        sounds.push_back(Mono(e.name, bus, e.peak));
    }
    for (const SONG& s : SONGS)
        sounds.push_back(MakeSong(s));
    return sounds;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeSoundEntries() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (SYNTH_SOUND& s : SynthesiseSounds()) {
        std::vector<uint8_t> ogg;
        // Frames are samples per channel: interleaved stereo has two floats per frame.
        size_t frames = s.pcm.size() / s.channels;
        // The stereo songs are encoded at a lower quality setting than the mono effects.
        float quality = s.channels == 2 ? 0.3f : 0.4f;
        // Only sounds whose encoding returns 0 are kept; any others are left out without a
        // message, so the list can be shorter than SynthesiseSounds's.
        if (OggEncode(s.pcm.data(), frames, s.channels, RATE, quality, ogg) == 0)
            entries.emplace_back(s.name, std::move(ogg));
    }
    return entries;
}
