"""The jungle's cartoon effects, for make_sounds.py: the brush on the bark, the arrow's whizz and its thunk into the
snake's tree, the anaconda's hiss, the squeeze of its coils and the sticky stretch of the glue
holding it. Built on the pier's helpers (effects.py); the same output on every run (fixed noise
seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def flecha_zumba():
    """The arrow let go: the bowstring's twang (a plucked low tone dying fast) and the whizz of
    the shaft through the air (noise through a resonance gliding down, swelling and fading)."""
    tr = Track(ms.LENGTHS["flecha_zumba"], loop=False)
    noise = Noise(211)
    n = len(tr.buf)
    fx.layer(tr, 0, 0.12,
             lambda t: 0.8 * math.exp(-t / 0.03) * math.sin(TWO_PI * (160.0 + 40.0 * math.exp(-t / 0.01)) * t))
    whizz = fx.Resonator(q=6.0)
    start = int(0.03 * RATE)
    dur = (n - start) / RATE
    fx.layer(tr, start, None,
             lambda t: 1.1 * fx.hump(t, dur) ** 2 * whizz.step(noise.next(), 3400.0 - 2200.0 * t / dur))
    return fx.finish(tr.buf, 0.04)


def flecha_clava():
    """The arrow thunks into the trunk: a dull wooden knock and the shaft's quiver (a buzzy
    tone at 70 Hz wobbling down to nothing)."""
    tr = Track(ms.LENGTHS["flecha_clava"], loop=False)
    noise = Noise(223)
    n = len(tr.buf)
    for i in range(n):
        t = i / RATE
        knock = sum(a * math.exp(-t / d) * math.sin(TWO_PI * hz * t)
                    for hz, a, d in ((220.0, 0.9, 0.03), (530.0, 0.5, 0.02), (1170.0, 0.3, 0.01)))
        quiver = 0.5 * math.exp(-t / 0.12) * math.sin(TWO_PI * 70.0 * t) * (1.0 + math.sin(TWO_PI * 22.0 * t))
        tr.add(i, knock + quiver + 0.5 * noise.next() * math.exp(-t / 0.004))
    return fx.finish(tr.buf, 0.06, drive=2.0)


def serpiente_silba():
    """The anaconda's hiss: a long "sss" (high noise through a bright resonance) that swells,
    with a little flutter of the tongue in the middle."""
    tr = Track(ms.LENGTHS["serpiente_silba"], loop=False)
    noise = Noise(227)
    n = len(tr.buf)
    hiss = fx.Resonator(q=2.5)
    dur = n / RATE
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.08) * min(1.0, (dur - t) / 0.25)
        flutter = 1.0 - 0.5 * max(0.0, math.sin(TWO_PI * 18.0 * t)) * (0.3 < t < 0.5)
        tr.add(i, 0.9 * env * flutter * hiss.step(noise.next(), 5600.0 + 600.0 * math.sin(TWO_PI * 3.0 * t)))
    return fx.finish(tr.buf, 0.1)


def serpiente_enrosca():
    """The coils tightening: a rubbery creak (a slow-sawing tone rising from 110 Hz) and three
    squeezes, each a soft squeak on top."""
    tr = Track(ms.LENGTHS["serpiente_enrosca"], loop=False)
    n = len(tr.buf)
    phase = 0.0
    dur = n / RATE
    for i in range(n):
        t = i / RATE
        hz = 110.0 + 90.0 * t / dur
        phase += TWO_PI * hz / RATE
        saw = sum(math.sin(k * phase) / k for k in range(1, 7))
        env = min(1.0, t / 0.05) * min(1.0, (dur - t) / 0.1)
        squeak = 0.0
        for at in (0.15, 0.4, 0.65):
            if at <= t < at + 0.08:
                u = t - at
                squeak += 0.35 * math.sin(math.pi * u / 0.08) * math.sin(TWO_PI * (900.0 + 2500.0 * u) * u)
        tr.add(i, 0.35 * env * saw + squeak)
    return fx.finish(tr.buf, 0.08)


def pegamento_chicle():
    """The glue holding on: a sticky stretch (a low wobbling tone sliding up, like chewing gum
    pulled) and the "plock" of it snapping back."""
    tr = Track(ms.LENGTHS["pegamento_chicle"], loop=False)
    n = len(tr.buf)
    phase = 0.0
    stretch = 0.45
    for i in range(int(stretch * RATE)):
        t = i / RATE
        hz = 140.0 + 260.0 * (t / stretch) ** 2
        phase += TWO_PI * hz * (1.0 + 0.05 * math.sin(TWO_PI * 11.0 * t)) / RATE
        env = min(1.0, t / 0.04) * (1.0 - 0.3 * t / stretch)
        tr.add(i, 0.5 * env * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    fx.bloop(tr, stretch + 0.02, 500.0, 0.9, dur_s=0.07, rise=0.5)
    return fx.finish(tr.buf, 0.05)


def pincel_brocha():
    """A brush stroke on bark: a soft scratchy swish (noise through a low resonance that rises
    and falls with the stroke)."""
    tr = Track(ms.LENGTHS["pincel_brocha"], loop=False)
    noise = Noise(229)
    n = len(tr.buf)
    swish = fx.Resonator(q=1.5)
    dur = n / RATE
    for i in range(n):
        t = i / RATE
        env = math.sin(math.pi * t / dur) ** 1.5
        tr.add(i, 0.9 * env * swish.step(noise.next(), 1400.0 + 1800.0 * math.sin(math.pi * t / dur)))
    return fx.finish(tr.buf, 0.04)


EFFECTS = (("pincel_brocha", pincel_brocha), ("flecha_zumba", flecha_zumba), ("flecha_clava", flecha_clava),
           ("serpiente_silba", serpiente_silba), ("serpiente_enrosca", serpiente_enrosca),
           ("pegamento_chicle", pegamento_chicle))
