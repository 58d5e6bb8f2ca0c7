"""The effects of the strong alien's room, for make_sounds.py: his ray gun's zap, the freeze
setting into a block of ice, the block sliding over the floor and the ice bursting. Built on the
pier's helpers (effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def rayo_fortachon():
    """The ray gun: a rising whine (a square-ish tone sweeping 400 Hz to 2.2 kHz) that bursts
    into a crackle (noise chopped at 60 Hz) and fades."""
    n = ms.LENGTHS["rayo_fortachon"]
    tr = Track(n, loop=False)
    noise = Noise(211)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        hz = 400.0 + 1800.0 * min(1.0, t / 0.2)
        phase += TWO_PI * hz / RATE
        tone = math.tanh(3.0 * math.sin(phase)) * math.exp(-max(0.0, t - 0.2) / 0.12)
        chop = 1.0 if math.sin(TWO_PI * 60.0 * t) > 0 else 0.3
        crackle = noise.next() * chop * (math.exp(-(t - 0.2) / 0.15) if t > 0.2 else 0.0)
        tr.add(i, 0.45 * tone + 0.6 * crackle)
    return fx.finish(tr.buf, 0.08, drive=1.6)


def hielo_congela():
    """The freeze: a glassy shimmer (three high bell tones a little out of tune) over a hiss that
    swells and stops as the ice sets, with the crack of the block closing."""
    n = ms.LENGTHS["hielo_congela"]
    tr = Track(n, loop=False)
    noise = Noise(223)
    hiss = fx.Resonator(q=1.5)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        swell = math.sin(math.pi * min(1.0, t / (0.8 * total))) ** 2
        bells = sum(math.sin(TWO_PI * hz * t) for hz in (2093.0, 2637.0, 3136.0)) / 3.0
        tr.add(i, 0.7 * swell * bells * math.exp(-t / 0.6) + 0.9 * swell * hiss.step(noise.next(), 5000.0))
    fx.layer(tr, int(0.75 * total * RATE), 0.06, lambda t: 0.3 * math.exp(-t / 0.012) * noise.next())
    return fx.finish(tr.buf, 0.08)


def hielo_desliza():
    """The block sliding over the metal floor: a low scraping rumble (noise through a ring at
    180 Hz) that slows down, and a bump where it stops."""
    n = ms.LENGTHS["hielo_desliza"]
    tr = Track(n, loop=False)
    noise = Noise(227)
    ring = fx.Resonator(q=4.0)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.03) * max(0.0, 1.0 - t / (0.85 * total))
        tr.add(i, 1.2 * env * ring.step(noise.next(), 180.0 + 120.0 * (1.0 - t / total)))
    fx.layer(tr, int(0.85 * total * RATE), 0.12,
             lambda t: 0.8 * math.exp(-t / 0.03) * math.sin(TWO_PI * (90.0 - 40.0 * t) * t))
    return fx.finish(tr.buf, 0.1, drive=1.4)


def hielo_rompe():
    """The ice bursting: a hard crack, then a shower of tinkling shards (short high pings at
    random pitches and times) over a crunch of noise."""
    n = ms.LENGTHS["hielo_rompe"]
    tr = Track(n, loop=False)
    noise = Noise(229)
    fx.layer(tr, 0, 0.08, lambda t: math.exp(-t / 0.02) * noise.next())
    for k in range(14):
        start = int((0.03 + 0.045 * k + 0.01 * noise.next()) * RATE)
        hz = 2400.0 + 1400.0 * abs(noise.next())
        fx.layer(tr, start, 0.09, lambda t: 0.3 * math.exp(-t / 0.025) * math.sin(TWO_PI * hz * t))
    return fx.finish(tr.buf, 0.06, drive=1.5)


# In the order make_sounds.py writes them.
EFFECTS = (("rayo_fortachon", rayo_fortachon), ("hielo_congela", hielo_congela),
           ("hielo_desliza", hielo_desliza), ("hielo_rompe", hielo_rompe))
