#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The settings a child confirmed last, kept in the child's folder (Ustawienia.Txt) so that
// they come back when the child is picked again, also after a new start. Each is the item
// chosen in its group of the settings dialog; the file names them as a parent reads them.
struct ChildSettings
{
    int wordSet = 0;   // 0 ó/u, 1 h/ch, 2 ż/rz, 3 the review
    int questions = 0; // 10, 20, 50, 100 words a series
    int tempo = 0;     // slow … very fast
    int mode = 0;      // 0 training, 1 competition
    int sound = 0;     // 0 on, 1 off

    static inline const QString FileName = QStringLiteral("Ustawienia.Txt");

    // None when the child has confirmed no settings yet. A line that cannot be read keeps
    // that setting's default.
    static std::optional<ChildSettings> read(const QString &childFolder);
    // Whole and safely; false when the file could not be written.
    bool write(const QString &childFolder) const;
    // The settings as the file's "key=value" lines, and back from such lines.
    QStringList lines() const;
    static ChildSettings fromLines(const QStringList &lines);

    bool operator==(const ChildSettings &) const = default;
};
