#pragma once

// Creates the four windows in their order (main window, settings, grade, about)
// and destroys them again at the end of the run.
void CreateForms();
void DestroyForms();
