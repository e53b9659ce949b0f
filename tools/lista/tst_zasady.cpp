// pisomir-lista and the rule files: the notes of sprawdz and the lines zasady proposes.

#include "Command.h"
#include "Cp1250.h"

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
                                + QStringLiteral(" nie można odczytać (File not found)")),
                 qPrintable(m_out));
        QVERIFY2(m_out.contains(QStringLiteral("pod oceną nie będzie uzasadnienia (2): góra, kura.")),
                 qPrintable(m_out));

        const QString other = write(QStringLiteral("lista.txt"), cp1250File(listLines));
        QCOMPARE(run({QStringLiteral("sprawdz"), other, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("Pliku zasad nie sprawdzam")), qPrintable(m_out));
    }

    void zasadyProposesLines()
    {
        const QString list = write(QStringLiteral("moja.txt"),
                                   cp1250File(listLines + QStringList{"da* *ch", "r*w*ó", "Krak*w*ó", "dru* *h"}));
        QCOMPARE(run({QStringLiteral("zasady"), list}), 0);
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
        QCOMPARE(m_out, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QVERIFY(m_err.isEmpty());

        QCOMPARE(run({QStringLiteral("zasady"), m_dir->filePath("brak.txt")}), 2);
        QVERIFY2(m_err.contains(QStringLiteral("File not found")), qPrintable(m_err));
    }

    // What zasady prints is a rule file the trainer reads as it is.
    void proposalsAreARuleFile()
    {
        const QString list = write(QStringLiteral("WyrazyU.Txt"), cp1250File(listLines));
        QCOMPARE(run({QStringLiteral("zasady"), list}), 0);
        write(QStringLiteral("ZasadyU.Txt"), m_out.toUtf8());
        QCOMPARE(run({QStringLiteral("sprawdz"), list, QStringLiteral("--slownik"), m_dir->filePath("brak")}), 0);
        QVERIFY2(!m_out.contains(QStringLiteral("ZasadyU.Txt, wiersz")), qPrintable(m_out));
        QVERIFY2(!m_out.contains(QStringLiteral("widoczną z wyglądu")), qPrintable(m_out));
    }

private:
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
