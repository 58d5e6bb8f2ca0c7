"""The parks' cartoon effects, for make_sounds.py: the battery pulled out of the guard's
unicycle, the dead unicycle's starter giving up, the drone buzzing down into the kid's hands and
the coin on the kiosk's counter. Built on the pier's helpers (effects.py); the same output on
every run (fixed noise seeds).
"""

import math

import effects as fx
import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


def bateria_saca():
    """The battery pulled out: a plastic latch's snap (a ringing click at 2.2 kHz), a short
    slide of plastic on plastic (band-passed noise gliding down), and the spark of the contacts
    (a fizz of noise through a high ring, dying fast)."""
    tr = Track(ms.LENGTHS["bateria_saca"], loop=False)
    noise = Noise(101)
    snap = fx.Resonator(q=8.0)
    for i in range(int(0.04 * RATE)):
        tr.add(i, 2.5 * snap.step(noise.next() * math.exp(-i / RATE / 0.002), 2200.0))
    slide = fx.Resonator(q=3.0)
    fx.layer(tr, int(0.05 * RATE), 0.22,
             lambda t: 0.9 * fx.hump(t, 0.22) ** 2 * slide.step(noise.next(), 1600.0 - 2600.0 * t))
    fizz = fx.Resonator(q=4.0)
    fx.layer(tr, int(0.30 * RATE), 0.2, lambda t: 0.8 * math.exp(-t / 0.05) * fizz.step(noise.next(), 5200.0))
    return fx.finish(tr.buf, 0.05, drive=2.0)


def monociclo_falla():
    """The dead unicycle: an electric starter whirs up (a buzzy tone rising from 90 Hz), stutters
    three times, and sighs down to nothing, with a sad little click at the end."""
    n = ms.LENGTHS["monociclo_falla"]
    tr = Track(n, loop=False)
    noise = Noise(103)
    phase = 0.0
    dur = 0.66
    for i in range(int(dur * RATE)):
        t = i / RATE
        if t < 0.24:
            hz = 90.0 + 360.0 * t / 0.24
        else:
            hz = 216.0 * math.exp(-(t - 0.24) / 0.24) + 40.0
        phase += TWO_PI * hz / RATE
        # the stutters: the whir drops out three times as the motor fails to catch
        gate = 1.0
        for at in (0.28, 0.39, 0.48):
            if at <= t < at + 0.035:
                gate = 0.15
        s = 0.0
        w = 1.0
        for k in range(1, 6):
            s += w * math.sin(k * phase)
            w *= 0.6
        env = min(1.0, t / 0.03) * min(1.0, (dur - t) / 0.17)
        tr.add(i, 0.35 * env * gate * (s + 0.2 * noise.next()))
    ring = fx.Resonator(q=6.0)
    start = int(0.68 * RATE)
    for i in range(int(0.05 * RATE)):
        tr.add(start + i, 1.5 * ring.step(noise.next() * math.exp(-i / RATE / 0.002), 1300.0))
    return fx.finish(tr.buf, 0.05)


def dron_zumbido():
    """The drone coming down: four little rotors buzzing (a saw-ish tone near 190 Hz with a
    fast flutter), gliding down as it lands, then spinning down to silence."""
    n = ms.LENGTHS["dron_zumbido"]
    tr = Track(n, loop=False)
    noise = Noise(107)
    phases = [0.0, 0.0, 0.0, 0.0]
    detune = (1.0, 1.013, 0.987, 1.021)
    total = n / RATE
    for i in range(n):
        t = i / RATE
        hz = 200.0 - 40.0 * t / total
        spin = 1.0 if t < 0.8 * total else max(0.0, 1.0 - (t - 0.8 * total) / (0.2 * total))
        s = 0.0
        for r in range(4):
            phases[r] += TWO_PI * hz * detune[r] * spin / RATE
            p = phases[r] % TWO_PI
            s += (p / math.pi - 1.0) * 0.25
        flutter = 0.7 + 0.3 * math.sin(TWO_PI * 34.0 * t)
        env = min(1.0, t / 0.08) * spin
        tr.add(i, 0.5 * env * flutter * (s + 0.08 * noise.next()))
    return fx.finish(tr.buf, 0.1)


def moneda_tintineo():
    """A coin set down on the counter: a bright ring of three inharmonic partials, a quick
    second bounce and a smaller third, as a coin does."""
    tr = Track(ms.LENGTHS["moneda_tintineo"], loop=False)
    noise = Noise(109)
    modes = ((2093.0, 1.0, 0.16), (3520.0, 0.6, 0.10), (5274.0, 0.35, 0.06))
    for at, amp in ((0.0, 1.0), (0.07, 0.5), (0.11, 0.25)):
        start = int(round(at * RATE))
        for i in range(len(tr.buf) - start):
            t = i / RATE
            s = sum(a * math.exp(-t / d) * math.sin(TWO_PI * hz * t) for hz, a, d in modes)
            s += 0.5 * noise.next() * math.exp(-t / 0.002)
            tr.add(start + i, amp * s)
    return fx.finish(tr.buf, 0.08, drive=1.5)


# In the order make_sounds.py writes them.
EFFECTS = (("bateria_saca", bateria_saca), ("monociclo_falla", monociclo_falla),
           ("dron_zumbido", dron_zumbido), ("moneda_tintineo", moneda_tintineo))
