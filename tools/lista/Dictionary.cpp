#include "Dictionary.h"

#include <QFile>
#include <QFileInfo>
#include <string>
#include <string_view>
#include <unordered_set>

std::optional<QSet<QString>> findInDictionary(const QString &path, const QSet<QString> &words)
{
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    std::unordered_set<std::string> wanted;
    for (const QString &word : words)
        wanted.insert(word.toStdString());

    QSet<QString> found;
    const auto look = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (wanted.count(std::string(line)))
            found.insert(QString::fromUtf8(line.data(), qsizetype(line.size())));
    };

    QByteArray rest;
    while (!file.atEnd()) {
        const QByteArray chunk = rest + file.read(1 << 20);
        std::string_view text(chunk.constData(), size_t(chunk.size()));
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
            look(text.substr(start, end - start));
        rest = chunk.mid(qsizetype(start));
    }
    if (!rest.isEmpty())
        look(std::string_view(rest.constData(), size_t(rest.size())));
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return found;
}

const QSet<QString> &wordsDictionariesLack()
{
    static const QSet<QString> words = {
        QStringLiteral("mór"),     // the plague: mur
        QStringLiteral("durzy"),   // durzyć się: duży
        QStringLiteral("durzą"),   // dużą
        QStringLiteral("durzyć"),
        QStringLiteral("jerzyk"),  // the swift: jeżyk
        QStringLiteral("wyrzyna"), // wyżyna
        QStringLiteral("wyrzyny"),
        QStringLiteral("nuż"),     // a nuż: nóż
        QStringLiteral("żec"),     // to burn: rzec
        QStringLiteral("żnąć"),    // to reap: rznąć
        QStringLiteral("rzyć"),    // an old word: żyć
    };
    return words;
}
