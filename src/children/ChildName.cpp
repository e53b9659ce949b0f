#include "ChildName.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool allowedCharacter(char32_t c)
{
    return QChar::isLetter(c) || QChar::isDigit(c) || c == U' ' || c == U'-' || c == U'\'' || c == U'\u2019'
        || c == U'.';
}

// Windows keeps these names for devices, also with any extension after a dot.
bool reservedOnWindows(const QString &name)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

} // namespace

QString ChildName::tidy(const QString &typed)
{
    return typed.trimmed().normalized(QString::NormalizationForm_C);
}

QString ChildName::key(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool ChildName::same(const QString &a, const QString &b)
{
    return key(a) == key(b);
}

QString ChildName::problem(const QString &name, const QStringList &existing)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Imię nie może być puste.");
    const QList<uint> characters = name.normalized(QString::NormalizationForm_C).toUcs4();
    if (characters.size() > MaxLength)
        return QStringLiteral("Imię może mieć najwyżej %1 znaków.").arg(MaxLength);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("Imię nie może zawierać ukośnika „/” ani „\\”.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Imię nie może być samą kropką ani dwiema kropkami.");
    if (std::any_of(characters.begin(), characters.end(), [](uint c) { return QChar::category(char32_t(c)) == QChar::Other_Control; }))
        return QStringLiteral("Imię nie może zawierać znaków sterujących (np. tabulatora).");
    static const QString windowsForbids = QStringLiteral("<>:\"|?*");
    for (QChar c : name)
        if (windowsForbids.contains(c))
            return QStringLiteral("Imię nie może zawierać znaku %1: Windows nie pozwala go użyć w nazwie folderu.").arg(c);
    if (reservedOnWindows(name))
        return QStringLiteral("„%1” to nazwa zarezerwowana w Windows; wybierz inne imię.").arg(name);
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return QStringLiteral("Imię nie może kończyć się kropką ani odstępem.");
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Imię nie może zaczynać się kropką ani odstępem.");
    for (uint c : characters)
        if (!allowedCharacter(char32_t(c)))
            return QStringLiteral("Imię może zawierać tylko litery, cyfry, odstępy, łączniki, apostrofy i kropki, "
                                  "a nie „%1”.").arg(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
    for (const QString &other : existing)
        if (same(name, other))
            return QStringLiteral("Uczeń „%1” już jest (imiona różniące się tylko wielkością liter są tym samym "
                                  "imieniem).").arg(other);
    return {};
}
