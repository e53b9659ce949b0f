#include "Command.h"

#include "Checker.h"
#include "ChildrenCommand.h"
#include "ClassCommand.h"
#include "Converter.h"
#include "Dictionary.h"
#include "Cp1250.h"
#include "Errors.h"
#include "Finding.h"
#include "ListFiles.h"
#include "LogCommand.h"
#include "Prepare.h"
#include "ReviewCommand.h"
#include "ThisSystem.h"
#include "RuleLines.h"
#include "RuleNotes.h"
#include "WordSets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

enum Status { Clean = 0, Problems = 1, Failed = 2 };

const char usageText[] =
    "Użycie:\n"
    "  pisomir-lista [--zestaw u|h|rz] [--slownik SŁOWNIK] [--zasady ZASADY] sprawdz PLIK\n"
    "      Czyta listę wyrazów tak jak trener i wypisuje z numerami wierszy wszystko,\n"
    "      przez co trener zapytałby o wyraz źle. Dopisuje uwagi o pliku zasad obok\n"
    "      listy (WyrazyU.Txt: ZasadyU.Txt).\n"
    "  pisomir-lista [--zasady ZASADY] zasady PLIK\n"
    "      Dopisuje do pliku zasad obok listy (WyrazyU.Txt: ZasadyU.Txt) wiersze dla\n"
    "      wyrazów z PLIK, które jeszcze nie mają wiersza: „wyraz*zasada”, gdy zasadę\n"
    "      widać z wyglądu wyrazu, a „# wyraz*” do uzupełnienia dla pozostałych.\n"
    "      Wiersze, które już są w pliku, zostają, a poprzednia wersja pliku zostaje\n"
    "      jako kopia (ZasadyU.Txt.kopia).\n"
    "  pisomir-lista [--zestaw u|h|rz] napraw PLIK WYNIK\n"
    "      Zapisuje wyrazy z PLIK jako nowy plik WYNIK w formacie trenera. PLIK może być\n"
    "      w UTF-8, UTF-16, ISO-8859-2 albo Windows-1250, z dowolnymi końcami wierszy,\n"
    "      a wyrazy zapisane g*ra*ó albo g[ó]ra; luka na początku albo końcu wyrazu:\n"
    "      [h]erbata, da[ch] (zapisane jako \" *erbata*h\", \"da* *ch\"). Istniejącego\n"
    "      pliku WYNIK nie nadpisuje.\n"
    "  pisomir-lista powtorka [IMIĘ|PLIK]\n"
    "      Wypisuje zeszyt powtórek ucznia IMIĘ (wielkość liter nie ma znaczenia),\n"
    "      z PLIK albo, gdy nie ma uczniów, %1: wyrazy\n"
    "      według zestawów, każdy z liczbą błędów, dniem powtórki i zasadą, a pod\n"
    "      nimi zasady, przy których było najwięcej błędów. Gdy są uczniowie, bez\n"
    "      IMIĘ wypisuje ich imiona.\n"
    "  pisomir-lista przygotuj\n"
    "      Kopiuje listy dostarczone z trenerem do folderu własnych list\n"
    "      (%2) i wypisuje, gdzie są. Istniejących plików\n"
    "      nie nadpisuje. Trener uruchomiony z menu czyta listy z tego folderu.\n"
    "  pisomir-lista uczniowie\n"
    "      Wypisuje uczniów, z których każdy ma własny zeszyt powtórek, ile wyrazów\n"
    "      każdy ma dziś do powtórki i jego dostosowania. Uczniowie to foldery w\n"
    "      %4; w pracowni folder wskazuje ustawienie\n"
    "      [Uczniowie] Folder= (%5).\n"
    "      Gdy są uczniowie, trener na starcie pyta „Kto ćwiczy?”.\n"
    "  pisomir-lista uczniowie dodaj IMIĘ…\n"
    "  pisomir-lista uczniowie dodaj --z-pliku PLIK\n"
    "      Dodaje uczniów: podanych albo z listy klasy (jedno imię w wierszu, UTF-8,\n"
    "      UTF-16 albo Windows-1250, czyli „Unicode” albo „ANSI” z Notatnika). Imię:\n"
    "      1–40 liter, cyfr, odstępów, łączników, apostrofów i kropek w środku;\n"
    "      imienia różniącego się od innego tylko wielkością liter nie dodaje.\n"
    "  pisomir-lista uczniowie zmien STARE NOWE\n"
    "      Zmienia imię ucznia; jego zeszyt zostaje.\n"
    "  pisomir-lista uczniowie dostosuj IMIĘ [--czas 1.5|2|bez|1] [--duze-litery [nie]]\n"
    "                                        [--kolor [nie]] [--bez-oceny [nie]]\n"
    "  pisomir-lista uczniowie dostosuj IMIĘ --zwykle\n"
    "      Dostosowania dla dziecka z opinią poradni; trener je uwzględnia i nigdy\n"
    "      nie zmienia. --czas 1.5 albo 2: w zawodach każdy wyraz ma 1,5 albo\n"
    "      2 razy więcej czasu; --czas bez: bez limitu czasu; --duze-litery: większy\n"
    "      wyraz i zasada, litery szerzej; --kolor: litery luki w pełnym wyrazie\n"
    "      w innym kolorze; --bez-oceny: seria zawodów kończy się liczbą dobrych\n"
    "      odpowiedzi zamiast oceny. Podane opcje ustawia, pozostałe zostawia; jedno\n"
    "      dostosowanie zdejmuje --czas 1 (zwykły czas) albo „nie” po opcji\n"
    "      (--kolor nie), wszystkie: --zwykle. Zapisuje je w pliku Dostosowania.Txt\n"
    "      w folderze ucznia i wypisuje, co teraz obowiązuje.\n"
    "  pisomir-lista uczniowie usun IMIĘ\n"
    "      Odkłada folder ucznia do „%6”; niczego nie kasuje.\n"
    "  pisomir-lista uczniowie przypisz IMIĘ\n"
    "      Przenosi zeszyt powtórek sprzed dodania uczniów\n"
    "      (%1) do ucznia, który nie ma jeszcze własnego.\n"
    "  pisomir-lista raport [--uczniowie FOLDER] [-o STRONA.html]\n"
    "      Zapisuje stronę HTML o całej klasie do wydruku na A4 (bez -o: raport-klasy.html\n"
    "      w bieżącym folderze): każdy uczeń z liczbą wyrazów do powtórki na dziś,\n"
    "      błędnymi wyrazami z ostatnich 7 i 30 dni i trzema zasadami z największą\n"
    "      liczbą błędów, a dla klasy zasady z największą liczbą błędów i tabela:\n"
    "      kto potrzebuje której zasady. --uczniowie wskazuje folder uczniów wprost.\n"
    "  pisomir-lista dziennik IMIĘ [--od RRRR-MM-DD] [--do RRRR-MM-DD]\n"
    "                         [--uczniowie FOLDER] [-o STRONA.html]\n"
    "      Zapisuje stronę HTML z dziennikiem ćwiczeń ucznia, dla szkoły i poradni,\n"
    "      do wydruku na jednej kartce A4 (bez -o: dziennik-IMIĘ.html w bieżącym\n"
    "      folderze): dni i minuty ćwiczeń, odpowiedzi, dobre odpowiedzi w kolejnych\n"
    "      tygodniach i według zasad, wyrazy nauczone i dostosowania ucznia. Okres:\n"
    "      od --od (bez niej 30 dni przed końcem) do --do (bez niej dziś), oba dni\n"
    "      włącznie. Kod wyjścia 1: w okresie nie ma żadnej odpowiedzi (strona, która\n"
    "      to mówi, jest zapisana); 2: zła data albo nie ma takiego ucznia.\n"
    "Opcje:\n"
    "  --zestaw u|h|rz     zestaw liter: ó/u, h/ch albo ż/rz. Bez tej opcji zestaw wynika\n"
    "                      z nazwy pliku: WyrazyU, WyrazyH, WyrazyRZ (przy napraw najpierw\n"
    "                      z nazwy WYNIK).\n"
    "  --slownik SŁOWNIK   słownik do sprawdzania pisowni: lista wyrazów w UTF-8, jeden\n"
    "                      w wierszu %3\n"
    "  --zasady ZASADY     plik zasad do listy; bez tej opcji plik obok listy, w którego\n"
    "                      nazwie „Wyrazy” zmienia się na „Zasady”.\n"
    "Kod wyjścia: 0 bez problemów (napraw: zapisano), 1 są problemy (napraw: nic nie\n"
    "zapisano; uczniowie: nic albo nie wszystko zrobione; raport: nie ma uczniów),\n"
    "2 nie można odczytać lub zapisać pliku albo błędne polecenie.\n";

QString usage()
{
    const QString folder = userFolderForPeople();
    return QString::fromUtf8(usageText)
        .arg(shownPath(folder + QStringLiteral("/Powtorka.Txt")), shownPath(folder + QStringLiteral("/Dane")),
             defaultDictionaryHelp(), shownPath(folder + QStringLiteral("/Uczniowie")), settingsForPeople(),
             shownPath(QStringLiteral("(usunięci)/IMIĘ RRRR-MM-DD")));
}

struct Options
{
    QString command;
    QStringList files;
    QString pair;
    QString dictionary = defaultDictionary();
    QString rules;
};

// Options may stand anywhere, as "--zestaw u" or "--zestaw=u"; false on a mistake.
bool parse(const QStringList &arguments, Options &options)
{
    QStringList words;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            words << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(equals);
        QString value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return false;
        if (name == QLatin1String("--zestaw") && pairFromOption(value) != nullptr)
            options.pair = value;
        else if (name == QLatin1String("--slownik") && !value.isEmpty())
            options.dictionary = value;
        else if (name == QLatin1String("--zasady") && !value.isEmpty())
            options.rules = value;
        else
            return false;
    }
    if (words.isEmpty())
        return false;
    options.command = words.takeFirst();
    options.files = words;
    return (options.command == QLatin1String("sprawdz") && words.size() == 1)
        || (options.command == QLatin1String("napraw") && words.size() == 2)
        || (options.command == QLatin1String("zasady") && words.size() == 1)
        || (options.command == QLatin1String("powtorka") && words.size() <= 1)
        || (options.command == QLatin1String("przygotuj") && words.isEmpty());
}

QString buttonLetters(WordPair pair, bool left)
{
    if (pair)
        return QString::fromUtf8(left ? pair->left[0] : pair->right[0]);
    return left ? QStringLiteral("ó, ż, h") : QStringLiteral("u, rz, ch");
}

int check(const QString &path, WordPair pair, const QString &dictionary, const QString &rules, QTextStream &out,
          QTextStream &err)
{
    CheckReport report;
    try {
        report = checkWordFile(path, pair, dictionary);
    } catch (const InOutError &error) {
        err << QStringLiteral("Nie można odczytać pliku %1: %2\n").arg(shownPath(path), readProblem(path, error));
        return Failed;
    }

    if (pair == nullptr)
        out << QStringLiteral("Sprawdzam %1 (zestaw nieznany: nazwa inna niż WyrazyU, WyrazyH, WyrazyRZ; można go "
                              "podać opcją --zestaw).\n").arg(shownPath(path));
    else
        out << QStringLiteral("Sprawdzam %1 (zestaw %2).\n").arg(shownPath(path), pairName(pair));
    for (const Finding &finding : std::as_const(report.problems))
        out << describe(finding) << '\n';
    for (const QString &note : std::as_const(report.notes))
        out << note << '\n';
    // The rules only explain the answers: what is said of them is a note, never a problem.
    if (rules.isEmpty())
        out << QStringLiteral("Pliku zasad nie sprawdzam: nazwa listy nie zawiera „Wyrazy”; można go podać opcją "
                              "--zasady.\n");
    else
        for (const QString &note : ruleFileNotes(path, rules))
            out << note << '\n';
    out << QStringLiteral("Wierszy do losowania: %1; dobra odpowiedź lewym przyciskiem (%2): %3, prawym (%4): %5.\n")
               .arg(report.drawnLines)
               .arg(buttonLetters(pair, true))
               .arg(report.leftCount)
               .arg(buttonLetters(pair, false))
               .arg(report.rightCount);
    if (report.problems.isEmpty()) {
        out << QStringLiteral("Nie znalazłem problemów.\n");
        return Clean;
    }
    out << QStringLiteral("Problemów: %1.\n").arg(report.problems.size());
    return Problems;
}

int convert(const QString &input, const QString &output, WordPair pair, QTextStream &out, QTextStream &err)
{
    const QFileInfo in(input);
    const QFileInfo result(output);
    if (in.exists() && result.exists() && in.canonicalFilePath() == result.canonicalFilePath()) {
        err << QStringLiteral("%1 to ten sam plik co %2; napraw nigdy nie zmienia pliku, który czyta.\n")
                   .arg(shownPath(output), shownPath(input));
        return Failed;
    }
    const auto refuseExisting = [&] {
        err << QStringLiteral("Plik %1 już istnieje; nie nadpisuję go. Żeby zastąpić listę, zmień najpierw nazwę "
                              "starego pliku (np. na %1.stara) i uruchom napraw jeszcze raz z tą samą nazwą: trener "
                              "czyta tylko listy WyrazyU.Txt, WyrazyH.Txt i WyrazyRZ.Txt.\n").arg(shownPath(output));
        return Failed;
    };
    if (result.exists() || result.isSymLink())
        return refuseExisting();

    QByteArray text;
    try {
        text = readWholeFile(input);
    } catch (const InOutError &error) {
        err << QStringLiteral("Nie można odczytać pliku %1: %2\n").arg(shownPath(input), readProblem(input, error));
        return Failed;
    }

    const Conversion conversion = convertText(text, pair);
    if (!conversion.problems.isEmpty()) {
        for (const Finding &finding : conversion.problems)
            out << describe(finding) << '\n';
        out << QStringLiteral("Nic nie zapisałem; popraw %1 i spróbuj jeszcze raz.\n").arg(shownPath(input));
        return Problems;
    }

    try {
        if (!writeNewFile(output, conversion.data))
            return refuseExisting(); // made meanwhile
    } catch (const InOutError &error) {
        err << QStringLiteral("Nie można zapisać pliku %1: %2\n").arg(shownPath(output), reasonOf(error));
        return Failed;
    }
    for (const QString &note : conversion.notes)
        out << note << '\n';
    out << QStringLiteral("Zapisałem %1: wierszy %2. Sprawdź go: pisomir-lista sprawdz %1\n")
               .arg(shownPath(output))
               .arg(conversion.lineCount);
    return Clean;
}

// Adds the missing lines to the rule file of the list, keeping every line there and
// the file as it was as a copy; nothing is written when the list cannot be read.
int proposeRules(const QString &path, const QString &rulePath, QTextStream &out, QTextStream &err)
{
    if (rulePath.isEmpty()) {
        err << QStringLiteral("Nie wiem, do którego pliku zasad pisać: nazwa %1 nie zawiera „Wyrazy”; podaj plik "
                              "opcją --zasady.\n").arg(shownPath(path));
        return Failed;
    }
    const bool existed = QFileInfo::exists(rulePath) || QFileInfo(rulePath).isSymLink();
    QByteArray existing;
    RuleFileUpdate update;
    try {
        if (existed)
            existing = readWholeFile(rulePath);
    } catch (const InOutError &error) {
        err << QStringLiteral("Nie mogę uzupełnić pliku zasad %1: %2\n").arg(shownPath(rulePath), readProblem(rulePath, error));
        return Failed;
    }
    try {
        update = updatedRuleFile(path, existing);
    } catch (const InOutError &error) {
        err << QStringLiteral("Nie można odczytać pliku %1: %2\n").arg(shownPath(path), readProblem(path, error));
        return Failed;
    }
    try {
        if (update.added.isEmpty()) {
            out << QStringLiteral("%1 ma już wiersz dla każdego wyrazu z %2; nic nie zmieniłem.\n").arg(shownPath(rulePath), shownPath(path));
            return Clean;
        }
        if (!existed) {
            update.data.prepend(Cp1250::fromUnicode(QStringLiteral("# Zasady do listy %1. Wiersze „# wyraz*” "
                                                                   "uzupełnij zasadą (bez „# ”) albo usuń.\r\n")
                                                        .arg(QFileInfo(path).fileName()))
                                    .value_or(QByteArray()));
            if (!writeNewFile(rulePath, update.data))
                throw AppError(QStringLiteral("plik powstał w tej chwili; uruchom polecenie jeszcze raz"));
            out << QStringLiteral("Zapisałem %1: wierszy %2.\n").arg(shownPath(rulePath)).arg(update.added.size());
        } else {
            const QString backup = writeBackup(rulePath, existing);
            replaceFile(rulePath, update.data);
            out << QStringLiteral("Dopisałem do %1 wierszy: %2; poprzednia wersja pliku jest w %3.\n")
                       .arg(shownPath(rulePath))
                       .arg(update.added.size())
                       .arg(shownPath(backup));
        }
    } catch (const AppError &error) {
        err << QStringLiteral("Nie mogę uzupełnić pliku zasad %1: %2\n").arg(shownPath(rulePath), reasonOf(error));
        return Failed;
    }
    out << QStringLiteral("Wiersze „# wyraz*” uzupełnij zasadą (bez „# ”) albo usuń; potem sprawdź listę: "
                          "pisomir-lista sprawdz %1\n").arg(shownPath(path));
    return Clean;
}

} // namespace

int runCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage();
        return Clean;
    }
    if (arguments.value(0) == QLatin1String("uczniowie"))
        return runChildrenCommand(arguments.mid(1), out, err);
    if (arguments.value(0) == QLatin1String("raport"))
        return runClassCommand(arguments.mid(1), out, err);
    if (arguments.value(0) == QLatin1String("dziennik"))
        return runLogCommand(arguments.mid(1), out, err);
    Options options;
    if (!parse(arguments, options)) {
        err << usage();
        return Failed;
    }
    if (options.command == QLatin1String("przygotuj"))
        return runPrepare(out, err);
    if (options.command == QLatin1String("powtorka"))
        return runReviewCommand(options.files.value(0), out, err);
    if (options.command == QLatin1String("zasady")) {
        const QString &file = options.files[0];
        return proposeRules(file, options.rules.isEmpty() ? RuleFilePathFor(QDir::fromNativeSeparators(file)) : options.rules, out, err);
    }
    const WordPair chosen = pairFromOption(options.pair);
    if (options.command == QLatin1String("sprawdz")) {
        const QString &file = options.files[0];
        const WordPair pair = chosen != nullptr ? chosen : pairFromFileName(file);
        const QString rules = options.rules.isEmpty() ? RuleFilePathFor(QDir::fromNativeSeparators(file)) : options.rules;
        return check(file, pair, options.dictionary, rules, out, err);
    }
    const QString &input = options.files[0];
    const QString &output = options.files[1];
    WordPair pair = chosen;
    if (pair == nullptr)
        pair = pairFromFileName(output);
    if (pair == nullptr)
        pair = pairFromFileName(input);
    return convert(input, output, pair, out, err);
}
