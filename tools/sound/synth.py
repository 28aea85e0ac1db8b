#!/usr/bin/env python3
"""Writes the game's sounds as small WAV files (mono, 16-bit, 22050 Hz) from a few oscillators
and envelopes, so every sound in assets/audio/ is made here and can be remade.

    tools/sound/synth.py [output folder, default assets/audio]
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def tone(freq, seconds, shape="sine", attack=0.005, decay=None, gain=1.0):
    """One note: an oscillator under an attack and an exponential decay."""
    n = int(seconds * RATE)
    decay = decay if decay is not None else seconds / 4
    out = []
    for i in range(n):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 1.0 if phase < 0.5 else -1.0
        else:  # triangle
            v = 4 * abs(phase - 0.5) - 1
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(v * env * gain)
    return out


def noise(seconds, decay, gain=1.0, seed=7):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        last = 0.6 * last + 0.4 * rng.uniform(-1, 1)  # a little darker than white noise
        out.append(last * math.exp(-(i / RATE) / decay) * gain)
    return out


def mix(*parts):
    """Sums (offset seconds, samples) pairs."""
    n = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * n
    for off, s in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def write(path, samples, peak=0.8):
    top = max(1e-9, max(abs(v) for v in samples))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v / top * peak * 32767)) for v in samples))


def tap():
    return mix((0, tone(1800, 0.05, "triangle", 0.001, 0.01)), (0, noise(0.03, 0.006, 0.5)))


def collect():
    return mix((0, tone(1318.5, 0.12, "sine", 0.002, 0.05)),
               (0.06, tone(1975.5, 0.2, "sine", 0.002, 0.08)))


def crash():
    return mix((0, noise(0.35, 0.08)), (0, tone(90, 0.3, "sine", 0.002, 0.1, 0.8)))


def win():
    notes = [523.25, 659.25, 783.99, 1046.5]
    return mix(*[(i * 0.11, tone(f, 0.35, "triangle", 0.005, 0.12)) for i, f in enumerate(notes)])


def fail():
    notes = [392.0, 349.23, 293.66]
    return mix(*[(i * 0.16, tone(f, 0.4, "square", 0.005, 0.12, 0.5)) for i, f in enumerate(notes)])


def music():
    """Two bars of a soft bass and arpeggio at 120 beats a minute; loops without a seam."""
    beat = 0.5
    chords = [[220.0, 261.63, 329.63], [174.61, 220.0, 261.63],
              [196.0, 246.94, 293.66], [164.81, 207.65, 246.94]]
    parts = []
    for bar, chord in enumerate(chords):
        start = bar * 2 * beat
        parts.append((start, tone(chord[0] / 2, 2 * beat, "sine", 0.01, 0.4, 0.7)))
        for step in range(4):
            f = chord[step % 3] * 2
            parts.append((start + step * beat / 2, tone(f, beat / 2, "triangle", 0.005, 0.08, 0.3)))
    length = int(len(chords) * 2 * beat * RATE)
    return mix(*parts)[:length]


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/audio")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in [("Tap", tap), ("Collect", collect), ("Crash", crash), ("Win", win),
                       ("Fail", fail), ("MusicLoop", music)]:
        write(out / f"{name}.wav", make())


if __name__ == "__main__":
    main()
