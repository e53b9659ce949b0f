#include "StartUp.h"

#include "UserFolder.h"

StartUp StartUp::ofThisRun(const QStringList &arguments)
{
    const QString userFolder = UserFolder::path();
    return {userFolder, Children::ofUser(userFolder), askedChildIn(arguments), SchoolSettings::read()};
}

QString StartUp::askedChildIn(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--uczen"));
    if (at >= 0)
        return arguments.value(at + 1);
    for (const QString &argument : arguments)
        if (argument.startsWith(QStringLiteral("--uczen=")))
            return argument.mid(8);
    return {};
}
