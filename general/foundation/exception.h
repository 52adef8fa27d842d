// The base of every exception the system raises: EQORException and the small exception classes of the
// transfer units (EFileSysError, ERestoreError, EBackupError, EZlibError, EAppExecWinExec ...).
// It carries the message text that the user may see. EAbort is the silent abort: an operation the user
// (or a failed step that has reported itself) has given up.
#pragma once

#include <QString>

#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    void setMessage(const QString &message)
    {
        m_message = message;
        m_utf8 = message.toUtf8();
    }
    // The class name as the system's texts show it ("EFileSysError").
    virtual QString className() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation abgebrochen")) {}
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EAbort"); }
};

// The range error of the platform: a typed value outside its limits, an index beyond what a structure can
// hold.
class ERangeError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ERangeError"); }
};
