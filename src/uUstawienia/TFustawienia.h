#pragma once

#include "Controls.h"
#include "RadioGroup.h"

#include <QDialog>

// The settings dialog: series length, countdown tempo, word set, mode and sound.
class TFustawienia : public QDialog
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

    void FormShow();
    void LButZmienClick();
    void LButAnulujClick();

    void ApplySettings();
    void AfterSettingsApplied();
    QByteArray BuildStatusLine() const;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFustawienia *Fustawienia;

// The word set in force when the dialog was last shown.
extern int SavedWordSet;
