#include "Grading.h"

#include "Cp1250.h"

#include <cmath>

Grade ComputeGrade(int correctCount, int questionCount)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const int p = static_cast<int>(std::nearbyint(correctCount * 100.0 / questionCount));
    if (p <= 75)
        return {cp1250("Niedostateczny"), cp1250("Jest fatalnie!!"), cp1250("Musisz ćwiczyć!")};
    if (p <= 81)
        return {cp1250("Mierny"), cp1250("Jest bardzo źle!"), cp1250("Musisz ćwiczyć!")};
    if (p <= 88)
        return {cp1250("Dobry"), cp1250("Jest  nieźle!!"), cp1250("Ćwicz dalej!")};
    if (p <= 98)
        return {cp1250("Bardzo dobry"), cp1250("Jest dobrze!!"), cp1250("Ćwicz jeszcze!")};
    return {cp1250("Celujący"), cp1250("Fantastycznie!!"), cp1250("Nie nadymaj się!")};
}

bool Grade::isTop() const
{
    return grade == cp1250("Celujący");
}

QByteArray SeriesCounts(int correctCount, int questionCount)
{
    const QByteArray counts = QByteArray::number(correctCount) + " z " + QByteArray::number(questionCount) + " dobrze";
    if (correctCount == questionCount)
        return counts + cp1250("\rWszystkie dobrze. Wspaniale!");
    if (correctCount * 2 >= questionCount)
        return counts + cp1250("\rDobra robota! Ćwicz dalej.");
    return counts + cp1250("\rKażdy wyraz to krok naprzód!");
}

QByteArray SeriesEndText(int correctCount, int questionCount, bool descriptive)
{
    if (descriptive)
        return SeriesCounts(correctCount, questionCount);
    const Grade grade = ComputeGrade(correctCount, questionCount);
    return grade.grade + '\r' + grade.comment + "  " + grade.advice;
}

QByteArray TimeOutVerdict(bool descriptive)
{
    return descriptive ? cp1250("Czas minął!") : cp1250(" Nie zdążyłeś !!!");
}
