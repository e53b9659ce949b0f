#pragma once

#include "Controls.h"

#include <QDialog>

// The grade dialog shown at the end of a competition series.
class TFOcena : public QDialog
{
public:
    explicit TFOcena(QWidget *parent);

    TImage *ImOcena;
    TLabel *LCloseOcena;
    TLabel *LOcena;

    void FormShow();
    void LCloseOcenaClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFOcena *FOcena;
