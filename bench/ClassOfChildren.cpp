/*
 * Builds 40 invented review notebooks from the shipped word lists and can write them out as
 * children's folders. classOfChildren gathers the list entries once, then hands one seeded random
 * generator to practised for child after child, so an added or removed draw changes the notebooks
 * that follow. The seed fixes the draws, but the practice days count back from the current date.
 * Output reaches the disk only in layOutClass, which can be run repeatedly on the same result.
 */
#include "ClassOfChildren.h"

#include "Children.h"
#include "Errors.h"
#include "Notebook.h"
#include "WordList.h"
#include "WordSets.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

constexpr int ClassSize = 40;
constexpr int FewestWords = 60;
constexpr int MostWords = 200;
constexpr int DaysBack = 60;

// A class list as a teacher types it: first name and surname, Polish letters included.
const char *const Names[ClassSize] = {
    "Łucja Wiśniewska", "Jakub Nowak", "Zuzanna Kowalczyk", "Antoni Wójcik", "Hanna Kamińska",
    "Szymon Lewandowski", "Julia Zielińska", "Jan Szymański", "Maja Woźniak", "Franciszek Dąbrowski",
    "Zofia Kozłowska", "Filip Jankowski", "Oliwia Mazur", "Aleksander Kwiatkowski", "Alicja Krawczyk",
    "Mikołaj Piotrowski", "Lena Grabowska", "Wojciech Pawłowski", "Amelia Michalska", "Kacper Król",
    "Laura Wieczorek", "Stanisław Jabłoński", "Pola Wróbel", "Leon Nowakowski", "Marcelina Majewska",
    "Ignacy Olszewski", "Nadia Stępień", "Tymon Jaworski", "Gabriela Malinowska", "Józef Górski",
    "Helena Rutkowska", "Igor Sikora", "Natalia Baran", "Bartosz Ostrowski", "Wiktoria Duda",
    "Michał Szewczyk", "Emilia Tomaszewska", "Adam Pietrzak", "Iga Żak", "Ryszard Chmielewski",
};

struct ListWord
{
    int wordSet;
    QByteArray line;
};

QList<ListWord> shippedWords(const QString &daneFolder)
{
    QList<ListWord> words;
    for (const WordSet &set : WordSets::all()) {
        TWordList list;
        ReadWordFile(daneFolder + QLatin1Char('/') + QFileInfo(set.listPath()).fileName(), list);
        for (int i = 1; i <= list.Count; ++i)
            words << ListWord{set.number, LineOfEntry(list[i])};
    }
    // practised takes up to MostWords places from this list without a bounds check, so a shorter
    // list has to stop here.
    if (words.size() < MostWords)
        throw std::runtime_error("the shipped lists hold fewer words than a notebook");
    return words;
}

// A child's weeks of practice: each word missed once to a few times, the last miss
// followed by as many right answers in the review as the days since allowed, each on the
// day the notebook made the word due.
Notebook practised(const QList<ListWord> &words, int count, QRandomGenerator &random)
{
    const QDate today = QDate::currentDate();
    // Shuffling positions instead of drawing words one by one means no list position is used twice
    // in a notebook.
    QList<qsizetype> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    Notebook notebook;
    for (int i = 0; i < count; ++i) {
        const ListWord &word = words[order[i]];
        QDate day = today.addDays(-random.bounded(DaysBack));
        // The first miss lies 0 to 59 days back, so it is always recorded. The day then moves on
        // by one to five days, after the last miss too, and a day past today ends both loops.
        for (int miss = 1 + random.bounded(4); miss > 0 && day <= today; --miss, day = day.addDays(1 + random.bounded(5)))
            notebook.recordMiss(word.wordSet, word.line, day);
        // Fewer right answers than it takes to leave the notebook: the word stays in it.
        for (int right = random.bounded(Notebook::RightAnswersToLeave); right > 0 && day <= today; --right) {
            notebook.recordRight(word.wordSet, word.line, day);
            // The result is read without a check for the end, which relies on the entry still
            // being there: right starts below RightAnswersToLeave.
            day = std::find_if(notebook.entries().begin(), notebook.entries().end(), [&](const NotebookEntry &entry) {
                      return entry.wordSet == word.wordSet && entry.line == word.line;
                  })->due;
        }
    }
    return notebook;
}

} // namespace

QList<ChildNotebook> classOfChildren(const QString &daneFolder)
{
    const QList<ListWord> words = shippedWords(daneFolder);
    QRandomGenerator random(1250); // the same class in every run
    QList<ChildNotebook> children;
    for (int i = 0; i < ClassSize; ++i) {
        // Falls evenly from the first child to the last in whole numbers: 200 for i = 0, 200 - 140
        // / 39 = 197 for i = 1, and 200 - 140 = 60 for i = 39.
        const int count = MostWords - i * (MostWords - FewestWords) / (ClassSize - 1);
        const Notebook notebook = practised(words, count, random);
        children << ChildNotebook{QString::fromUtf8(Names[i]), notebook.toText(), int(notebook.entries().size())};
    }
    return children;
}

bool layOutClass(const QString &childrenFolder, const QList<ChildNotebook> &children)
{
    Children folder(childrenFolder);
    for (const ChildNotebook &child : children) {
        try {
            QFile file(folder.folderOf(folder.add(child.name)) + QStringLiteral("/Powtorka.Txt"));
            // A short write counts as a failure. The first failure ends the work and leaves the
            // folders made so far in place.
            if (!file.open(QIODevice::WriteOnly) || file.write(child.notebook) != child.notebook.size())
                return false;
        } catch (const AppError &) {
            return false;
        }
    }
    return true;
}
