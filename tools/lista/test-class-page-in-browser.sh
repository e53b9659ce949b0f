#!/usr/bin/env bash
# The class page as a teacher sees and prints it: pisomir-lista raport for a class of
# 25 children, then headless Chromium's screenshot and PDF of the page. The screenshot
# must show the page with its coloured grid, the PDF the class on A4, at most two pages,
# the class's rules and grid whole on the first.
# Usage: test-class-page-in-browser.sh PISOMIR-LISTA LISTS-FOLDER [FOLDER-TO-KEEP-THE-PICTURES]
set -euo pipefail
lista=$(readlink -f "$1")
lists=$(readlink -f "$2")
keep=${3:-}
. "$(dirname "$0")/page-in-browser.sh"
use_temporary_home

mapfile -t u_lines < <(words WyrazyU.Txt)
mapfile -t rz_lines < <(words WyrazyRZ.Txt)

# A notebook line: word, set, due day, misses, right answers, last miss, list line.
entry() {
    local line=$1 set=$2 misses=$3 days_ago=$4 word day
    word=$(printf '%s' "$line" | awk -F'*' '{ print $1 $3 $2 }' | sed 's/^ *//; s/ *$//')
    day=$(date -d "-$days_ago days" +%F)
    printf '%s\t%s\t%s\t%s\t0\t%s\t%s\n' "$word" "$set" "$day" "$misses" "$day" "$line"
}

names=("Ala Nowak" "Łucja Żak" "Bartek Wiśniewski" "Zosia Dąbrowska" "Kuba Lewandowski" "Ola O'Brien"
       "Szymon Wójcik" "Hania Kamińska" "Antek Kowalczyk" "Maja Zielińska" "Franek Szymański" "Lena Woźniak"
       "Staś Kozłowski" "Julia Jankowska" "Igor Mazur" "Pola Kwiatkowska" "Tymon Krawczyk" "Nina Piotrowska"
       "Wojtek Grabowski" "Ewa Pawłowska" "Michał Michalski" "Iga Król" "Adam Wieczorek" "Róża Jabłońska"
       "Krzyś Nowakowski")
children=$work/Uczniowie
for i in "${!names[@]}"; do
    folder=$children/${names[$i]}
    mkdir -p "$folder"
    {
        echo "# wyraz	zestaw	powtórka	błędy	dobrze	ostatni błąd	wiersz listy"
        for j in $(seq 0 $((i % 6 + 1))); do
            entry "${u_lines[$(((i * 7 + j * 13) % ${#u_lines[@]}))]}" "ó/u" $(((i + j) % 4 + 1)) $(((i * 3 + j * 5) % 40))
            entry "${rz_lines[$(((i * 5 + j * 11) % ${#rz_lines[@]}))]}" "ż/rz" $(((i * j) % 3 + 1)) $(((i + j * 9) % 35))
        done
    } > "$folder/Powtorka.Txt"
done

page=$work/raport-klasy.html
# The rules of the lists the trainer reads: those in the working folder.
(cd "$(dirname "$lists")" && "$lista" raport --uczniowie "$children" -o "$page") || fail "pisomir-lista raport"

chromium_prints "$page" page
shows_colour page grid

info=$(pdfinfo "$work/page.pdf")
pages=$(awk '/^Pages:/ { print $2 }' <<<"$info")
echo "PDF: $pages pages; $(grep '^Page size:' <<<"$info")"
grep -q '^Page size:.*(A4)' <<<"$info" || fail "the PDF is not A4"
[ "$pages" -ge 1 ] && [ "$pages" -le 2 ] || fail "the class of 25 takes $pages pages"
text=$(pdftotext -layout "$work/page.pdf" -)
for shown in "Powtórki klasy" "Łucja Żak" "Ola O'Brien" "Kto potrzebuje której zasady"; do
    grep -qF "$shown" <<<"$text" || fail "the printed page lacks “$shown”"
done
# The class, its rules and the whole grid, on the first sheet.
first_sheet=$(pdftotext -f 1 -l 1 -layout "$work/page.pdf" -)
for shown in "Zasady, przy których klasa myli się najczęściej" "Kto potrzebuje której zasady" "Adam Wieczorek" "Zosia Dąbrowska"; do
    grep -qF "$shown" <<<"$first_sheet" || fail "the first sheet lacks “$shown”"
done
echo "PASS"
