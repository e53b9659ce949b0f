#pragma once

#include <QString>
#include <functional>

// The one place where a failure ends: every event handler and the start-up
// sequence run through runGuarded(), so an error ends the action in progress,
// the error box shows it and the program keeps running.
namespace ErrorBox {

// The message as the box shows it: a full stop is added when the last character
// sorts above ".".
QString withFullStop(const QString &message);

// Shows the box: the application title as caption, a stop icon and an OK button.
void show(const QString &message);

// Tests replace the box to see the messages; an empty function restores the box.
using Presenter = std::function<void(const QString &shownText)>;
void setPresenter(Presenter presenter);

} // namespace ErrorBox

void runGuarded(const std::function<void()> &action);
