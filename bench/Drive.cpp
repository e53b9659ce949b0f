#include "Drive.h"

#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QWidget *radio(const char *group, int item)
{
    return Fustawienia->findChild<QRadioButton *>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(item));
}

} // namespace

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void startCompetition(int seriesItem, int tempoItem)
{
    // Runs in the dialog's own loop, once the dialog is open.
    QTimer::singleShot(0, Fustawienia, [=] {
        click(radio("R1", seriesItem));
        click(radio("R2", tempoItem));
        click(radio("R4", 1));
        click(Fustawienia->LButZmien);
    });
    click(FGlowne->LUstawienia);
}
