"""The short cartoon effects of the pier and the press of a button, for make_sounds.py.

Each function returns the samples of one effect at its length in make_sounds.LENGTHS, levelled
by make_sounds.one_shot: noise bursts through moving filters, plucked and swept tones, a
slide whistle. The same output on every run (fixed noise seeds).
"""

import math

import make_sounds as ms
from make_sounds import RATE, TWO_PI, Noise, Track


class Resonator:
    """A two-pole band-pass (a resonant filter) whose centre may move from sample to sample:
    noise through it whooshes, a click through it rings."""

    def __init__(self, q):
        self.q = q
        self.y1 = self.y2 = 0.0

    def step(self, x, hz):
        w = TWO_PI * min(hz, 0.45 * RATE) / RATE
        r = math.exp(-w / (2.0 * self.q))
        y = (1.0 - r) * x + 2.0 * r * math.cos(w) * self.y1 - r * r * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def layer(tr, start, dur_s, voice):
    """Adds voice(t) to the track from sample `start` on, for dur_s seconds (t counts from 0 at
    `start`; dur_s None: to the track's end), and nothing past the track's end. A voice that
    draws noise draws it once a sample, in order."""
    n = len(tr.buf)
    count = n - start if dur_s is None else min(int(dur_s * RATE), n - start)
    for i in range(count):
        tr.add(start + i, voice(i / RATE))


def hump(t, dur_s):
    """A half sine over dur_s: silent at both ends, full in the middle."""
    return math.sin(math.pi * t / dur_s)


def ping(t, rise_s, fall_s):
    """A strike: a straight rise over rise_s, then an exponential fall with time constant fall_s."""
    return min(1.0, t / rise_s) * math.exp(-t / fall_s)


def lowpass(samples, hz):
    """One-pole low-pass over a whole buffer."""
    a = math.exp(-TWO_PI * hz / RATE)
    y = 0.0
    out = []
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def finish(samples, fade_s, drive=0.0, loudness=ms.EFFECT_LOUDNESS):
    """An effect made ready: its DC taken out (a 15 Hz high-pass, and at the end what is
    left of the mean), faded in over its first
    millisecond so it starts at silence, its sharpest peaks rounded off (tanh, harder with
    more drive) so a knock or a click is as loud as a tone under the same peak limit, then
    levelled as every effect is (make_sounds.one_shot)."""
    r = math.exp(-TWO_PI * 15.0 / RATE)
    out, x1, y = [], 0.0, 0.0
    for x in samples:
        y = x - x1 + r * y
        x1 = x
        out.append(y)
    edge = int(0.001 * RATE)
    for i in range(min(edge, len(out))):
        out[i] *= i / edge
    if drive > 0:
        top = max(abs(v) for v in out) or 1.0
        out = [math.tanh(drive * v / top) for v in out]
    out = ms.one_shot(out, fade_s=fade_s, loudness=loudness)
    # What is left of the mean (a short click's) goes under a window that is silent at both
    # ends, so the edges stay at silence.
    n = len(out)
    window = [math.sin(math.pi * i / (n - 1)) ** 2 for i in range(n)]
    k = sum(out) / sum(window)
    return [v - k * w for v, w in zip(out, window)]


def bloop(tr, start_s, hz, amp, dur_s=0.06, rise=2.2):
    """A water drop or bubble: a sine whose pitch leaps up by `rise` times over its short life."""
    start = int(round(start_s * RATE))
    phase = 0.0
    for i in range(int(dur_s * 3 * RATE)):
        t = i / RATE
        f = hz * (1.0 + (rise - 1.0) * (1.0 - math.exp(-t / dur_s)))
        phase += TWO_PI * f / RATE
        env = min(1.0, t / 0.002) * math.exp(-t / dur_s)
        tr.add(start + i, amp * env * math.sin(phase))


def splash(tr, start_s, dur_s, amp, noise, top_hz, bottom_hz):
    """Water thrown up: noise through a low-pass that closes from top_hz to bottom_hz while it
    dies away over dur_s."""
    start = int(round(start_s * RATE))
    y = 0.0
    for i in range(int(dur_s * 3 * RATE)):
        t = i / RATE
        hz = bottom_hz + (top_hz - bottom_hz) * math.exp(-t / (0.6 * dur_s))
        a = math.exp(-TWO_PI * hz / RATE)
        y = (1.0 - a) * noise.next() + a * y
        env = min(1.0, t / 0.004) * math.exp(-t / dur_s)
        tr.add(start + i, amp * env * y * (1.0 + hz / 2000.0))


def boton_click():
    """A button's press: a soft wooden tick, a short ring at 1.9 kHz over a lower knock, with
    a breath of noise at its start. Quieter than the other effects."""
    tr = Track(ms.LENGTHS["boton_click"], loop=False)
    noise = Noise(61)
    ring = Resonator(q=9.0)
    for i in range(len(tr.buf) - 40):
        t = i / RATE
        hit = noise.next() * math.exp(-t / 0.0015)
        knock = 0.5 * math.sin(TWO_PI * 620.0 * t) * math.exp(-t / 0.006)
        tr.add(i, 3.0 * ring.step(hit, 1900.0) + knock + 0.15 * hit)
    return finish(tr.buf, 0.01, drive=1.5, loudness=ms.CLICK_LOUDNESS)


def objeto_pop():
    """Something goes into the bag: a light cork pop, a bubble of pitch leaping from 320 Hz to
    an octave and a half above, on a tiny click."""
    tr = Track(ms.LENGTHS["objeto_pop"], loop=False)
    noise = Noise(67)
    bloop(tr, 0.004, 320.0, 0.8, dur_s=0.035, rise=2.8)
    bloop(tr, 0.004, 640.0, 0.2, dur_s=0.02, rise=2.8)
    ring = Resonator(q=3.0)
    for i in range(int(0.01 * RATE)):
        tr.add(i, 2.0 * ring.step(noise.next() * math.exp(-i / RATE / 0.0015), 2400.0))
    return finish(tr.buf, 0.03, drive=1.5)


def lata_clank():
    """A tin bucket's clank: two knocks of a thin can (the second softer, 95 ms later), each
    a noise knock and six inharmonic partials dying at their own pace."""
    tr = Track(ms.LENGTHS["lata_clank"], loop=False)
    noise = Noise(71)
    modes = ((523.0, 0.5, 0.09), (1247.0, 1.0, 0.12), (1893.0, 0.8, 0.08), (2641.0, 0.6, 0.06),
             (3417.0, 0.45, 0.045), (4470.0, 0.3, 0.03))
    for at, amp in ((0.0, 1.0), (0.095, 0.55)):
        start = int(round(at * RATE))
        for i in range(int(0.42 * RATE) - start):
            t = i / RATE
            s = 0.0
            for hz, a, decay in modes:
                # Each knock strikes the partials a little out of tune with the last.
                f = hz * (1.0 + 0.012 * (at > 0))
                s += a * math.exp(-t / decay) * math.sin(TWO_PI * f * t)
            s += 0.8 * noise.next() * math.exp(-t / 0.004)
            tr.add(start + i, amp * min(1.0, t / 0.0008) * s)
    return finish(tr.buf, 0.04, drive=3.0)


def agua_plop():
    """A little splash: a water drop's bloop from 420 Hz up over an octave, the water thrown
    up after it and a second, smaller drop."""
    tr = Track(ms.LENGTHS["agua_plop"], loop=False)
    noise = Noise(73)
    bloop(tr, 0.0, 420.0, 0.7, dur_s=0.045, rise=2.4)
    splash(tr, 0.01, 0.07, 0.9, noise, 4000.0, 700.0)
    bloop(tr, 0.09, 760.0, 0.25, dur_s=0.03, rise=1.9)
    return finish(tr.buf, 0.05, drive=3.0)


def cana_lanza():
    """The cast: the rod whips through the air (noise through a band-pass swept up from 350 Hz
    to 2.4 kHz and back down, loudest 150 ms in), then the line runs off the reel, a buzz of
    spool clicks slowing from 70 to 28 a second as it flies out."""
    n = ms.LENGTHS["cana_lanza"]
    tr = Track(n, loop=False)
    noise = Noise(79)
    band = Resonator(q=2.5)
    whoosh_end = 0.32
    for i in range(int(whoosh_end * RATE)):
        t = i / RATE
        u = t / whoosh_end
        hz = 350.0 + 2050.0 * math.sin(math.pi * min(1.0, u * 1.15)) ** 2
        env = math.sin(math.pi * u) ** 1.5 * (1.0 - 0.5 * u)
        tr.add(i, 2.2 * env * band.step(noise.next(), hz))
    ring = Resonator(q=12.0)
    t, start, stop = 0.13, 0.13, n / RATE - 0.04
    while t < stop:
        u = (t - start) / (stop - start)
        rate = 70.0 - 42.0 * u
        amp = 0.9 * min(1.0, (t - start) / 0.06) * (1.0 - u) ** 0.7
        at = int(round(t * RATE))
        for i in range(int(0.006 * RATE)):
            s = ring.step(noise.next() * math.exp(-i / RATE / 0.0008), 3100.0)
            tr.add(at + i, amp * 4.0 * s)
        t += 1.0 / rate
    # the spool's hum under the clicks
    phase = 0.0
    for i in range(int(start * RATE), int(stop * RATE)):
        t = i / RATE
        u = (t - start) / (stop - start)
        phase += TWO_PI * (70.0 - 42.0 * u) * 3 / RATE
        tr.add(i, 0.05 * min(1.0, u * 8) * (1.0 - u) * math.sin(phase))
    return finish(tr.buf, 0.04, drive=1.0)


def cana_carrete():
    """Reeling in: the ratchet of the reel, 15 clicks a second, each a bright tick ringing at
    2.7 kHz over a low knock, every third click a little harder (one turn of the crank)."""
    n = ms.LENGTHS["cana_carrete"]
    tr = Track(n, loop=False)
    noise = Noise(83)
    ring = Resonator(q=14.0)
    k = 0
    t = 0.01
    while t < n / RATE - 0.05:
        amp = (1.0 if k % 3 == 0 else 0.7) * (0.9 + 0.1 * noise.next())
        at = int(round(t * RATE))
        for i in range(int(0.03 * RATE)):
            x = i / RATE
            s = 5.0 * ring.step(noise.next() * math.exp(-x / 0.0007), 2700.0)
            s += 0.35 * math.sin(TWO_PI * 900.0 * x) * math.exp(-x / 0.004)
            tr.add(at + i, amp * s)
        k += 1
        t += 1.0 / 15.0 + 0.004 * noise.next()
    return finish(tr.buf, 0.04, drive=4.0)


def cae_silbato():
    """The fall: a cartoon slide whistle gliding down from 1.9 kHz to 330 Hz, breathy, with a
    little wobble, and a quick dip at the end."""
    n = ms.LENGTHS["cae_silbato"]
    tr = Track(n, loop=False)
    noise = Noise(89)
    glide = n / RATE - 0.04
    phase = 0.0
    breath = Resonator(q=6.0)
    for i in range(n):
        t = i / RATE
        u = min(1.0, t / glide)
        hz = 1900.0 * (330.0 / 1900.0) ** (u ** 1.3)
        hz *= 1.0 + 0.012 * math.sin(TWO_PI * 9.0 * t)
        phase += TWO_PI * hz / RATE
        env = min(1.0, t / 0.03) * (1.0 - 0.35 * u)
        s = math.sin(phase) + 0.12 * math.sin(2 * phase)
        s += 0.6 * breath.step(noise.next(), hz)
        tr.add(i, 0.5 * env * s)
    return finish(tr.buf, 0.05)


def chapuzon():
    """The hero hits the water: a low thump, a big splash closing from 2.5 kHz down to 400 Hz,
    then bubbles bloop up through it."""
    tr = Track(ms.LENGTHS["chapuzon"], loop=False)
    noise = Noise(97)
    phase = 0.0
    for i in range(int(0.3 * RATE)):
        t = i / RATE
        phase += TWO_PI * (70.0 + 80.0 * math.exp(-t / 0.04)) / RATE
        tr.add(i, 0.8 * min(1.0, t / 0.003) * math.exp(-t / 0.08) * math.sin(phase))
    splash(tr, 0.0, 0.22, 1.4, noise, 2500.0, 400.0)
    splash(tr, 0.12, 0.18, 0.5, noise, 3000.0, 500.0)
    for k in range(9):
        at = 0.2 + 0.07 * k + 0.03 * noise.next()
        bloop(tr, at, 380.0 + 260.0 * (noise.next() + 1.0), 0.35 * (1.0 - k / 11.0),
              dur_s=0.03, rise=2.0)
    return finish(tr.buf, 0.12, drive=4.0)


def burbujas():
    """Bubbles coming up from under the water: seven bloops, higher and quicker as they go."""
    tr = Track(ms.LENGTHS["burbujas"], loop=False)
    noise = Noise(101)
    at = 0.02
    for k in range(7):
        bloop(tr, at, 300.0 + 70.0 * k + 60.0 * noise.next(), 0.6, dur_s=0.035, rise=2.2)
        at += 0.11 - 0.008 * k + 0.02 * noise.next()
    return finish(tr.buf, 0.05, drive=1.0)


def escupe():
    """The hero spits out the lake: a lip trill (a noisy buzz at 38 Hz through a band-pass
    falling from 1.6 kHz), then the water splatting down."""
    tr = Track(ms.LENGTHS["escupe"], loop=False)
    noise = Noise(103)
    band = Resonator(q=3.0)
    dur = 0.22
    for i in range(int(dur * RATE)):
        t = i / RATE
        buzz = 0.6 + 0.4 * math.sin(TWO_PI * 38.0 * t)
        env = min(1.0, t / 0.01) * (1.0 - t / dur) ** 0.8
        tr.add(i, 2.4 * env * buzz * band.step(noise.next(), 1600.0 - 800.0 * t / dur))
    splash(tr, 0.2, 0.06, 0.5, noise, 3500.0, 600.0)
    bloop(tr, 0.23, 700.0, 0.2, dur_s=0.025)
    return finish(tr.buf, 0.05, drive=1.5)


def chancho_chirrido():
    """A squeezed rubber toy: a nasal squeak, up from 900 Hz to 1.5 kHz and down again, its air
    fluttering at 30 Hz."""
    n = ms.LENGTHS["chancho_chirrido"]
    tr = Track(n, loop=False)
    phase = 0.0
    dur = n / RATE - 0.03
    for i in range(n):
        t = i / RATE
        u = min(1.0, t / dur)
        hz = 900.0 + 600.0 * math.sin(math.pi * u ** 0.7)
        hz *= 1.0 + 0.02 * math.sin(TWO_PI * 30.0 * t)
        phase += TWO_PI * hz / RATE
        s = 0.0
        w = 1.0
        for k in range(1, 7):
            if k * hz < 9000.0:
                s += w * math.sin(k * phase)
            w *= 0.55
        env = min(1.0, t / 0.02) * min(1.0, (dur - t) / 0.05 if t < dur else 0.0)
        tr.add(i, 0.4 * env * (0.8 + 0.2 * math.sin(TWO_PI * 30.0 * t)) * s)
    return finish(tr.buf, 0.03)


def golpe_bonk():
    """A cartoon bonk on the head: a hollow wooden-metal knock (three inharmonic partials,
    quick to die) over a low thump, then a ringing "bonnng" that wobbles down a little."""
    tr = Track(ms.LENGTHS["golpe_bonk"], loop=False)
    noise = Noise(79)
    n = len(tr.buf)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        thump = math.exp(-t / 0.03) * math.sin(TWO_PI * (90.0 - 40.0 * t) * t)
        knock = sum(a * math.exp(-t / d) * math.sin(TWO_PI * hz * t)
                    for hz, a, d in ((610.0, 0.7, 0.05), (1430.0, 0.5, 0.03), (2270.0, 0.3, 0.02)))
        # the ring's pitch sags from 740 Hz and wobbles at 9 Hz
        hz = 740.0 * (1.0 - 0.08 * t) * (1.0 + 0.01 * math.sin(TWO_PI * 9.0 * t))
        phase += TWO_PI * hz / RATE
        ring = 0.45 * math.exp(-t / 0.16) * math.sin(phase)
        tr.add(i, 1.2 * thump + knock + ring + 0.6 * noise.next() * math.exp(-t / 0.003))
    return finish(tr.buf, 0.08, drive=2.5)


def tapa_golpe():
    """The container's steel lid slammed: a heavy low boom, a clang of the sheet metal (six
    partials) and a short rattle of the lid settling, 60 ms later."""
    tr = Track(ms.LENGTHS["tapa_golpe"], loop=False)
    noise = Noise(83)
    modes = ((180.0, 0.8, 0.09), (397.0, 0.6, 0.07), (811.0, 0.5, 0.05), (1263.0, 0.35, 0.04),
             (1957.0, 0.25, 0.03), (2890.0, 0.15, 0.02))
    for i in range(len(tr.buf)):
        t = i / RATE
        boom = math.exp(-t / 0.06) * math.sin(TWO_PI * (70.0 - 30.0 * t) * t)
        clang = sum(a * math.exp(-t / d) * math.sin(TWO_PI * hz * t) for hz, a, d in modes)
        rattle = 0.0
        if 0.06 <= t < 0.2:
            rattle = 0.35 * noise.next() * (0.5 + 0.5 * math.sin(TWO_PI * 40.0 * t)) * math.exp(-(t - 0.06) / 0.05)
        tr.add(i, 1.3 * boom + clang + rattle + 0.7 * noise.next() * math.exp(-t / 0.004))
    return finish(tr.buf, 0.06, drive=3.0)


# In the order make_sounds.py writes them.
EFFECTS = (("boton_click", boton_click), ("objeto_pop", objeto_pop), ("lata_clank", lata_clank),
           ("agua_plop", agua_plop), ("cana_lanza", cana_lanza), ("cana_carrete", cana_carrete),
           ("cae_silbato", cae_silbato), ("chapuzon", chapuzon), ("burbujas", burbujas),
           ("escupe", escupe), ("chancho_chirrido", chancho_chirrido),
           ("golpe_bonk", golpe_bonk), ("tapa_golpe", tapa_golpe))



def golpe_piso():
    """A body falls on a carpeted floor: a low thump (a 70 Hz knock sagging to 45 Hz), the
    muffled slap of the fall on top, and a softer bump of the arm 120 ms after."""
    tr = Track(ms.LENGTHS["golpe_piso"], loop=False)
    noise = Noise(107)
    muffle = Resonator(q=0.8)
    for at, amp in ((0.0, 1.0), (0.12, 0.4)):
        start = int(round(at * RATE))
        phase = 0.0
        for i in range(int(0.36 * RATE)):
            t = i / RATE
            phase += TWO_PI * (45.0 + 25.0 * math.exp(-t / 0.05)) / RATE
            body = math.sin(phase) * math.exp(-t / 0.09)
            slap = 0.6 * muffle.step(noise.next(), 500.0) * math.exp(-t / 0.012)
            tr.add(start + i, amp * min(1.0, t / 0.002) * (body + slap))
    return finish(tr.buf, 0.05, drive=2.0)


# The main office's opening.
EFFECTS = EFFECTS + (("golpe_piso", golpe_piso),)
