#!/usr/bin/env python3
"""Makes the game's sounds as WAV files in this folder (python3 only):
"click" (a short soft click) and "music" (a simple looping tune).
The front end plays resources/sounds/<name>.wav for a sound source's clip name.
Run: python3 resources/sounds/make_sounds.py
"""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def click():
    n = int(RATE * 0.06)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 90)
        out.append(0.6 * env * (math.sin(2 * math.pi * 1800 * t) * 0.6 + math.sin(2 * math.pi * 900 * t) * 0.4))
    return out


def note(freq, length, volume=0.25):
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.02)
        release = min(1.0, (length - t) / 0.08)
        env = max(0.0, min(attack, release))
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t) + 0.1 * math.sin(6 * math.pi * freq * t)
        out.append(volume * env * s / 1.4)
    return out


def music():
    # A calm tune in C major; the last note leads back to the first for looping.
    a4 = 440.0
    names = {"C4": -9, "D4": -7, "E4": -5, "F4": -4, "G4": -2, "A4": 0, "B4": 2, "C5": 3, "D5": 5, "E5": 7}
    tune = ["E4", "G4", "C5", "G4", "A4", "G4", "E4", "D4",
            "F4", "A4", "D5", "A4", "B4", "G4", "D4", "G4",
            "E4", "G4", "C5", "E5", "D5", "C5", "A4", "G4",
            "F4", "E4", "D4", "G4", "E4", "D4", "C4", "G4"]
    beat = 0.3
    out = []
    for name in tune:
        out += note(a4 * 2 ** (names[name] / 12.0), beat)
    return out


def main():
    write_wav(os.path.join(HERE, "click.wav"), click())
    write_wav(os.path.join(HERE, "music.wav"), music())


if __name__ == "__main__":
    main()
