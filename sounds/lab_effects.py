"""The partner's laboratory's cartoon effects, for make_sounds.py: the formula brewing in the
flask as he shakes it, and the glass clink of the flask handed over. Built on the pier's helpers
(effects.py); the same output on every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def formula_burbujea():
    """The formula brewing: a flask shaken (a sloshing band of noise swinging at 6 Hz), glugs
    of bubbles climbing in pitch, and a fizz that rises to a bright "bloop" of a finished
    potion."""
    tr = Track(ms.LENGTHS["formula_burbujea"], loop=False)
    noise = Noise(211)
    slosh = fx.Resonator(q=2.5)
    n = len(tr.buf)
    dur = n / RATE
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.05) * (1.0 - t / dur) ** 0.6
        swing = 0.5 + 0.5 * math.sin(TWO_PI * 6.0 * t)
        tr.add(i, 0.5 * env * swing * slosh.step(noise.next(), 500.0 + 500.0 * swing))
    at = 0.05
    k = 0
    while at < dur - 0.25:
        fx.bloop(tr, at, 260.0 + 45.0 * k + 50.0 * noise.next(), 0.45, dur_s=0.04, rise=2.0)
        at += 0.09 + 0.03 * noise.next()
        k += 1
    fx.bloop(tr, dur - 0.22, 900.0, 0.7, dur_s=0.08, rise=2.6)
    return fx.finish(tr.buf, 0.06, drive=1.2)


def formula_tintineo():
    """The flask taken from the partner's hand: two light glass clinks (bright inharmonic
    partials, quick to die) and the potion's soft slosh after them."""
    tr = Track(ms.LENGTHS["formula_tintineo"], loop=False)
    noise = Noise(223)
    modes = ((2637.0, 1.0, 0.09), (4186.0, 0.5, 0.06), (6272.0, 0.25, 0.03))
    for at, amp in ((0.0, 1.0), (0.08, 0.55)):
        fx.layer(tr, int(round(at * RATE)), 0.2,
                 lambda t: amp * (sum(a * math.exp(-t / d) * math.sin(TWO_PI * hz * t) for hz, a, d in modes)
                                  + 0.4 * noise.next() * math.exp(-t / 0.002)))
    slosh = fx.Resonator(q=2.0)
    fx.layer(tr, int(0.16 * RATE), 0.2, lambda t: 0.35 * fx.hump(t, 0.2) ** 2 * slosh.step(noise.next(), 700.0))
    return fx.finish(tr.buf, 0.06, drive=1.2)


# In the order make_sounds.py writes them.
EFFECTS = (("formula_burbujea", formula_burbujea), ("formula_tintineo", formula_tintineo))
