#pragma once

#include <QSet>
#include <QString>
#include <optional>

// Which of words the word list at path (UTF-8, one word a line) holds; nullopt when it
// cannot be read, or is no regular file (a pipe would hold sprawdz up).
// The list is large, so it is read once for all the words a check needs.
std::optional<QSet<QString>> findInDictionary(const QString &path, const QSet<QString> &words);

// Real words, in lower case, that a dictionary may lack, yet which the other
// button's letters can make of a listed word: mur gives mór, duży gives durzy.
const QSet<QString> &wordsDictionariesLack();
