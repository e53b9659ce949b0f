#pragma once

#include "Controls.h"
#include "ProgressCyl.h"

#include <QPoint>
#include <QWidget>

// The main window: a borderless 700 × 500 picture with hotspot labels on top.
class TFGlowne : public QWidget
{
public:
    TFGlowne();

    TPanel *PTlo;
    TImage *Imtlo;
    TLabel *LListwa;
    TLabel *LClose;
    TLabel *LMinime;
    TLabel *LPomoc;
    TPanel *PNapisTop;
    TImage *ImNapisTop;
    TPanel *PPrzyciski;
    TImage *ImPrzyciski;
    TLabel *LButLeft;
    TLabel *LButRight;
    TLabel *LUstawienia;
    TLabel *LOcena;
    TLabel *LZasada; // the spelling rule of the word just asked
    TPanel *PStatystyka;
    TImage *ImStatystyka;
    TProgressCyl *ProgAll;
    TProgressCyl *ProgOK;
    TProgressCyl *ProgNo;
    TProgressCyl *ProgCzas;
    TLabel *LWyraz;
    TTimer *TCzas;
    TPanel *Pnastepny;
    TImage *ImNastepny;
    TLabel *LNastepnyWyraz;
    TLabel *LStatus;

    void FormShow();
    void FormClose();
    void LListwaMouseDown();
    void LListwaMouseMove();
    void LListwaMouseUp();
    void LCloseClick();
    void LMinimeClick();
    void LPomocClick();
    void LUstawieniaClick();
    void LNastepnyWyrazClick();
    void LButLeftClick();
    void LButRightClick();
    void TCzasTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TLabel *hotspotForKey(const QKeyEvent &event) const;
    TProgressCyl *createGauge(const char *name, int left, QColor foreColor, QColor ringColor);

    bool m_shown = false;
};

extern TFGlowne *FGlowne;

// The state of a title-strip drag.
extern bool Dragging;
extern QPoint DragOrigin;
