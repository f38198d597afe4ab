#!/usr/bin/env python3
"""Writes a fendrel-sim input script from a flight plan, steering as a player's finger would.

Usage: steer.py PLAN > SCRIPT

A plan has one item a line ('#' starts a comment; comment-only lines are copied):
    tap FRAME X Y            a tap, as in the input script
    fly FRAME Z:X Z:X ...    a level whose flight starts at FRAME (the Play tap's frame + 1): be at
                             x = X by the time the aircraft reaches z = Z, in the order given

The aircraft flies forward and, at full deflection, sideways at the same 14 u/s; the joystick is
at full deflection once the finger is 0.2 of the screen's width from where it went down. A move of
dx is one drag: down, full left or right, held |dx| / 14 s, up. The sideways smoothing lags as much
at the start as it catches up at the end, so the drag ends where the aircraft is meant to be.
"""
import sys

FPS = 60.0
SPEED = 14.0
DRAG_Y = 0.25  # inside the joystick's bottom 40%, above the tab bar and the level-end buttons


def fly(start, points, out):
    x = 0.0
    for z, target in points:
        dx = target - x
        if abs(dx) < 0.05:
            continue
        seconds = abs(dx) / SPEED
        down = int(round(start + (z / SPEED - seconds) * FPS)) - 2
        up = down + 1 + max(1, int(round(seconds * FPS)))
        side = 0.70 if dx > 0 else 0.30
        out.append((down, f"{down} down 0.50 {DRAG_Y:.2f}   # x {x:+.1f} -> {target:+.1f} by z {z:g}"))
        out.append((down + 1, f"{down + 1} move {side:.2f} {DRAG_Y:.2f}"))
        out.append((up, f"{up} up"))
        x = target


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    out = []
    for number, line in enumerate(open(sys.argv[1]), 1):
        text, _, comment = line.rstrip("\n").partition("#")
        words = text.split()
        if not words:
            if comment:
                out.append((None, "#" + comment))
            continue
        note = f"   #{comment}" if comment else ""
        if words[0] == "tap" and len(words) == 4:
            out.append((int(words[1]), f"{words[1]} tap {words[2]} {words[3]}{note}"))
        elif words[0] == "fly" and len(words) >= 3:
            if comment:
                out.append((None, "#" + comment))
            points = [tuple(float(v) for v in p.split(":")) for p in words[2:]]
            fly(int(words[1]), points, out)
        else:
            sys.exit(f"{sys.argv[1]}:{number}: not a plan line: {line.strip()}")
    last = -1
    for frame, text in out:
        if frame is not None:
            if frame < last:
                sys.exit(f"{sys.argv[1]}: frame {frame} comes after frame {last}: {text}")
            last = frame
        print(text)


main()
