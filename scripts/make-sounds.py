#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds/ as 16-bit mono WAV files.

Run from anywhere: python3 scripts/make-sounds.py. Only the standard library is used, and the
output is the same on every run (no randomness), so the committed files can be checked by
running it again. Each sound is made of notes: sine partials under an attack-decay envelope.
"""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def freq(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Track:
    def __init__(self, seconds):
        self.samples = [0.0] * int(round(seconds * RATE))

    def note(self, start, length, hz, level, partials=((1, 1.0),), attack=0.02, release=None,
             wrap=False):
        """Adds a note; with wrap, its tail past the end continues at the start (a loop)."""
        release = length * 0.6 if release is None else release
        n = int(length * RATE)
        first = int(start * RATE)
        total = len(self.samples)
        norm = sum(a for _, a in partials)
        for i in range(n):
            t = i / RATE
            if t < attack:
                env = t / attack
            elif t > length - release:
                env = max(0.0, (length - t) / release)
            else:
                env = 1.0
            env *= math.exp(-1.2 * t / length)
            v = sum(a * math.sin(2 * math.pi * hz * k * t) for k, a in partials) / norm
            j = first + i
            if j >= total:
                if not wrap:
                    break
                j -= total
            self.samples[j] += level * env * v

    def write(self, name):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        scale = min(1.0, 0.89 / peak)  # about -1 dBFS at most
        OUT.mkdir(parents=True, exist_ok=True)
        with wave.open(str(OUT / (name + ".wav")), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(
                struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767)))
                for s in self.samples))


PAD = ((1, 1.0), (2, 0.25), (3, 0.08))
BELL = ((1, 1.0), (2, 0.4), (4, 0.12))
HORN = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.2), (6, 0.1))


def menu():
    """A calm loop of exactly one minute: 16 bars of 4 beats at 64 beats a minute."""
    beat = 60.0 / 64.0
    bar = 4 * beat
    track = Track(16 * bar)
    # C, A minor, F, G, twice, then E minor, A minor, D minor, G, twice.
    chords = [
        (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [59, 62, 67]),
    ] * 2 + [
        (40, [59, 64, 67]), (45, [57, 60, 64]), (38, [57, 62, 65]), (43, [59, 62, 67]),
    ] * 2
    melody = [72, 76, 79, 76, 72, 69, 72, 76, 77, 72, 69, 72, 74, 71, 67, 71]
    for b, (bass, chord) in enumerate(chords):
        t0 = b * bar
        # Tails of the last bar ring over into the first: the loop has no seam.
        track.note(t0, bar * 1.2, freq(bass), 0.30, PAD, attack=0.4, release=1.5, wrap=True)
        for n in chord:
            track.note(t0, bar * 1.1, freq(n), 0.10, PAD, attack=0.8, release=1.6, wrap=True)
        # A slow arpeggio over the chord, one note a beat.
        for k in range(4):
            n = chord[k % 3] + 12 if k < 3 else melody[b]
            track.note(t0 + k * beat, beat * 1.8, freq(n), 0.12, BELL, attack=0.01,
                       release=beat * 1.2, wrap=True)
    track.write("menu")


def finish():
    """The finish horn: two blasts of a low chord, under a second in all."""
    track = Track(0.95)
    for start, length in ((0.0, 0.3), (0.4, 0.55)):
        for n, level in ((50, 0.5), (57, 0.3)):
            track.note(start, length, freq(n), level, HORN, attack=0.03, release=0.12)
    track.write("finish")


def click():
    track = Track(0.05)
    track.note(0.0, 0.05, 1800.0, 0.6, ((1, 1.0), (2, 0.3)), attack=0.001, release=0.045)
    track.write("click")


def level():
    """The template's base track: an eight-second loop of a pulsing bass and a bell."""
    beat = 0.5
    track = Track(16 * beat)
    for k in range(16):
        track.note(k * beat, beat, freq(36 + (k // 4) % 2 * 5), 0.4, PAD, attack=0.01,
                   release=0.3, wrap=True)
        if k % 4 == 0:
            track.note(k * beat, 4 * beat, freq(72 + (k // 4) * 2), 0.15, BELL, attack=0.01,
                       wrap=True)
    track.write("level")


def alarm():
    track = Track(0.8)
    for k in range(4):
        track.note(k * 0.2, 0.18, 880.0 if k % 2 == 0 else 660.0, 0.5, ((1, 1.0), (3, 0.3)),
                   attack=0.005, release=0.05)
    track.write("alarm")


def win():
    track = Track(1.4)
    for k, n in enumerate((60, 64, 67, 72)):
        track.note(k * 0.15, 1.4 - k * 0.15, freq(n), 0.3, BELL, attack=0.01)
    track.write("win")


def die():
    track = Track(1.2)
    for k, n in enumerate((64, 61, 58, 55)):
        track.note(k * 0.25, 0.5, freq(n), 0.35, PAD, attack=0.02)
    track.write("die")


if __name__ == "__main__":
    for make in (menu, finish, click, level, alarm, win, die):
        make()
