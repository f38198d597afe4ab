#!/bin/sh
# Kills the game (SIGKILL) at random points around its saves, many times against one save folder:
# save.json must always load (never moved aside as damaged), and the progress it held before each
# run must still be there after the kill.
# Usage: CrashConsistency.sh <fendrel> <scratch folder> <runs>
set -u
fendrel="$1"
scratch="$2"
runs="$3"
rm -rf "$scratch"
mkdir -p "$scratch"
save="$scratch/save"

random() { od -An -N2 -tu2 /dev/urandom | tr -d ' '; }   # 0..65535

# A first, complete run writes the save the others work on.
"$fendrel" --headless --frames 30 --save-dir "$save" >/dev/null 2>&1 || { echo "the first run failed"; exit 1; }
i=1
while [ "$i" -le "$runs" ]; do
    # The progress a player had before this run: the game loads it and writes it back when it ends.
    level=$((1000 + i))
    sed -i "s/\"GlobalLevel\": [0-9]*/\"GlobalLevel\": $level/" "$save/save.json"
    frames=$((1 + $(random) % 400))
    "$fendrel" --headless --frames "$frames" --save-dir "$save" >"$scratch/out.txt" 2>&1 &
    pid=$!
    # Most runs end within about 0.15 s: kills land in the start, the run, the save and after it.
    sleep "0.$(printf '%03d' $(($(random) % 200)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ls "$save" | grep -q 'corrupt'; then
        echo "run $i (killed after $frames frames): the save was damaged"
        ls -l "$save"
        exit 1
    fi
    if ! grep -q "\"GlobalLevel\": $level," "$save/save.json"; then
        echo "run $i: the progress saved before the run is lost"
        grep GlobalLevel "$save/save.json"
        exit 1
    fi
    # The next start must load it as it is.
    if ! "$fendrel" --headless --frames 1 --save-dir "$save" >"$scratch/out.txt" 2>&1 ||
        grep -q 'moved it aside\|cannot be read' "$scratch/out.txt"; then
        echo "run $i: the save does not load"
        cat "$scratch/out.txt"
        exit 1
    fi
    i=$((i + 1))
done
echo "$runs kills, every save loaded with its progress"
