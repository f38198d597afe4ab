#!/bin/sh
# Chapter 1 as a new player plays it, in two sittings on one save: a.txt from a fresh save to the
# home screen at mission 6, then b.txt after a restart to chapter 2 and its first level. Each
# sitting's wins and losses come in the order flown, the save carries over the restart, and the
# chapter's end resets the run's coins and upgrades. The scripts are written by steer.py from
# a.plan and b.plan: a change to the levels' layouts or pacing means new plans.
# Usage: ChapterOne.sh FENDREL_SIM SCRIPT_DIR SCRATCH
set -eu
sim=$1
scripts=$2
scratch=$3
rm -rf "${scratch:?}"
mkdir -p "$scratch/save"

fail() {
    echo "chapter one: $*" >&2
    exit 1
}

# Runs sitting $1 for $2 frames on the shared save; its log goes to $scratch/$1.out.
sitting() {
    rc=0
    "$sim" --frames "$2" --input "$scripts/$1.txt" --save-dir "$scratch/save" > "$scratch/$1.out" 2>&1 || rc=$?
    [ "$rc" = 0 ] || fail "fendrel-sim stopped in sitting $1 ($rc): $(tail -n 3 "$scratch/$1.out")"
}

expect() {
    case "$(tr -d ' \n' < "$scratch/save/save.json")" in
        *"$1"*) ;;
        *) fail "after sitting $2 the save lacks $1" ;;
    esac
}

# The level ends of sitting $1, in order.
ends() {
    grep -o 'entered fendrel::[A-Za-z]*State' "$scratch/$1.out" | sed -n 's/.*::\(Win\|Lose\)State/\1/p' | tr '\n' ' '
}

sitting a 20000
[ "$(ends a)" = "Win Win Lose Win Win Win " ] || fail "sitting a ended its levels: $(ends a)"
expect '"ProgressData":{"Chapter":1,"ChapterLevel":6,"GlobalLevel":6,"Mission":6,"MissionLevel":1}' a
expect '"PassedTutorialIds":["gameplay_intro_tutorial","daily_reward_tutorial","plane_upgrade_tutorial","skill_upgrade_tutorial"]' a
expect '{"Id":"plane_pipit","IsEquipped":true,"IsUnlocked":true,"IsUnlocking":false,"Level":2' a

sitting b 14960
[ "$(ends b)" = "Win Lose Win Win " ] || fail "sitting b ended its levels: $(ends b)"
expect '"ProgressData":{"Chapter":2,"ChapterLevel":1,"GlobalLevel":10,"Mission":1,"MissionLevel":1}' b
expect '"PassedTutorialIds":["gameplay_intro_tutorial","daily_reward_tutorial","plane_upgrade_tutorial","skill_upgrade_tutorial"]' b
expect '"Claimed":2' b
expect '{"Id":"plane_pipit","IsEquipped":true,"IsUnlocked":true,"IsUnlocking":false,"Level":3' b
expect '{"CurrentAmount":0,"Id":"item_coin"' b
expect '"Id":"gu_weapon","Initial":0,"Level":1' b
expect '"Id":"gu_count","Initial":0,"Level":1' b

# Every level once, in the order played across both sittings, and chapter 2's first level last.
levels=$(sed -n 's/.*"event":"level_started","level":"\([a-z0-9_]*\)".*/\1/p' "$scratch/save/analytics.jsonl" | tr '\n' ' ')
[ "$levels" = "tutorial ch1_m2_lv1 ch1_m3_lv1 ch1_m3_lv2 ch1_m4_lv1 ch1_m5_lv1 ch1_m6_lv1 ch1_m7_lv1 ch1_m7_lv2 ch1_m8_lv1 ch2_m1_lv1 " ] ||
    fail "levels started: $levels"
