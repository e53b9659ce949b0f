/*
 * Looks up the spelling pairs in the table WordSets::all() gives, by file name, option or filling.
 * The pair functions return addresses inside that table, so it has to outlive the pairs.
 * pairFromFileName only strips the prefix and leaves the match to pairFromOption.
 */
#include "WordPair.h"

#include "Cp1250.h"
#include "WordSets.h"

#include <QFileInfo>
#include <QStringList>

WordPair pairFromFileName(const QString &path)
{
    // WyrazyU, WyrazyH, WyrazyRZ: "Wyrazy" and the pair's option name.
    const QString name = QFileInfo(path).completeBaseName();
    const QLatin1String prefix("wyrazy");
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return nullptr;
    // "Dane/WyrazyRZ.Txt" has the base name "WyrazyRZ", which leaves "RZ" for the option "rz".
    return pairFromOption(name.sliced(prefix.size()));
}

WordPair pairFromOption(const QString &value)
{
    for (const WordSet &set : WordSets::all()) {
        if (value.compare(QLatin1String(set.option), Qt::CaseInsensitive) == 0)
            return &set;
    }
    return nullptr;
}

QString pairName(WordPair pair)
{
    return pair ? QString::fromUtf8(pair->pairName) : QString();
}

WordPair pairOfFilling(const QByteArray &filling)
{
    return WordSets::ofFilling(filling);
}

QByteArray otherFilling(const QByteArray &filling)
{
    for (const WordSet &set : WordSets::all()) {
        // The same index on both sides keeps the letter case.
        for (int letterCase = 0; letterCase < 2; ++letterCase) {
            if (filling == cp1250(set.left[letterCase]))
                return cp1250(set.right[letterCase]);
            if (filling == cp1250(set.right[letterCase]))
                return cp1250(set.left[letterCase]);
        }
    }
    // Bytes are compared exactly, so "RZ" in capitals matches nothing and gives an empty array.
    return {};
}

QString acceptedFillingsText()
{
    QStringList texts;
    for (int number : {1, 3, 2}) { // ó/u, ż/rz, h/ch, as the manual lists them
        const WordSet *set = WordSets::find(number);
        for (int letterCase = 0; letterCase < 2; ++letterCase)
            texts << QString::fromUtf8(set->left[letterCase]) << QString::fromUtf8(set->right[letterCase]);
    }
    return texts.join(QLatin1Char(' '));
}
