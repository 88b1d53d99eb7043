#!/usr/bin/env python3
"""Checks the sound clips named by assets/data/sounds.json: present, under 300 KB, sample peak
below 0 dBFS, and loudness (RMS of the loudest 50 ms window) within 3 dB of the median.

Usage: tools/sound/check_sounds.py   (prints one line per clip; exit status 1 on any failure)
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folders free of caches
sys.path.insert(0, HERE)
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
from make_sounds import read_wav, rms_peak_db  # noqa: E402

MAX_BYTES = 300 * 1024
LOUDNESS_SPREAD_DB = 3.0


def measure(path):
    res = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    peak = float(re.search(r"^Pk lev dB\s+(-?[\d.]+)", res, re.M).group(1))
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        subprocess.run(["sox", path, "-b", "16", wav], check=True)
        data, rate = read_wav(wav)
    return peak, rms_peak_db(data, rate), len(data) / rate


def main():
    table = json.load(open(os.path.join(ASSETS, "data", "sounds.json")))
    clips = [(e["Name"], e["audioClip"]) for e in table["soundElements"]] + [("MUSIC", table["musicMenuClip"])]
    rows, failures = [], []
    for name, rel in clips:
        path = os.path.join(ASSETS, rel)
        if not os.path.isfile(path):
            failures.append(f"{name}: missing {rel}")
            continue
        size = os.path.getsize(path)
        peak, loud, secs = measure(path)
        rows.append((name, rel, size, secs, peak, loud))
        if size >= MAX_BYTES:
            failures.append(f"{name}: {size} bytes")
        if peak >= 0.0:
            failures.append(f"{name}: peak {peak} dBFS")
    median = statistics.median(r[5] for r in rows)
    print(f"{'clip':20s} {'file':28s} {'bytes':>7s} {'secs':>6s} {'peak dB':>8s} {'loud dB':>8s}")
    for name, rel, size, secs, peak, loud in rows:
        print(f"{name:20s} {rel:28s} {size:7d} {secs:6.2f} {peak:8.2f} {loud:8.2f}")
        if abs(loud - median) > LOUDNESS_SPREAD_DB:
            failures.append(f"{name}: loudness {loud:.2f} dB, median {median:.2f} dB")
    print(f"median loudness {median:.2f} dB, spread {min(r[5] for r in rows):.2f} .. {max(r[5] for r in rows):.2f} dB")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
