#include "Application.h"
#include "Children.h"
#include "Forms.h"
#include "MainWindow.h"
#include "UserFolder.h"

#include <QStringList>

namespace {

// pisomir --uczen NAME (or --uczen=NAME): the child who practises, without the chooser.
QString askedChild(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--uczen"));
    if (at >= 0)
        return arguments.value(at + 1);
    for (const QString &argument : arguments)
        if (argument.startsWith(QStringLiteral("--uczen=")))
            return argument.mid(8);
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    Application::choosePlatform();
    Application app(argc, argv);
    const QString userFolder = UserFolder::path();
    CreateForms(userFolder, Children::ofUser(userFolder), askedChild(QCoreApplication::arguments()));
    const int result = app.run(FGlowne);
    DestroyForms();
    return result;
}
