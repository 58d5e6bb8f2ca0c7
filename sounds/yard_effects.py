"""The effects outside the laboratory, for make_sounds.py: the crossbow's twang, the bar
zipping along the rope, the keypad's beeps, the gate sliding open and the robot dogs' metallic
bark. Built on the pier's helpers (effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def ballesta_disparo():
    """The crossbow shot: the string's twang (a plucked 150 Hz tone bending down, rich in
    partials) with the wooden knock of the stock, and the plunger whooshing off along the rope
    (noise through a band-pass swept from 2.5 kHz down to 600 Hz)."""
    tr = Track(ms.LENGTHS["ballesta_disparo"], loop=False)
    noise = Noise(131)
    phase = 0.0
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        hz = 150.0 * (1.0 - 0.25 * t)
        phase += TWO_PI * hz / RATE
        twang = sum(math.sin(k * phase) / k for k in range(1, 7)) * math.exp(-t / 0.09)
        knock = math.exp(-t / 0.01) * math.sin(TWO_PI * 820.0 * t)
        tr.add(i, 0.6 * twang + 0.7 * knock)
    whoosh = fx.Resonator(q=2.5)
    fx.layer(tr, int(0.04 * RATE), 0.42,
             lambda t: 0.8 * fx.hump(t, 0.42) ** 2 * whoosh.step(noise.next(), 2500.0 - 4500.0 * t))
    return fx.finish(tr.buf, 0.05, drive=1.5)


def soga_desliza():
    """The bent bar zipping along the rope: a buzzing friction tone (noise through a ring that
    glides up from 500 Hz to 1.3 kHz), fluttering as the bar skips over the rope's fibres."""
    n = ms.LENGTHS["soga_desliza"]
    tr = Track(n, loop=False)
    noise = Noise(137)
    ring = fx.Resonator(q=5.0)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.05) * min(1.0, (total - t) / 0.25)
        flutter = 0.6 + 0.4 * math.sin(TWO_PI * 31.0 * t)
        tr.add(i, 1.1 * env * flutter * ring.step(noise.next(), 500.0 + 800.0 * t / total))
    return fx.finish(tr.buf, 0.1)


def teclado_bip():
    """The keypad pressed with the twig: three short beeps (square-ish tones at 1.2, 1.5 and
    1.2 kHz), each with the little tick of the key."""
    tr = Track(ms.LENGTHS["teclado_bip"], loop=False)
    noise = Noise(139)
    for at, hz in ((0.0, 1200.0), (0.12, 1500.0), (0.24, 1200.0)):
        start = int(at * RATE)
        for i in range(int(0.08 * RATE)):
            t = i / RATE
            env = min(1.0, t / 0.004) * min(1.0, (0.08 - t) / 0.01)
            tone = sum(math.sin(TWO_PI * k * hz * t) / k for k in (1, 3, 5))
            tr.add(start + i, 0.35 * env * tone + 0.5 * noise.next() * math.exp(-t / 0.002))
    return fx.finish(tr.buf, 0.02)


def puerta_abre():
    """The gate sliding open: a pneumatic hiss (high band-passed noise swelling and fading),
    a motor's low hum rising, and a clunk when it stops."""
    n = ms.LENGTHS["puerta_abre"]
    tr = Track(n, loop=False)
    noise = Noise(149)
    hiss = fx.Resonator(q=1.5)
    phase = 0.0
    for i in range(int(0.7 * RATE)):
        t = i / RATE
        env = math.sin(math.pi * t / 0.7)
        phase += TWO_PI * (70.0 + 40.0 * t) / RATE
        hum = math.sin(phase) + 0.4 * math.sin(2 * phase)
        tr.add(i, 0.6 * env * hiss.step(noise.next(), 3800.0) + 0.4 * env * hum)
    fx.layer(tr, int(0.7 * RATE), 0.2, lambda t: math.exp(-t / 0.04) * math.sin(TWO_PI * (110.0 - 60.0 * t) * t))
    return fx.finish(tr.buf, 0.08, drive=1.5)


def perro_ladra():
    """A robot dog's bark, twice: a buzzy, ring-modulated yap (a 300 Hz saw bent up and down,
    times a 90 Hz ring) with a servo's whine under it."""
    tr = Track(ms.LENGTHS["perro_ladra"], loop=False)
    noise = Noise(151)
    for at in (0.0, 0.26):
        start = int(at * RATE)
        phase = 0.0
        for i in range(int(0.18 * RATE)):
            t = i / RATE
            hz = 300.0 + 500.0 * math.sin(math.pi * t / 0.18)
            phase += TWO_PI * hz / RATE
            saw = sum(math.sin(k * phase) / k for k in range(1, 8))
            ringmod = math.sin(TWO_PI * 90.0 * t)
            env = min(1.0, t / 0.01) * math.exp(-t / 0.08)
            tr.add(start + i, 0.7 * env * saw * ringmod + 0.15 * env * noise.next())
    n = len(tr.buf)
    for i in range(n):
        t = i / RATE
        tr.add(i, 0.08 * math.sin(TWO_PI * (1800.0 + 300.0 * t) * t) * math.exp(-t / 0.3))
    return fx.finish(tr.buf, 0.06, drive=2.0)


# In the order make_sounds.py writes them.
EFFECTS = (("ballesta_disparo", ballesta_disparo), ("soga_desliza", soga_desliza),
           ("teclado_bip", teclado_bip), ("puerta_abre", puerta_abre), ("perro_ladra", perro_ladra))
