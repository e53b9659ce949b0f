#pragma once

#include "Controls.h"

// The grade dialog shown at the end of a competition series.
class TFOcena : public TDialog
{
public:
    explicit TFOcena(QWidget *parent);

    TImage *ImOcena;
    TLabel *LCloseOcena;
    TLabel *LOcena;

    void FormShow() override;
    void LCloseOcenaClick();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TFOcena *FOcena;
