#pragma once

#include <QByteArray>
#include <QString>
#include <span>

// The three word sets the trainer drills, and all the program knows of each: its list,
// the two spellings its answer buttons stand for, their keys and its pictures. The
// left button always stands for ó, h and ż, the right one for u, ch and rz.
struct WordSet
{
    int number;          // 1 ó/u, 2 h/ch, 3 ż/rz: the items of the settings' word-set group
    const char *option;  // "u", "h", "rz": the end of its list's name and pisomir-lista's option
    const char *pairName;   // "ó/u", in UTF-8
    const char *left[2];    // the left button's spelling, small and capital, in UTF-8
    const char *right[2];   // the right button's
    const char *leftKeys;   // the letters that answer left (UTF-8): without and with the diacritic
    const char *rightKeys;
    const char *banner;     // the picture above the word
    const char *buttons;    // the answer buttons' picture while a word waits for its answer
    const char *greyButtons; // and while none does

    QString listPath() const; // "Dane/WyrazyU.Txt", relative to the working folder
    QString rulePath() const; // "Dane/ZasadyU.Txt"
};

namespace WordSets {

std::span<const WordSet> all();
// The set of the given number; null for any other number.
const WordSet *find(int number);
// The set whose buttons accept filling (Windows-1250 bytes); null when none does.
const WordSet *ofFilling(const QByteArray &filling);

// Whether a button accepts filling as its answer, compared as whole Windows-1250 byte
// strings: the left one ó Ó ż Ż h H, the right one u U rz Rz ch Ch, under any set.
bool isLeftAnswer(const QByteArray &filling);
bool isRightAnswer(const QByteArray &filling);

} // namespace WordSets
