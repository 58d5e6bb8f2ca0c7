#!/usr/bin/env python3
"""Writes the game's own synthesized sounds as 22050 Hz mono 16-bit WAV files.

    python3 make_sounds.py OUT_DIR

Standard library only. The output is the same on every run (no clock, a fixed noise seed), so
the lengths declared in the art stay exact. Loops are rendered into a ring buffer: the tails of
the last notes wrap round to the start, so the loop point is seamless.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi

# name -> length in samples; the art declares the same lengths in ms (samples * 1000 / RATE).
LENGTHS = {
    "fondo_suspenso": 16 * RATE,  # 16000 ms: 8 bars at 120 bpm
    "detect_audio": RATE * 12 // 100,  # 120 ms
    "gana2": 8 * RATE,  # 8000 ms: 4 bars at 120 bpm
}


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Noise:
    """A small linear congruential generator: the same noise everywhere, whatever Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


class Track:
    def __init__(self, samples, loop):
        self.buf = [0.0] * samples
        self.loop = loop

    def add(self, index, value):
        n = len(self.buf)
        if self.loop:
            self.buf[index % n] += value
        elif 0 <= index < n:
            self.buf[index] += value

    def tone(self, start_s, dur_s, hz, amp, partials=((1, 1.0),), attack_s=0.005,
             decay_s=None, release_s=0.05, vibrato=(0.0, 0.0)):
        """A note: additive partials, a linear attack, then either an exponential decay
        (decay_s, a pluck) or a held level that fades out over release_s after dur_s."""
        start = int(round(start_s * RATE))
        length = int((dur_s + release_s) * RATE)
        total = sum(a for _, a in partials)
        vib_rate, vib_depth = vibrato
        phase = 0.0
        for i in range(length):
            t = i / RATE
            if t < attack_s:
                env = t / attack_s
            elif decay_s is not None:
                env = math.exp(-(t - attack_s) / decay_s)
            else:
                env = 1.0
            if t > dur_s:
                env *= max(0.0, 1.0 - (t - dur_s) / release_s)
            f = hz
            if vib_depth:
                f = hz * (1.0 + vib_depth * math.sin(TWO_PI * vib_rate * t))
            phase += TWO_PI * f / RATE
            s = 0.0
            for k, a in partials:
                s += a * math.sin(k * phase)
            self.add(start + i, amp * env * s / total)

    def kick(self, start_s, amp):
        start = int(round(start_s * RATE))
        phase = 0.0
        for i in range(int(0.22 * RATE)):
            t = i / RATE
            f = 48.0 + 90.0 * math.exp(-t / 0.03)
            phase += TWO_PI * f / RATE
            self.add(start + i, amp * math.exp(-t / 0.07) * math.sin(phase))

    def hiss(self, start_s, dur_s, amp, noise, bright=True):
        """A noise burst: hats when bright (first difference: a crude high-pass), a snare's
        body otherwise."""
        start = int(round(start_s * RATE))
        prev = 0.0
        for i in range(int(dur_s * 4 * RATE)):
            t = i / RATE
            n = noise.next()
            s = n - prev if bright else n
            prev = n
            self.add(start + i, amp * math.exp(-t / dur_s) * s)

    def normalized(self, peak):
        top = max(abs(v) for v in self.buf) or 1.0
        return [v * peak / top for v in self.buf]


def write_wav(path, samples):
    data = struct.pack("<%dh" % len(samples),
                       *(max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


BEAT = 0.5  # 120 bpm
PLUCK = ((1, 1.0), (2, 0.35), (3, 0.12))
PAD = ((1, 1.0), (2, 0.25), (3, 0.08))
SQUAREISH = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))


def fondo_suspenso():
    """Title music: a minor arpeggio over a soft pad, a walking bass, a light beat and a
    theremin line for the flying saucers. A minor: Am F Dm E, two bars each."""
    tr = Track(LENGTHS["fondo_suspenso"], loop=True)
    noise = Noise(7)
    chords = [
        (57, [57, 60, 64]),  # Am
        (53, [53, 57, 60]),  # F
        (50, [50, 53, 57]),  # Dm
        (52, [52, 56, 59]),  # E (the G sharp keeps it unresolved)
    ]
    arp = [0, 1, 2, 3, 2, 1, 2, 1]  # positions in root, third, fifth, octave
    bar = 4 * BEAT
    for c, (root, tones) in enumerate(chords):
        t0 = c * 2 * bar
        up = [tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[0] + 24]
        for step in range(16):
            note = up[arp[step % 8]]
            accent = 1.0 if step % 4 == 0 else 0.7
            tr.tone(t0 + step * BEAT / 2, 0.05, midi_hz(note), 0.16 * accent, PLUCK,
                    attack_s=0.004, decay_s=0.22, release_s=0.5)
        for n in tones:
            tr.tone(t0, 2 * bar - 0.4, midi_hz(n), 0.07, PAD, attack_s=0.9, release_s=0.9,
                    vibrato=(0.3, 0.002))
        for beat in range(8):
            bass = root - 12 if beat % 2 == 0 else root - 5
            tr.tone(t0 + beat * BEAT, 0.3, midi_hz(bass), 0.2, PAD, attack_s=0.01,
                    decay_s=0.35, release_s=0.2)
    for beat in range(32):
        t = beat * BEAT
        if beat % 2 == 0:
            tr.kick(t, 0.28)
        tr.hiss(t + BEAT / 2, 0.02, 0.045, noise)
    # Theremin: E5 D5 C5 B4 over the four chords, entering a beat late.
    for c, note in enumerate([76, 74, 72, 71]):
        tr.tone(c * 2 * bar + BEAT, 2 * bar - 1.6, midi_hz(note), 0.09, ((1, 1.0), (2, 0.1)),
                attack_s=0.5, release_s=0.6, vibrato=(5.5, 0.006))
    return tr.normalized(0.7)


def detect_audio():
    """The audio probe: a short, quiet blip."""
    tr = Track(LENGTHS["detect_audio"], loop=False)
    tr.tone(0.0, 0.02, 1320.0, 1.0, ((1, 1.0), (2, 0.2)), attack_s=0.004, decay_s=0.025,
            release_s=0.09)
    samples = tr.buf
    fade = int(0.01 * RATE)  # end at silence, whatever is left of the decay
    for i in range(fade):
        samples[-1 - i] *= i / fade
    top = max(abs(v) for v in samples) or 1.0
    return [v * 0.2 / top for v in samples]


def gana2():
    """Ending music: a bouncy C major loop (C F G C) with a fanfare-like tune."""
    tr = Track(LENGTHS["gana2"], loop=True)
    noise = Noise(11)
    bar = 4 * BEAT
    chords = [(48, [60, 64, 67]), (53, [60, 65, 69]), (55, [62, 67, 71]), (48, [60, 64, 67])]
    for c, (root, tones) in enumerate(chords):
        t0 = c * bar
        for beat in range(4):
            bass = root if beat % 2 == 0 else root + 7
            tr.tone(t0 + beat * BEAT, 0.18, midi_hz(bass - 12), 0.22, PAD, attack_s=0.005,
                    decay_s=0.18, release_s=0.1)
            for n in tones:  # off-beat stabs
                tr.tone(t0 + beat * BEAT + BEAT / 2, 0.08, midi_hz(n), 0.05, SQUAREISH,
                        attack_s=0.003, decay_s=0.09, release_s=0.08)
    tune = [67, 72, 76, 79, 81, 79, 77, 81, 79, 77, 76, 74, 72, 76, 72, None]
    for i, note in enumerate(tune):
        if note is None:
            continue
        tr.tone(i * BEAT, 0.1, midi_hz(note), 0.15, PLUCK, attack_s=0.004, decay_s=0.2,
                release_s=0.3)
        tr.tone(i * BEAT + BEAT / 2, 0.05, midi_hz(note + 12), 0.05, PLUCK, attack_s=0.004,
                decay_s=0.08, release_s=0.1)
    for beat in range(16):
        t = beat * BEAT
        if beat % 2 == 0:
            tr.kick(t, 0.3)
        else:
            tr.hiss(t, 0.06, 0.12, noise, bright=False)
        tr.hiss(t + BEAT / 2, 0.015, 0.05, noise)
    return tr.normalized(0.75)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_sounds.py OUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in (("fondo_suspenso", fondo_suspenso), ("detect_audio", detect_audio),
                       ("gana2", gana2)):
        samples = make()
        assert len(samples) == LENGTHS[name], name
        write_wav(os.path.join(out, name + ".wav"), samples)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
