#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a teacher or a parent sets for a child who has a counselling centre's opinion. The
// trainer honours it and never changes it; only pisomir-lista uczniowie dostosuj does.
// Kept in the child's folder as Dostosowania.Txt, one "key=value" a line, which a parent
// can read: czas=1.5|2|bez, duze-litery=tak, bez-oceny=tak, kolor=tak.
struct Accommodations
{
    enum class Time { Usual, OneAndHalf, Double, NoLimit };

    Time time = Time::Usual;
    bool largeLetters = false; // the word and its rule larger, with wider letter spacing
    bool noGrade = false;      // a competition series ends with its counts, no school grade
    bool colour = false;       // the gap's letters coloured in the full word after a right spelling is shown

    static inline const QString FileName = QStringLiteral("Dostosowania.Txt");

    bool any() const { return *this != Accommodations{}; }
    // The value of czas as the file and pisomir-lista write it: "1", "1.5" or "1,5", "2",
    // "bez"; nothing for any other, so that a typo changes nothing.
    static std::optional<Time> timeNamed(const QString &value);
    // "tak" or "nie"; nothing for any other.
    static std::optional<bool> yesOrNo(const QString &value);
    // How many times as long a competition word lasts: 1, 1.5 or 2; 0 for no time-out at all.
    double timeFactor() const;
    // In words, as the school's page names them: "więcej czasu ×1,5", "więcej czasu ×2",
    // "bez limitu czasu", "większe litery", "kolor liter", "bez oceny".
    QStringList described() const;

    // The child's accommodations; none when the file is missing. A line that cannot be
    // read is skipped, so one typo costs one accommodation, never the others.
    static Accommodations read(const QString &childFolder);
    // Writes the file whole and safely (a new file renamed over the old); with none, the
    // file goes. Throws AppError with a Polish message when it cannot.
    void write(const QString &childFolder) const;

    bool operator==(const Accommodations &) const = default;
};
