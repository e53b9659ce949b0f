#include "ErrorBox.h"

#include "Application.h"
#include "Errors.h"

#include <QMessageBox>

namespace {

ErrorBox::Presenter &presenter()
{
    static ErrorBox::Presenter replaced;
    return replaced;
}

} // namespace

QString ErrorBox::withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ErrorBox::show(const QString &message)
{
    const QString text = withFullStop(message);
    if (presenter()) {
        presenter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, Application::title(), text, QMessageBox::Ok);
    box.exec();
}

void ErrorBox::setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}

void runGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &error) {
        ErrorBox::show(error.message());
    } catch (const std::exception &error) {
        ErrorBox::show(QString::fromLocal8Bit(error.what()));
    }
}
