#include "WordSets.h"

#include "Cp1250.h"
#include "RuleFile.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<WordSet, 3> Sets = {{
    {1, "u", "ó/u", {"ó", "Ó"}, {"u", "U"}, "oó", "u", "wyrazyu", "butu", "butusz"},
    {2, "h", "h/ch", {"h", "H"}, {"ch", "Ch"}, "h", "c", "wyrazyh", "buth", "buthsz"},
    {3, "rz", "ż/rz", {"ż", "Ż"}, {"rz", "Rz"}, "zż", "r", "wyrazyz", "butz", "butzsz"},
}};

bool isOneOf(const QByteArray &filling, const char *const (&spellings)[2])
{
    return filling == cp1250(spellings[0]) || filling == cp1250(spellings[1]);
}

} // namespace

QString WordSet::listPath() const
{
    return QStringLiteral("Dane/Wyrazy") + QString::fromLatin1(option).toUpper() + QStringLiteral(".Txt");
}

QString WordSet::rulePath() const
{
    return RuleFilePathFor(listPath());
}

std::span<const WordSet> WordSets::all()
{
    return Sets;
}

const WordSet *WordSets::find(int number)
{
    return number >= 1 && number <= int(Sets.size()) ? &Sets[number - 1] : nullptr;
}

const WordSet *WordSets::ofFilling(const QByteArray &filling)
{
    const auto found = std::find_if(Sets.begin(), Sets.end(), [&](const WordSet &set) {
        return isOneOf(filling, set.left) || isOneOf(filling, set.right);
    });
    return found == Sets.end() ? nullptr : &*found;
}

bool WordSets::isLeftAnswer(const QByteArray &filling)
{
    return std::any_of(Sets.begin(), Sets.end(), [&](const WordSet &set) { return isOneOf(filling, set.left); });
}

bool WordSets::isRightAnswer(const QByteArray &filling)
{
    return std::any_of(Sets.begin(), Sets.end(), [&](const WordSet &set) { return isOneOf(filling, set.right); });
}
