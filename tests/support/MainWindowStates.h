#pragma once

#include <QStringList>

// The states of the main window as a user sees them, one table for every test.
enum class MainWindowState {
    Started,     // after a start-up that loaded its list: the first texts, idle, training
    Idle,        // no word open: the next-word hotspot takes clicks, the answer buttons do not
    Open,        // a word open: the other way round
    FailedStart, // after a start-up whose list failed: design texts, every hotspot enabled
};

// What the main window shows that the state does not, one line each; empty when it matches.
QStringList differencesFrom(MainWindowState state);
