#pragma once

#include <QString>

// Creates the four windows in their order (main window, settings, grade, about)
// and destroys them again at the end of the run. userFolder: where the trainer keeps
// what it writes (the review notebook); empty when there is no such folder. The program
// passes the user's own folder, the tests a temporary one.
void CreateForms(const QString &userFolder);
void DestroyForms();
