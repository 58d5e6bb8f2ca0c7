"""The effects of the statue room and the television room, for make_sounds.py: the guards' ray
gun, the blow-gun's dart, guard 3's snore, the television switching off, the magnet whirling
through the air, its clang on a helmet and the dust-up behind the statue. Built on the pier's
helpers (effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def tv_rayo():
    """A guard's ray gun: a falling laser 'pew' (a bright tone sweeping 2.4 kHz down to 500 Hz)
    with a short fizz of noise behind it."""
    n = ms.LENGTHS["tv_rayo"]
    tr = Track(n, loop=False)
    noise = Noise(301)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        hz = 500.0 + 1900.0 * math.exp(-t / 0.07)
        phase += TWO_PI * hz / RATE
        env = math.exp(-t / 0.12)
        tr.add(i, 0.7 * env * math.tanh(2.5 * math.sin(phase)) + 0.25 * env * noise.next())
    return fx.finish(tr.buf, 0.06, drive=1.4)


def tv_dardo():
    """The blow-gun's dart: a breathy puff (noise through a ring that rises, held for a fifth of
    a second) and the small tock of the dart sticking in."""
    n = ms.LENGTHS["tv_dardo"]
    tr = Track(n, loop=False)
    noise = Noise(307)
    ring = fx.Resonator(q=2.0)
    fx.layer(tr, 0, 0.2, lambda t: 0.9 * math.sqrt(fx.hump(t, 0.2)) * ring.step(noise.next(), 900.0 + 4000.0 * t))
    fx.layer(tr, int(0.21 * RATE), 0.06, lambda t: 0.8 * math.exp(-t / 0.01) * math.sin(TWO_PI * 1400.0 * t))
    return fx.finish(tr.buf, 0.04, drive=1.5)


def tv_ronquido():
    """Guard 3 asleep: one snore, a low rattling buzz (a 70 Hz tone chopped at 28 Hz) breathing
    in, then a whistle breathing out."""
    n = ms.LENGTHS["tv_ronquido"]
    tr = Track(n, loop=False)
    noise = Noise(311)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        if t < 0.55 * total:
            env = math.sin(math.pi * t / (0.55 * total))
            rattle = 0.6 + 0.4 * math.sin(TWO_PI * 28.0 * t)
            tr.add(i, env * rattle * (math.sin(TWO_PI * 70.0 * t) + 0.3 * noise.next()))
        else:
            u = (t - 0.55 * total) / (0.45 * total)
            tr.add(i, 0.35 * math.sin(math.pi * u) * math.sin(TWO_PI * (1400.0 - 500.0 * u) * t))
    return fx.finish(tr.buf, 0.08, drive=1.2)


def tv_apaga():
    """The television switching off: the picture's high whine collapsing (15 kHz-ish down to
    nothing) with a soft thump of the tube."""
    n = ms.LENGTHS["tv_apaga"]
    tr = Track(n, loop=False)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        hz = 200.0 + 3800.0 * math.exp(-t / 0.08)
        phase += TWO_PI * hz / RATE
        tr.add(i, 0.5 * math.exp(-t / 0.18) * math.sin(phase))
    fx.layer(tr, 0, 0.1, lambda t: 0.8 * math.exp(-t / 0.03) * math.sin(TWO_PI * 60.0 * t))
    return fx.finish(tr.buf, 0.08)


def estatua_iman_lanza():
    """The magnet thrown: a whirling whoosh (noise through a ring that wobbles up and down six
    times a second)."""
    n = ms.LENGTHS["estatua_iman_lanza"]
    tr = Track(n, loop=False)
    noise = Noise(313)
    ring = fx.Resonator(q=3.0)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        env = math.sin(math.pi * t / total)
        hz = 1200.0 + 600.0 * math.sin(TWO_PI * 6.0 * t)
        tr.add(i, 1.4 * env * ring.step(noise.next(), hz))
    return fx.finish(tr.buf, 0.06)


def estatua_iman_golpe():
    """The magnet on a helmet: a metallic clang (three inharmonic partials ringing down) over a
    knock."""
    n = ms.LENGTHS["estatua_iman_golpe"]
    tr = Track(n, loop=False)
    noise = Noise(317)
    for i in range(n):
        t = i / RATE
        ring = sum(a * math.sin(TWO_PI * hz * t) * math.exp(-t / d)
                   for hz, a, d in ((523.0, 0.6, 0.18), (1396.0, 0.35, 0.1), (2217.0, 0.2, 0.06)))
        knock = math.exp(-t / 0.008) * noise.next()
        tr.add(i, ring + 0.7 * knock)
    return fx.finish(tr.buf, 0.08, drive=1.3)


def estatua_pelea():
    """The dust-up behind the statue: a flurry of muffled thumps and slaps at uneven times."""
    n = ms.LENGTHS["estatua_pelea"]
    tr = Track(n, loop=False)
    noise = Noise(331)
    t0 = 0.0
    for k in range(9):
        t0 += 0.06 + 0.03 * abs(noise.next())
        start = int(t0 * RATE)
        hz = 90.0 + 60.0 * abs(noise.next())
        fx.layer(tr, start, 0.07, lambda t: math.exp(-t / 0.02) * (math.sin(TWO_PI * hz * t) + 0.5 * noise.next()))
    return fx.finish(tr.buf, 0.08, drive=1.5)


# In the order make_sounds.py writes them.
EFFECTS = (("tv_rayo", tv_rayo), ("tv_dardo", tv_dardo), ("tv_ronquido", tv_ronquido),
           ("tv_apaga", tv_apaga), ("estatua_iman_lanza", estatua_iman_lanza),
           ("estatua_iman_golpe", estatua_iman_golpe), ("estatua_pelea", estatua_pelea))
