"""The government building's cartoon effects, for make_sounds.py: the iron gate swinging open on
its hinges, the guard's keypad beeping, and the mosquito drone whining off to bite the impostor.
Built on the pier's helpers (effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def reja_chirrido():
    """The gate's hinges: a rusty squeal (a narrow resonance over rubbed noise) wavering up and
    down as the leaves swing, a lower groan under it, and a soft iron clunk as they stop."""
    n = ms.LENGTHS["reja_chirrido"]
    tr = Track(n, loop=False)
    noise = Noise(131)
    squeal = fx.Resonator(q=30.0)
    groan = fx.Resonator(q=12.0)
    rub_s = 0.5
    for i in range(int(rub_s * RATE)):
        t = i / RATE
        env = math.sin(math.pi * t / rub_s) ** 1.5
        hz = 1450.0 + 260.0 * math.sin(TWO_PI * 2.6 * t) + 120.0 * math.sin(TWO_PI * 7.0 * t)
        tr.add(i, 1.6 * env * squeal.step(noise.next(), hz))
        tr.add(i, 0.8 * env * groan.step(noise.next(), 310.0 + 40.0 * math.sin(TWO_PI * 3.1 * t)))
    fx.layer(tr, int(0.52 * RATE), None,
             lambda t: 0.6 * math.exp(-t / 0.025) * (math.sin(TWO_PI * 180.0 * t) + 0.5 * math.sin(TWO_PI * 467.0 * t)))
    return fx.finish(tr.buf, 0.08, drive=1.5)


def teclado_pitido():
    """One key of the guard's keypad: a clean electronic beep at 1.8 kHz with a click at its
    start, short and polite."""
    n = ms.LENGTHS["teclado_pitido"]
    tr = Track(n, loop=False)
    noise = Noise(137)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.004, (n / RATE - t) / 0.02)
        tr.add(i, 0.5 * env * (math.sin(TWO_PI * 1800.0 * t) + 0.2 * math.sin(TWO_PI * 3600.0 * t)))
        tr.add(i, 0.4 * noise.next() * math.exp(-t / 0.0015))
    return fx.finish(tr.buf, 0.1)


def mosquito_zumbido():
    """The mosquito drone on its way: a thin, nasal whine near 620 Hz with a fast wing flutter,
    swooping up and down as it flies, swelling in and fading away."""
    n = ms.LENGTHS["mosquito_zumbido"]
    tr = Track(n, loop=False)
    noise = Noise(139)
    phase = 0.0
    total = n / RATE
    for i in range(n):
        t = i / RATE
        hz = 620.0 + 90.0 * math.sin(TWO_PI * 1.3 * t) + 25.0 * math.sin(TWO_PI * 5.0 * t)
        phase += TWO_PI * hz / RATE
        p = phase % TWO_PI
        s = (p / math.pi - 1.0) * 0.6 + 0.4 * math.sin(2.0 * phase)
        flutter = 0.75 + 0.25 * math.sin(TWO_PI * 41.0 * t)
        env = min(1.0, t / 0.12, (total - t) / 0.25)
        tr.add(i, 0.45 * env * flutter * (s + 0.05 * noise.next()))
    return fx.finish(tr.buf, 0.1)


# In the order make_sounds.py writes them.
EFFECTS = (("reja_chirrido", reja_chirrido), ("teclado_pitido", teclado_pitido),
           ("mosquito_zumbido", mosquito_zumbido))
