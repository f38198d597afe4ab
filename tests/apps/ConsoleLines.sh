#!/bin/sh
# fendrel-sim's console lines: the reset quits early without a save, and every bad line exits 2
# naming the line, before the run or at its frame, with nothing saved.
# Usage: ConsoleLines.sh <fendrel-sim> <scratch folder>
set -u
sim="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0

fail() {
    echo "FAILED: $1"
    [ -f "$scratch/err.txt" ] && head -c 2000 "$scratch/err.txt"
    failures=$((failures + 1))
}

# run <name> <exit code> <fragment of stderr> <script text>: a fresh save folder for each.
run() {
    name="$1"
    code="$2"
    fragment="$3"
    printf '%b' "$4" >"$scratch/input.txt"
    rm -rf "$scratch/save"
    timeout 60 "$sim" --frames 200 --save-dir "$scratch/save" --input "$scratch/input.txt" \
        >"$scratch/out.txt" 2>"$scratch/err.txt"
    got=$?
    if [ "$got" -ne "$code" ]; then
        fail "$name: expected exit $code, got $got"
    elif [ -n "$fragment" ] && ! grep -qF -- "$fragment" "$scratch/err.txt"; then
        fail "$name: the message does not say '$fragment'"
    fi
}

run "a coin line" 0 "console 'Coins' set to 100" "20 console Coins 100\n"
grep -q '"CurrentAmount": *100' "$scratch/save/save.json" 2>/dev/null ||
    grep -q '"CurrentAmount":100' "$scratch/save/save.json" || fail "a coin line: 100 coins not saved"

run "the reset" 0 "console 'Reset Game (Restart Required)' run" "60 console Reset Game (Restart Required)\n"
[ -e "$scratch/save/save.json" ] && fail "the reset: save.json written again"
[ -s "$scratch/save/device-id" ] || fail "the reset: the device id is gone"
grep -q "fendrel-sim: 61 frames" "$scratch/out.txt" || fail "the reset: the run did not end at its frame"

run "no name" 2 "input script line 2: 'console' needs the name" "1 up\n5 console\n"
run "only a value" 2 "line 1: 'console' needs the name" "5 console 12\n"
run "a value out of range" 2 "line 1: the console value '2147483648' is not a 32-bit integer" "5 console Coins 2147483648\n"
run "an unknown name" 2 "line 2: console 'Diamonds' names no action or variable" "5 console Coins 1\n30 console Diamonds 5\n"
[ -e "$scratch/save/save.json" ] && fail "an unknown name: saved"
run "a variable without a value" 2 "line 1: console 'Coins' is a variable and needs a value" "30 console Coins\n"
run "an action with a value" 2 "is an action and takes no value" "30 console Reset Game (Restart Required) 1\n"

[ "$failures" -eq 0 ]
