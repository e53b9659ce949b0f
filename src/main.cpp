#include "Application.h"
#include "Forms.h"
#include "MainWindow.h"
#include "StartUp.h"

int main(int argc, char *argv[])
{
    Application::choosePlatform();
    Application app(argc, argv);
    const StartUp start = StartUp::ofThisRun(QCoreApplication::arguments());
    CreateForms(start.userFolder, start.children, start.askedChild, start.school);
    const int result = app.run(FGlowne);
    DestroyForms();
    return result;
}
