#pragma once

#include "Controls.h"

class MainWindow;

// The grade dialog FOcena, shown at the end of a competition series.
class GradeDialog : public TDialog
{
public:
    explicit GradeDialog(MainWindow *mainWindow);

    TImage *ImOcena;
    TLabel *LCloseOcena;
    TLabel *LOcena;

    void FormShow() override;
    void LCloseOcenaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow *m_mainWindow;
};

extern GradeDialog *FOcena;
