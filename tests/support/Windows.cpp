#include "Windows.h"

#include "Trainer.h"

#include "Cp1250.h"
#include "Quiz.h"
#include "WordList.h"
#include "MainWindow.h"
#include "GradeDialog.h"
#include "AboutDialog.h"
#include "SettingsDialog.h"

#include <QTest>

namespace {

// Runs action on the modal dialog that opening brings, then closes it by its hotspot.
void onDialog(TLabel *closer, const std::function<void(QWidget *)> &action, const std::function<void()> &open)
{
    whenModal([&](QWidget *dialog) {
        action(dialog);
        if (dialog->isVisible())
            click(closer);
    });
    open();
}

} // namespace

void addWindowRows(WindowRows rows)
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("offset");
    if (rows == WindowRows::All)
        QTest::newRow("main window") << "FGlowne" << QPoint();
    QTest::newRow("settings") << "Fustawienia" << QPoint(178, 82);
    QTest::newRow("grade") << "FOcena" << QPoint(174, 324);
    QTest::newRow("about") << "FAbout" << QPoint(210, 146);
}

void whileOpen(const QString &window, const std::function<void(QWidget *)> &action)
{
    if (window == QLatin1String("FGlowne")) {
        action(FGlowne);
    } else if (window == QLatin1String("Fustawienia")) {
        onDialog(Fustawienia->LButAnuluj, action, [] { click(FGlowne->LUstawienia); });
    } else if (window == QLatin1String("FAbout")) {
        onDialog(FAbout->LCloseAbout, action, [] { click(FGlowne->LPomoc); });
    } else if (window == QLatin1String("FOcena")) {
        changeSettings({{"R1", 0}, {"R4", 1}});
        for (int word = 1; word < 10; ++word) {
            click(FGlowne->LNastepnyWyraz);
            click(FGlowne->LButLeft);
        }
        click(FGlowne->LNastepnyWyraz);
        onDialog(FOcena->LCloseOcena, action, [] { click(FGlowne->LButLeft); });
    } else {
        QFAIL(qPrintable(QStringLiteral("no window %1").arg(window)));
    }
}

QStringList visibleState()
{
    const auto caption = [](const TLabel *label) { return Cp1250::toUnicode(label->caption()); };
    return {
        QStringLiteral("LWyraz %1").arg(caption(FGlowne->LWyraz)),
        QStringLiteral("LOcena %1").arg(caption(FGlowne->LOcena)),
        QStringLiteral("LStatus %1").arg(caption(FGlowne->LStatus)),
        QStringLiteral("banner %1").arg(FGlowne->ImNapisTop->picture().cacheKey()),
        QStringLiteral("answer buttons %1").arg(FGlowne->ImPrzyciski->picture().cacheKey()),
        QStringLiteral("next-word hotspot enabled %1").arg(FGlowne->LNastepnyWyraz->isEnabled()),
        QStringLiteral("statistics shown %1").arg(FGlowne->PStatystyka->isVisible()),
        QStringLiteral("WordSet %1, %2 words").arg(quiz().settings().wordSet).arg(quiz().words().Count),
        QStringLiteral("quiz().settings().questionCount %1").arg(quiz().settings().questionCount),
        QStringLiteral("Competition %1").arg(quiz().settings().competition),
        QStringLiteral("quiz().settings().soundOn %1").arg(quiz().settings().soundOn),
        QStringLiteral("counters %1 %2 %3").arg(quiz().series().asked).arg(quiz().series().correct).arg(quiz().series().wrong),
    };
}
