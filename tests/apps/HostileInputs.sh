#!/bin/sh
# Saves, content and flags as a hostile user gives them: each case ends with the expected exit code
# and a message naming what is wrong, never a crash, a hang or lost progress.
# Usage: HostileInputs.sh <fendrel> <fendrel-sim> <content folder> <scratch folder>
set -u
fendrel="$1"
sim="$2"
content="$3"
scratch="$4"
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0

fail() {
    echo "FAILED: $1"
    [ -f "$scratch/err.txt" ] && head -c 2000 "$scratch/err.txt"
    failures=$((failures + 1))
}

# expect <name> <exit code> <fragment of stderr> <command...>: runs with a 20 s limit.
expect() {
    name="$1"
    code="$2"
    fragment="$3"
    shift 3
    timeout 20 "$@" >"$scratch/out.txt" 2>"$scratch/err.txt"
    got=$?
    if [ "$got" -ne "$code" ]; then
        fail "$name: expected exit $code, got $got"
    elif [ -n "$fragment" ] && ! grep -qF -- "$fragment" "$scratch/err.txt"; then
        fail "$name: the message does not say '$fragment'"
    fi
}

# A fresh copy of the content, changed by the sed script $1 on file $2.
content_with() {
    rm -rf "$scratch/content"
    cp -R "$content" "$scratch/content"
    [ -n "$1" ] && sed -i "$1" "$scratch/content/$2"
}

deep() { awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "["; for (i = 0; i < n; i++) printf "]" }'; }

# expect_game <name> <exit code> <fragment>: the game on $scratch/content and $scratch/save.
expect_game() {
    expect "$1" "$2" "$3" "$fendrel" --headless --frames 5 --content "$scratch/content" --save-dir "$scratch/save"
}

# ---- saves: any damage moves the file aside and the game starts from defaults ------------------
for save in '{"x": 1e400}' "{\"SKPD\": $(deep 100000)}" "{\"Unknown\": $(deep 100000)}"; do
    rm -rf "$scratch/save" && mkdir -p "$scratch/save"
    printf '%s' "$save" >"$scratch/save/save.json"
    content_with "" ""
    expect_game "damaged save $(printf '%s' "$save" | head -c 16)" 0 "moved it aside"
    aside=$(ls "$scratch/save" | grep 'save.json.corrupt-' | head -1)
    if [ -z "$aside" ] || [ "$(cat "$scratch/save/$aside")" != "$save" ]; then
        fail "damaged save: no byte-identical copy aside"
    fi
    [ -s "$scratch/save/save.json" ] || fail "damaged save: the game did not save its defaults"
done

rm -rf "$scratch/save" && mkdir -p "$scratch/save/save.json.tmp/inside"
expect_game "save.json.tmp is a folder" 0 "cannot be removed"

# ---- content: exit 3 naming the file and the rule, promptly -------------------------------------
content_with '0,/"Key": 1,/s//"Key": 1e400,/' settings/daily_main.json
expect_game "number past double range" 3 "settings/daily_main.json:5:14: invalid JSON: number overflow"
content_with "" ""
{ printf '{"_deep": '; deep 100000; printf ',\n'; tail -n +2 "$content/settings/daily_main.json"; } >"$scratch/content/settings/daily_main.json"
expect_game "100,000 deep" 3 "nested deeper than 64 levels"
content_with '0,/"_maxLevel": 10,/s//"_maxLevel": 2147483647,/' settings/aircraft.json
expect_game "unbounded card level" 3 "_maxLevel: is at most 10000"
content_with '0,/"_initialAmount": 120/s//"_initialAmount": 2147483647/' settings/pooling_main.json
expect_game "unbounded pool" 3 "_initialAmount is at most 1000"
content_with '/"Boot": "boot",/d' manifest.json
expect_game "no Boot scene" 3 "the start-up loads 'Boot'"
content_with 's/"_id": "item_card_skill",$/"_id": "item_gem",/' settings/items.json
expect_game "duplicate item id" 3 "_id: is unique among items"
content_with 's/"glyph": "◆"/"glyph": "漢"/' settings/items.json
expect_game "glyph missing from the UI font" 3 "_icon: the glyph '漢' (U+6F22) is not in the icon font"
content_with 's/"Key": "LoadingScreen"/"Key": "ShopScreen"/' settings/ui_views.json
expect_game "a view that is not a UIName" 3 "ui_views.json: UIViewContainer 'ui_views': _uiAssetReferences[0].Key: unknown UIName"
content_with 's/"Value": "ui_loading"/"Value": "render_main"/' settings/ui_views.json
expect_game "a view that is a settings asset" 3 "_uiAssetReferences.LoadingScreen: names a view template in the catalogue ('render_main' is a settings asset)"
content_with 's#"settings/daily_main.json"#"../../etc/hostname"#' manifest.json
expect_game "path outside the content" 3 "is outside the content folder"
content_with "" ""
rm "$scratch/content/settings/daily_main.json" && mkfifo "$scratch/content/settings/daily_main.json"
expect_game "a FIFO in place of a file" 3 "is not a regular file"
content_with 's/"_chapterSettings": \[[^]]*\]/"_chapterSettings": []/' prefabs/project_managers.json
expect_game "no chapters" 3 "_chapterSettings: holds at least one chapter"
content_with 's/"_cardItem": "item_card_skill_unlock"/"_cardItem": "item_card_plane_unlock"/' settings/skills.json
expect_game "shared unlock card" 3 "is not an aircraft's unlock card"
content_with "" ""
head -c 300 "$content/settings/items.json" >"$scratch/content/settings/items.json"
expect_game "truncated items.json" 3 "settings/items.json:"
first=$(grep -v '^\[' "$scratch/err.txt" | head -1)
case "$first" in settings/items.json:*) ;; *) fail "truncated items.json: the parse error is not the first problem: $first" ;; esac
[ -z "$(sort "$scratch/err.txt" | uniq -d)" ] || fail "truncated items.json: a line is printed twice"
[ "$(wc -l <"$scratch/err.txt")" -lt 20 ] || fail "truncated items.json: $(wc -l <"$scratch/err.txt") lines"

# ---- flags and outputs --------------------------------------------------------------------------
expect "empty --save-dir" 2 "--save-dir needs a folder" "$fendrel" --headless --frames 1 --save-dir ""
expect "empty --save-dir (sim)" 2 "--save-dir needs a folder" "$sim" --frames 1 --save-dir ""
expect "--input /dev/zero" 2 "is not a regular file" "$sim" --frames 1 --input /dev/zero
expect "--input a folder" 2 "is not a regular file" "$sim" --frames 1 --input "$scratch"
head -c 17000000 /dev/zero | tr '\0' '#' >"$scratch/huge-input.txt"
expect "--input past the size cap" 2 "is larger than 16 MiB" "$sim" --frames 1 --input "$scratch/huge-input.txt"
rm -f "$scratch/huge-input.txt"
if [ -w /dev/full ]; then
    expect "--screenshot /dev/full" 1 "was not written" "$fendrel" --frames 3 --save-dir "$scratch/save" --screenshot /dev/full
    expect "--screenshot-at /dev/full" 1 "was not written" "$sim" --frames 3 --save-dir "$scratch/save" --screenshot-at 1:/dev/full
fi

# A closed terminal ends the run like SIGTERM: paused, saved, exit 0.
content_with "" ""
for signal in HUP TERM INT; do
    rm -rf "$scratch/save"
    "$fendrel" --headless --content "$scratch/content" --save-dir "$scratch/save" >"$scratch/out.txt" 2>"$scratch/err.txt" &
    pid=$!
    # Signal it once the game scene runs, however long a loaded machine takes to get there.
    timeout 60 sh -c "until grep -qs 'the game state machine runs' '$scratch/out.txt' '$scratch/err.txt'; do sleep 0.1; done" ||
        fail "SIG$signal: the game scene never started"
    kill -s "$signal" "$pid"
    timeout 10 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" || { kill -9 "$pid"; fail "SIG$signal: still running"; }
    wait "$pid"
    got=$?
    [ "$got" -eq 0 ] || fail "SIG$signal: exit $got"
    [ -s "$scratch/save/save.json" ] || fail "SIG$signal: no save written"
done

[ "$failures" -eq 0 ]
