#include "Forms.h"

#include "UGlowny/TFGlowne.h"
#include "UOcena/TFOcena.h"
#include "uAbout/TFAbout.h"
#include "uUstawienia/TFustawienia.h"

void CreateForms()
{
    FGlowne = new TFGlowne;
    Fustawienia = new TFustawienia(FGlowne);
    FOcena = new TFOcena(FGlowne);
    FAbout = new TFAbout(FGlowne);
}

void DestroyForms()
{
    delete FGlowne; // the dialogs go with it
    FGlowne = nullptr;
    Fustawienia = nullptr;
    FOcena = nullptr;
    FAbout = nullptr;
}
