#include "ForkedChild.h"

#include <sys/wait.h>

QString endOf(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return QStringLiteral("lost");
    if (WIFSIGNALED(status))
        return QStringLiteral("signal %1").arg(WTERMSIG(status));
    return QStringLiteral("exit %1").arg(WEXITSTATUS(status));
}
