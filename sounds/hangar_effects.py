"""The Area 51 hangar's and the flight's cartoon effects, for make_sounds.py: a boot on a metal
ladder rung, the airship's hatch slammed shut, its engines lifting it off, the hangar's roof
cracking open, and the airship whooshing past the mothership's bay. Built on the pier's helpers
(effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def escalera_metal():
    """A boot on a hollow aluminium rung: a bright inharmonic ring that dies fast, over a short
    knock of noise."""
    tr = Track(ms.LENGTHS["escalera_metal"], loop=False)
    noise = Noise(307)
    modes = ((520.0, 1.0, 0.08), (1370.0, 0.5, 0.05), (2290.0, 0.3, 0.03))
    for i in range(len(tr.buf)):
        t = i / RATE
        s = sum(a * math.exp(-t / d) * math.sin(TWO_PI * hz * t) for hz, a, d in modes)
        tr.add(i, 0.8 * s + 0.6 * noise.next() * math.exp(-t / 0.004))
    return fx.finish(tr.buf, 0.05, drive=1.0)


def nave_puerta():
    """The hatch sliding shut: a hiss of air falling in pitch, then a heavy clunk."""
    tr = Track(ms.LENGTHS["nave_puerta"], loop=False)
    noise = Noise(311)
    hiss = fx.Resonator(q=1.5)
    fx.layer(tr, 0, 0.3, lambda t: 0.4 * fx.hump(t, 0.3) * hiss.step(noise.next(), 3000.0 - 6000.0 * t))
    fx.layer(tr, int(0.3 * RATE), None,
             lambda t: math.sin(TWO_PI * (90.0 - 60.0 * t) * t) * math.exp(-t / 0.07)
             + 0.5 * noise.next() * math.exp(-t / 0.01))
    return fx.finish(tr.buf, 0.06, drive=1.3)


def nave_despega():
    """The engines lifting the airship: a low hum that swells and climbs, with a warble of
    alien thrusters on top."""
    tr = Track(ms.LENGTHS["nave_despega"], loop=False)
    noise = Noise(313)
    roar = fx.Resonator(q=1.2)
    n = len(tr.buf)
    dur = n / RATE
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.4) * (1.0 - t / dur) ** 0.5
        hz = 70.0 + 140.0 * t / dur
        phase += TWO_PI * hz / RATE
        warble = 0.3 * math.sin(TWO_PI * (600.0 + 400.0 * t / dur + 40.0 * math.sin(TWO_PI * 9.0 * t)) * t)
        tr.add(i, env * (0.7 * math.sin(phase) + warble + 0.4 * roar.step(noise.next(), 300.0 + 500.0 * t / dur)))
    return fx.finish(tr.buf, 0.2, drive=1.1)


def techo_cruje():
    """The roof cracking open: a tearing crackle of metal, then panels clattering down."""
    tr = Track(ms.LENGTHS["techo_cruje"], loop=False)
    noise = Noise(317)
    tear = fx.Resonator(q=3.0)
    for i in range(int(0.5 * RATE)):
        t = i / RATE
        crackle = noise.next() if noise.next() > 0.6 else 0.0
        tr.add(i, (0.3 + t) * tear.step(crackle + 0.3 * noise.next(), 1800.0 - 1600.0 * t))
    for k, at in enumerate((0.5, 0.68, 0.8, 0.95)):
        hz = 300.0 + 170.0 * k
        fx.layer(tr, int(at * RATE), 0.25,
                 lambda t: 0.7 * math.exp(-t / 0.06) * (math.sin(TWO_PI * hz * t) + 0.5 * math.sin(TWO_PI * 2.7 * hz * t))
                 + 0.5 * noise.next() * math.exp(-t / 0.01))
    return fx.finish(tr.buf, 0.1, drive=1.3)


def nave_entra():
    """The airship flying past into the bay: a whoosh of noise that rises and falls in pitch
    as it passes, with a thin tone that bends down."""
    tr = Track(ms.LENGTHS["nave_entra"], loop=False)
    noise = Noise(331)
    swoosh = fx.Resonator(q=2.0)
    n = len(tr.buf)
    dur = n / RATE
    for i in range(n):
        t = i / RATE
        x = t / dur
        env = math.sin(math.pi * x) ** 2
        tone = 0.25 * math.sin(TWO_PI * (900.0 - 500.0 * x) * t)
        tr.add(i, env * (0.7 * swoosh.step(noise.next(), 500.0 + 2500.0 * math.sin(math.pi * x)) + tone))
    return fx.finish(tr.buf, 0.1, drive=1.0)


# In the order make_sounds.py writes them.
EFFECTS = (
    ("escalera_metal", escalera_metal),
    ("nave_puerta", nave_puerta),
    ("nave_despega", nave_despega),
    ("techo_cruje", techo_cruje),
    ("nave_entra", nave_entra),
)
