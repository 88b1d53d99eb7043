#!/usr/bin/env python3
"""Synthesises Gridora's 21 sound effects and the looping menu music, masters them to one
loudness with sox and writes assets/sounds/*.ogg and the clip table assets/data/sounds.json.

Usage: tools/sound/make_sounds.py [--only NAME]   (needs sox with Ogg Vorbis support)
Loudness is the RMS of the loudest 50 ms window (sox decodes, we measure); every clip is brought to TARGET_RMS_PK
with its sample peak kept at or below PEAK_CEILING.
"""
import argparse
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folders free of caches
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")

from synth import RATE, Buffer, tone, noise, hz, BELL, MARIMBA, SOFT, PLUCK  # noqa: E402

TARGET_RMS_PK = -15.0   # dBFS
PEAK_CEILING = -2.0     # dBFS, sample peak before encoding (Vorbis may add a little)


def mix(*parts, length=None):
    """parts: (start seconds, samples, gain)."""
    end = max(s + len(x) / RATE for s, x, _ in parts)
    b = Buffer(length or end + 0.01)
    for s, x, g in parts:
        b.add(s, x, g)
    return b.data


def arp(notes, step, partials=BELL, decay=0.3, dur=0.6, gain=0.6, start=0.0):
    return [(start + i * step, tone(hz(n), dur, partials=partials, decay=decay), gain) for i, n in enumerate(notes)]


# ------------------------------------------------------------------ the effects, in SOUND_ID order
def clic():
    return mix((0, tone(1760, 0.06, partials=SOFT, decay=0.012), 0.8), (0, noise(0.01, decay=0.003, lowpass=0.6), 0.3))


def erase():
    return mix((0, noise(0.16, attack=0.02, decay=0.06, lowpass=0.15, sweep=0.5, highpass=0.9), 0.9),
               (0, tone(520, 0.12, partials=SOFT, decay=0.05, glide_to=380), 0.25))


def increment():
    return mix((0, tone(1320, 0.05, partials=SOFT, decay=0.015), 0.7))


def jingle():
    parts = arp(["C5", "E5", "G5", "C6"], 0.12, BELL, 0.35, 0.8, 0.55)
    for n in ["C5", "E5", "G5", "C6", "E6"]:
        parts.append((0.55, tone(hz(n), 1.3, partials=BELL, decay=0.55), 0.3))
    parts.append((0.55, tone(hz("C3"), 1.2, partials=PLUCK, decay=0.4), 0.35))
    return mix(*parts)


def magic_paint():
    parts = [(0, tone(600, 0.5, partials=SOFT, attack=0.05, decay=0.3, glide_to=1800, vibrato=0.01), 0.45)]
    parts += arp(["E6", "G6", "B6", "E7", "G7"], 0.06, BELL, 0.12, 0.3, 0.25, start=0.1)
    return mix(*parts)


def paint_over():
    return mix((0, noise(0.22, attack=0.03, decay=0.08, lowpass=0.08, sweep=0.3), 0.8),
               (0.02, tone(hz("G4"), 0.2, partials=MARIMBA, decay=0.08), 0.4))


def plitch():
    return mix((0, tone(1150, 0.09, partials=SOFT, attack=0.002, decay=0.04, glide_to=560), 0.9),
               (0, noise(0.012, decay=0.003, lowpass=0.4), 0.15))


def select_color():
    return mix(*arp(["G5", "D6"], 0.06, MARIMBA, 0.07, 0.2, 0.6))


def star():
    parts = [(0, tone(hz("E6"), 0.6, partials=BELL, decay=0.22), 0.6), (0.05, tone(hz("B6"), 0.5, partials=BELL, decay=0.18), 0.35)]
    parts += [(0, noise(0.25, attack=0.01, decay=0.1, lowpass=0.9, highpass=0.95, seed=3), 0.15)]
    return mix(*parts)


def error():
    sq = ((1, 1.0), (3, 0.2), (5, 0.06))
    return mix((0, tone(hz("E3"), 0.16, partials=sq, decay=0.08), 0.6), (0.13, tone(hz("C3"), 0.22, partials=sq, decay=0.1), 0.6))


def golden_appear():
    return mix(*arp(["A5", "C#6", "E6"], 0.07, BELL, 0.2, 0.45, 0.5))


def golden_disappear():
    return mix(*arp(["E5", "C5", "A4"], 0.09, SOFT, 0.12, 0.3, 0.55))


def coin_drop():
    return mix((0, tone(hz("B5"), 0.25, partials=BELL, decay=0.08), 0.5), (0.05, tone(hz("E6"), 0.3, partials=BELL, decay=0.12), 0.55))


def open_chest():
    parts = [(0, noise(0.3, attack=0.08, decay=0.12, lowpass=0.05, sweep=0.4), 0.6)]
    parts += arp(["C5", "G5", "C6", "E6", "G6"], 0.08, BELL, 0.3, 0.8, 0.4, start=0.2)
    parts.append((0.55, tone(hz("C6"), 0.9, partials=BELL, decay=0.45), 0.25))
    return mix(*parts)


def pop():
    return mix((0, tone(320, 0.07, partials=SOFT, attack=0.001, decay=0.03, glide_to=980), 0.9))


def explosion():
    return mix((0, noise(0.45, attack=0.005, decay=0.14, lowpass=0.12, seed=5), 1.0),
               (0, tone(110, 0.25, partials=SOFT, decay=0.07, glide_to=55), 0.6))


def eat():
    parts = []
    for i, t in enumerate((0, 0.17)):
        parts.append((t, noise(0.09, attack=0.01, decay=0.03, lowpass=0.1, seed=7 + i), 0.9))
        parts.append((t, tone(260 - i * 30, 0.09, partials=SOFT, decay=0.03, glide_to=180), 0.5))
    return mix(*parts)


def jingle_item():
    return mix(*arp(["G5", "A5", "C6", "E6", "G6"], 0.09, MARIMBA, 0.2, 0.5, 0.55),
               (0.45, tone(hz("C6"), 0.6, partials=BELL, decay=0.3), 0.3))


def jingle_popup_reward():
    parts = arp(["C5", "C5", "G5", "C6"], 0.13, PLUCK, 0.18, 0.4, 0.45)
    for n in ("C5", "E5", "G5", "C6"):
        parts.append((0.52, tone(hz(n), 1.0, partials=BELL, decay=0.5), 0.28))
    parts.append((0.52, tone(hz("C3"), 0.9, partials=PLUCK, decay=0.35), 0.35))
    return mix(*parts)


def jingle_equip():
    return mix(*arp(["E6", "A6"], 0.08, BELL, 0.18, 0.4, 0.55),
               (0, noise(0.2, attack=0.01, decay=0.08, lowpass=0.9, highpass=0.95, seed=9), 0.12))


def increment_gold():
    return mix((0, tone(hz("E7"), 0.07, partials=BELL, decay=0.025), 0.5), (0.01, tone(hz("B6"), 0.06, partials=BELL, decay=0.02), 0.3))


# (SOUND_ID name, synth, pitchMin, pitchMax, volume, reverb wet %)
EFFECTS = [
    ("CLIC", clic, 1.0, 1.0, 0.6, 0), ("ERASE", erase, 0.5, 3.0, 0.6, 0),
    ("INCREMENT", increment, 1.0, 1.0, 0.35, 0), ("JINGLE", jingle, 1.0, 1.0, 0.8, 40),
    ("MAGIC_PAINT", magic_paint, 0.95, 1.05, 0.7, 30), ("PAINT_OVER", paint_over, 0.9, 1.1, 0.6, 10),
    ("PLITCH", plitch, 0.9, 1.15, 0.7, 0), ("SELECT_COLOR", select_color, 1.0, 1.0, 0.6, 10),
    ("STAR", star, 1.0, 1.0, 0.7, 30), ("ERROR", error, 1.0, 1.0, 0.6, 10),
    ("GOLDEN_APPEAR", golden_appear, 1.0, 1.0, 0.7, 25), ("GOLDEN_DISAPPEAR", golden_disappear, 1.0, 1.0, 0.6, 20),
    ("COIN_DROP", coin_drop, 0.95, 1.1, 0.6, 15), ("OPEN_CHEST", open_chest, 1.0, 1.0, 0.8, 35),
    ("POP", pop, 0.9, 1.2, 0.6, 0), ("EXPLOSION", explosion, 0.95, 1.05, 0.6, 15),
    ("EAT", eat, 0.9, 1.1, 0.7, 0), ("JINGLE_ITEM", jingle_item, 1.0, 1.0, 0.8, 30),
    ("JINGLE_POPUP_REWARD", jingle_popup_reward, 1.0, 1.0, 0.8, 35), ("JINGLE_EQUIP", jingle_equip, 1.0, 1.0, 0.7, 25),
    ("INCREMENT_GOLD", increment_gold, 1.0, 1.2, 0.4, 0),
]


# ------------------------------------------------------------------ menu music
BPM = 104
BEAT = 60.0 / BPM
CHORDS = {"C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"], "G": ["G3", "B3", "D4"],
          "Em": ["E3", "G3", "B3"], "Dm": ["D3", "F3", "A3"]}
BASS = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2", "Dm": "D2"}
PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "Dm", "G", "C", "C"]
# melody per bar: (beat offset, note, beats); "-" rests are simply absent
MELODY = [
    [(0, "E5", 1), (1, "G5", 1), (2, "A5", 0.5), (2.5, "G5", 0.5), (3, "E5", 1)],
    [(0, "C5", 1.5), (1.5, "D5", 0.5), (2, "E5", 2)],
    [(0, "F5", 1), (1, "A5", 1), (2, "C6", 1), (3, "A5", 1)],
    [(0, "G5", 2), (2, "D5", 1), (3, "B4", 1)],
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 0.5), (2.5, "B5", 0.5), (3, "G5", 1)],
    [(0, "A5", 1.5), (1.5, "G5", 0.5), (2, "E5", 2)],
    [(0, "F5", 0.5), (0.5, "G5", 0.5), (1, "A5", 1), (2, "G5", 1), (3, "F5", 1)],
    [(0, "D5", 2), (2, "G5", 2)],
    [(0, "A5", 1), (1, "C6", 1), (2, "A5", 1), (3, "F5", 1)],
    [(0, "G5", 1), (1, "B5", 1), (2, "D6", 2)],
    [(0, "B5", 1), (1, "G5", 1), (2, "E5", 1), (3, "G5", 1)],
    [(0, "A5", 2), (2, "C6", 1), (3, "E6", 1)],
    [(0, "D6", 1), (1, "C6", 1), (2, "A5", 1), (3, "F5", 1)],
    [(0, "G5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "D5", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 2)],
    [(0, "G5", 1), (1, "E5", 1), (2, "C5", 2)],
]
MUSIC_RATE = 32000


def music():
    bar = 4 * BEAT
    length = bar * len(PROGRESSION)
    b = Buffer(length, MUSIC_RATE)
    r = MUSIC_RATE
    for i, ch in enumerate(PROGRESSION):
        t0 = i * bar
        for beat in range(4):  # soft marimba comping on the off-beats
            for n in CHORDS[ch]:
                b.add(t0 + beat * BEAT + BEAT / 2, tone(hz(n), 0.5, r, MARIMBA, decay=0.18), 0.09, wrap=True)
        for beat, n in ((0, BASS[ch]), (2, BASS[ch]), (3.5, BASS[ch])):
            b.add(t0 + beat * BEAT, tone(hz(n), 0.9, r, PLUCK, decay=0.3), 0.28, wrap=True)
        for beat, n, beats in MELODY[i]:
            b.add(t0 + beat * BEAT, tone(hz(n), beats * BEAT + 0.5, r, BELL, attack=0.01, decay=0.35 + beats * 0.15,
                                           vibrato=0.003), 0.22, wrap=True)
        for k in range(8):  # shaker on eighths, a soft kick on 1 and 3
            b.add(t0 + k * BEAT / 2, noise(0.06, r, decay=0.02, lowpass=0.9, highpass=0.97, seed=k), 0.05 if k % 2 else 0.03, wrap=True)
        for beat in (0, 2):
            b.add(t0 + beat * BEAT, tone(90, 0.18, r, SOFT, decay=0.05, glide_to=50), 0.3, wrap=True)
    return b.data, length


# ------------------------------------------------------------------ mastering
def write_wav(path, samples, rate):
    peak = max(1e-9, max(abs(x) for x in samples))
    scale = 0.5 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(x * scale * 32767)) for x in samples))


def stats(path):
    res = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    def get(key):
        m = re.search(rf"^{re.escape(key)}\s+(-?[\d.]+|-inf)", res, re.M)
        return float(m.group(1)) if m and m.group(1) != "-inf" else float("-inf")
    return {"peak": get("Pk lev dB"), "rms_pk": get("RMS Pk dB"), "rms": get("RMS lev dB"), "length": get("Length s")}


def read_wav(path):
    with wave.open(path, "rb") as w:
        n, rate = w.getnframes(), w.getframerate()
        data = struct.unpack(f"<{n * w.getnchannels()}h", w.readframes(n))
    return [x / 32768 for x in data], rate


def rms_peak_db(samples, rate, window=0.05):
    """Loudest 50 ms window, as sox's "RMS Pk dB" measures it."""
    n = max(1, int(window * rate))
    best = 0.0
    for i in range(0, max(1, len(samples) - n + 1), n // 2 or 1):
        seg = samples[i:i + n]
        best = max(best, sum(x * x for x in seg) / len(seg))
    return 10 * math.log10(best) if best > 0 else -200.0


def soft_limit(samples, ceiling):
    """Leaves samples below 70 % of the ceiling alone and bends the rest smoothly under it."""
    knee = ceiling * 0.7
    out = []
    for x in samples:
        a = abs(x)
        if a > knee:
            a = knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee))
        out.append(math.copysign(a, x))
    return out


def master(samples, rate, out_path, reverb=0, loop=False, quality=3):
    n_loop = len(samples)
    with tempfile.TemporaryDirectory() as tmp:
        raw, wet, done = (os.path.join(tmp, f) for f in ("raw.wav", "wet.wav", "done.wav"))
        if loop:
            samples = samples + samples  # reverb over two passes; keep the second, whose tail wraps
        write_wav(raw, samples, rate)
        fx = []
        if reverb:
            fx += ["reverb", str(reverb), "50", "60", "100", "10"]
        fx += ["trim", f"{n_loop}s", f"{n_loop}s"] if loop else ["pad", "0", "0.05" if reverb else "0"]
        subprocess.run(["sox", raw, wet] + fx, check=True)
        data, rate = read_wav(wet)
        ceiling = 10 ** (PEAK_CEILING / 20)
        for _ in range(3):  # loudness first, then bend the few peaks above the ceiling
            gain = 10 ** ((TARGET_RMS_PK - rms_peak_db(data, rate)) / 20)
            data = soft_limit([x * gain for x in data], ceiling)
        with wave.open(done, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(x * 32767)))) for x in data))
        tail = [] if loop else ["reverse", "silence", "1", "0.01", "-70d", "reverse"]
        subprocess.run(["sox", done, "-C", str(quality), out_path] + tail, check=True)
    return stats(out_path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", default="", help="make only the clip with this SOUND_ID name (or MUSIC)")
    args = ap.parse_args()
    out_dir = os.path.join(ASSETS, "sounds")
    os.makedirs(out_dir, exist_ok=True)
    table = []
    for sid, (name, fn, pmin, pmax, vol, rev) in enumerate(EFFECTS):
        rel = f"sounds/{name.lower()}.ogg"
        table.append({"Name": name, "soundId": sid, "audioClip": rel, "pitchMin": pmin, "pitchMax": pmax,
                      "volume": vol, "priority": 128})
        if args.only and args.only != name:
            continue
        st = master(fn(), RATE, os.path.join(ASSETS, rel), reverb=rev)
        print(f"{name:20s} {st['length']:5.2f}s peak {st['peak']:6.2f} dB  RMS-pk {st['rms_pk']:6.2f} dB")
    music_rel = "sounds/music_menu.ogg"
    if not args.only or args.only == "MUSIC":
        data, length = music()
        st = master(data, MUSIC_RATE, os.path.join(ASSETS, music_rel), reverb=35, loop=True, quality=2)
        print(f"{'MUSIC':20s} {st['length']:5.2f}s peak {st['peak']:6.2f} dB  RMS-pk {st['rms_pk']:6.2f} dB")
    doc = {"soundElements": table, "musicMenuClip": music_rel, "defaultMusicVolume": 0.3}
    with open(os.path.join(ASSETS, "data", "sounds.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
