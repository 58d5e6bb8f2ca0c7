"""The cockpit's, the landing's and the return to Earth's cartoon effects, for make_sounds.py:
the ship's controls taken, the mothership coming down and touching down on the sand, the
landed ship's hatch, the crew's little feet running off, and the hero's slip in the sand. Built
on the pier's helpers (effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def pilot_mandos():
    """The sticks taken: a rising run of three console beeps over a soft servo whirr."""
    tr = Track(ms.LENGTHS["pilot_mandos"], loop=False)
    n = len(tr.buf)
    for k, hz in enumerate((880.0, 1175.0, 1568.0)):
        fx.layer(tr, int(k * 0.12 * RATE), 0.09,
                 lambda t: 0.6 * fx.ping(t, 0.005, 0.05) * (math.sin(TWO_PI * hz * t) + 0.3 * math.sin(TWO_PI * 2 * hz * t)))
    for i in range(n):
        t = i / RATE
        tr.add(i, 0.15 * math.sin(math.pi * t / (n / RATE)) * math.sin(TWO_PI * (180.0 + 120.0 * t) * t))
    return fx.finish(tr.buf, 0.05, drive=0.6)


def landing_desciende():
    """The mothership coming down: a deep hum that slowly falls, with a wobbling alien warble
    and the air roaring under it."""
    tr = Track(ms.LENGTHS["landing_desciende"], loop=False)
    noise = Noise(401)
    roar = fx.Resonator(q=1.2)
    n = len(tr.buf)
    dur = n / RATE
    phase = 0.0
    for i in range(n):
        t = i / RATE
        x = t / dur
        env = min(1.0, t / 0.5) * (1.0 - x) ** 0.3
        hz = 120.0 - 60.0 * x
        phase += TWO_PI * hz / RATE
        warble = 0.25 * math.sin(TWO_PI * (520.0 - 200.0 * x + 50.0 * math.sin(TWO_PI * 5.0 * t)) * t)
        tr.add(i, env * (0.7 * math.sin(phase) + 0.2 * math.sin(2 * phase) + warble
                         + 0.35 * roar.step(noise.next(), 500.0 - 250.0 * x)))
    return fx.finish(tr.buf, 0.3, drive=1.0)


def landing_toque():
    """The touchdown: a heavy thump, a metal creak of the legs and sand hissing out."""
    tr = Track(ms.LENGTHS["landing_toque"], loop=False)
    noise = Noise(409)
    hiss = fx.Resonator(q=0.9)
    n = len(tr.buf)
    for i in range(n):
        t = i / RATE
        thump = math.sin(TWO_PI * (70.0 - 30.0 * t) * t) * math.exp(-t / 0.12)
        creak = 0.25 * math.sin(TWO_PI * (400.0 + 90.0 * math.sin(TWO_PI * 7.0 * t)) * t) * math.exp(-((t - 0.25) / 0.1) ** 2)
        sand = 0.4 * hiss.step(noise.next(), 2500.0) * math.exp(-t / 0.35)
        tr.add(i, thump + creak + sand)
    return fx.finish(tr.buf, 0.15, drive=1.3)


def return_compuerta():
    """The hatch opening: a pneumatic hiss that falls away, and a soft clunk as the door sinks
    home."""
    tr = Track(ms.LENGTHS["return_compuerta"], loop=False)
    noise = Noise(419)
    hiss = fx.Resonator(q=1.4)
    fx.layer(tr, 0, 0.6, lambda t: 0.5 * math.exp(-t / 0.25) * hiss.step(noise.next(), 4200.0 - 4000.0 * t))
    fx.layer(tr, int(0.62 * RATE), None,
             lambda t: 0.8 * math.sin(TWO_PI * (110.0 - 40.0 * t) * t) * math.exp(-t / 0.05))
    return fx.finish(tr.buf, 0.06, drive=1.0)


def return_lagartijas():
    """The crew running off: a patter of many tiny feet on the sand and squeaky chirps."""
    tr = Track(ms.LENGTHS["return_lagartijas"], loop=False)
    noise = Noise(421)
    tap = fx.Resonator(q=4.0)
    steps = 26
    for k in range(steps):
        fx.layer(tr, int((k * 0.055 + 0.012 * (k % 3)) * RATE), 0.03,
                 lambda t: 0.6 * math.exp(-t / 0.008) * tap.step(noise.next(), 1500.0 + 300.0 * (k % 4)))
    for at, hz in ((0.1, 2200.0), (0.5, 2600.0), (0.95, 2400.0)):
        fx.layer(tr, int(at * RATE), 0.12,
                 lambda t: 0.3 * fx.hump(t, 0.12) * math.sin(TWO_PI * (hz + 900.0 * t / 0.12) * t))
    return fx.finish(tr.buf, 0.1, drive=0.8)


def return_resbalon():
    """The slip in the sand: a quick rising whistle, then a soft, sandy thud."""
    tr = Track(ms.LENGTHS["return_resbalon"], loop=False)
    noise = Noise(431)
    sand = fx.Resonator(q=0.8)
    fx.layer(tr, 0, 0.28, lambda t: 0.35 * fx.hump(t, 0.28) * math.sin(TWO_PI * (600.0 + 2200.0 * t) * t))
    fx.layer(tr, int(0.3 * RATE), None,
             lambda t: math.sin(TWO_PI * (95.0 - 40.0 * t) * t) * math.exp(-t / 0.06)
             + 0.6 * sand.step(noise.next(), 1800.0) * math.exp(-t / 0.09))
    return fx.finish(tr.buf, 0.05, drive=1.2)


# In the order make_sounds.py writes them.
EFFECTS = (
    ("pilot_mandos", pilot_mandos),
    ("landing_desciende", landing_desciende),
    ("landing_toque", landing_toque),
    ("return_compuerta", return_compuerta),
    ("return_lagartijas", return_lagartijas),
    ("return_resbalon", return_resbalon),
)
