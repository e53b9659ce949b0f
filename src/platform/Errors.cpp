#include "Errors.h"

#include "ErrorTable.h"

InOutError::InOutError(int errorCode, bool pathMissing)
    : AppError(inOutMessage(errorCode, pathMissing)), m_code(errorCode), m_pathMissing(pathMissing)
{
}
