#pragma once

#include "Controls.h"

#include <QDialog>

// The about dialog opened by the help mark of the main window.
class TFAbout : public QDialog
{
public:
    explicit TFAbout(QWidget *parent);

    TImage *ImAbout;
    TLabel *LCloseAbout;

    void FormShow();
    void LCloseAboutClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFAbout *FAbout;
