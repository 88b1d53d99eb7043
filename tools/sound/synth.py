"""A tiny additive synthesiser in plain Python: notes, noise, envelopes and a mixing buffer.

Samples are floats in [-1, 1]; nothing here depends on anything outside the standard library.
"""
import math
import random

RATE = 44100


def hz(note):
    """Frequency of a note name like 'C5', 'F#4', 'Bb3' (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = names[note[0]]
    i = 1
    if note[i] == "#":
        n += 1
        i += 1
    elif note[i] == "b":
        n -= 1
        i += 1
    octave = int(note[i:])
    return 440.0 * 2 ** ((n + 12 * (octave - 4)) / 12)


class Buffer:
    def __init__(self, seconds, rate=RATE):
        self.rate = rate
        self.data = [0.0] * int(seconds * rate)

    def add(self, start, samples, gain=1.0, wrap=False):
        i0 = int(start * self.rate)
        n = len(self.data)
        for k, v in enumerate(samples):
            j = i0 + k
            if j >= n:
                if not wrap:
                    break
                j %= n
            self.data[j] += v * gain

    def seconds(self):
        return len(self.data) / self.rate


def env(n, rate, attack=0.005, decay=0.2, sustain=0.0, release=0.05, length=None):
    """ADSR envelope of n samples; with sustain 0 it is a plain exponential decay after the attack."""
    a = max(1, int(attack * rate))
    out = []
    for i in range(n):
        t = i / rate
        if i < a:
            v = i / a
        else:
            v = sustain + (1 - sustain) * math.exp(-(t - attack) / max(decay, 1e-4))
        out.append(v)
    r = int(release * rate)
    for i in range(max(0, n - r), n):
        out[i] *= (n - i) / max(r, 1)
    return out


def tone(freq, dur, rate=RATE, partials=((1, 1.0),), attack=0.004, decay=0.25, sustain=0.0,
         release=0.03, glide_to=None, vibrato=0.0, phase_noise=0.0):
    """A note: sum of partials (ratio, level) with an envelope; optional pitch glide and vibrato."""
    n = int(dur * rate)
    e = env(n, rate, attack, decay, sustain, release)
    out = [0.0] * n
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        f = freq
        if glide_to:
            f = freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        s = 0.0
        for k, (ratio, level) in enumerate(partials):
            phases[k] += 2 * math.pi * f * ratio / rate
            # higher partials fade faster, like a struck bar
            s += level * math.sin(phases[k]) * math.exp(-t * (ratio - 1) * 3.0)
        out[i] = s * e[i]
    return out


def noise(dur, rate=RATE, attack=0.002, decay=0.05, lowpass=0.5, highpass=0.0, seed=1, sweep=None):
    """Filtered white noise; lowpass/highpass are one-pole coefficients (0..1, higher = brighter)."""
    rnd = random.Random(seed)
    n = int(dur * rate)
    e = env(n, rate, attack, decay, 0.0, 0.01)
    out = []
    lp = 0.0
    hp_prev_in = hp = 0.0
    for i in range(n):
        a = lowpass if not sweep else lowpass + (sweep - lowpass) * i / n
        x = rnd.uniform(-1, 1)
        lp += a * (x - lp)
        y = lp
        if highpass:
            hp = highpass * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        out.append(y * e[i])
    return out


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
MARIMBA = ((1, 1.0), (4, 0.25), (10, 0.05))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.06))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12), (5, 0.06))
