#include "Application.h"
#include "Forms.h"
#include "MainWindow.h"
#include "UserFolder.h"

int main(int argc, char *argv[])
{
    Application::choosePlatform();
    Application app(argc, argv);
    CreateForms(UserFolder::path());
    const int result = app.run(FGlowne);
    DestroyForms();
    return result;
}
