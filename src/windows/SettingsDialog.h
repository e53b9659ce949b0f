#pragma once

#include "ChildSettings.h"
#include "Controls.h"
#include "Quiz.h"
#include "RadioGroup.h"

class MainWindow;

// The settings dialog Fustawienia: word set, series length, countdown tempo, mode and
// sound, each a radio group.
class SettingsDialog : public TDialog
{
public:
    explicit SettingsDialog(MainWindow *mainWindow);

    TPanel *pustawienia;
    TImage *ImUstawienia;
    TRadioGroup *R3; // word set
    TRadioGroup *R1; // words per series
    TRadioGroup *R2; // countdown tempo
    TRadioGroup *R4; // training or competition
    TRadioGroup *R5; // sound on or off
    TLabel *LButZmien;
    TLabel *LButAnuluj;

    void FormShow() override;
    void LButZmienClick();
    void LButAnulujClick();

    // The settings the radio groups show.
    Quiz::Settings chosenSettings() const;
    // The items the radio groups show, and showing them.
    ChildSettings choices() const;
    void showChoices(const ChildSettings &choices);
    // The main window's status line: series length, tempo and mode.
    QByteArray BuildStatusLine() const;

private:
    MainWindow *m_mainWindow;
};

extern SettingsDialog *Fustawienia;
