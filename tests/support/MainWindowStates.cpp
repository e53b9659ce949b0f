#include "MainWindowStates.h"

#include "Cp1250.h"
#include "Quiz.h"
#include "MainWindow.h"

#include <QVariant>

QStringList differencesFrom(MainWindowState state)
{
    QStringList differences;
    const auto expect = [&differences](const char *what, const QVariant &shown, const QVariant &expected) {
        if (shown != expected)
            differences << QStringLiteral("%1: %2, expected %3").arg(QLatin1String(what), shown.toString(), expected.toString());
    };
    const auto caption = [](const TLabel *label) { return Cp1250::toUnicode(label->caption()); };
    const bool failed = state == MainWindowState::FailedStart;
    const bool open = state == MainWindowState::Open;
    expect("next-word hotspot enabled", FGlowne->LNastepnyWyraz->isEnabled(), failed || !open);
    expect("left answer hotspot enabled", FGlowne->LButLeft->isEnabled(), failed || open);
    expect("right answer hotspot enabled", FGlowne->LButRight->isEnabled(), failed || open);
    if (state == MainWindowState::Started) {
        expect("LWyraz", caption(FGlowne->LWyraz), QStringLiteral("Zaczynaj"));
        expect("LOcena", caption(FGlowne->LOcena), QStringLiteral("Powodzenia"));
        expect("LStatus", caption(FGlowne->LStatus), QStringLiteral("Ilość pytań: 10    Tempo: Wolno    Tryb: Trening"));
        expect("statistics shown", FGlowne->PStatystyka->isVisible(), false);
        expect("Competition", FGlowne->quiz().settings().competition, false);
        expect("SoundOn", FGlowne->quiz().settings().soundOn, true);
        expect("countdown running", FGlowne->TCzas->isEnabled(), false);
    }
    if (failed) {
        expect("LWyraz", caption(FGlowne->LWyraz), QStringLiteral("LWyraz"));
        expect("LOcena", caption(FGlowne->LOcena), QStringLiteral("NAPRZÓD"));
        expect("LStatus", caption(FGlowne->LStatus), QString());
        expect("statistics shown", FGlowne->PStatystyka->isVisible(), true);
        for (const TProgressCyl *gauge : {FGlowne->ProgCzas, FGlowne->ProgAll, FGlowne->ProgOK, FGlowne->ProgNo})
            expect(qPrintable(gauge->objectName()), gauge->Position(), 50);
        expect("banner missing", FGlowne->ImNapisTop->picture().isNull(), true);
        expect("answer-button picture missing", FGlowne->ImPrzyciski->picture().isNull(), true);
        expect("Competition", FGlowne->quiz().settings().competition, false);
        expect("SoundOn", FGlowne->quiz().settings().soundOn, false);
    }
    return differences;
}
