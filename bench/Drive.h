#pragma once

class QWidget;

// Drives the trainer's windows as a child with a mouse would.

// A left click in the middle of widget.
void click(QWidget *widget);

// Opens the settings dialog from the main window, chooses competition mode, the
// series length (item of R1) and the tempo (item of R2), and confirms.
void startCompetition(int seriesItem, int tempoItem);
