#include "SettingsDialog.h"

#include "Cp1250.h"
#include "MainWindow.h"
#include "Pictures.h"

SettingsDialog *Fustawienia = nullptr;

namespace {

constexpr int QuestionCounts[] = {10, 20, 50, 100};
constexpr int TempoIntervals[] = {90, 70, 20, 7}; // milliseconds a tick

} // namespace

SettingsDialog::SettingsDialog(MainWindow *mainWindow)
    : TDialog("Fustawienia", QSize(313, 379), mainWindow), m_mainWindow(mainWindow)
{
    pustawienia = new TPanel("pustawienia", this, QRect(0, 0, 313, 379));
    ImUstawienia = new TImage("ImUstawienia", pustawienia, QRect(0, 0, 313, 379));
    ImUstawienia->setPictureSource([] { return WindowPicture("ImUstawienia"); });
    R3 = new TRadioGroup("R3", this, QRect(21, 35, 265, 102), cp1250(" Wybór wyrazów "),
                         {cp1250("Wyrazy z \"Ó\" i \"U\""), cp1250("Wyrazy z \"H\" i \"CH\""),
                          cp1250("Wyrazy z \"Ż\" i \"RZ\""), cp1250("Powtórka")});
    R1 = new TRadioGroup("R1", pustawienia, QRect(21, 146, 129, 105), cp1250(" Ilość pytań "),
                         {cp1250("10 pytań"), cp1250("20 pytań"), cp1250("50 pytań"), cp1250("100 pytań")});
    R2 = new TRadioGroup("R2", pustawienia, QRect(165, 146, 121, 105), cp1250(" Szybkość zegara "),
                         {cp1250("Wolno"), cp1250("Średnio"), cp1250("Szybko"), cp1250("Bardzo szybko")});
    R4 = new TRadioGroup("R4", pustawienia, QRect(21, 261, 129, 65), cp1250(" Co teraz? "),
                         {cp1250("Trening"), cp1250("Zawody")});
    R5 = new TRadioGroup("R5", pustawienia, QRect(165, 261, 121, 65), cp1250(" Dźwięk "),
                         {cp1250("Włączony"), cp1250("Wyłączony")});
    LButZmien = new TLabel("LButZmien", pustawienia, QRect(248, 344, 47, 15));
    LButAnuluj = new TLabel("LButAnuluj", pustawienia, QRect(180, 344, 47, 15));

    LButZmien->makeHotspot([this] { LButZmienClick(); });
    LButAnuluj->makeHotspot([this] { LButAnulujClick(); });
    setKeyHotspots(LButZmien, LButAnuluj);
    LButZmien->setAccessibleName(Cp1250::toUnicode(cp1250("Zmień")));
    LButZmien->setAccessibleDescription(Cp1250::toUnicode(cp1250("Zapisuje wybrane ustawienia i zamyka okno")));
    LButAnuluj->setAccessibleName(QStringLiteral("Anuluj"));
    LButAnuluj->setAccessibleDescription(Cp1250::toUnicode(cp1250("Zamyka okno bez zmian")));
}

void SettingsDialog::FormShow()
{
    move(m_mainWindow->pos() + Skin::scaled(QPoint(178, 82)));
}

void SettingsDialog::LButZmienClick()
{
    m_mainWindow->quiz().ApplySettings(chosenSettings());
    m_mainWindow->LStatus->setCaption(BuildStatusLine());
    m_mainWindow->keepSettings(choices());
    accept();
}

void SettingsDialog::LButAnulujClick()
{
    reject(); // the main window lets the countdown go on
}

Quiz::Settings SettingsDialog::chosenSettings() const
{
    Quiz::Settings settings;
    settings.wordSet = R3->ItemIndex() + 1;
    settings.questionCount = QuestionCounts[R1->ItemIndex()];
    settings.tickInterval = TempoIntervals[R2->ItemIndex()];
    settings.competition = R4->ItemIndex() != 0;
    settings.soundOn = R5->ItemIndex() == 0;
    return settings;
}

ChildSettings SettingsDialog::choices() const
{
    return {R3->ItemIndex(), R1->ItemIndex(), R2->ItemIndex(), R4->ItemIndex(), R5->ItemIndex()};
}

void SettingsDialog::showChoices(const ChildSettings &choices)
{
    R3->setItemIndex(choices.wordSet);
    R1->setItemIndex(choices.questions);
    R2->setItemIndex(choices.tempo);
    R4->setItemIndex(choices.mode);
    R5->setItemIndex(choices.sound);
}

QByteArray SettingsDialog::BuildStatusLine() const
{
    return cp1250("Ilość pytań: ") + QByteArray::number(m_mainWindow->quiz().settings().questionCount)
        + "    Tempo: " + R2->itemText(R2->ItemIndex()) + "    Tryb: " + R4->itemText(R4->ItemIndex());
}
