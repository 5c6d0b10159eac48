#!/usr/bin/env python3
"""Makes the placeholder sounds of the game (assets/sounds/*.wav) and their
manifest (assets/sounds/manifest.json): a low drone for the ambient loops, a
short tune for the music, rising or falling stingers for the scares and the
game over, harsh buzzes for the jump scares. Small files: 8 kHz, 8-bit mono. Run it again after adding a sound
to SOUNDS; the output is the same on every run."""
import json
import math
import os
import struct
import wave

RATE = 8000
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "sounds")

# name: (kind, seconds)
SOUNDS = {
    "detect_audio": ("click", 0.2),
    "fondo_celda": ("drone", 8.0),
    "loop_action_fight": ("drone_fast", 6.0),
    "grimbal_music": ("tune", 9.6),
    "pexo_pato_gallina": ("tune_happy", 9.6),
    "Pierde": ("falling", 2.5),
    "cartoon_sorprende": ("rising", 1.2),
    "laser_desvanece2": ("falling", 1.6),
    "psicosis2": ("stabs", 2.4),
    "nokt_jumpscare_chica": ("scream", 2.0),
    "jumpscare_muneco": ("shriek", 1.6),
}

NOTES = {"tune": [220, 261.6, 246.9, 196, 220, 174.6, 164.8, 220],
         "tune_happy": [261.6, 329.6, 392, 329.6, 349.2, 440, 392, 261.6]}


def sample(kind, t, seconds):
    fade = min(1.0, t / 0.02, (seconds - t) / 0.05)
    if kind == "click":
        v = math.sin(2 * math.pi * 1000 * t) * math.exp(-t * 30)
    elif kind in ("drone", "drone_fast"):
        wobble = 1.5 if kind == "drone" else 6.0
        base = 55 if kind == "drone" else 82.4
        v = 0.5 * math.sin(2 * math.pi * base * t) + 0.3 * math.sin(2 * math.pi * (base * 1.5 + wobble * math.sin(t)) * t)
        v *= 0.6 + 0.4 * math.sin(2 * math.pi * t / (seconds / 2))
    elif kind in NOTES:
        notes = NOTES[kind]
        step = seconds / len(notes)
        i = min(len(notes) - 1, int(t / step))
        local = t - i * step
        v = math.sin(2 * math.pi * notes[i] * t) * math.exp(-local * 2.5) + 0.3 * math.sin(2 * math.pi * notes[i] / 2 * t)
    elif kind == "rising":
        f = 300 + 900 * t / seconds
        v = math.sin(2 * math.pi * f * t)
    elif kind == "falling":
        f = 600 - 450 * t / seconds
        v = math.sin(2 * math.pi * f * t) * (1 - 0.5 * t / seconds)
    elif kind == "stabs":
        on = (t * 4) % 1 < 0.5
        v = (math.sin(2 * math.pi * 880 * t) + 0.5 * math.sin(2 * math.pi * 932 * t)) * (1 if on else 0.1)
    elif kind == "shriek":
        # a harsh falling buzz over a rattle (a fixed pseudo-random sequence)
        f = 900 - 500 * t / seconds
        buzz = 1.0 if math.sin(2 * math.pi * f * t) > 0 else -1.0
        rattle = ((int(t * RATE) * 1103515245 + 12345) >> 16) % 256 / 127.5 - 1
        v = 0.5 * buzz + 0.4 * rattle
    else:  # scream: a harsh rising buzz
        f = 400 + 600 * t / seconds
        v = 1.0 if math.sin(2 * math.pi * f * t) > 0 else -1.0
        v *= 0.6
    return max(-1.0, min(1.0, v * fade * 0.8))


def write(name, kind, seconds):
    frames = int(RATE * seconds)
    data = bytes(int(128 + 127 * sample(kind, n / RATE, seconds)) for n in range(frames))
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(data)
    return frames * 1000 // RATE


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []
    for name, (kind, seconds) in SOUNDS.items():
        ms = write(name, kind, seconds)
        entries.append({"name": name, "durationMs": ms, "file": name + ".wav"})
    with open(os.path.join(OUT, "manifest.json"), "w") as f:
        f.write('{\n  "sounds": [\n' + ",\n".join("    " + json.dumps(e) for e in entries) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
