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

# Runs the script for $2 frames from a fresh save into $scratch/$1 (the rest of the arguments go to
# fendrel-sim), in the background under $asan_options: the runs are independent, so they fly side
# by side.
run() {
    name=$1
    frames=$2
    shift 2
    rm -rf "${scratch:?}/$name"
    (
        rc=0
        env ASAN_OPTIONS="$asan_options" "$sim" --frames "$frames" --input "$script" \
            --save-dir "$scratch/$name" "$@" > "$scratch/$name.out" 2>&1 || rc=$?
        echo "$rc" > "$scratch/$name.rc"
    ) &
}

# Prints the save.json of run $1 on one line, once that run has ended well.
save_of() {
    [ "$(cat "$scratch/$1.rc")" = 0 ] || fail "fendrel-sim stopped in run $1: $(tail -n 3 "$scratch/$1.out")"
    tr -d ' \n' < "$scratch/$1/save.json"
}

expect() {
    case "$1" in
        *"$2"*) ;;
        *) fail "after $3 frames the save lacks $2" ;;
    esac
}

asan_options=${ASAN_OPTIONS:-}
run 3200 3200
run 6200 6200
run 7590 7590
run 10800 10800
# Drawn (hidden window, offscreen GL, each tutorial step shot), the same taps must leave the same
# save. The GL driver (Mesa llvmpipe) keeps allocations of its own past exit, so a sanitized build
# checks this run for everything but leaks; the headless runs check for those.
shots=""
for step in 6215:claim 6315:crate 6595:collect 6695:aircraft-tab 6795:pipit 6895:upgrade 6995:equip \
    7095:home 7195:skill-tab 7295:tailwind 7395:skill-upgrade 7495:skill-home; do
    shots="$shots --screenshot-at ${step%%:*}:$scratch/${step#*:}.png"
done
asan_options="${ASAN_OPTIONS:-}:detect_leaks=0"
# shellcheck disable=SC2086 # one word a flag or a value
run 7590-drawn 7590 $shots
wait

# The tutorial won and NEXT pressed: the introduction passed, the first mission is next.
save=$(save_of 3200)
expect "$save" '"PassedTutorialIds":["gameplay_intro_tutorial"]' 3200
expect "$save" '"ProgressData":{"Chapter":1,"ChapterLevel":1,"GlobalLevel":1,"Mission":2,"MissionLevel":1}' 3200

# The first mission won and NEXT pressed: the level counters and the mission advance.
save=$(save_of 6200)
expect "$save" '"ProgressData":{"Chapter":1,"ChapterLevel":2,"GlobalLevel":2,"Mission":3,"MissionLevel":1}' 6200
expect "$save" '"Completed":1' 6200

# Past the first level the home screen's tutorials ran in their order: the daily reward claimed
# once, Pipit upgraded and equipped, Tailwind upgraded.
save=$(save_of 7590)
expect "$save" '"PassedTutorialIds":["gameplay_intro_tutorial","daily_reward_tutorial","plane_upgrade_tutorial","skill_upgrade_tutorial"]' 7590
expect "$save" '"Claimed":1' 7590
expect "$save" '{"Id":"plane_pipit","IsEquipped":true,"IsUnlocked":true,"IsUnlocking":false,"Level":2' 7590
expect "$save" '{"Id":"skill_tailwind","IsUnlocked":true,"IsUnlocking":false,"Level":2' 7590

drawn=$(save_of 7590-drawn)
[ "$drawn" = "$save" ] || fail "the save after 7590 frames differs when the run is drawn"

# The next mission's first level won, NEXT pressed: the mission after it, the run's coins and
# game upgrades reset as every new mission does.
save=$(save_of 10800)
expect "$save" '"ProgressData":{"Chapter":1,"ChapterLevel":3,"GlobalLevel":3,"Mission":4,"MissionLevel":1}' 10800
expect "$save" '"Completed":2' 10800
expect "$save" '{"CurrentAmount":0,"Id":"item_coin"' 10800
expect "$save" '"Id":"gu_weapon","Initial":0,"Level":1' 10800

# Each level reported once, in the order played, and the game back on the home screen at the end.
levels=$(sed -n 's/.*"event":"level_\([a-z]*\)","level":"\([a-z0-9_]*\)".*/\1 \2/p' "$scratch/10800/analytics.jsonl" | tr '\n' ',')
[ "$levels" = "started tutorial,finished tutorial,started ch1_m2_lv1,finished ch1_m2_lv1,started ch1_m3_lv1,finished ch1_m3_lv1," ] ||
    fail "levels played: $levels"
last=$(grep -o 'entered fendrel::[A-Za-z]*' "$scratch/10800.out" | tail -n 1)
[ "$last" = "entered fendrel::MainMenuState" ] || fail "the session ends in '$last', not the main menu"
