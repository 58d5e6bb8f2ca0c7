"""The effects of the mothership's ventilation room, for make_sounds.py: the leader's ray pistol,
the drone banging off his steel helmet, the puff of his turning into a lizard, the plunger
sticking to the wall and the purple gas hissing through the pipes. Built on the pier's helpers
(effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def ventilacion_rayo():
    """The leader's ray: a falling sci-fi zap (a tone sweeping 2.6 kHz down to 300 Hz with a
    fast wobble) over a short sizzle."""
    n = ms.LENGTHS["ventilacion_rayo"]
    tr = Track(n, loop=False)
    noise = Noise(307)
    phase = 0.0
    total = n / RATE
    for i in range(n):
        t = i / RATE
        hz = 2600.0 * math.exp(-t / 0.12) + 300.0 + 80.0 * math.sin(TWO_PI * 35.0 * t)
        phase += TWO_PI * hz / RATE
        env = min(1.0, t / 0.005) * math.exp(-t / (0.45 * total))
        tr.add(i, 0.6 * env * math.tanh(2.5 * math.sin(phase)) + 0.2 * env * noise.next())
    return fx.finish(tr.buf, 0.05, drive=1.2)


def ventilacion_clang():
    """The drone on the helmet: a metal clang (inharmonic partials ringing off) with the crunch of
    the drone breaking."""
    n = ms.LENGTHS["ventilacion_clang"]
    tr = Track(n, loop=False)
    noise = Noise(311)
    partials = ((523.0, 1.0, 0.35), (1187.0, 0.6, 0.25), (1871.0, 0.4, 0.18), (2643.0, 0.25, 0.12))
    for i in range(n):
        t = i / RATE
        ring = sum(a * math.sin(TWO_PI * hz * t) * math.exp(-t / d) for hz, a, d in partials)
        tr.add(i, 0.5 * ring + 0.7 * math.exp(-t / 0.015) * noise.next())
    fx.layer(tr, int(0.09 * RATE), 0.12, lambda t: 0.35 * math.exp(-t / 0.04) * noise.next())
    return fx.finish(tr.buf, 0.1)


def ventilacion_puf():
    """The transformation: a soft puff of noise (a filtered burst that swells and sighs away) with
    a little magic glissando rising over it."""
    n = ms.LENGTHS["ventilacion_puf"]
    tr = Track(n, loop=False)
    noise = Noise(313)
    breath = fx.Resonator(q=0.8)
    total = n / RATE
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = math.sin(math.pi * min(1.0, t / total)) ** 2
        hz = 600.0 + 1400.0 * t / total
        phase += TWO_PI * hz / RATE
        tr.add(i, 0.9 * env * breath.step(noise.next(), 900.0) + 0.18 * env * math.sin(phase))
    return fx.finish(tr.buf, 0.1)


def ventilacion_ventosa():
    """The plunger stuck on the wall: a rubbery squelch (a low tone bending up) and a pop."""
    n = ms.LENGTHS["ventilacion_ventosa"]
    tr = Track(n, loop=False)
    noise = Noise(317)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        hz = 120.0 + 500.0 * min(1.0, t / 0.18)
        phase += TWO_PI * hz / RATE
        env = math.sin(math.pi * min(1.0, t / 0.2)) if t < 0.2 else 0.0
        tr.add(i, 0.7 * env * math.sin(phase))
    fx.bloop(tr, 0.2, 900.0, 0.6)
    for i in range(int(0.02 * RATE)):
        tr.add(int(0.2 * RATE) + i, 0.3 * noise.next() * math.exp(-i / (0.005 * RATE)))
    return fx.finish(tr.buf, 0.05)


def ventilacion_gas():
    """The toxin in the pipes: a long hiss (noise through a slowly opening filter) that swells and
    dies away, with a bubbling gurgle under it."""
    n = ms.LENGTHS["ventilacion_gas"]
    tr = Track(n, loop=False)
    noise = Noise(331)
    hiss = fx.Resonator(q=1.2)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        env = math.sin(math.pi * min(1.0, t / total)) ** 1.5
        gurgle = 0.3 * math.sin(TWO_PI * (90.0 + 40.0 * math.sin(TWO_PI * 6.0 * t)) * t)
        tr.add(i, env * (0.8 * hiss.step(noise.next(), 2000.0 + 3000.0 * t / total) + gurgle))
    return fx.finish(tr.buf, 0.2)


EFFECTS = (("ventilacion_rayo", ventilacion_rayo), ("ventilacion_clang", ventilacion_clang),
           ("ventilacion_puf", ventilacion_puf), ("ventilacion_ventosa", ventilacion_ventosa),
           ("ventilacion_gas", ventilacion_gas))
