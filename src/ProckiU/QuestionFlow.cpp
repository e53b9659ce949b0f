#include "QuestionFlow.h"

#include "Cp1250.h"
#include "Errors.h"
#include "Rules.h"
#include "Sound.h"
#include "UGlowny/Looks.h"
#include "UGlowny/TFGlowne.h"
#include "WordList.h"

#include <cmath>

int QuestionCount = 0;
bool Competition = false;
bool SoundOn = false;
int CurrentIndex = 0;
int AskedCount = 0;
int CorrectCount = 0;
int WrongCount = 0;
int TickCount = 0;

namespace {

void judge(bool correct)
{
    StopCountdown();
    FGlowne->LOcena->setCaption(correct ? cp1250("Dobrze!!!") : cp1250("Źle!!!"));
    FGlowne->LWyraz->setCaption(FullWord(CurrentIndex));
    FGlowne->LZasada->setCaption(RuleFor(CurrentIndex));
    ShowIdleLook();
    if (Competition)
        ++(correct ? CorrectCount : WrongCount);
    if (SoundOn)
        Sound::PlayCue(correct ? "brawa1" : "szosa2");
    if (Competition) {
        UpdateScoreGauges();
        CheckSeriesEnd();
    }
}

} // namespace

bool IsLeftAnswer(const QByteArray &missing)
{
    static const QByteArrayList LeftAnswers = {cp1250("ó"), cp1250("Ó"), cp1250("ż"), cp1250("Ż"), "h", "H"};
    return LeftAnswers.contains(missing);
}

bool IsRightAnswer(const QByteArray &missing)
{
    static const QByteArrayList RightAnswers = {"u", "U", "rz", "Rz", "ch", "Ch"};
    return RightAnswers.contains(missing);
}

void ShowNextWord()
{
    // A load that failed or read no line leaves the list empty; there is nothing to ask then.
    if (Words.Count == 0)
        throw AppError(QStringLiteral("Lista wyrazów jest pusta"));
    TickCount = 0;
    FGlowne->LOcena->setCaption(cp1250("    Teraz!"));
    FGlowne->LZasada->setCaption({});
    ++AskedCount;
    if (Competition)
        FGlowne->TCzas->setEnabled(true);
    ShowActiveLook();
    CurrentIndex = DrawWordIndex(Words);
    FGlowne->LWyraz->setCaption(MaskedWord(CurrentIndex));
}

void AnswerLeft()
{
    if (CurrentIndex != 0)
        judge(IsLeftAnswer(WordAt(CurrentIndex).Missing.text()));
}

void AnswerRight()
{
    if (CurrentIndex != 0)
        judge(IsRightAnswer(WordAt(CurrentIndex).Missing.text()));
}

bool WordIsOpen()
{
    // Only the active look disables the next-word hotspot.
    return !FGlowne->LNastepnyWyraz->isEnabled();
}

void UpdateScoreGauges()
{
    const auto percentOf = [](int count, const TProgressCyl *gauge) {
        // nearbyint rounds halves to even in the default rounding mode.
        return static_cast<int>(std::nearbyint(double(count) * gauge->Max() / QuestionCount));
    };
    FGlowne->ProgAll->setPosition(percentOf(AskedCount, FGlowne->ProgAll));
    FGlowne->ProgOK->setPosition(percentOf(CorrectCount, FGlowne->ProgOK));
    FGlowne->ProgNo->setPosition(percentOf(WrongCount, FGlowne->ProgNo));
}

void StopCountdown()
{
    FGlowne->TCzas->setEnabled(false);
    FGlowne->ProgCzas->setPosition(0);
}

void ClearSeries()
{
    AskedCount = 0;
    CorrectCount = 0;
    WrongCount = 0;
    for (TProgressCyl *gauge : {FGlowne->ProgCzas, FGlowne->ProgAll, FGlowne->ProgOK, FGlowne->ProgNo})
        gauge->setPosition(0);
}

void StartCompetitionSeries()
{
    // The open word is dropped: its countdown must not time out in the new series.
    StopCountdown();
    ClearSeries();
    FGlowne->LWyraz->setCaption(cp1250("Naprzód"));
    FGlowne->LOcena->setCaption(cp1250("Powodzenia"));
    FGlowne->LZasada->setCaption({});
    Competition = true;
    ShowIdleLook();
    FGlowne->PStatystyka->show();
}
