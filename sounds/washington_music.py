"""Washington's street music, for make_sounds.py: the park, the bank and the rest of the capital.

A small brass band strutting down the avenue with its tongue in its cheek: F major at 120 bpm,
straight, 12 bars: A (F F C7 F), A' (Bb F G7 C7), B (Dm Bb C7 F). A tuba plays oom on one and
three (root, then fifth) with a pickup into each new chord; snare taps and a flam march on the
off-beats over a bass drum on one and three; a horn section punches "pah" chords on two and four;
a fife whistles a proud tune that trips over itself (a cheeky chromatic slide) at the end of each
line; a glockenspiel rings the top note of every other bar. The same output on every run.
"""

import make_sounds as ms
from make_sounds import Noise, Track, midi_hz

TUBA = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08))
HORNS = ((1, 0.7), (2, 1.0), (3, 0.55), (4, 0.3), (5, 0.12))  # a bright brass stab
FIFE = ((1, 1.0), (2, 0.08), (3, 0.12))  # breathy and nearly pure
GLOCK = ((1, 1.0), (2.76, 0.25), (5.4, 0.08))
BEAT = 0.5  # 120 bpm: 11025 samples a beat, 24 s for the 12 bars

CHORDS = {  # tuba root, the horns' voicing
    "F": (41, [57, 60, 65]),
    "Bb": (46, [58, 62, 65]),
    "C7": (48, [58, 60, 64]),
    "G7": (43, [59, 62, 65]),
    "Dm": (50, [57, 62, 65]),
}
FORM = ["F", "F", "C7", "F", "Bb", "F", "G7", "C7", "Dm", "Bb", "C7", "F"]

# The fife: (bar, eighth, length in eighths, note).
TUNE = [
    (0, 0, 2, 72), (0, 2, 1, 69), (0, 3, 1, 72), (0, 4, 3, 77), (0, 7, 1, 76),
    (1, 0, 1, 74), (1, 1, 1, 72), (1, 2, 2, 69), (1, 4, 2, 65), (1, 6, 2, 69),
    (2, 0, 2, 70), (2, 2, 1, 72), (2, 3, 1, 70), (2, 4, 2, 67), (2, 6, 2, 64),
    (3, 0, 3, 65), (3, 4, 1, 69), (3, 5, 1, 68), (3, 6, 1, 67), (3, 7, 1, 66),
    (4, 0, 2, 65), (4, 2, 1, 70), (4, 3, 1, 74), (4, 4, 3, 77), (4, 7, 1, 74),
    (5, 0, 2, 72), (5, 2, 2, 69), (5, 4, 2, 72), (5, 6, 2, 77),
    (6, 0, 2, 79), (6, 2, 1, 77), (6, 3, 1, 74), (6, 4, 2, 71), (6, 6, 2, 67),
    (7, 0, 4, 72), (7, 4, 1, 76), (7, 5, 1, 75), (7, 6, 1, 74), (7, 7, 1, 73),
    (8, 0, 2, 74), (8, 2, 1, 77), (8, 3, 1, 74), (8, 4, 2, 69), (8, 6, 2, 74),
    (9, 0, 3, 74), (9, 3, 1, 72), (9, 4, 2, 70), (9, 6, 2, 65),
    (10, 0, 1, 67), (10, 1, 1, 69), (10, 2, 1, 70), (10, 3, 1, 72), (10, 4, 2, 76),
    (10, 6, 1, 79), (10, 7, 1, 78),
    (11, 0, 3, 77), (11, 4, 1, 72), (11, 5, 1, 69), (11, 6, 2, 67),
]


def fondo_washington():
    tr = Track(ms.LENGTHS["fondo_washington"], loop=True)
    noise = Noise(59)
    eighth = BEAT / 2.0
    for bar, name in enumerate(FORM):
        root, voicing = CHORDS[name]
        next_root = CHORDS[FORM[(bar + 1) % len(FORM)]][0]
        t0 = bar * 4 * BEAT
        # The tuba: root on one, the fifth below on three, and a step into the next chord.
        for beat, step, amp in ((0, 0, 0.34), (2, -5, 0.3)):
            tr.tone(t0 + beat * BEAT, 0.28, midi_hz(root + step), amp, TUBA, attack_s=0.012,
                    decay_s=0.3, release_s=0.12, slide=(-0.5, 0.02))
        if next_root != root:
            lean = next_root - 2 if next_root > root else next_root + 2
            tr.tone(t0 + 3.5 * BEAT, 0.14, midi_hz(lean), 0.22, TUBA, attack_s=0.01,
                    decay_s=0.15, release_s=0.08)
        # The horns' "pah" on two and four, short and bright.
        for beat in (1, 3):
            for n in voicing:
                tr.tone(t0 + beat * BEAT, 0.09, midi_hz(n), 0.045, HORNS, attack_s=0.008,
                        decay_s=0.12, release_s=0.06)
        # Drums: bass drum on one and three, snare on two and four, a flam on the last off-beat.
        for beat in range(4):
            if beat % 2 == 0:
                tr.kick(t0 + beat * BEAT, 0.11 if beat == 0 else 0.08)
            else:
                tr.brush(t0 + beat * BEAT, 0.002, 0.07, 0.2, noise, dark=0.35)
            tr.hiss(t0 + beat * BEAT + eighth, 0.015, 0.035, noise)
        tr.brush(t0 + 3.5 * BEAT - 0.03, 0.002, 0.03, 0.08, noise, dark=0.35)
        tr.brush(t0 + 3.5 * BEAT, 0.002, 0.05, 0.14, noise, dark=0.35)
        if bar % 2 == 1:  # the glockenspiel on the chord's top note
            tr.tone(t0, 0.05, midi_hz(voicing[-1] + 24), 0.05, GLOCK, attack_s=0.002,
                    decay_s=0.35, release_s=0.3)
    for bar, start, length, note in TUNE:
        dur = length * eighth
        held = length >= 3
        tr.tone((bar * 8 + start) * eighth, dur * 0.85, midi_hz(note), 0.12 if held else 0.1,
                FIFE, attack_s=0.02, release_s=0.05, vibrato=(5.5, 0.006) if held else (0.0, 0.0),
                slide=(-0.6, 0.025) if held else (0.0, 0.0))
    return tr.leveled(ms.ROOM_MUSIC_RMS)


MUSIC = (("fondo_washington", fondo_washington),)
