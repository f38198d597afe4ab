#!/bin/sh
# The first session from a fresh save, driven by its tap script through fendrel-sim: the save after
# each level's continue button and after the home screen's tutorials, the levels in the order they
# were played, and the same save at the end whether the run draws or not.
# Usage: FirstSession.sh FENDREL_SIM SCRIPT SCRATCH
set -eu
sim=$1
script=$2
scratch=$3
mkdir -p "$scratch"

fail() {
    echo "first session: $*" >&2
    exit 1
}

# Runs the script for $1 frames from a fresh save (the rest of the arguments go to fendrel-sim) and
# prints save.json on one line.
save_after() {
    frames=$1
    shift
    rm -rf "$scratch/$frames"
    "$sim" --frames "$frames" --input "$script" --save-dir "$scratch/$frames" "$@" > "$scratch/$frames.out" 2>&1 ||
        fail "fendrel-sim stopped at $frames frames: $(tail -n 3 "$scratch/$frames.out")"
    tr -d ' \n' < "$scratch/$frames/save.json"
}

expect() {
    case "$1" in
        *"$2"*) ;;
        *) fail "after $3 frames the save lacks $2" ;;
    esac
}

# The tutorial won and NEXT pressed: the introduction passed, the first mission is next.
save=$(save_after 3200)
expect "$save" '"PassedTutorialIds":["gameplay_intro_tutorial"]' 3200
expect "$save" '"ProgressData":{"Chapter":1,"ChapterLevel":1,"GlobalLevel":1,"Mission":2,"MissionLevel":1}' 3200

# The first mission won and NEXT pressed: the level counters and the mission advance.
save=$(save_after 6200)
expect "$save" '"ProgressData":{"Chapter":1,"ChapterLevel":2,"GlobalLevel":2,"Mission":3,"MissionLevel":1}' 6200
expect "$save" '"Completed":1' 6200

# Past the first level the home screen's tutorials ran: the daily reward claimed, once.
save=$(save_after 6690)
expect "$save" '"PassedTutorialIds":["gameplay_intro_tutorial","daily_reward_tutorial"]' 6690
expect "$save" '"Claimed":1' 6690

# Drawn (hidden window, offscreen GL), the same taps leave the same save.
drawn=$(save_after 6690 --screenshot-at 6240:"$scratch/claim.png" --screenshot-at 6600:"$scratch/collect.png")
[ "$drawn" = "$save" ] || fail "the save after 6690 frames differs when the run is drawn"

# The next mission's first level won, NEXT pressed: the mission after it, the run's coins and
# game upgrades reset as every new mission does.
save=$(save_after 9900)
expect "$save" '"ProgressData":{"Chapter":1,"ChapterLevel":3,"GlobalLevel":3,"Mission":4,"MissionLevel":1}' 9900
expect "$save" '"Completed":2' 9900
expect "$save" '{"CurrentAmount":0,"Id":"item_coin"' 9900
expect "$save" '"Id":"gu_weapon","Initial":0,"Level":1' 9900

# Each level reported once, in the order played, and the game back on the home screen at the end.
levels=$(sed -n 's/.*"event":"level_\([a-z]*\)","level":"\([a-z0-9_]*\)".*/\1 \2/p' "$scratch/9900/analytics.jsonl" | tr '\n' ',')
[ "$levels" = "started tutorial,finished tutorial,started ch1_m2_lv1,finished ch1_m2_lv1,started ch1_m3_lv1,finished ch1_m3_lv1," ] ||
    fail "levels played: $levels"
last=$(grep -o 'entered fendrel::[A-Za-z]*' "$scratch/9900.out" | tail -n 1)
[ "$last" = "entered fendrel::MainMenuState" ] || fail "the session ends in '$last', not the main menu"
