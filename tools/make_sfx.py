#!/usr/bin/env python3
"""Synthesises the game's sixteen sound effects into assets/Audio/SFX/ as 16-bit mono WAV files, and
its music loop into assets/Audio/BGM/Theme.ogg, Ogg Vorbis (Debian's oggenc from vorbis-tools,
which tools/setup.sh installs), a tenth of its WAV's size: the web build downloads it.

Every sound is made from sine and triangle tones, filtered noise and simple envelopes, with a fixed
random seed, so running it again gives the same files. Levels stay well below full scale: the
sounds are meant to be pleasant at low volume and to overlap (a squad firing, coins landing).

The music is eight bars (C, A minor, F, G, twice, the second time with a walking bass) at
150 beats a minute: bass, an arpeggio and soft off-beat hats. Every note ends inside the loop, so
it repeats without a seam; it is quieter than the effects, which play over it.

    python3 tools/make_sfx.py            # writes assets/Audio/SFX/*.wav and assets/Audio/BGM/Theme.ogg
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio", "SFX")
MUSIC_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio", "BGM")
MUSIC_RATE = 16000


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, shape="sine", attack=0.005, release=0.05, freq_end=None, volume=1.0):
    """One note with a linear attack and an exponential-ish release; an optional glide."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if freq_end is None else freq + (freq_end - freq) * (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics only
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
            v *= 0.8
        env = min(1.0, t / attack) if attack > 0 else 1.0
        left = seconds - t
        if left < release:
            env *= max(0.0, left / release) ** 2
        out.append(v * env * volume)
    return out


def noise(seconds, rng, decay=8.0, lowpass=0.3, volume=1.0, attack=0.002):
    """Noise through a one-pole low-pass, fading exponentially."""
    n = int(seconds * RATE)
    out = []
    y = 0.0
    for i in range(n):
        t = i / RATE
        y += lowpass * (rng.uniform(-1, 1) - y)
        env = math.exp(-decay * t) * min(1.0, t / attack)
        out.append(y * env * volume)
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for track, offset in zip(tracks, offsets):
        start = int(offset * RATE)
        for i, v in enumerate(track):
            out[start + i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(samples, peak=0.5):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    octave = int(name[-1])
    sharp = 1 if "#" in name else 0
    return 440.0 * 2 ** ((base + sharp + (octave - 4) * 12) / 12)


def gunshot(rng, volume=1.0):
    crack = noise(0.12, rng, decay=40, lowpass=0.6)
    thump = tone(140, 0.12, freq_end=60, release=0.1)
    return [v * volume for v in mix(crack, [s * 0.6 for s in thump])]


def make(rng):
    sounds = {}
    sounds["Accept"] = normalise(seq(tone(note("E5"), 0.06, "triangle", release=0.03),
                                     tone(note("B5"), 0.09, "triangle", release=0.06)), 0.35)
    sounds["Upgrade"] = normalise(seq(*[tone(note(n), 0.08, "triangle", release=0.04)
                                        for n in ("C5", "E5", "G5")],
                                      tone(note("C6"), 0.22, "triangle", release=0.18)), 0.4)
    sounds["Coin"] = normalise(seq(tone(note("B5"), 0.06, "square", release=0.02),
                                   tone(note("E6"), 0.2, "square", release=0.18)), 0.3)
    sounds["Decline"] = normalise(seq(tone(note("A4"), 0.09, "triangle", release=0.04),
                                      tone(note("E4"), 0.14, "triangle", release=0.1)), 0.35)
    fanfare = [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.5)]
    sounds["Win"] = normalise(seq(*[mix(tone(note(n), d, "triangle", release=d * 0.6),
                                        tone(note(n) * 1.5, d, "sine", release=d * 0.6, volume=0.3))
                                    for n, d in fanfare]), 0.45)
    sounds["Lose"] = normalise(seq(tone(note("G4"), 0.22, "triangle", release=0.1),
                                   tone(note("D#4"), 0.22, "triangle", release=0.1),
                                   tone(note("C4"), 0.6, "triangle", release=0.5, freq_end=note("C4") * 0.97)), 0.4)
    sounds["Random"] = normalise(tone(1320, 0.04, "sine", attack=0.002, release=0.03), 0.3)
    crowd = mix(*[noise(1.2, rng, decay=1.8, lowpass=0.08 + 0.02 * k) for k in range(3)])
    whistle = tone(note("A6"), 0.35, "sine", release=0.2, freq_end=note("C7"), volume=0.25)
    sounds["Finish_Cheer"] = normalise(mix(crowd, whistle, offsets=[0, 0.15]), 0.35)
    sounds["Finish_Hole_01"] = normalise(mix(tone(110, 0.5, freq_end=40, release=0.4),
                                             noise(0.3, rng, decay=12, lowpass=0.05)), 0.5)
    sounds["Gunshot_Pistol_Rifle_Sniper"] = normalise(gunshot(rng), 0.45)
    sounds["HP_Damage"] = normalise(mix(tone(180, 0.2, "square", freq_end=90, release=0.15),
                                        noise(0.12, rng, decay=25, lowpass=0.3, volume=0.5)), 0.4)
    sounds["GetSkin"] = normalise(seq(*[tone(note(n), 0.07, "sine", release=0.05)
                                        for n in ("G5", "B5", "D6", "G6")],
                                      mix(tone(note("G6"), 0.35, "sine", release=0.3),
                                          tone(note("D7"), 0.35, "sine", release=0.3, volume=0.4))), 0.35)
    sounds["Multiply"] = normalise(mix(tone(300, 0.28, "triangle", freq_end=900, release=0.08),
                                       tone(450, 0.28, "sine", freq_end=1350, release=0.08, volume=0.4)), 0.4)
    creak = tone(220, 0.18, "square", freq_end=330, release=0.05, volume=0.3)
    chime = mix(tone(note("E6"), 0.35, "sine", release=0.3), tone(note("B6"), 0.35, "sine", release=0.3, volume=0.5))
    sounds["OpenChest"] = normalise(seq(creak, chime), 0.4)
    sounds["Explode_01"] = normalise(mix(noise(1.0, rng, decay=4, lowpass=0.06),
                                         tone(70, 0.8, freq_end=30, release=0.6, volume=0.8),
                                         noise(0.15, rng, decay=30, lowpass=0.5, volume=0.6)), 0.55)
    # A seamless loop: shots at uneven times inside 1.6 s, nothing crossing the end.
    loop = silence(1.6)
    for start in (0.0, 0.23, 0.41, 0.7, 0.86, 1.12, 1.3):
        shot = gunshot(rng, volume=rng.uniform(0.5, 1.0))
        s = int(start * RATE)
        for i, v in enumerate(shot):
            if s + i < len(loop):
                loop[s + i] += v
    sounds["Gunfight"] = normalise(loop, 0.35)
    return sounds


def theme(rng):
    """The music loop, at MUSIC_RATE."""
    global RATE
    kept, RATE = RATE, MUSIC_RATE
    beat = 60 / 150
    bar = 4 * beat
    chords = [("C3", ("C5", "E5", "G5")), ("A2", ("A4", "C5", "E5")),
              ("F2", ("F4", "A4", "C5")), ("G2", ("G4", "B4", "D5"))] * 2
    walks = {"C3": ("C3", "E3", "G3", "E3"), "A2": ("A2", "C3", "E3", "C3"),
             "F2": ("F2", "A2", "C3", "A2"), "G2": ("G2", "B2", "D3", "B2")}
    tracks, offsets = [], []
    for b, (root, (n1, n2, n3)) in enumerate(chords):
        start = b * bar
        bass = (root,) * 4 if b < 4 else walks[root]
        for k, name in enumerate(bass):
            tracks.append(tone(note(name), beat * 0.9, "triangle", release=beat * 0.4, volume=0.9))
            offsets.append(start + k * beat)
        for k, name in enumerate((n1, n2, n3, n2, n1, n2, n3, n2)):
            tracks.append(tone(note(name), beat * 0.45, "sine", release=beat * 0.3, volume=0.35))
            offsets.append(start + k * beat / 2)
        for k in range(4):
            tracks.append(noise(0.05, rng, decay=60, lowpass=0.7, volume=0.12))
            offsets.append(start + k * beat + beat / 2)
    loop = mix(*tracks, offsets=offsets)[: int(len(chords) * bar * RATE)]
    RATE = kept
    return normalise(loop, 0.3)


def write(name, samples, folder=OUT, rate=RATE):
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    return path


def write_ogg(name, samples, folder, rate):
    """Encodes the sound as Ogg Vorbis. The stream's serial number is fixed, so the same sound gives
    the same file; Vorbis keeps the exact sample count, so the loop stays seamless."""
    path = os.path.join(folder, name + ".ogg")
    with tempfile.TemporaryDirectory() as work:
        wav = write(name, samples, work, rate)
        subprocess.run(["oggenc", "--quiet", "--quality", "3", "--serial", "1", "--discard-comments",
                        "-o", path, wav], check=True, timeout=120)
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20261223)
    for name, samples in make(rng).items():
        write(name, samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")
    os.makedirs(MUSIC_OUT, exist_ok=True)
    music = theme(rng)
    write_ogg("Theme", music, MUSIC_OUT, MUSIC_RATE)
    print(f"Theme.ogg  {len(music) / MUSIC_RATE:.2f} s")


if __name__ == "__main__":
    main()
