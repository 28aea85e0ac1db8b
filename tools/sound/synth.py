#!/usr/bin/env python3
"""Writes the game's sounds as small WAV files (mono, 16-bit, 22050 Hz) from a few oscillators,
filters and envelopes, so every sound in assets/audio/ is made here and can be remade.

    tools/sound/synth.py [output folder, default assets/audio]
    tools/sound/synth.py --report [WAV files, default the ones in assets/audio]

Every sound starts and ends at silence (a short attack and a short fade, so nothing clicks),
stays below full scale (its own peak level, so a tap is quieter than a win), and is band-limited
(additive oscillators only, so nothing aliases). The music is mixed round a circle: the tails of
the last notes ring on into the start of the loop, which therefore has no seam.

--report listens by analysis: length, peak and RMS level, clipped samples, the first and last
sample, the loudness envelope in 20 ms steps and the level in octave bands.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
NYQUIST = RATE / 2
FADE = 0.004  # seconds of fade at the end of every sound


# --- building blocks --------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, decay, release=None):
    """Linear attack, exponential decay; `release` seconds of linear fade to 0 at the end."""
    out = []
    rel = int((release if release is not None else FADE) * RATE)
    for i in range(n):
        t = i / RATE
        e = min(1.0, t / attack) if attack > 0 else 1.0
        e *= math.exp(-t / decay) if decay else 1.0
        if i >= n - rel:
            e *= (n - i) / rel
        out.append(e)
    return out


def partials(freq, seconds, harmonics, attack=0.003, decay=0.2, glide=None, vibrato=None,
             gain=1.0):
    """An additive note: `harmonics` is a list of (multiple, level, decay factor). A partial
    above Nyquist is left out. `glide` (end frequency) slides the pitch exponentially;
    `vibrato` is (rate Hz, depth in semitones)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out = [0.0] * n
    for mult, level, decay_factor in harmonics:
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = freq if glide is None else freq * (glide / freq) ** (t / seconds)
            if vibrato:
                f *= 2 ** (vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t) / 12)
            fm = f * mult
            if fm >= NYQUIST * 0.95:
                continue
            phase += fm / RATE
            partial_env = math.exp(-t / (decay * decay_factor)) if decay_factor else 1.0
            out[i] += math.sin(2 * math.pi * phase) * level * partial_env
    return [v * e * gain for v, e in zip(out, env)]


def noise(seconds, attack, decay, gain=1.0, seed=7):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    return [rng.uniform(-1, 1) * e * gain for e in env]


def lowpass(samples, cutoff, cutoff_end=None):
    """One-pole low-pass, the cut-off sliding (exponentially) to `cutoff_end` over the sound."""
    out, y, n = [], 0.0, len(samples)
    for i, v in enumerate(samples):
        c = cutoff if cutoff_end is None else cutoff * (cutoff_end / cutoff) ** (i / max(1, n - 1))
        a = 1 - math.exp(-2 * math.pi * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [v - l for v, l in zip(samples, low)]


def mix(*parts, length=None):
    """Sums (offset seconds, samples) pairs; with `length` (seconds) the mix wraps round."""
    if length is None:
        n = max(int(off * RATE) + len(s) for off, s in parts)
    else:
        n = int(length * RATE)
    out = [0.0] * n
    for off, s in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            j = start + i
            if length is None:
                out[j] += v
            else:
                out[j % n] += v
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v / top * peak for v in samples]


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", round(max(-1.0, min(1.0, v)) * 32767))
                               for v in samples))


# Timbres: (multiple, level, decay factor relative to the note's decay; 0 = none).
BELL = [(1, 1.0, 1.0), (2.0, 0.3, 0.5), (3.01, 0.07, 0.3), (4.2, 0.03, 0.2)]
MARIMBA = [(1, 1.0, 1.0), (4.0, 0.25, 0.15), (9.9, 0.05, 0.08)]
SOFT = [(1, 1.0, 1.0), (2, 0.15, 0.6), (3, 0.05, 0.4)]
WARM = [(1, 1.0, 1.0), (3, 1 / 9, 0.7), (5, 1 / 25, 0.5), (7, 1 / 49, 0.4)]  # a soft triangle

NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
NOTE = {f"{name}{octave}": 440.0 * 2 ** ((i - 9) / 12 + octave - 4)  # equal temperament, A4 440
        for octave in range(1, 8) for i, name in enumerate(NAMES)}


# --- the sounds -------------------------------------------------------------------------------

def tap():
    """A short, soft pop: a sine that drops in pitch, with a breath of noise on its front."""
    body = partials(950, 0.07, SOFT, attack=0.0015, decay=0.018, glide=420)
    click = lowpass(noise(0.012, 0.0005, 0.003, 0.25, seed=3), 3000)
    return normalise(mix((0, body), (0, click)), 0.5)


def drive():
    """A car pulling away: a low engine note rising with the revs, under a filtered whoosh."""
    seconds = 0.5
    engine = partials(70, seconds, [(1, 1.0, 0), (2, 0.6, 0), (3, 0.35, 0), (4, 0.2, 0),
                                    (5, 0.12, 0), (6, 0.07, 0)],
                      attack=0.03, decay=0.22, glide=150)
    whoosh = lowpass(highpass(noise(seconds, 0.06, 0.16, 0.7, seed=11), 300), 700, 2200)
    return normalise(mix((0, lowpass(engine, 900)), (0, whoosh)), 0.45)


def crash():
    """A bump: a low thud that drops, a short crunch and a faint metallic clink."""
    thud = partials(130, 0.3, SOFT, attack=0.001, decay=0.07, glide=45)
    crunch = lowpass(noise(0.25, 0.001, 0.045, 0.8, seed=5), 2500, 600)
    clink = partials(1870, 0.2, [(1, 1.0, 1.0), (1.41, 0.6, 0.7), (2.76, 0.3, 0.4)],
                     attack=0.001, decay=0.04, gain=0.12)
    return normalise(mix((0, thud), (0, crunch), (0.005, clink)), 0.7)


def collect():
    """The coin: two bell notes a fourth apart, the second ringing on."""
    first = partials(NOTE["B5"], 0.12, BELL, attack=0.002, decay=0.05)
    second = partials(NOTE["E6"], 0.4, BELL, attack=0.002, decay=0.12)
    return normalise(mix((0, first), (0.07, second)), 0.5)


def settle():
    """A hex tile settling into place: a soft wooden knock."""
    knock = partials(300, 0.12, [(1, 1.0, 1.0), (2.7, 0.4, 0.4), (5.1, 0.15, 0.2)],
                     attack=0.001, decay=0.025, glide=260)
    tick = lowpass(noise(0.01, 0.0005, 0.002, 0.2, seed=9), 2000)
    return normalise(mix((0, knock), (0, tick)), 0.45)


def win():
    """A bright rising arpeggio that lands on a ringing major chord."""
    arp = ["C5", "E5", "G5", "C6"]
    parts = [(i * 0.09, partials(NOTE[n], 0.3, MARIMBA, attack=0.002, decay=0.09))
             for i, n in enumerate(arp)]
    for n in ["C5", "E5", "G5", "C6", "E6"]:
        parts.append((0.36, partials(NOTE[n], 0.9, BELL, attack=0.004, decay=0.28, gain=0.45)))
    return normalise(mix(*parts), 0.7)


def fail():
    """A gentle falling 'oh no': three soft notes down and a last one that wobbles away."""
    parts = [(i * 0.2, lowpass(partials(NOTE[n], 0.26, WARM, attack=0.01, decay=0.12), 1800))
             for i, n in enumerate(["G4", "F#4", "F4"])]
    parts.append((0.6, lowpass(partials(NOTE["E4"], 0.7, WARM, attack=0.01, decay=0.3,
                                        vibrato=(5.5, 0.25)), 1500)))
    return normalise(mix(*parts), 0.4)


def music():
    """A gentle loop: C - Am - F - G, one bar each at 100 beats a minute; a soft pad, a plucked
    arpeggio in eighths, a round bass on beats one and three and a faint shaker off the beat."""
    beat = 60 / 100
    bar = 4 * beat
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    basses = ["C2", "A1", "F1", "G1"]
    pattern = [0, 1, 2, 1, 0, 1, 2, 1]  # chord tones of the arpeggio, an octave up
    length = len(chords) * bar
    parts = []
    for b, chord in enumerate(chords):
        start = b * bar
        for n in chord:
            pad = partials(NOTE[n], bar + 0.6, SOFT, attack=0.35, decay=1.6, gain=0.16)
            parts.append((start, lowpass(pad, 1200)))
        for step, tone in enumerate(pattern):
            f = NOTE[chord[tone]] * 2
            parts.append((start + step * beat / 2,
                          partials(f, 0.45, MARIMBA, attack=0.003, decay=0.13, gain=0.3)))
        for beat_in_bar in (0, 2):
            parts.append((start + beat_in_bar * beat,
                          partials(NOTE[basses[b]] * 2, 0.9, SOFT, attack=0.01, decay=0.35,
                                   gain=0.3)))
        for step in range(4):
            shaker = highpass(noise(0.06, 0.004, 0.015, 0.05, seed=20 + step), 4000)
            parts.append((start + step * beat + beat / 2, shaker))
    return normalise(mix(*parts, length=length), 0.55)


SOUNDS = [("Tap", tap), ("Drive", drive), ("Crash", crash), ("Collect", collect),
          ("Settle", settle), ("Win", win), ("Fail", fail), ("MusicLoop", music)]


# --- listening by analysis --------------------------------------------------------------------

def read(path):
    with wave.open(str(path)) as w:
        n = w.getnframes()
        data = struct.unpack(f"<{n * w.getnchannels()}h", w.readframes(n))
        return [v / 32768 for v in data[::w.getnchannels()]], w.getframerate()


def band_levels(samples, rate):
    """Level in dB (relative to the loudest band) of the octave bands around 63 Hz .. 8 kHz."""
    centres = [63, 125, 250, 500, 1000, 2000, 4000, 8000]
    seg = samples[:8192]
    n = len(seg)
    levels = []
    for f in centres:
        if f >= rate / 2:
            levels.append(0.0)
            continue
        w = 2 * math.pi * f / rate
        c = 2 * math.cos(w)
        s1 = s2 = 0.0
        for i, v in enumerate(seg):
            s0 = v * (0.5 - 0.5 * math.cos(2 * math.pi * i / max(1, n - 1))) + c * s1 - s2
            s2, s1 = s1, s0
        levels.append(math.sqrt(max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / n)
    top = max(levels) or 1
    return [(f, 20 * math.log10(max(v / top, 1e-5))) for f, v in zip(centres, levels)]


def report(paths):
    for path in paths:
        s, rate = read(path)
        peak = max(abs(v) for v in s)
        rms = math.sqrt(sum(v * v for v in s) / len(s))
        clipped = sum(1 for v in s if abs(v) >= 0.999)
        step = int(rate * 0.02)
        env = [math.sqrt(sum(v * v for v in s[i:i + step]) / step)
               for i in range(0, len(s) - step + 1, step)]
        print(f"{Path(path).name}: {len(s) / rate:.2f} s, peak {20 * math.log10(peak):.1f} dBFS, "
              f"RMS {20 * math.log10(max(rms, 1e-9)):.1f} dBFS, {clipped} clipped, "
              f"first {s[0]:+.3f}, last {s[-1]:+.3f}")
        print("  envelope:", " ".join(f"{v:.2f}" for v in env[:40]))
        print("  bands:", " ".join(f"{f}:{db:.0f}" for f, db in band_levels(s, rate)))


def main():
    args = sys.argv[1:]
    if args and args[0] == "--report":
        files = args[1:] or sorted(str(p) for p in Path("assets/audio").glob("*.wav"))
        report(files)
        return
    out = Path(args[0] if args else "assets/audio")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS:
        write(out / f"{name}.wav", make())


if __name__ == "__main__":
    main()
