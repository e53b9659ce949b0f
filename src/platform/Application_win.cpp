#include "Application.h"

void Application::choosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    // Qt's FreeType draws the compiled-in fonts as on Linux; Windows' own rendering
    // draws them thinner (under Wine, the bold face in regular weight).
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}
