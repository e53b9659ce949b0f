#pragma once

#include <QString>

// What a school or a parent set for every child of this computer or account, in the
// settings the lab's installer writes: the user's own before the machine's (Linux
// ~/.config/Pisomir/Pisomir.conf, then $XDG_CONFIG_DIRS/Pisomir/Pisomir.conf; Windows HKCU,
// then HKLM\Software\Pisomir\Pisomir). A value that cannot be read keeps its default.
struct SchoolSettings
{
    QString childrenFolder;         // [Uczniowie] Folder=: a lab's children's folder; empty: none
    bool childrenAddedHere = true;  // [Uczniowie] Dodawanie=nie: only the teacher's tool adds children
    bool descriptiveGrades = false; // [Ocena] Opisowa=tak: no school grade after a series
    double windowScale = 0;         // [Okno] Skala=1|1.25|1.5|2; 0: as large as the screen has room for

    static SchoolSettings read();

    bool operator==(const SchoolSettings &) const = default;
};
