#pragma once

#include <QString>
#include <exception>

// The failures the program can meet. None is caught by the program's logic: each
// one ends the action in progress and reaches the error box (see ErrorBox.h).
class AppError : public std::exception
{
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// A file that cannot be opened or read. The text comes from a fixed table keyed
// by the operating system's error code.
class InOutError : public AppError
{
public:
    // pathMissing: the folder that should hold the file does not exist.
    InOutError(int errorCode, bool pathMissing = false);
    // What the message was made from, for a tool that says it in other words.
    int code() const { return m_code; }
    bool pathMissing() const { return m_pathMissing; }

private:
    int m_code;
    bool m_pathMissing;
};

// A picture or sound that is not compiled into the program.
class ResourceNotFound : public AppError
{
public:
    explicit ResourceNotFound(const QString &name)
        : AppError(QStringLiteral("Resource %1 not found").arg(name)) {}
};

// A picture that libjpeg cannot decode; the number is libjpeg's message code.
class JpegError : public AppError
{
public:
    explicit JpegError(int messageCode)
        : AppError(QStringLiteral("JPEG error #%1").arg(messageCode)) {}
};
