#include "WordPair.h"

#include "Cp1250.h"

#include <QFileInfo>
#include <array>

namespace {

struct Filling
{
    const char *left;
    const char *right;
    WordPair pair;
};

// What the two answer buttons accept, side by side: the left button always stands
// for ó, ż and h, the right one for u, rz and ch.
constexpr std::array<Filling, 6> fillings = {{
    {"ó", "u", WordPair::OU},
    {"Ó", "U", WordPair::OU},
    {"ż", "rz", WordPair::ZRz},
    {"Ż", "Rz", WordPair::ZRz},
    {"h", "ch", WordPair::HCh},
    {"H", "Ch", WordPair::HCh},
}};

} // namespace

WordPair pairFromFileName(const QString &path)
{
    // WyrazyU, WyrazyH, WyrazyRZ: "Wyrazy" and the pair's option name.
    const QString name = QFileInfo(path).completeBaseName();
    const QLatin1String prefix("wyrazy");
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return WordPair::Unknown;
    return pairFromOption(name.sliced(prefix.size()));
}

WordPair pairFromOption(const QString &value)
{
    const QString name = value.toLower();
    if (name == QLatin1String("u"))
        return WordPair::OU;
    if (name == QLatin1String("h"))
        return WordPair::HCh;
    if (name == QLatin1String("rz"))
        return WordPair::ZRz;
    return WordPair::Unknown;
}

QString pairName(WordPair pair)
{
    switch (pair) {
    case WordPair::OU: return QStringLiteral("ó/u");
    case WordPair::HCh: return QStringLiteral("h/ch");
    case WordPair::ZRz: return QStringLiteral("ż/rz");
    case WordPair::Unknown: break;
    }
    return {};
}

WordPair pairOfFilling(const QByteArray &filling)
{
    for (const Filling &f : fillings) {
        if (filling == cp1250(f.left) || filling == cp1250(f.right))
            return f.pair;
    }
    return WordPair::Unknown;
}

QByteArray otherFilling(const QByteArray &filling)
{
    for (const Filling &f : fillings) {
        if (filling == cp1250(f.left))
            return cp1250(f.right);
        if (filling == cp1250(f.right))
            return cp1250(f.left);
    }
    return {};
}

QString acceptedFillingsText()
{
    QStringList texts;
    for (const Filling &f : fillings)
        texts << QString::fromUtf8(f.left) << QString::fromUtf8(f.right);
    return texts.join(QLatin1Char(' '));
}
