#include "Application.h"
#include "Forms.h"
#include "MainWindow.h"

int main(int argc, char *argv[])
{
    Application::choosePlatform();
    Application app(argc, argv);
    CreateForms();
    const int result = app.run(FGlowne);
    DestroyForms();
    return result;
}
