#include "QuestionFlow.h"

#include "Cp1250.h"
#include "Sound.h"
#include "UGlowny/Looks.h"
#include "UGlowny/TFGlowne.h"
#include "UOcena/TFOcena.h"

#include <cmath>

Grade ComputeGrade()
{
    // nearbyint rounds halves to even in the default rounding mode.
    const int p = static_cast<int>(std::nearbyint(CorrectCount * 100.0 / QuestionCount));
    if (p <= 75)
        return {cp1250("Niedostateczny"), cp1250("Jest fatalnie!!"), cp1250("Musisz ćwiczyć!")};
    if (p <= 81)
        return {cp1250("Mierny"), cp1250("Jest bardzo źle!"), cp1250("Musisz ćwiczyć!")};
    if (p <= 88)
        return {cp1250("Dobry"), cp1250("Jest  nieźle!!"), cp1250("Ćwicz dalej!")};
    if (p <= 98)
        return {cp1250("Bardzo dobry"), cp1250("Jest dobrze!!"), cp1250("Ćwicz jeszcze!")};
    if (SoundOn)
        Sound::PlayCue("werbel");
    return {cp1250("Celujący"), cp1250("Fantastycznie!!"), cp1250("Nie nadymaj się!")};
}

void CheckSeriesEnd()
{
    if (AskedCount != QuestionCount)
        return;
    const Grade grade = ComputeGrade();
    FOcena->LOcena->setCaption(grade.grade + '\r' + grade.comment + "  " + grade.advice);
    FOcena->exec();
}

void ResetSeries()
{
    ClearSeries();
    ShowIdleLook();
    FGlowne->LWyraz->setCaption(cp1250("Naprzód"));
    FGlowne->LOcena->setCaption(cp1250("Powodzenia"));
    FGlowne->LZasada->setCaption({});
}
