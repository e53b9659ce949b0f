#include "ChildName.h"

#include <QTest>

// The one check of a child's name, shared by the chooser's "Nowy uczeń" and pisomir-lista.
class TestChildName : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // a part of the message; empty: accepted

        const auto accepted = [](const char *tag, const QString &name) { QTest::newRow(tag) << name << QString(); };
        const auto refused = [](const char *tag, const QString &name, const char *why) {
            QTest::newRow(tag) << name << QString::fromUtf8(why);
        };
        accepted("plain", QStringLiteral("Ala"));
        accepted("Polish letters and a blank", QStringLiteral("Łucja Żak"));
        accepted("hyphen and apostrophe", QStringLiteral("Anna-Maria O'Neil"));
        accepted("typographic apostrophe", QStringLiteral("D’Artagnan"));
        accepted("full stop inside and digits", QStringLiteral("Jan K. 3b"));
        accepted("forty characters", QString(40, QLatin1Char('a')));
        accepted("forty Polish characters", QString(40, QChar(0x0142)));
        accepted("decomposed letters, forty once composed", QString(QStringLiteral("o\u0301")).repeated(40));
        refused("empty", QString(), "puste");
        refused("only blanks", QStringLiteral("   "), "puste");
        refused("forty-one characters", QString(41, QLatin1Char('a')), "najwyżej 40");
        refused("slash", QStringLiteral("Ala/Ola"), "ukośnika");
        refused("backslash", QStringLiteral("Ala\\Ola"), "ukośnika");
        refused("dot", QStringLiteral("."), "kropką");
        refused("two dots", QStringLiteral(".."), "kropką");
        refused("tab", QStringLiteral("Ala\tOla"), "sterujących");
        refused("line feed", QStringLiteral("Ala\nOla"), "sterujących");
        refused("delete", QStringLiteral("Ala\x7f"), "sterujących");
        for (const char *device : {"CON", "con", "Prn", "AUX", "nul", "COM1", "com9", "LPT1", "lPt9", "NUL.txt"})
            refused(device, QString::fromLatin1(device), "zarezerwowana w Windows");
        accepted("COM10 is no device", QStringLiteral("COM10"));
        accepted("Conrad is no device", QStringLiteral("Conrad"));
        refused("trailing dot", QStringLiteral("Ala."), "kończyć się kropką");
        refused("trailing blank", QStringLiteral("Ala "), "kończyć się kropką ani odstępem");
        refused("leading dot", QStringLiteral(".Ala"), "zaczynać się kropką");
        for (const char *mark : {"<", ">", ":", "\"", "|", "?", "*"})
            refused(mark, QStringLiteral("Ala%1Ola").arg(QLatin1String(mark)), "Windows nie pozwala");
        refused("underscore", QStringLiteral("Ala_Ola"), "tylko litery, cyfry");
        refused("parenthesis", QStringLiteral("(usunięci)"), "tylko litery, cyfry");
        refused("no-break space", QStringLiteral("Ala\u00a0Ola"), "tylko litery, cyfry");
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        const QString problem = ChildName::problem(name, {});
        if (refusal.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(refusal), qPrintable(problem));
    }

    void anExistingChildIsRefusedWhateverTheCaseOrForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("same") << QStringLiteral("Łucja Żak");
        QTest::newRow("other case") << QStringLiteral("ŁUCJA żak");
        QTest::newRow("decomposed Ż") << QStringLiteral("Łucja Z\u0307ak");
    }

    void anExistingChildIsRefusedWhateverTheCaseOrForm()
    {
        QFETCH(QString, name);
        const QString problem = ChildName::problem(name, {QStringLiteral("Ala"), QStringLiteral("Łucja Żak")});
        QVERIFY2(problem.contains(QStringLiteral("Uczeń „Łucja Żak” już jest")), qPrintable(problem));
        QVERIFY(ChildName::problem(QStringLiteral("Łucja"), {QStringLiteral("Łucja Żak")}).isEmpty());
    }

    void tidyDropsBlanksAroundAndComposes()
    {
        const QString tidied = ChildName::tidy(QStringLiteral("  Zo\u0301sia  "));
        QCOMPARE(tidied, QStringLiteral("Zósia"));
        QCOMPARE(tidied.size(), 5);
    }
};

QTEST_GUILESS_MAIN(TestChildName)
#include "tst_childname.moc"
