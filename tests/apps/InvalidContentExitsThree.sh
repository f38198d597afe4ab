#!/bin/sh
# fendrel refuses content that breaks a rule: exit code 3 and a message naming the file, the field
# and the rule. Usage: InvalidContentExitsThree.sh <fendrel> <content folder> <scratch folder>
set -u
fendrel="$1"
content="$2"
scratch="$3"
rm -rf "$scratch"
mkdir -p "$scratch/save"
cp -R "$content" "$scratch/content"
# Daily-reward keys must ascend: 1, 30, 6 does not.
sed -i 's/"Key": 3,/"Key": 30,/' "$scratch/content/settings/daily_main.json"
"$fendrel" --headless --frames 10 --content "$scratch/content" --save-dir "$scratch/save" >"$scratch/out.txt" 2>"$scratch/err.txt"
code=$?
if [ "$code" -ne 3 ]; then
    echo "expected exit code 3, got $code"
    cat "$scratch/err.txt"
    exit 1
fi
for fragment in "settings/daily_main.json" "_lootBoxRewards" "keys must ascend"; do
    if ! grep -q "$fragment" "$scratch/err.txt"; then
        echo "the message does not name '$fragment':"
        cat "$scratch/err.txt"
        exit 1
    fi
done
if [ -e "$scratch/save/save.json" ]; then
    echo "a refused start wrote a save file"
    exit 1
fi
exit 0
