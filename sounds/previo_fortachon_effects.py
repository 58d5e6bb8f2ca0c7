"""The effects of the corridor before the strong alien's room, for make_sounds.py: the cage trap
disarmed by its remote. Built on the pier's helpers (effects.py); the same output on every run
(fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def previo_jaula_desarma():
    """The cage disarmed: two falling beeps of its receiver, the hiss of the springs letting go,
    the clang of the cage on its plate (a metal bar ringing at a few unrelated partials), then a
    ratchet of clicks as the bars fold flat, and a last snap."""
    n = ms.LENGTHS["previo_jaula_desarma"]
    tr = Track(n, loop=False)
    noise = Noise(307)
    # the receiver: two short beeps, the second lower
    for start_s, hz in ((0.0, 1760.0), (0.12, 1175.0)):
        start = int(start_s * RATE)
        for i in range(int(0.08 * RATE)):
            t = i / RATE
            env = min(1.0, t / 0.004) * math.exp(-t / 0.05)
            tr.add(start + i, 0.35 * env * math.copysign(1.0, math.sin(TWO_PI * hz * t)))
    # the springs: a hiss through a falling band
    hiss = fx.Resonator(q=2.0)
    start = int(0.22 * RATE)
    length = int(0.3 * RATE)
    for i in range(length):
        t = i / RATE
        env = math.sin(math.pi * i / length) ** 2
        tr.add(start + i, 0.7 * env * hiss.step(noise.next(), 4200.0 - 6000.0 * t))
    # the clang
    start = int(0.5 * RATE)
    for i in range(int(0.6 * RATE)):
        t = i / RATE
        ring = sum(a * math.sin(TWO_PI * hz * t) * math.exp(-t / d)
                   for hz, a, d in ((523.0, 0.5, 0.25), (1311.0, 0.3, 0.14), (2207.0, 0.2, 0.08)))
        knock = math.exp(-t / 0.01) * noise.next()
        tr.add(start + i, 0.8 * ring + 0.6 * knock)
    # the ratchet while the bars fold, quicker towards the end, and the snap
    t0 = 0.85
    step = 0.07
    while t0 < 1.4:
        click = fx.Resonator(q=6.0)
        fx.layer(tr, int(t0 * RATE), 0.025, lambda t: 0.9 * math.exp(-t / 0.004) * click.step(noise.next(), 3000.0))
        t0 += step
        step *= 0.9
    fx.layer(tr, int(1.46 * RATE), 0.08,
             lambda t: math.exp(-t / 0.012) * (0.6 * noise.next() + 0.5 * math.sin(TWO_PI * 880.0 * t)))
    return fx.finish(tr.buf, 0.05, drive=1.3)


# In the order make_sounds.py writes them.
EFFECTS = (("previo_jaula_desarma", previo_jaula_desarma),)
