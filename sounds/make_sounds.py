#!/usr/bin/env python3
"""Writes the game's own synthesized sounds as 22050 Hz mono 16-bit WAV files.

    python3 make_sounds.py OUT_DIR

Standard library only. The output is the same on every run (no clock, a fixed noise seed), so
the lengths declared in the art stay exact. Loops are rendered into a ring buffer: the tails of
the last notes wrap round to the start, so the loop point is seamless. check_sounds.py measures
the output (peaks, levels, DC offset, seams).
"""

import importlib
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
    "fondo_celda": 12 * 4 * 12348,  # 26880 ms: 12 bars of 560 ms beats (about 107 bpm)
    "murkel_music": 12 * 4 * 8820,  # 19200 ms: 12 bars at 150 bpm
    "fondo_washington": 12 * 4 * 11025,  # 24000 ms: 12 bars at 120 bpm (washington_music.py)
    "laser_transforma": RATE * 12 // 10,  # 1200 ms
    "laser_transforma_corto": RATE // 2,  # 500 ms
    "laser_aviso_listo": RATE * 6 // 10,  # 600 ms
    "cartoon_sorprende": RATE,  # 1000 ms
    "Pierde": 2 * RATE,  # 2000 ms
    "psicosis": RATE * 3 // 2,  # 1500 ms
    "test_voz_hola": RATE * 6 // 5,  # 1200 ms: the test talking head's line, off the page
    # The pier's effects and the button press (effects.py); every length a whole 20 ms.
    "boton_click": RATE * 60 // 1000,
    "objeto_pop": RATE * 160 // 1000,
    "lata_clank": RATE * 420 // 1000,
    "agua_plop": RATE * 360 // 1000,
    "cana_lanza": RATE * 600 // 1000,
    "cana_carrete": RATE * 1200 // 1000,
    "cae_silbato": RATE * 480 // 1000,
    "chapuzon": RATE,
    "burbujas": RATE * 800 // 1000,
    "escupe": RATE * 400 // 1000,
    "chancho_chirrido": RATE * 400 // 1000,
    "golpe_piso": RATE * 500 // 1000,
    # The parks' effects (park_effects.py).
    "bateria_saca": RATE * 500 // 1000,
    "monociclo_falla": RATE * 740 // 1000,
    "dron_zumbido": RATE * 600 // 1000,
    "moneda_tintineo": RATE * 500 // 1000,
    # The alley's: the thief's shovel and frying pan on the hero's head, the container's lid.
    "golpe_bonk": RATE * 500 // 1000,
    "tapa_golpe": RATE * 460 // 1000,
    # The laboratory's: the formula brewing in its flask, the flask handed over (lab_effects.py).
    "formula_burbujea": RATE * 1800 // 1000,
    "formula_tintineo": RATE * 400 // 1000,
    # The jungle's (jungle_effects.py): the brush, the arrow, the anaconda, the glue.
    "pincel_brocha": RATE * 300 // 1000,
    "flecha_zumba": RATE * 420 // 1000,
    "flecha_clava": RATE * 400 // 1000,
    "serpiente_silba": RATE * 900 // 1000,
    "serpiente_enrosca": RATE * 800 // 1000,
    "pegamento_chicle": RATE * 600 // 1000,
    # The government building's: the gate, the guard's keypad, the mosquito drone
    # (gobierno_effects.py).
    "reja_chirrido": RATE * 600 // 1000,
    "teclado_pitido": RATE * 120 // 1000,
    "mosquito_zumbido": RATE,
    # Outside the laboratory (yard_effects.py): the crossbow, the rope, the keypad, the gate,
    # the robot dogs.
    "ballesta_disparo": RATE * 500 // 1000,
    "soga_desliza": RATE * 1400 // 1000,
    "teclado_bip": RATE * 340 // 1000,
    "puerta_abre": RATE * 900 // 1000,
    "perro_ladra": RATE * 500 // 1000,
    # The Area 51 hangar and the flight to space (hangar_effects.py): the ladder, the airship's
    # hatch and engines, the roof, the arrival at the mothership.
    "escalera_metal": RATE * 300 // 1000,
    "nave_puerta": RATE * 600 // 1000,
    "nave_despega": RATE * 2400 // 1000,
    "techo_cruje": RATE * 1200 // 1000,
    "nave_entra": RATE * 1600 // 1000,
    # The strong alien's room (fortachon_effects.py): his ray gun, the ice set, slid and broken.
    "rayo_fortachon": RATE * 600 // 1000,
    "hielo_congela": RATE * 800 // 1000,
    "hielo_desliza": RATE * 900 // 1000,
    "hielo_rompe": RATE * 700 // 1000,
    # The cockpit, the landing and the return to Earth (return_effects.py): the controls, the
    # descent and the touchdown, the hatch, the crew running off, the slip in the sand.
    "pilot_mandos": RATE * 400 // 1000,
    "landing_desciende": RATE * 4000 // 1000,
    "landing_toque": RATE * 800 // 1000,
    "return_compuerta": RATE * 800 // 1000,
    "return_lagartijas": RATE * 1500 // 1000,
    "return_resbalon": RATE * 600 // 1000,
    # The ventilation room (ventilacion_effects.py): the leader's ray, the drone on his helmet,
    # his turning into a lizard, the plunger on the wall, the gas in the pipes.
    "ventilacion_rayo": RATE * 500 // 1000,
    "ventilacion_clang": RATE * 600 // 1000,
    "ventilacion_puf": RATE * 700 // 1000,
    "ventilacion_ventosa": RATE * 400 // 1000,
    "ventilacion_gas": RATE * 2000 // 1000,
    # The corridor before the strong alien's room (previo_fortachon_effects.py): the cage trap
    # disarmed.
    "previo_jaula_desarma": RATE * 1600 // 1000,
    # The statue and television rooms (tv_effects.py): the guards' ray gun, the dart, the snore,
    # the television switched off, the magnet thrown and landing, the dust-up behind the statue.
    "tv_rayo": RATE * 500 // 1000,
    "tv_dardo": RATE * 300 // 1000,
    "tv_ronquido": RATE * 900 // 1000,
    "tv_apaga": RATE * 600 // 1000,
    "estatua_iman_lanza": RATE * 400 // 1000,
    "estatua_iman_golpe": RATE * 400 // 1000,
    "estatua_pelea": RATE * 800 // 1000,
}

# The test head's line: three syllables, its mouth shut between them. The lip-sync points that
# the tests give the line (ms) are the edges of these gaps and the end of the last syllable.
TEST_VOICE_SYLLABLES = ((0.04, 0.26), (0.45, 0.72), (0.90, 1.14))

# The loops and their bars in samples: check_sounds.py holds each to a whole number of bars and
# its seam to the look of its other downbeats.
LOOPS = {
    "fondo_suspenso": 4 * RATE // 2,
    "gana2": 4 * RATE // 2,
    "fondo_celda": 4 * 12348,
    "murkel_music": 4 * 8820,
    "fondo_washington": 4 * 11025,
}
# The rooms' music sits under the balloons: both at one level, 4 dB under the title music's.
ROOM_MUSIC = ("fondo_celda", "murkel_music", "fondo_washington")
ROOM_MUSIC_RMS = 0.0794  # -22.0 dBFS; the title music is at -17.9 dBFS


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
             decay_s=None, release_s=0.05, vibrato=(0.0, 0.0), slide=(0.0, 0.0)):
        """A note: additive partials, a linear attack, then either an exponential decay
        (decay_s, a pluck) or a held level that fades out over release_s after dur_s.
        slide = (semitones, seconds): the note starts that far off its pitch and settles on it
        with that time constant (a pluck's snap, a scoop, a bubble's bloop). Partials above
        10 kHz are left out, so nothing folds back under the 11025 Hz limit."""
        start = int(round(start_s * RATE))
        length = int((dur_s + release_s) * RATE)
        total = sum(a for _, a in partials)
        top = hz * 2.0 ** (max(0.0, slide[0]) / 12.0) * (1.0 + vibrato[1])
        partials = [(k, a) for k, a in partials if k * top < 10000.0]
        vib_rate, vib_depth = vibrato
        slide_st, slide_s = slide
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
            if slide_st:
                f *= 2.0 ** (slide_st * math.exp(-t / slide_s) / 12.0)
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

    def brush(self, start_s, attack_s, decay_s, amp, noise, dark):
        """Filtered noise with a swelling attack: a brush stirred on the snare (dark near 1: a
        soft swish) or tapped (dark lower: a brighter tick). One-pole low-pass; the decay runs
        five time constants, to silence."""
        start = int(round(start_s * RATE))
        y = 0.0
        for i in range(int((attack_s + 5.0 * decay_s) * RATE)):
            t = i / RATE
            y += (noise.next() - y) * (1.0 - dark)
            if t < attack_s:
                env = t / attack_s
            else:
                env = math.exp(-(t - attack_s) / decay_s)
            self.add(start + i, amp * env * y)

    def normalized(self, peak):
        top = max(abs(v) for v in self.buf) or 1.0
        return [v * peak / top for v in self.buf]

    def leveled(self, rms, peak_limit=0.8):
        """A loop at a given loudness: the mean taken out (a loop may shift by a constant
        without a seam), then scaled to that RMS; a mix whose peak would pass peak_limit there
        stops the build rather than clip."""
        mean = sum(self.buf) / len(self.buf)
        out = [v - mean for v in self.buf]
        scale = rms / math.sqrt(sum(v * v for v in out) / len(out))
        out = [v * scale for v in out]
        top = max(abs(v) for v in out)
        if top > peak_limit:
            raise ValueError("peak %.3f at RMS %.4f passes %.2f" % (top, rms, peak_limit))
        return out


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


# ---- The rooms' music ----

PIZZ = ((1, 1.0), (2, 0.6), (3, 0.3), (4, 0.12))  # a plucked double bass
MUTED = ((1, 0.6), (2, 1.0), (3, 0.7), (4, 0.35), (5, 0.15))  # a muted trumpet: nasal, dark top
MALLET = ((1, 1.0), (4, 0.12))  # a soft vibraphone-like stab
CELDA_BEAT = 0.56  # about 107 bpm, swung: 12348 samples a beat, 26.88 s for the 12 bars


def swung(bar, eighth, beat):
    """The start of an eighth note (0..7 in a four-beat bar), the off-beats swung late."""
    return (bar * 4 + eighth // 2) * beat + (eighth % 2) * beat * 2.0 / 3.0


def fondo_celda():
    """The rooms' music: a sneaky cartoon-spy groove in E minor, swung. A plucked bass walks
    chromatically, brushes stir the snare, a ride ticks ding-ding-a-ding, soft mallet chords
    tiptoe on the off-beats, and a muted trumpet sneaks a phrase with a blue note in it.
    Twelve bars: A (Em Em Am B7), A' (Em Em C7 B7), B (Am Em F7 B7), back to the top."""
    tr = Track(LENGTHS["fondo_celda"], loop=True)
    noise = Noise(23)
    beat = CELDA_BEAT
    chords = {  # bass root, the mallets' voicing
        "Em": (40, [55, 59, 61, 64]),  # Em6
        "Am": (45, [57, 60, 64, 66]),  # Am6
        "B7": (47, [57, 59, 63, 66]),
        "C7": (48, [58, 60, 64, 67]),
        "F7": (41, [57, 60, 63, 65]),
    }
    form = ["Em", "Em", "Am", "B7", "Em", "Em", "C7", "B7", "Am", "Em", "F7", "B7"]
    walk_up = [(0, 0, 1.0), (2, 7, 0.9), (3, 12, 0.35), (4, 9, 0.85), (6, 10, 0.85)]
    walk_down = [(0, 12, 1.0), (2, 10, 0.9), (3, 7, 0.35), (4, 7, 0.85), (5, 6, 0.5), (6, 5, 0.85)]
    for bar, name in enumerate(form):
        root, voicing = chords[name]
        next_root = chords[form[(bar + 1) % len(form)]][0]
        walk = walk_down if bar > 0 and form[bar - 1] == name else walk_up
        for eighth, step, accent in walk:
            tr.tone(swung(bar, eighth, beat), 0.12, midi_hz(root + step), 0.3 * accent, PIZZ,
                    attack_s=0.003, decay_s=0.16, release_s=0.15, slide=(0.4, 0.015))
        # The last eighth leans into the next bar's root from a half step away.
        lean = next_root + 1 if next_root < root else next_root - 1
        tr.tone(swung(bar, 7, beat), 0.1, midi_hz(lean), 0.22, PIZZ, attack_s=0.003,
                decay_s=0.12, release_s=0.12, slide=(0.4, 0.015))
        for eighth in (3, 7):  # the tiptoe chords
            for n in voicing:
                tr.tone(swung(bar, eighth, beat), 0.06, midi_hz(n), 0.04, MALLET,
                        attack_s=0.004, decay_s=0.1, release_s=0.12)
        t0 = bar * 4 * beat
        for b in range(4):  # brushes: a stir on every beat, a tap on two and four
            tr.brush(t0 + b * beat, 0.12, 0.09, 0.16, noise, dark=0.93)
            if b % 2 == 1:
                tr.brush(t0 + b * beat, 0.002, 0.05, 0.16, noise, dark=0.45)
            else:
                tr.kick(t0 + b * beat, 0.09 if b == 0 else 0.05)
        for eighth, amp in ((0, 0.06), (2, 0.06), (3, 0.035), (4, 0.06), (6, 0.06), (7, 0.035)):
            tr.hiss(swung(bar, eighth, beat), 0.02, amp, noise)  # the ride's ding-ding-a-ding
    # The muted trumpet: (bar, eighth, length in beats, note).
    phrase = [
        (0, 1, 0.3, 64), (0, 2, 0.3, 67), (0, 3, 0.3, 69), (0, 4, 1.3, 70), (0, 7, 0.3, 71),
        (1, 1, 0.3, 76), (1, 2, 0.3, 74), (1, 3, 0.3, 71), (1, 4, 0.8, 67), (1, 6, 0.3, 64),
        (2, 1, 0.3, 69), (2, 2, 0.3, 72), (2, 3, 0.3, 76), (2, 4, 1.3, 75), (2, 7, 0.3, 76),
        (3, 0, 0.5, 75), (3, 2, 0.3, 71), (3, 3, 0.3, 69), (3, 4, 0.9, 66), (3, 6, 0.3, 63),
        (4, 1, 0.3, 64), (4, 2, 0.3, 67), (4, 3, 0.3, 69), (4, 4, 1.3, 70), (4, 7, 0.3, 71),
        (5, 1, 0.3, 76), (5, 2, 0.3, 79), (5, 3, 0.3, 76), (5, 4, 0.8, 74), (5, 6, 0.3, 71),
        (6, 1, 0.3, 64), (6, 2, 0.3, 67), (6, 3, 0.3, 70), (6, 4, 1.3, 72), (6, 7, 0.3, 71),
        (7, 0, 0.3, 71), (7, 1, 0.3, 69), (7, 2, 0.3, 66), (7, 3, 0.3, 63), (7, 4, 1.6, 71),
        (8, 0, 1.5, 76), (8, 4, 0.3, 74), (8, 5, 0.3, 72), (8, 6, 0.3, 69),
        (9, 0, 1.5, 71), (9, 4, 0.3, 70), (9, 5, 0.3, 69), (9, 6, 0.3, 67),
        (10, 0, 0.9, 69), (10, 2, 0.9, 72), (10, 4, 1.3, 75),
        (11, 0, 0.3, 75), (11, 1, 0.3, 71), (11, 2, 0.3, 69), (11, 3, 0.3, 66), (11, 4, 0.9, 63),
    ]
    for bar, eighth, beats, note in phrase:
        held = beats > 0.5
        tr.tone(swung(bar, eighth, beat), beats * beat, midi_hz(note), 0.13 if held else 0.11,
                MUTED, attack_s=0.025, release_s=0.07,
                vibrato=(5.0, 0.005) if held else (0.0, 0.0),
                slide=(-1.0, 0.04) if held else (0.0, 0.0))
    return tr.leveled(ROOM_MUSIC_RMS)


BUBBLE = ((1, 1.0), (2, 0.15))
RUBBER = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.1))  # a round synth bass
ORGAN = ((1, 1.0), (2, 0.2), (3, 0.5), (5, 0.2))  # a thin, reedy lead
MURKEL_BEAT = 0.4  # 150 bpm, straight: 8820 samples a beat, 19.2 s for the 12 bars


def murkel_music():
    """The partner's hideout: a bouncy mad-scientist march in G minor. A rubbery bass hops
    oom-pah with staccato chords, synth bubbles bloop up in sixteenths (picked by the fixed noise,
    so the same every run), a woodblock ticks, and a reedy lead plays a chromatic, giggling tune
    that runs up to a wobbling high G. Twelve bars: A (Gm Gm Cm D7), A' (Gm Eb7 D7 Gm),
    B (Cm Gm Ab7 D7)."""
    tr = Track(LENGTHS["murkel_music"], loop=True)
    noise = Noise(31)
    beat = MURKEL_BEAT
    chords = {  # bass root, the oom-pah chord, the bubbles' notes
        "Gm": (43, [62, 67, 70], [79, 82, 86, 91]),
        "Cm": (48, [63, 67, 72], [79, 84, 87, 91]),
        "D7": (50, [62, 66, 72], [78, 81, 84, 86]),
        "Eb7": (51, [61, 67, 70], [79, 82, 85, 87]),
        "Ab7": (44, [60, 63, 66], [78, 80, 84, 87]),
    }
    form = ["Gm", "Gm", "Cm", "D7", "Gm", "Eb7", "D7", "Gm", "Cm", "Gm", "Ab7", "D7"]
    for bar, name in enumerate(form):
        root, chord, bubbles = chords[name]
        t0 = bar * 4 * beat
        for b in range(4):
            t = t0 + b * beat
            if b % 2 == 0:  # oom: the root, then the fifth under it, with a rubbery bwop
                bass = root if b == 0 else root - 5
                tr.tone(t, 0.16, midi_hz(bass), 0.34, RUBBER, attack_s=0.004, decay_s=0.14,
                        release_s=0.12, slide=(-3.0, 0.02))
                tr.kick(t, 0.12)
            else:  # pah
                for n in chord:
                    tr.tone(t, 0.05, midi_hz(n), 0.055, SQUAREISH, attack_s=0.003,
                            decay_s=0.06, release_s=0.06)
                tr.hiss(t, 0.05, 0.07, noise, bright=False)
            tr.hiss(t + beat / 2, 0.012, 0.03, noise)
        # The bass hops up an octave on the last off-beat.
        tr.tone(t0 + 3.5 * beat, 0.08, midi_hz(root + 12), 0.2, RUBBER, attack_s=0.004,
                decay_s=0.08, release_s=0.08, slide=(-5.0, 0.015))
        for sixteenth in range(16):
            pick = noise.next()  # the same bubbles every run: the noise has a fixed seed
            if pick < -0.35:
                continue
            note = bubbles[int((pick + 1.0) * 2.0) % len(bubbles)]
            tr.tone(t0 + sixteenth * beat / 4, 0.02, midi_hz(note), 0.05, BUBBLE,
                    attack_s=0.002, decay_s=0.045, release_s=0.06, slide=(-12.0, 0.012))
        if bar % 2 == 1:  # the woodblock: tock-tock at the bar's end
            for k, hz in ((0, 1760.0), (1, 1320.0)):
                tr.tone(t0 + (3.25 + 0.5 * k) * beat, 0.005, hz, 0.11, ((1, 1.0), (3, 0.2)),
                        attack_s=0.001, decay_s=0.025, release_s=0.05)
    # The lead: (bar, eighth, length in beats, note); straight eighths.
    tune = [
        (0, 0, 0.4, 74), (0, 2, 0.3, 75), (0, 3, 0.3, 74), (0, 4, 0.3, 73), (0, 5, 0.3, 74),
        (0, 7, 0.3, 67),
        (1, 0, 0.3, 70), (1, 1, 0.3, 69), (1, 2, 0.3, 70), (1, 3, 0.3, 72), (1, 4, 1.4, 74),
        (2, 0, 0.4, 75), (2, 2, 0.3, 79), (2, 3, 0.3, 75), (2, 4, 0.4, 72), (2, 6, 0.3, 75),
        (3, 0, 0.4, 78), (3, 2, 0.4, 74), (3, 4, 0.4, 69), (3, 6, 0.3, 66), (3, 7, 0.3, 69),
        (4, 0, 0.4, 74), (4, 2, 0.3, 75), (4, 3, 0.3, 74), (4, 4, 0.3, 73), (4, 5, 0.3, 74),
        (4, 7, 0.3, 67),
        (5, 0, 0.3, 73), (5, 1, 0.3, 72), (5, 2, 0.3, 70), (5, 3, 0.3, 67), (5, 4, 1.2, 73),
        (6, 0, 0.3, 72), (6, 1, 0.3, 70), (6, 2, 0.3, 69), (6, 3, 0.3, 66), (6, 4, 0.3, 69),
        (6, 5, 0.3, 74), (6, 6, 0.3, 78), (6, 7, 0.3, 81),
        (7, 0, 1.6, 79),
        (8, 0, 0.3, 72), (8, 1, 0.3, 75), (8, 2, 0.3, 79), (8, 3, 0.3, 84), (8, 4, 0.8, 82),
        (8, 6, 0.3, 79),
        (9, 0, 0.3, 74), (9, 1, 0.3, 79), (9, 2, 0.3, 82), (9, 3, 0.3, 86), (9, 4, 0.8, 82),
        (9, 6, 0.3, 79),
        (10, 0, 0.4, 80), (10, 2, 0.4, 78), (10, 4, 0.4, 75), (10, 6, 0.4, 72),
        (11, 0, 0.3, 78), (11, 1, 0.3, 75), (11, 2, 0.3, 74), (11, 3, 0.3, 72), (11, 4, 0.3, 69),
        (11, 5, 0.3, 66), (11, 6, 0.3, 69), (11, 7, 0.3, 73),
    ]
    for bar, eighth, beats, note in tune:
        held = beats > 1.0
        tr.tone((bar * 8 + eighth) * beat / 2, beats * beat, midi_hz(note), 0.12, ORGAN,
                attack_s=0.01, release_s=0.05,
                vibrato=(7.0, 0.012) if held else (6.0, 0.003))
    return tr.leveled(ROOM_MUSIC_RMS)


# ---- The rooms' effects: one-shots that start and end at silence ----


EFFECT_LOUDNESS = 0.2  # -14 dBFS over an effect's loudest 200 ms
EFFECT_PEAK = 0.75  # Vorbis overshoots by up to about 0.05
CLICK_LOUDNESS = 0.071  # -23 dBFS: a button's press sits well under the effects


def loudest(samples, window_s=0.2):
    """The RMS of the loudest stretch of window_s: how loud a short effect sounds."""
    w = min(len(samples), int(window_s * RATE))
    acc = sum(v * v for v in samples[:w])
    best = acc
    for i in range(w, len(samples)):
        acc += samples[i] * samples[i] - samples[i - w] * samples[i - w]
        best = max(best, acc)
    return math.sqrt(max(0.0, best) / w)


def one_shot(samples, fade_s=0.02, loudness=EFFECT_LOUDNESS):
    """An effect: its last fade_s faded out to silence whatever is left of it, then as loud as
    the others over its loudest 200 ms (or at the loudness given), its peak kept under
    EFFECT_PEAK (a shrill one stays a little quieter)."""
    fade = int(fade_s * RATE)
    for i in range(fade):
        samples[-1 - i] *= i / fade
    top = max(abs(v) for v in samples) or 1.0
    scale = min(loudness / (loudest(samples) or 1.0), EFFECT_PEAK / top)
    return [v * scale for v in samples]


def shimmer(name, seed, rise_octaves, sparkles):
    """A teleport: a chord of five inharmonic voices sweeping up together, fluttering at 23 and
    31 Hz, with high sparkle pings scattered over it; it swells in and fades out."""
    n = LENGTHS[name]
    tr = Track(n, loop=False)
    noise = Noise(seed)
    dur = n / RATE
    swell = min(0.15, dur * 0.25)
    for ratio, amp in ((1.0, 1.0), (1.505, 0.7), (2.02, 0.55), (2.99, 0.35), (4.01, 0.25)):
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = 520.0 * ratio * 2.0 ** (rise_octaves * t / dur)
            phase += TWO_PI * f / RATE
            env = min(1.0, t / swell) * min(1.0, (dur - t) / (0.45 * dur))
            flutter = 0.65 + 0.2 * math.sin(TWO_PI * 23.0 * t) + 0.15 * math.sin(
                TWO_PI * 31.0 * t + ratio)
            tr.add(i, 0.2 * amp * env * flutter * math.sin(phase))
    for _ in range(sparkles):
        at = (noise.next() + 1.0) / 2.0 * dur * 0.8
        hz = 2000.0 + (noise.next() + 1.0) * 1500.0
        tr.tone(at, 0.005, hz, 0.12, ((1, 1.0),), attack_s=0.002, decay_s=0.02,
                release_s=0.08)
    return one_shot(tr.buf)


def laser_transforma():
    """The teleport, about a second: a shimmer rising two octaves."""
    return shimmer("laser_transforma", 41, 2.0, 28)


def laser_transforma_corto():
    """The short teleport (the snake vanishing): half a second, rising one octave."""
    return shimmer("laser_transforma_corto", 43, 1.0, 12)


def laser_aviso_listo():
    """Something appears: a bright ping gliding up an octave (E5 to E6) and ringing like a small
    bell, answered by a softer ping a fifth above."""
    tr = Track(LENGTHS["laser_aviso_listo"], loop=False)
    bell = ((1, 1.0), (2, 0.3), (2.76, 0.2), (5.4, 0.06))
    tr.tone(0.0, 0.02, midi_hz(88), 0.5, bell, attack_s=0.004, decay_s=0.14, release_s=0.55,
            slide=(-12.0, 0.02))
    tr.tone(0.09, 0.02, midi_hz(95), 0.25, bell, attack_s=0.004, decay_s=0.1, release_s=0.45)
    return one_shot(tr.buf, fade_s=0.05)


def saw(hz, limit=10000.0):
    """The partials of a sawtooth up to limit: a bowed string's or a brass stab's brightness."""
    return tuple((k, 1.0 / k) for k in range(1, 40) if k * hz < limit)


def cartoon_sorprende():
    """Caught! A xylophone runs up four notes, then a brassy diminished chord hits with a
    timpani thump and a cymbal, and rings out with a shaky vibrato."""
    tr = Track(LENGTHS["cartoon_sorprende"], loop=False)
    noise = Noise(47)
    for k, note in enumerate((79, 83, 86, 89)):  # G5 B5 D6 F6
        tr.tone(0.03 * k, 0.005, midi_hz(note), 0.25, ((1, 1.0), (4, 0.25)), attack_s=0.002,
                decay_s=0.05, release_s=0.15)
    hit = 0.13
    for note in (47, 59, 62, 65, 68):  # B2, then B3 D4 F4 Ab4: the diminished stab
        tr.tone(hit, 0.25, midi_hz(note), 0.22, saw(midi_hz(note), 6000.0), attack_s=0.012,
                decay_s=0.3, release_s=0.45, vibrato=(6.5, 0.01))
    tr.kick(hit, 0.5)
    tr.hiss(hit, 0.12, 0.12, noise)
    return one_shot(tr.buf, fade_s=0.1)


def Pierde():
    """Game over: a sad trombone, wah wah wah waaah, down by half steps from B flat 3 to G3;
    each note opens and closes like a plunger mute, the last one wobbles and sags."""
    tr = Track(LENGTHS["Pierde"], loop=False)
    notes = ((0.0, 0.34, 58), (0.4, 0.34, 57), (0.8, 0.34, 56), (1.2, 0.68, 55))
    for at, dur, note in notes:
        last = note == 55
        start = int(round(at * RATE))
        length = int((dur + 0.08) * RATE)
        hz = midi_hz(note)
        phase = 0.0
        for i in range(length):
            t = i / RATE
            env = min(1.0, t / 0.04) * max(0.0, min(1.0, (dur + 0.08 - t) / 0.08))
            wah = math.sin(math.pi * min(1.0, t / dur))  # the mute opens and closes
            bright = 0.3 + 0.45 * wah
            f = hz
            if last:
                f *= 1.0 + 0.022 * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.15)
                f *= 2.0 ** (-1.0 * max(0.0, t - 0.35) / 12.0 / 0.33)
            phase += TWO_PI * f / RATE
            s = 0.0
            w = 1.0
            for k in range(1, 11):
                s += w * math.sin(k * phase)
                w *= bright
            tr.add(start + i, 0.3 * env * (0.5 + 0.5 * wah) * s)
    return one_shot(tr.buf, fade_s=0.05)


def psicosis():
    """The alien leader enters: shrieking strings. Four stabbed high clusters (a half step apart,
    each bow sliding down as it bites) over a low thump, the last one held and fading, with
    bow scratch in the noise."""
    tr = Track(LENGTHS["psicosis"], loop=False)
    noise = Noise(53)
    tr.tone(0.0, 0.3, midi_hz(40), 0.4, saw(midi_hz(40), 3000.0), attack_s=0.01, decay_s=0.25,
            release_s=0.4)
    stabs = ((0.0, 0.16, 88), (0.3, 0.16, 89), (0.6, 0.16, 88), (0.9, 0.42, 89))
    for at, dur, note in stabs:
        for offset, amp in ((0, 0.16), (1, 0.13), (-11, 0.09)):
            hz = midi_hz(note + offset)
            tr.tone(at, dur, hz, amp, saw(hz * 1.06), attack_s=0.006, decay_s=0.18,
                    release_s=0.12, vibrato=(7.5, 0.012), slide=(1.0, 0.05))
        tr.brush(at, 0.004, 0.04, 0.12, noise, dark=0.2)  # the bow's scratch
    return one_shot(tr.buf, fade_s=0.08)


def test_voz_hola():
    """A cartoon voice saying three syllables ("ho-la-la"): a buzzy glottal tone through two
    vowel formants, each syllable gliding down a little in pitch, silence between them."""
    n = LENGTHS["test_voz_hola"]
    out = [0.0] * n
    vowels = ((700.0, 1100.0), (800.0, 1300.0), (800.0, 1300.0))  # o, a, a
    for (start, end), (f1, f2), pitch in zip(TEST_VOICE_SYLLABLES, vowels, (230.0, 210.0, 190.0)):
        a, b = int(start * RATE), int(end * RATE)
        phase = 0.0
        for i in range(a, b):
            t = (i - a) / RATE
            length = (b - a) / RATE
            f0 = pitch * (1.0 - 0.12 * t / length)
            phase += TWO_PI * f0 / RATE
            # Harmonics of the glottal tone, weighted by their nearness to the two formants.
            v = 0.0
            k = 1
            while k * f0 < 4000.0:
                h = k * f0
                w = 1.0 / (1.0 + ((h - f1) / 150.0) ** 2) + 0.6 / (1.0 + ((h - f2) / 200.0) ** 2)
                v += w * math.sin(k * phase) / k ** 0.5
                k += 1
            env = min(1.0, t / 0.02, (length - t) / 0.03)
            out[i] = v * env
    return one_shot(out)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_sounds.py OUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    # Every room's effects and music live in a module of their own beside this file (effects.py
    # for the pier, park_effects.py, ...), each with a list EFFECTS or MUSIC of (name, maker).
    rooms = []
    here = os.path.dirname(os.path.abspath(__file__))
    for file in sorted(os.listdir(here)):
        stem = file[:-3]
        if not file.endswith(".py") or stem in ("make_sounds", "check_sounds"):
            continue
        module = importlib.import_module(stem)
        rooms += [*getattr(module, "EFFECTS", ()), *getattr(module, "MUSIC", ())]
    for name, make in (("fondo_suspenso", fondo_suspenso), ("detect_audio", detect_audio),
                       ("gana2", gana2), ("fondo_celda", fondo_celda),
                       ("murkel_music", murkel_music), ("laser_transforma", laser_transforma),
                       ("laser_transforma_corto", laser_transforma_corto),
                       ("laser_aviso_listo", laser_aviso_listo),
                       ("cartoon_sorprende", cartoon_sorprende), ("Pierde", Pierde),
                       ("psicosis", psicosis), ("test_voz_hola", test_voz_hola), *rooms):
        samples = make()
        assert len(samples) == LENGTHS[name], name
        write_wav(os.path.join(out, name + ".wav"), samples)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
