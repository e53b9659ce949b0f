# Shared by the tests that read the trainer's word from the screen (sourced after
# screen.sh): the words of a list as shown, reading the word by OCR, telling which
# list it comes from, and a teacher's own list. Uses $work, and check from screen.sh;
# expect_words_of compares with the words in $work/own.words and $work/shipped.words.

# The entries a word list asks about as the trainer shows them (g_ra), in UTF-8.
shown_words() {
    iconv -f WINDOWS-1250 -t UTF-8 "$1" | tr -d '\r' | awk -F'*' 'NF >= 3 && $1 != "" && $2 != "" { print $1 "_" $2 }'
}

# What OCR makes of a word is compared without case, Polish marks, the gap and
# blanks, where it errs most.
plain() {
    LC_ALL=C.UTF-8 sed 'y/ąćęłńóśźżĄĆĘŁŃÓŚŹŻ/acelnoszzACELNOSZZ/' | tr 'A-Z' 'a-z' | tr -cd 'a-z\n'
}

# The word in LWyraz, read from the screen.
read_word() {
    shoot
    convert "$work/screen.png" $(window_crop $word) -colorspace Gray \
        -resize 400% -threshold 60% -bordercolor white -border 20 "$work/word.png"
    tesseract "$work/word.png" - --psm 7 -l pol 2>/dev/null | head -n 1
}

# Which of two word lists a reading comes from: "own" or "shipped" when it is
# within two letters of a word of that list and nearer to it than to any word
# of the other, else "unsure". Usage: list_of READING OWN-WORDS SHIPPED-WORDS
list_of() {
    plain <<<"$1" | awk -v own="$2" -v shipped="$3" '
        function distance(a, b,    i, j, la, lb, d, cost) {
            la = length(a); lb = length(b)
            for (i = 0; i <= la; i++) d[i, 0] = i
            for (j = 0; j <= lb; j++) d[0, j] = j
            for (i = 1; i <= la; i++)
                for (j = 1; j <= lb; j++) {
                    cost = substr(a, i, 1) != substr(b, j, 1)
                    d[i, j] = d[i - 1, j - 1] + cost
                    if (d[i - 1, j] + 1 < d[i, j]) d[i, j] = d[i - 1, j] + 1
                    if (d[i, j - 1] + 1 < d[i, j]) d[i, j] = d[i, j - 1] + 1
                }
            return d[la, lb]
        }
        function nearest(reading, file,    best, w, n) {
            best = 1000
            while ((getline w < file) > 0)
                if ((n = distance(reading, w)) < best) best = n
            close(file)
            return best
        }
        {
            o = nearest($0, own); s = nearest($0, shipped)
            print (o <= 2 && o < s) ? "own" : (s <= 2 && s < o) ? "shipped" : "unsure"
        }'
}

# Opens words one after another until OCR tells which list they come from,
# at most four; answers each so that the next can open.
# Usage: expect_words_of own|shipped
expect_words_of() {
    local wanted=$1 tries reading from
    for tries in 1 2 3 4; do
        open_word
        reading=$(read_word)
        from=$(list_of "$reading" "$work/own.words" "$work/shipped.words")
        echo "the trainer shows \"$reading\": $from"
        if [ "$from" != unsure ]; then
            check "the trainer shows a word of the $wanted list" test "$from" = "$wanted"
            return
        fi
        answer_left
    done
    check "the trainer shows a word OCR can read" false
}

# A teacher's list in the trainer's format, as napraw writes it: Windows-1250,
# CR LF, the last two lines repeating words so that every word can be drawn.
own_list() {
    printf '%s\r\n' 'Grzegrz*łka*ó' 'Kr*lewiecki*ó' 'Ż*rawinowy*u' 'Kr*lewiecki*ó' 'Ż*rawinowy*u' \
        | iconv -f UTF-8 -t WINDOWS-1250
}
