#pragma once

#include "Controls.h"

// The about dialog opened by the help mark of the main window.
class TFAbout : public TDialog
{
public:
    explicit TFAbout(QWidget *parent);

    TImage *ImAbout;
    TLabel *LCloseAbout;

    void FormShow() override;
    void LCloseAboutClick();
};

extern TFAbout *FAbout;
