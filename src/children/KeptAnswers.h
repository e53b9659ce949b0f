#pragma once

#include "ChildSettings.h"
#include "NotebookStore.h"
#include "PracticeLog.h"

#include <QList>
#include <QString>

// A child's answers (and settings) that could not reach the child's folder (a share that did not answer
// when the trainer closed, another computer's lock held too long), kept in the user's own
// folder as Niezapisane/NAME.Txt until a trainer opens that child again and writes them
// where they belong. The file names the child's folder, so that a child of the same name
// in another class's folder is not given them.
struct KeptAnswers
{
    QList<NotebookAnswer> notebook; // the changes the notebook has still to take
    QList<PracticeEntry> log;       // the lines the practice log has still to take
    std::optional<ChildSettings> settings; // confirmed last, not written yet

    static inline const QString FolderName = QStringLiteral("Niezapisane");

    bool isEmpty() const { return notebook.isEmpty() && log.isEmpty() && !settings; }
    // The file for the child of childFolder: NAME.Txt, or NAME (2).Txt … beside a namesake's.
    static QString pathFor(const QString &userFolder, const QString &name, const QString &childFolder);

    // Adds to what is kept for the child already; false when it could not be written.
    bool addTo(const QString &userFolder, const QString &name, const QString &childFolder) const;
    // What is kept for the child, taken out of the user's folder; nothing when it cannot be
    // taken out, so that nothing is counted twice.
    static KeptAnswers takeFrom(const QString &userFolder, const QString &name, const QString &childFolder);
};
