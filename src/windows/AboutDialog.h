#pragma once

#include "Controls.h"

// The about dialog FAbout, opened by the help mark of the main window.
class AboutDialog : public TDialog
{
public:
    explicit AboutDialog(QWidget *parent);

    TImage *ImAbout;
    TLabel *LCloseAbout;

    void FormShow() override;
    void LCloseAboutClick();
};

extern AboutDialog *FAbout;
