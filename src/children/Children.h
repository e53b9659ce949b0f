#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QObject;

// The children's folder, Uczniowie/: one folder for each child, named by the child's name
// and holding that child's files (the review notebook, Powtorka.Txt). A lab's folder on a
// shared drive is named by the settings; otherwise it lies in the user's own folder.
// Every look at the folders runs on a thread of its own and answers within AnswerBound:
// a share that does not answer then costs the caller a trouble line, never a frozen window.
// While an earlier look has not ended, a look at the same children's folder answers at once.
class Children
{
public:
    // How long a look waits for the folder to answer.
    static constexpr std::chrono::seconds AnswerBound{3};

    // The children and what keeps the folder from being used, from one look.
    struct Listing
    {
        QStringList names;
        QString trouble;
        bool answered = true; // false: the folder did not answer in time; no names, and trouble says so
    };

    // No children's folder: nobody but the user practises.
    Children() = default;
    // folder: the children's folder. named: the settings name it (a school lab), so the
    // chooser shows even when the folder is missing or empty.
    explicit Children(QString folder, bool named = false);

    // The settings' folder (the user's own setting before the machine's: Linux
    // ~/.config/Pisomir/Pisomir.conf, then $XDG_CONFIG_DIRS/Pisomir/Pisomir.conf; Windows
    // HKCU, then HKLM\Software\Pisomir\Pisomir; group Uczniowie, key Folder), else
    // userFolder/Uczniowie.
    static Children ofUser(const QString &userFolder);

    QString folder() const { return m_folder; }
    bool named() const { return m_named; }

    // names() and trouble() for the cost of one wait.
    Listing listing() const;
    // The same off the caller's thread: done gets the listing on context's thread, unless context is gone.
    void listingLater(QObject *context, std::function<void(Listing)> done) const;
    // The children in Polish alphabetical order; none when the folder cannot be read or does not answer.
    QStringList names() const;
    // The child as the folder writes the name, for a name equal but for case or Unicode form; empty for none.
    QString find(const QString &name) const;
    QString folderOf(const QString &name) const;

    // What keeps the folder from being used, in Polish; empty when nothing does.
    QString trouble() const;
    // What keeps the child's notebook from being kept, in Polish; empty when nothing does.
    QString troubleOf(const QString &name) const;
    // The same off the caller's thread: done gets it on context's thread, unless context is gone.
    void troubleOfLater(const QString &name, QObject *context, std::function<void(QString)> done) const;

    // Each throws AppError with a Polish message and changes nothing when it cannot act
    // (also when the folder does not answer).
    // Makes the child's folder; returns the name as kept.
    QString add(const QString &typed);
    QString rename(const QString &name, const QString &typedNewName);
    // Moves the child's folder, never deleted, to "(usunięci)/NAME YYYY-MM-DD"; returns where.
    QString remove(const QString &name);

    // Gives the notebook from before children existed (ownNotebook, the user's Powtorka.Txt)
    // to the child, who must have none yet; returns where it is now.
    QString giveNotebook(const QString &ownNotebook, const QString &name);

    // The folder that holds the folders of removed children; it can be no child's name.
    static QString removedFolderName();
    // The child of names written as the folder writes the name, for a name equal but for case or Unicode form; empty for none.
    static QString findIn(const QStringList &names, const QString &name);
    // Names in Polish alphabetical order (Lucyna before Łucja).
    static void sort(QStringList &names);

private:
    QString m_folder;
    bool m_named = false;
};
