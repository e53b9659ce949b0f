// The rule line under the verdict: from the rule file beside the list, else the rule the
// word shows itself, and never at the cost of a word.

#include "PermissionBits.h"
#include "Trainer.h"

#include "Cp1250.h"
#include "Quiz.h"
#include "RuleLines.h"
#include "WordList.h"
#include "WordSets.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

TWordEntry entry(const char *utf8Line)
{
    QByteArray line = cp1250(utf8Line);
    TWordEntry parsed;
    TakeField(line, parsed.Before);
    TakeField(line, parsed.After);
    TakeField(line, parsed.Missing);
    return parsed;
}

// The lists that always ask góra, with a rule file for them.
Trainer::Files listsWithRules(const QByteArray &ruleFile)
{
    Trainer::Files files = Trainer::listsAsking("g*ra*ó");
    files[QStringLiteral("ZasadyU.Txt")] = ruleFile;
    return files;
}

const char *const GoraRule = "góra*ó niewymienne – zapamiętaj";

} // namespace

class RulesTest : public QObject
{
    Q_OBJECT

private slots:
    void patternRules_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rule"); // empty: the word shows no rule without exception

        const struct { const char *line; const char *rule; } cases[] = {
            {" *lica*u", "u na początku wyrazu"},
            {" *rszula*U", "u na początku wyrazu"},
            {" *semka*ó", ""}, // ó at the start is the exception, never the u rule
            {"na *lic*u", ""}, // two words
            {"rach*nek*u", "u w zakończeniu -unek"},
            {"fart*szek*u", "u w zakończeniu -uszek"},
            {"brz*szek*u", ""}, // brzuch – brzuszek: the u is the root's
            {"p*szek*u", ""},   // puszka – puszek
            {"mal*tki*u", "u w zakończeniu -utki"},
            {"cieni*tki*u", "u w zakończeniu -utki"},
            {"sk*tki*u", ""}, // skutek – skutki
            {"dziadzi*ś*u", "u w zakończeniu -uś"},
            {"pok*ś*u", ""}, // pokusić – pokuś
            {"k*ra*u", ""},
            {"Krak*w*ó", "ó w zakończeniu -ów"},
            {"dom*w*ó", "ó w zakończeniu -ów"},
            {"r*w*ó", ""},     // rów – rowy
            {"kr*w*ó", ""},    // krowa – krów
            {"bud*w*ó", ""},   // budowa – budów
            {"nam*w*ó", ""},   // namówić
            {"rozm*w*ó", ""},  // rozmowa – rozmów
            {"oł*w*ó", ""},    // ołów – ołowiu
            {"przysł*w*ó", ""}, // przysłowie – przysłów
            {"g*ra*ó", ""},
            {"k*esło*rz", "rz po k"},
            {"K*esło*rz", "rz po k"},
            {"ch*an*rz", "rz po ch"},
            {"d*ewo*rz", "rz po d"},
            {"g*yb*rz", "rz po g"},
            {"b*eg*rz", "rz po b"},
            {"uj*eć*rz", "rz po j"},
            {"p*yjaciel*rz", "rz po p"},
            {"t*y*rz", "rz po t"},
            {"w*os*rz", "rz po w"},
            {"w*ucić*rz", ""},  // w-rzucić: a prefix, as in wżenić
            {"od*ucić*rz", ""}, // od-rzucić, as in odżywka
            {"pod*eć*rz", ""},
            {"ob*ęd*rz", ""},   // as in obżartuch
            {"nad*eczny*rz", ""},
            {"mo*e*rz", ""},
            {"leka* *rz", "rz w zakończeniu -arz"},
            {"kalenda* *rz", "rz w zakończeniu -arz"},
            {"tale* *rz", "rz w zakończeniu -erz"},
            {"żołnie* *rz", "rz w zakończeniu -erz"},
            {"Kazimie* *rz", "rz w zakończeniu -mierz"},
            {"twa* *rz", ""},    // one syllable, the root's rz
            {"potwa* *rz", ""},  // potwarz: twarz
            {"opa* *rz", ""},    // oparzyć
            {"uwa* *rz", ""},    // uwarzyć
            {"zwie* *rz", ""},   // zwierzę
            {"uwie* *rz", ""},   // uwierzyć
            {"wybie* *rz", ""},  // wybiorę
            {"wymie* *rz", ""},  // wymierzyć
            {"l*ej*ż", "ż po l, ł, r, n"},
            {"ł*e*ż", "ż po l, ł, r, n"},
            {"r*ysko*ż", "ż po l, ł, r, n"},
            {"oran*ada*ż", "ż po l, ł, r, n"},
            {"baga* *ż", ""},
            {"mo*e*ż", ""},
            {"d*em*ż", ""},
            {"da* *ch", "ch na końcu wyrazu"},
            {"brzu* *ch", "ch na końcu wyrazu"},
            {"mu*a*ch", ""},
            {"u*o*ch", ""},
            {"dru* *h", ""}, // h at the end: druh – drużyna
            {"da* *CH", ""},
            {"k*esło*RZ", ""},
            {"g*ra*ó ", ""}, // a blank after the filling: wrong on both buttons
        };
        for (const auto &c : cases)
            QTest::newRow(c.line) << QString::fromUtf8(c.line) << QString::fromUtf8(c.rule);
    }

    void patternRules()
    {
        QFETCH(QString, line);
        QFETCH(QString, rule);
        QCOMPARE(Cp1250::toUnicode(PatternRule(entry(line.toUtf8().constData()))), rule);
    }

    void ruleFileLines()
    {
        const QByteArray longRule(70, 'x');
        Trainer trainer(listsWithRules(Trainer::wordFile({
                            "# comment*with a star",
                            "",
                            "góra*first",
                            "góra*second",
                            "kura",
                            "król*" + QString::fromLatin1(longRule),
                            "*no word",
                            "bez tekstu*",
                            "Góra*capital",
                        })
                        + "tab\t*in the word\r\n"));
        const TRuleList rules = ReadRuleFile(QStringLiteral("Dane/ZasadyU.Txt"));
        const TRuleList expected = {{cp1250("góra"), "first"},
                                    {cp1250("król"), longRule.left(RuleTextBytes)},
                                    {cp1250("Góra"), "capital"}};
        QCOMPARE(rules, expected);
    }

    void ruleFileInAnotherEncoding()
    {
        Trainer trainer(listsWithRules("\xEF\xBB\xBF" + QString::fromUtf8(GoraRule).toUtf8() + "\n"));
        trainer.start();
        QCOMPARE(quiz().rules().value(cp1250("góra")), cp1250("ó niewymienne – zapamiętaj"));
    }

    void ruleFileBesideEachList_data()
    {
        QTest::addColumn<int>("wordSet");
        QTest::addColumn<QString>("path");
        QTest::newRow("ó and u") << 1 << "Dane/ZasadyU.Txt";
        QTest::newRow("h and ch") << 2 << "Dane/ZasadyH.Txt";
        QTest::newRow("ż and rz") << 3 << "Dane/ZasadyRZ.Txt";
    }

    void ruleFileBesideEachList()
    {
        QFETCH(int, wordSet);
        QFETCH(QString, path);
        QCOMPARE(WordSets::find(wordSet)->rulePath(), path);
    }

    // The rule follows the word on both buttons and after a time-out, and goes when the
    // next word opens.
    void ruleUnderTheVerdict()
    {
        Trainer trainer(listsWithRules(Trainer::wordFile({GoraRule})));
        trainer.start();
        const QByteArray rule = text("ó niewymienne – zapamiętaj");
        QCOMPARE(FGlowne->LZasada->caption(), QByteArray());

        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LZasada->caption(), QByteArray());
        click(FGlowne->LButLeft);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
        QCOMPARE(FGlowne->LZasada->caption(), rule);

        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LZasada->caption(), QByteArray());
        click(FGlowne->LButRight);
        QCOMPARE(FGlowne->LOcena->caption(), text("Źle!!!"));
        QCOMPARE(FGlowne->LZasada->caption(), rule);

        QVERIFY(changeSettings({{"R4", 1}}));
        QCOMPARE(FGlowne->LZasada->caption(), QByteArray()); // a new series
        click(FGlowne->LNastepnyWyraz);
        tick(100);
        QCOMPARE(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"));
        QCOMPARE(FGlowne->LZasada->caption(), rule);
        QCOMPARE(trainer.errors, QStringList());
    }

    // A teacher's list without rule data: the rule the word shows, else nothing.
    void listWithoutRuleFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("u at the start") << " *lica*u" << text("u na początku wyrazu");
        QTest::newRow("no rule") << "g*ra*ó" << QByteArray();
    }

    void listWithoutRuleFile()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, rule);
        Trainer trainer(Trainer::listsAsking(line.toUtf8().constData()));
        trainer.start();
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButRight);
        QCOMPARE(FGlowne->LZasada->caption(), rule);
        QCOMPARE(trainer.errors, QStringList());
    }

    // A rule file that cannot serve costs the rule line, never a word nor an error box.
    void brokenRuleFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("rule"); // the line shown for góra

        QTest::newRow("missing") << "missing" << QByteArray();
        QTest::newRow("folder in its place") << "folder" << QByteArray();
        QTest::newRow("no read permission") << "no read permission" << QByteArray();
        QTest::newRow("larger than a word list may be") << "too big" << QByteArray();
        QTest::newRow("garbage around a good line") << "garbage" << text("ó niewymienne – zapamiętaj");
    }

    void brokenRuleFile()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, rule);
        Trainer trainer(Trainer::listsAsking("g*ra*ó"));
        const QString path = trainer.wordFilePath(QStringLiteral("ZasadyU.Txt"));
        const QByteArray good = Trainer::wordFile({GoraRule});
        std::optional<PermissionBits> permissionBits;
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "no read permission") {
            QVERIFY(writeFile(path, good));
            QVERIFY(QFile::setPermissions(path, {}));
            if (!permissionBits.emplace().enforced())
                QSKIP("running as root without the means to be held to permission bits");
        } else if (kind == "too big") {
            QVERIFY(writeFile(path, good + QByteArray(MaxWordFileSize, '#')));
        } else if (kind == "garbage") {
            QByteArray garbage;
            for (int i = 0; i < 4096; ++i)
                garbage += char((i * 131 + 7) % 256);
            // Any bytes but the line end and the end of data (0x1A), which would hide the good line.
            garbage.replace('\r', 'x').replace('\x1A', 'x');
            QVERIFY(writeFile(path, garbage + "\r\n" + good + "\x01*\x02\r\nno star\r\n"));
        }
        trainer.start();
        QCOMPARE(trainer.errors, QStringList());
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LWyraz->caption(), QByteArray("g_ra"));
        click(FGlowne->LButLeft);
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
        QCOMPARE(FGlowne->LZasada->caption(), rule);
        QCOMPARE(trainer.errors, QStringList());
    }

    // A change of word set reads the new set's rule file.
    void rulesFollowTheWordSet()
    {
        Trainer::Files files = listsWithRules(Trainer::wordFile({GoraRule}));
        files[QStringLiteral("ZasadyH.Txt")] = Trainer::wordFile({"mucha*ch wymienia się na sz: mucha – musze"});
        Trainer trainer(files);
        trainer.start();
        QVERIFY(quiz().rules().contains(text("góra")));
        QVERIFY(changeSettings({{"R3", 1}}));
        QCOMPARE(quiz().rules().value(text("mucha")), text("ch wymienia się na sz: mucha – musze"));
        QVERIFY(!quiz().rules().contains(text("góra")));
        QVERIFY(changeSettings({{"R3", 2}}));
        QVERIFY(quiz().rules().isEmpty());
        QCOMPARE(trainer.errors, QStringList());
    }
};

QTEST_MAIN(RulesTest)
#include "tst_rules.moc"
