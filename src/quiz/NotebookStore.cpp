#include "NotebookStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

const QString FileName = QStringLiteral("Powtorka.Txt");

// The first free name for a file that is no notebook: Powtorka.nieczytelny.Txt,
// Powtorka.nieczytelny-2.Txt, ...
QString setAsideName(const QDir &folder)
{
    for (int i = 1;; ++i) {
        const QString name = i == 1 ? QStringLiteral("Powtorka.nieczytelny.Txt")
                                    : QStringLiteral("Powtorka.nieczytelny-%1.Txt").arg(i);
        if (!QFileInfo::exists(folder.filePath(name)))
            return folder.filePath(name);
    }
}

} // namespace

NotebookStore::NotebookStore(QString folder) : m_folder(std::move(folder))
{
}

QString NotebookStore::filePath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(FileName);
}

const Notebook &NotebookStore::read()
{
    // Changes that could not be written stay: the file has not got them.
    if (m_folder.isEmpty() || m_unwritten) {
        m_keeps = false;
        return m_notebook;
    }
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    lock.tryLock(5000);
    m_keeps = load();
    return m_notebook;
}

void NotebookStore::change(const std::function<void(Notebook &)> &change)
{
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    const bool locked = !m_folder.isEmpty() && QDir().mkpath(m_folder) && lock.tryLock(5000);
    // A notebook with changes the file has not got is not read again: they would be lost.
    const bool loaded = locked && (m_unwritten || load());
    change(m_notebook);
    m_keeps = loaded && write();
    m_unwritten = !m_keeps;
}

// Reads the file into the notebook; a file that is no notebook is set aside first.
// False when the file is there but cannot be read or set aside: the notebook in
// memory stays then.
bool NotebookStore::load()
{
    const QFileInfo info(filePath());
    if (!info.exists() && !info.isSymLink()) {
        m_notebook = Notebook();
        return true;
    }
    QFile file(filePath());
    std::optional<Notebook> read;
    if (info.isFile() && info.size() <= MaxFileSize && file.open(QIODevice::ReadOnly))
        read = Notebook::fromText(file.read(MaxFileSize + 1));
    else if (info.isFile() && info.size() <= MaxFileSize)
        return false; // there, but not readable now: not to be written over
    file.close();
    if (read) {
        m_notebook = *read;
        return true;
    }
    const QString aside = setAsideName(QDir(m_folder));
    if (!QDir().rename(filePath(), aside))
        return false;
    m_setAside = aside;
    m_notebook = Notebook();
    return true;
}

bool NotebookStore::write()
{
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = m_notebook.toText();
    return file.write(text) == text.size() && file.commit();
}
