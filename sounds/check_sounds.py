#!/usr/bin/env python3
"""Measures the generated sounds and holds them to what the game needs of them.

    python3 check_sounds.py WAV_DIR [OGG_DIR]

For every sound of make_sounds.py: its length, peak (and the decoded Ogg file's), RMS, the RMS
of its loudest 200 ms and its DC offset, printed as a table. Then:
- no peak at or near clipping (0.9), in the WAV files and, given OGG_DIR, in the Ogg files as
  oggdec (vorbis-tools) decodes them, since Vorbis may overshoot a little (and the decoded
  files keep every sample);
- no DC offset (|mean| at most 0.002);
- a loop is whole bars and meets itself: the step from its last sample to its first, and the
  change of slope there (second differences), are no bigger than at its other downbeats, where
  the music starts a bar as well; a loop cut off its bars, or a tail that does not wrap round,
  shows there as a click;
- a one-shot starts and ends at silence (|x| at most 0.002 on its first and last sample);
- the rooms' music sits at its level (within 0.5 dB) and at least 3 dB under the title music;
- the effects sound alike: their loudest 200 ms within 2 dB of the effects' level (a peak-limited
  shrill or clicking one a little under it), the button's click at its own level (within 0.5 dB),
  well under the effects.
Exit status 1 with one line per problem. Standard library only.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds  # noqa: E402

PEAK_LIMIT = 0.9
DC_LIMIT = 0.002
EDGE_LIMIT = 0.002
EFFECT_RANGE_DB = 2.0
# Not levelled as an effect: the audio probe is a quiet blip, the click has a level of its own.
NOT_EFFECTS = ("detect_audio", "boton_click")


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("not 16-bit mono")
        n = w.getnframes()
        data = w.readframes(n)
        rate = w.getframerate()
    return rate, [v / 32768.0 for v in struct.unpack("<%dh" % n, data)]


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * len(values)))]


def seam(x, bar):
    """The loop's seam against its other downbeats, where the music also starts a bar:
    (seam step, the largest step at another downbeat, seam bend, the largest bend there). A
    step is |x[i] - x[i-1]|, a bend the larger second difference either side of the seam."""
    n = len(x)

    def step(i):
        return abs(x[i % n] - x[(i - 1) % n])

    def bend(i):
        return max(abs(x[(i + 1) % n] - 2.0 * x[i % n] + x[(i - 1) % n]),
                   abs(x[i % n] - 2.0 * x[(i - 1) % n] + x[(i - 2) % n]))

    downbeats = range(bar, n, bar)
    return (step(0), max(step(i) for i in downbeats), bend(0), max(bend(i) for i in downbeats))


def decoded(ogg_path):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        subprocess.run(["oggdec", "-Q", "-o", out, ogg_path], check=True)
        return read_wav(out)[1]


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write("usage: check_sounds.py WAV_DIR [OGG_DIR]\n")
        return 2
    wav_dir = argv[1]
    ogg_dir = argv[2] if len(argv) == 3 else None
    problems = []
    rms_of = {}
    loudest_of = {}
    print("%-24s %9s %6s %6s %8s %8s %8s  %s" % ("sound", "ms", "peak", "ogg", "RMS dBFS",
                                                 "loudest", "DC", "edges"))
    for name, samples in make_sounds.LENGTHS.items():
        path = os.path.join(wav_dir, name + ".wav")
        try:
            rate, x = read_wav(path)
        except (OSError, ValueError, wave.Error) as e:
            problems.append("%s: cannot read %s: %s" % (name, path, e))
            continue
        if rate != make_sounds.RATE or len(x) != samples:
            problems.append("%s: %d samples at %d Hz, make_sounds.py says %d at %d" %
                            (name, len(x), rate, samples, make_sounds.RATE))
        peak = max(abs(v) for v in x)
        rms = math.sqrt(sum(v * v for v in x) / len(x))
        dc = sum(x) / len(x)
        rms_of[name] = rms
        loudest_of[name] = make_sounds.loudest(x)
        ogg = ""
        if ogg_dir:
            y = decoded(os.path.join(ogg_dir, name + ".ogg"))
            ogg_peak = max(abs(v) for v in y)
            ogg = "%.3f" % ogg_peak
            if ogg_peak >= PEAK_LIMIT:
                problems.append("%s: the Ogg file decodes to a peak of %.3f" % (name, ogg_peak))
            if len(y) != len(x):
                problems.append("%s: the Ogg file decodes to %d samples, not %d" %
                                (name, len(y), len(x)))
        if peak >= PEAK_LIMIT:
            problems.append("%s: peak %.3f" % (name, peak))
        if abs(dc) > DC_LIMIT:
            problems.append("%s: DC offset %.4f" % (name, dc))
        if name in make_sounds.LOOPS:
            bar = make_sounds.LOOPS[name]
            if len(x) % bar:
                problems.append("%s: %d samples are not whole bars of %d" % (name, len(x), bar))
            step, step_inside, bend, bend_inside = seam(x, bar)
            edges = "seam step %.4f (downbeats up to %.4f), bend %.4f (up to %.4f)" % (
                step, step_inside, bend, bend_inside)
            if step > step_inside or bend > bend_inside:
                problems.append("%s: the loop's seam clicks: %s" % (name, edges))
        else:
            edges = "first %.4f, last %.4f" % (x[0], x[-1])
            if abs(x[0]) > EDGE_LIMIT or abs(x[-1]) > EDGE_LIMIT:
                problems.append("%s: does not start and end at silence: %s" % (name, edges))
        print("%-24s %9.2f %6.3f %6s %8.1f %8.1f %8.5f  %s" % (
            name, len(x) * 1000.0 / rate, peak, ogg, db(rms), db(make_sounds.loudest(x)), dc,
            edges))
    title = rms_of.get("fondo_suspenso")
    for name in make_sounds.ROOM_MUSIC:
        if name not in rms_of:
            continue
        off = db(rms_of[name]) - db(make_sounds.ROOM_MUSIC_RMS)
        if abs(off) > 0.5:
            problems.append("%s: %.1f dB off the rooms' music level" % (name, off))
        if title and db(title) - db(rms_of[name]) < 3.0:
            problems.append("%s: only %.1f dB under the title music" %
                            (name, db(title) - db(rms_of[name])))
    effect_db = db(make_sounds.EFFECT_LOUDNESS)
    for name, loud in loudest_of.items():
        if name in make_sounds.LOOPS or name in NOT_EFFECTS:
            continue
        if abs(db(loud) - effect_db) > EFFECT_RANGE_DB:
            problems.append("%s: its loudest 200 ms are at %.1f dBFS, the effects' level is %.1f" %
                            (name, db(loud), effect_db))
    click = loudest_of.get("boton_click")
    if click is not None and abs(db(click) - db(make_sounds.CLICK_LOUDNESS)) > 0.5:
        problems.append("boton_click: at %.1f dBFS, not at the click's level %.1f" %
                        (db(click), db(make_sounds.CLICK_LOUDNESS)))
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
