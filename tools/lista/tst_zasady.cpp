// pisomir-lista and the rule files: the notes of sprawdz and the lines zasady proposes.

#include "Command.h"
#include "Cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lines written here in UTF-8, saved in Windows-1250 with CR LF.
QByteArray cp1250File(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Cp1250::fromUnicode(line).value() + "\r\n";
    return bytes;
}

// Words of ó and u; the last two are asked never, so they repeat earlier ones.
const QStringList listLines = {"g*ra*ó", " *lica*u", "rach*nek*u", "k*ra*u", "g*ra*ó", "k*ra*u"};

} // namespace

class TestZasady : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void sprawdzNotesTheRuleFile()
    {
        const QString list = write(QStringLiteral("WyrazyU.Txt"), cp1250File(listLines));
        write(QStringLiteral("ZasadyU.Txt"),
              cp1250File({"# zasady", "góra*ó niewymienne – zapamiętaj", "góra*drugi raz",
                          "lody*ó? tego wyrazu nie ma na liście", "bez gwiazdki",
                          "mucha*" + QString(61, QLatin1Char('x'))}));
        // The notes are no problems: the exit status is the list's own.
        QCOMPARE(run({QStringLiteral("sprawdz"), list, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        const QStringList expected = {
            "ZasadyU.Txt, wiersz 3: wyraz „góra” ma już zasadę w wierszu 2; trener weźmie tamtą.",
            "ZasadyU.Txt, wiersz 4: wyrazu „lody” nie ma na liście.",
            "ZasadyU.Txt, wiersz 5: brak „*” między wyrazem a zasadą; trener pomija ten wiersz.",
            "ZasadyU.Txt, wiersz 6: zasada ma 61 znaków, a trener pokaże tylko pierwsze 60: „" + QString(60, 'x')
                + "”.",
            "Wyrazy bez wiersza w ZasadyU.Txt, dla których trener pokaże zasadę widoczną z wyglądu wyrazu (2): "
            "ulica, rachunek.",
            "Wyrazy bez zasady w ZasadyU.Txt; pod oceną nie będzie uzasadnienia (1): kura.",
        };
        for (const QString &note : expected)
            QVERIFY2(m_out.contains(note + QLatin1Char('\n')), qPrintable(note + QStringLiteral("\n---\n") + m_out));
        QVERIFY2(!m_out.contains(QStringLiteral("wiersz 1:")) && !m_out.contains(QStringLiteral("wiersz 2:")),
                 qPrintable(m_out));
    }

    void sprawdzFindsTheRuleFile_data()
    {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("ruleName");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("beside WyrazyH") << "WyrazyH.Txt" << "ZasadyH.Txt" << QStringList();
        QTest::newRow("a teacher's name with Wyrazy") << "moje-Wyrazy.txt" << "moje-Zasady.txt" << QStringList();
        QTest::newRow("--zasady") << "lista.txt" << "co-innego.txt" << QStringList{"--zasady"};
    }

    void sprawdzFindsTheRuleFile()
    {
        QFETCH(QString, listName);
        QFETCH(QString, ruleName);
        QFETCH(QStringList, options);
        const QString list = write(listName, cp1250File(listLines));
        const QString rules = write(ruleName, cp1250File({"kura*nie z tej listy? jest", "woda*nie ma"}));
        if (!options.isEmpty())
            options << rules;
        QCOMPARE(run(options + QStringList{"--zestaw", "u", "sprawdz", list, "--slownik", m_dir->filePath("brak")}),
                 0);
        QVERIFY2(m_out.contains(ruleName + QStringLiteral(", wiersz 2: wyrazu „woda” nie ma na liście.")),
                 qPrintable(m_out));
    }

    void sprawdzWithoutRuleFile()
    {
        const QString list = write(QStringLiteral("WyrazyU.Txt"), cp1250File(listLines));
        QCOMPARE(run({QStringLiteral("sprawdz"), list, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("Pliku zasad ") + m_dir->filePath("ZasadyU.Txt")
                                + QStringLiteral(" nie można odczytać: nie ma takiego pliku.")),
                 qPrintable(m_out));
        QVERIFY2(m_out.contains(QStringLiteral("pod oceną nie będzie uzasadnienia (2): góra, kura.")),
                 qPrintable(m_out));

        const QString other = write(QStringLiteral("lista.txt"), cp1250File(listLines));
        QCOMPARE(run({QStringLiteral("sprawdz"), other, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("Pliku zasad nie sprawdzam")), qPrintable(m_out));
    }

    void zasadyWritesTheMissingLines()
    {
        const QString list = write(QStringLiteral("moja.txt"),
                                   cp1250File(listLines + QStringList{"da* *ch", "r*w*ó", "Krak*w*ó", "dru* *h"}));
        const QString rules = m_dir->filePath(QStringLiteral("zasady.txt"));
        QCOMPARE(run({QStringLiteral("zasady"), list, QStringLiteral("--zasady"), rules}), 0);
        const QStringList expected = {
            "# Zasady do listy moja.txt. Wiersze „# wyraz*” uzupełnij zasadą (bez „# ”) albo usuń.",
            "# góra*",
            "ulica*u na początku wyrazu",
            "rachunek*u w zakończeniu -unek",
            "# kura*",
            "dach*ch na końcu wyrazu",
            "# rów*",
            "Kraków*ó w zakończeniu -ów",
            "# druh*",
        };
        QCOMPARE(read(rules), cp1250File(expected));
        QVERIFY(m_err.isEmpty());
        // Run again, nothing is missing: the file stays as it is, and no copy is made.
        QCOMPARE(run({QStringLiteral("zasady"), list, QStringLiteral("--zasady"), rules}), 0);
        QCOMPARE(read(rules), cp1250File(expected));
        QVERIFY(!QFile::exists(rules + QStringLiteral(".kopia")));
    }

    // A teacher's rule file keeps every line as written, in its own encoding and line
    // ends; only the words without a line are added, and the file as it was stays as a copy.
    void zasadyKeepsTheTeachersLines_data()
    {
        QTest::addColumn<QByteArray>("teachers");
        QTest::addColumn<QByteArray>("added");
        QTest::newRow("Windows-1250, CR LF") << cp1250File({"góra*ó wymienia się na o: góra – górski?", "kura*moja"})
                                             << cp1250File({"ulica*u na początku wyrazu",
                                                            "rachunek*u w zakończeniu -unek"});
        QTest::newRow("UTF-8, LF, no end") << QByteArray("# moje\ngóra*ó – moja zasada\n# kura*")
                                           << QByteArray("\nulica*u na początku wyrazu\nrachunek*u w zakończeniu -unek\n");
    }

    void zasadyKeepsTheTeachersLines()
    {
        QFETCH(QByteArray, teachers);
        QFETCH(QByteArray, added);
        const QString list = write(QStringLiteral("WyrazyU.Txt"), cp1250File(listLines));
        const QString rules = write(QStringLiteral("ZasadyU.Txt"), teachers);
        QCOMPARE(run({QStringLiteral("zasady"), list}), 0);
        QCOMPARE(read(rules), teachers + added);
        QCOMPARE(read(rules + QStringLiteral(".kopia")), teachers);
        QVERIFY2(m_out.contains(rules + QStringLiteral(".kopia")), qPrintable(m_out));
    }

    // A mistyped list name writes nothing: the rule file beside it stays whole.
    void zasadyWithAListItCannotReadWritesNothing()
    {
        const QByteArray teachers = cp1250File({"góra*moja zasada"});
        const QString rules = write(QStringLiteral("ZasadyU.Txt"), teachers);
        QCOMPARE(run({QStringLiteral("zasady"), m_dir->filePath(QStringLiteral("WyrazyU.Txt"))}), 2);
        QVERIFY2(m_err.contains(QStringLiteral("WyrazyU.Txt: nie ma takiego pliku.")), qPrintable(m_err));
        QCOMPARE(read(rules), teachers);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"ZasadyU.Txt"});
        // Without "Wyrazy" in the name it asks where to write.
        const QString list = write(QStringLiteral("moja.txt"), cp1250File(listLines));
        QCOMPARE(run({QStringLiteral("zasady"), list}), 2);
        QVERIFY2(m_err.contains(QStringLiteral("--zasady")), qPrintable(m_err));
    }

    // What zasady writes is a rule file the trainer reads as it is.
    void proposalsAreARuleFile()
    {
        const QString list = write(QStringLiteral("WyrazyU.Txt"), cp1250File(listLines));
        QCOMPARE(run({QStringLiteral("zasady"), list}), 0);
        QCOMPARE(run({QStringLiteral("sprawdz"), list, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        QVERIFY2(!m_out.contains(QStringLiteral("ZasadyU.Txt, wiersz")), qPrintable(m_out));
        QVERIFY2(!m_out.contains(QStringLiteral("widoczną z wyglądu")), qPrintable(m_out));
    }

    // A word that holds its gap's pair twice (żołnierz: ż and rz) names its gap in its rule
    // line; a line by the bare word is shown for neither gap, and sprawdz says how to mend it.
    void ruleOfOneGap()
    {
        const QString list = write(QStringLiteral("WyrazyRZ.Txt"),
                                   cp1250File({" *ołnierz*ż", "mo*e*rz", " *ołnierz*ż", "mo*e*rz"}));
        write(QStringLiteral("ZasadyRZ.Txt"),
              cp1250File({"żołnierz*rz w zakończeniu -erz", "morze*rz wymienia się na r: morze – morski"}));
        QCOMPARE(run({QStringLiteral("sprawdz"), list, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("ZasadyRZ.Txt, wiersz 1: w wyrazie „żołnierz” luka może stać w dwóch "
                                               "miejscach")),
                 qPrintable(m_out));
        QVERIFY2(m_out.contains(QStringLiteral("[ż]ołnierz*…")), qPrintable(m_out));
        QVERIFY2(m_out.contains(QStringLiteral("(1): [ż]ołnierz.")), qPrintable(m_out));

        QCOMPARE(run({QStringLiteral("zasady"), list}), 0);
        const QString rules = m_dir->filePath(QStringLiteral("ZasadyRZ.Txt"));
        QVERIFY2(read(rules).endsWith(cp1250File({"# [ż]ołnierz*"})), read(rules).constData());
    }

private:
    QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    int run(const QStringList &arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out);
        QTextStream err(&m_err);
        return runCommand(arguments, out, err);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;
    QString m_err;
};

QTEST_GUILESS_MAIN(TestZasady)
#include "tst_zasady.moc"
