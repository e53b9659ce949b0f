#pragma once

#include "Controls.h"
#include "RadioGroup.h"

// The settings dialog: series length, countdown tempo, word set, mode and sound.
class TFustawienia : public TDialog
{
public:
    explicit TFustawienia(QWidget *parent);

    TPanel *pustawienia;
    TImage *ImUstawienia;
    TRadioGroup *R3;
    TRadioGroup *R1;
    TRadioGroup *R2;
    TRadioGroup *R4;
    TRadioGroup *R5;
    TLabel *LButZmien;
    TLabel *LButAnuluj;

    void FormShow() override;
    void LButZmienClick();
    void LButAnulujClick();

    void ApplySettings();
    void AfterSettingsApplied();
    QByteArray BuildStatusLine() const;
};

extern TFustawienia *Fustawienia;

// The word set in force when the dialog was last shown.
extern int SavedWordSet;
