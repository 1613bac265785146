#!/usr/bin/env python3
"""Writes the CD-menu example's background music, a six-second tune made here from sine tones
(so it is ours to ship): a plucked arpeggio over four chords, C, A minor, F and G, that fades out
at its end, so that the player's restart of a looping tune follows a quiet moment. Written as WAV and encoded to Ogg Vorbis with
GStreamer's command-line tool (gstreamer1.0-tools); without the tool the WAV is kept.

    scripts/make-cdmenu-music.py examples/cdmenu/music/tune.ogg
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
BEAT = 0.375  # seconds per note
# Each chord: its bass note and the four notes of its arpeggio (MIDI numbers).
CHORDS = [(48, [60, 64, 67, 72]), (45, [57, 60, 64, 69]), (41, [53, 57, 60, 65]),
          (43, [55, 59, 62, 67])]


def frequency(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def pluck(samples, start, note, seconds, volume, decay):
    f = frequency(note)
    begin = int(start * RATE)
    for i in range(int(seconds * RATE)):
        if begin + i >= len(samples):
            break
        t = i / RATE
        envelope = min(1.0, t / 0.008) * math.exp(-t * decay)
        tone = (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t) +
                0.1 * math.sin(6 * math.pi * f * t))
        samples[begin + i] += volume * envelope * tone


def tune():
    length = len(CHORDS) * 4 * BEAT
    samples = [0.0] * int(length * RATE)
    for c, (bass, notes) in enumerate(CHORDS):
        bar = c * 4 * BEAT
        pluck(samples, bar, bass, 4 * BEAT, 0.30, 1.6)
        for n, note in enumerate(notes):
            pluck(samples, bar + n * BEAT, note, 3 * BEAT, 0.22, 3.5)
    fade = int(0.5 * RATE)
    for i in range(fade):
        samples[-1 - i] *= i / fade
    peak = max(abs(s) for s in samples)
    return [s / peak * 0.7 for s in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "examples/cdmenu/music/tune.ogg"
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    samples = tune()
    if not target.endswith(".ogg"):
        write_wav(target, samples)
        return
    gst = shutil.which("gst-launch-1.0")
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "tune.wav")
        write_wav(wav, samples)
        if not gst:
            fallback = target[:-4] + ".wav"
            shutil.copy(wav, fallback)
            print(f"gst-launch-1.0 is missing: wrote {fallback}", file=sys.stderr)
            return
        subprocess.run([gst, "-q", "filesrc", f"location={wav}", "!", "wavparse", "!",
                        "audioconvert", "!", "vorbisenc", "quality=0.4", "!", "oggmux", "!",
                        "filesink", f"location={target}"], check=True)


if __name__ == "__main__":
    main()
