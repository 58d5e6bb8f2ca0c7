"""Frame sounds: library sounds that a clip starts when one of its frames shows."""

from .shapes import check_keys


def frame_sounds(node, where, frames, first=1):
    """A `sounds` list, [{frame, sound}], into compiled frame sounds: each frame counted from 1
    within `frames` frames that start on frame `first` of the timeline."""
    if not isinstance(node, list):
        where.at(node).fail("'sounds' is a list of {frame, sound}")
    out = []
    for s in node:
        at = where.at(s)
        check_keys(s, {"frame", "sound", "note"}, at, "frame sound")
        f = s.get("frame")
        if not isinstance(f, int) or isinstance(f, bool) or not 1 <= f <= frames:
            at.fail(f"a frame sound's 'frame' must be a whole number from 1 to {frames}")
        if not isinstance(s.get("sound"), str) or not s["sound"]:
            at.fail("a frame sound names its 'sound'")
        out.append({"frame": first + f - 1, "sound": s["sound"]})
    return out
