#!/usr/bin/env bash
# A child's practice log as the school and the counselling centre see and print it:
# pisomir-lista dziennik for a child with a busy month (two sittings on most days, all
# three sets, all modes, words learnt in the review), then headless Chromium's screenshot
# and PDF of the page. The screenshot must show the coloured chart, the PDF must be ONE
# A4 sheet with everything on it, for the last 30 days and for a whole year.
# Usage: test-log-page-in-browser.sh PISOMIR-LISTA LISTS-FOLDER [FOLDER-TO-KEEP-THE-PICTURES]
set -euo pipefail
lista=$(readlink -f "$1")
lists=$(readlink -f "$2")
keep=${3:-}
. "$(dirname "$0")/page-in-browser.sh"
use_temporary_home

{
    words WyrazyU.Txt | sed 's|^|ó/u\t|'
    words WyrazyH.Txt | sed 's|^|h/ch\t|'
    words WyrazyRZ.Txt | sed 's|^|ż/rz\t|'
} >"$work/lines"

child="Łucja Żak"
folder=$work/Uczniowie/$child
mkdir -p "$folder" "$work/Uczniowie/Ala"
printf 'czas=2\nduze-litery=tak\n' >"$folder/Dostosowania.Txt"

# A log line: date and time, set, word, result, mode, the list line with its gap in place.
# Each practised day has a sitting in the morning and one in the afternoon of 30 to 60
# answers, 6 to 25 seconds apart; a few words are missed and then learnt in the review
# on four days.
{
    echo "# Pisomir: dziennik ćwiczeń ucznia"
    for days_ago in $(seq 400 -1 0); do
        # Before the last month only a day in four.
        if [ "$days_ago" -gt 30 ] && [ $((days_ago % 4)) -ne 0 ]; then continue; fi
        if [ $((days_ago % 7)) -eq 3 ]; then continue; fi
        day=$(date -d "-$days_ago days" +%F)
        awk -F'\t' -v day="$day" -v seed="$days_ago" -v days_ago="$days_ago" '
            { set[NR] = $1; line[NR] = $2 }
            function entry(second, i, result, mode,   parts, word, inplace) {
                split(line[i], parts, "*")
                word = parts[1] parts[3] parts[2]; gsub(/ /, "", word)
                inplace = parts[1] "*" parts[3] "*" parts[2]
                printf "%s %02d:%02d:%02d\t%s\t%s\t%s\t%s\t%s\n", day, second / 3600, (second % 3600) / 60, second % 60,
                       set[i], word, result, mode, inplace
            }
            END {
                srand(seed)
                for (sitting = 0; sitting < 2; ++sitting) {
                    second = (sitting == 0 ? 9 * 3600 : 16 * 3600) + int(rand() * 1800)
                    count = 30 + int(rand() * 30)
                    mode = (sitting == 0 ? "trening" : "zawody")
                    for (k = 0; k < count; ++k) {
                        i = 1 + int(rand() * NR)
                        r = rand()
                        result = r < 0.78 + 0.1 * (1 - days_ago / 400) ? "dobrze" : (r < 0.95 || mode == "trening" ? "źle" : "nie zdążył")
                        entry(second, i, result, mode)
                        second += 6 + int(rand() * 20)
                    }
                }
                # The review: every seventh word, missed 29 days ago, comes right on four days.
                if (days_ago == 29)
                    for (i = 1; i <= NR; i += 7) entry(19 * 3600 + i, i, "źle", "trening")
                if (days_ago == 27 || days_ago == 26 || days_ago == 23 || days_ago == 19)
                    for (i = 1; i <= NR; i += 7) entry(19 * 3600 + i, i, "dobrze", "powtórka")
            }' "$work/lines"
    done
} >"$folder/Dziennik.Txt"
echo "log: $(wc -l <"$folder/Dziennik.Txt") lines"

# One sheet, A4, with the child, the period and every part of the page on it.
holds_one_sheet() {
    local name=$1 info pages text
    info=$(pdfinfo "$work/$name.pdf")
    pages=$(awk '/^Pages:/ { print $2 }' <<<"$info")
    echo "$name: PDF of $pages pages; $(grep '^Page size:' <<<"$info")"
    grep -q '^Page size:.*(A4)' <<<"$info" || fail "the PDF of $name is not A4"
    [ "$pages" -eq 1 ] || fail "the log of $name takes $pages pages"
    text=$(pdftotext -layout "$work/$name.pdf" -)
    for shown in "Dziennik ćwiczeń: $child" "dni ćwiczeń" "minut" "Dobre odpowiedzi tydzień po tygodniu" \
                 "Dobre odpowiedzi według zasad" "Wyrazy nauczone" "więcej czasu ×2, większe litery" "Minuty są szacowane"; do
        grep -qF "$shown" <<<"$text" || fail "the printed log of $name lacks “$shown”"
    done
    shows_colour "$name" chart
}

cd "$(dirname "$lists")"
month=$work/dziennik-miesiac.html
"$lista" dziennik "$child" --uczniowie "$work/Uczniowie" -o "$month" || fail "pisomir-lista dziennik for the month"
chromium_prints "$month" month
holds_one_sheet month
grep -qE '<b>[1-9][0-9]*</b>wyraz(y|ów)? nauczon' "$month" || fail "the month's page counts no word learnt"

year=$work/dziennik-rok.html
"$lista" dziennik "$child" --uczniowie "$work/Uczniowie" --od "$(date -d '-365 days' +%F)" -o "$year" \
    || fail "pisomir-lista dziennik for the year"
chromium_prints "$year" year
holds_one_sheet year

# A child without practice: a page that says so, and exit status 1.
status=0
"$lista" dziennik Ala --uczniowie "$work/Uczniowie" -o "$work/ala.html" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "a child without practice gives exit status $status"
grep -qF "Brak ćwiczeń w tym okresie" "$work/ala.html" || fail "the page of a child without practice does not say so"
echo "PASS"
