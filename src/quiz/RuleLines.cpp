#include "RuleLines.h"

#include "Cp1250.h"

#include <QStringList>

#include <algorithm>

namespace {

QByteArray withoutEdgeBlanks(QByteArray text)
{
    while (text.startsWith(' '))
        text.remove(0, 1);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

bool isVowel(QChar c)
{
    return QStringView(u"aąeęioóuy").contains(c);
}

// Syllables counted by their vowels; an "i" before a vowel only softens (dziadziuś: 2).
int syllables(const QString &word)
{
    int count = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (isVowel(word[i]) && !(word[i] == u'i' && i + 1 < word.size() && isVowel(word[i + 1])))
            ++count;
    }
    return count;
}

// The words of a list written with blanks between them.
QStringList words(QStringView list)
{
    QStringList split;
    for (QStringView word : list.split(u' '))
        split << word.toString();
    return split;
}

bool endsWithAny(const QString &word, const QStringList &endings)
{
    return std::any_of(endings.begin(), endings.end(), [&](const QString &e) { return word.endsWith(e); });
}

// A gap of u: at the start of the word, or the u of a diminutive or noun ending. Short
// words whose ending is their root (skutki, puszek, pokuś) are left out.
QString uRule(const QString &before, const QString &after, const QString &word)
{
    if (before.isEmpty())
        return QStringLiteral("u na początku wyrazu");
    if (after == u"nek" && syllables(word) >= 3)
        return QStringLiteral("u w zakończeniu -unek");
    if (after == u"szek" && syllables(word) >= 3)
        return QStringLiteral("u w zakończeniu -uszek");
    if (after == u"tki" && syllables(word) >= 3)
        return QStringLiteral("u w zakończeniu -utki");
    if (after == u"ś" && syllables(word) >= 2 && !word.endsWith(u"kuś"))
        return QStringLiteral("u w zakończeniu -uś");
    return {};
}

// A gap of ó in the ending -ów; not where -ów is the root of a short word or of a form
// of a word in -owa, -owo, -owić (rów, krów, budów, przysłów, namów, ołów).
QString oRule(const QString &after, const QString &word)
{
    static const QStringList rootEndings = words(u"łów budów podków");
    static const QStringList mowForms =
        words(u"namów omów wymów umów odmów zamów pomów przemów obmów rozmów przymów");
    if (after == u"w" && syllables(word) >= 2 && !endsWithAny(word, rootEndings) && !mowForms.contains(word))
        return QStringLiteral("ó w zakończeniu -ów");
    return {};
}

// A gap of rz after b, d, g, j, k, p, t, w, ch, or in the endings -arz, -erz, -mierz.
// After a prefix (ob-, od-, pod-, nad-, przed-, w-rzucić) the rule does not hold:
// odżywka, obżartuch, wżenić.
QString rzRule(const QString &before, const QString &after, const QString &word)
{
    if (after.isEmpty()) {
        // Verb forms and one-syllable roots end in -arz, -erz as well: parz, twarz, wierz, bierz.
        static const QStringList rootEndings = words(u"parz warz żarz wierz pierz bierz perz cierz");
        static const QStringList verbPrefixes = words(u"po wy przy za na u prze roz do o od s z");
        if (syllables(word) < 2 || endsWithAny(word, rootEndings))
            return {};
        if (before.endsWith(u"mie"))
            return verbPrefixes.contains(before.chopped(3)) ? QString() : QStringLiteral("rz w zakończeniu -mierz");
        if (before.endsWith(u'a'))
            return QStringLiteral("rz w zakończeniu -arz");
        if (before.endsWith(u'e'))
            return QStringLiteral("rz w zakończeniu -erz");
        return {};
    }
    static const QStringList prefixEnds = words(u"ob od nad przed");
    if (endsWithAny(before, prefixEnds))
        return {};
    if (before.endsWith(u"ch"))
        return QStringLiteral("rz po ch");
    if (before.isEmpty() || !QStringView(u"bdgjkptw").contains(before.back()))
        return {};
    if (before.back() == u'w' && (after.startsWith(u"uc") || after.startsWith(u"yn")))
        return {};
    return QStringLiteral("rz po ") + before.back();
}

// A gap of ż after l, ł, r, n, where rz is never written.
QString zRule(const QString &before)
{
    if (!before.isEmpty() && QStringView(u"lłrn").contains(before.back()))
        return QStringLiteral("ż po l, ł, r, n");
    return {};
}

// How often the word holds either spelling of its gap's pair: ó or u, ż or rz, h or ch.
int placesOfThePair(const QString &word, const QString &missing)
{
    if (missing == u"ó" || missing == u"u")
        return int(word.count(u'ó') + word.count(u'u'));
    if (missing == u"ż" || missing == u"rz")
        return int(word.count(u'ż') + word.count(u"rz"));
    if (missing == u"h" || missing == u"ch")
        return int(word.count(u'h')); // ch is a c before an h
    return 1;
}

} // namespace

QByteArray RuleWord(const TWordEntry &entry)
{
    return withoutEdgeBlanks(entry.Before.text() + entry.Missing.text() + entry.After.text());
}

QByteArray GapKey(const TWordEntry &entry)
{
    return withoutEdgeBlanks(entry.Before.text()) + '[' + entry.Missing.text() + ']'
        + withoutEdgeBlanks(entry.After.text());
}

bool WordNamesItsGap(const TWordEntry &entry)
{
    const QString word = Cp1250::toUnicode(RuleWord(entry)).toLower();
    return placesOfThePair(word, Cp1250::toUnicode(entry.Missing.text()).toLower()) <= 1;
}

QByteArray RuleLineFor(const TRuleList &rules, const TWordEntry &entry)
{
    const QByteArray ofTheGap = rules.value(GapKey(entry));
    if (!ofTheGap.isEmpty() || !WordNamesItsGap(entry))
        return ofTheGap;
    return rules.value(RuleWord(entry));
}

QByteArray PatternRule(const TWordEntry &entry)
{
    // A blank marks a gap at the start or the end: a field of blanks only. Any other
    // blank means no single word.
    const QByteArray beforeBytes = withoutEdgeBlanks(entry.Before.text());
    const QByteArray afterBytes = withoutEdgeBlanks(entry.After.text());
    if (beforeBytes.contains(' ') || afterBytes.contains(' ') || Cp1250::holdsControl(beforeBytes + afterBytes)
        || (!beforeBytes.isEmpty() && entry.Before.text() != beforeBytes)
        || (!afterBytes.isEmpty() && entry.After.text() != afterBytes))
        return {};
    const QString before = Cp1250::toUnicode(beforeBytes).toLower();
    const QString after = Cp1250::toUnicode(afterBytes).toLower();
    const QString word = before + Cp1250::toUnicode(entry.Missing.text()).toLower() + after;

    QString rule;
    const QByteArray missing = entry.Missing.text();
    if (missing == "u" || (missing == "U" && before.isEmpty()))
        rule = uRule(before, after, word);
    else if (missing == cp1250("ó"))
        rule = oRule(after, word);
    else if (missing == "rz")
        rule = rzRule(before, after, word);
    else if (missing == cp1250("ż"))
        rule = zRule(before);
    else if (missing == "ch" && after.isEmpty())
        rule = QStringLiteral("ch na końcu wyrazu");
    return rule.isEmpty() ? QByteArray() : Cp1250::fromUnicode(rule).value_or(QByteArray());
}

QByteArray RuleFor(const TRuleList &rules, const TWordEntry &entry)
{
    const QByteArray own = RuleLineFor(rules, entry);
    return own.isEmpty() ? PatternRule(entry) : own;
}
