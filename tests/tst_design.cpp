// DESIGN.md is the map of the code: every class, function and control it names in
// backticks is still in the sources, so the map cannot drift from the code. The left
// column of its glossary holds the older names it maps, which need not exist.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QString sourceDir()
{
    return qEnvironmentVariable("PISOMIR_SOURCE_DIR");
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every source, build and script file of the program and its tools, joined.
QString sources()
{
    QString all;
    for (const char *folder : {"src", "tools", "windows", "desktop"}) {
        QDirIterator it(sourceDir() + QLatin1Char('/') + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all += readAll(it.next());
    }
    return all + readAll(sourceDir() + QStringLiteral("/CMakeLists.txt"));
}

// The names in backticks, but for the glossary's left column.
QSet<QString> namesOnTheMap(const QString &design)
{
    static const QRegularExpression name(QStringLiteral("`([A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)?)`"));
    QSet<QString> names;
    bool glossary = false;
    for (QString line : design.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("## ")))
            glossary = line.startsWith(QStringLiteral("## Glossary"));
        if (glossary && line.startsWith(QLatin1Char('|')))
            line = line.section(QLatin1Char('|'), 2); // what follows the first column
        for (const QRegularExpressionMatch &match : name.globalMatch(line))
            names << match.captured(1);
    }
    return names;
}

} // namespace

class TestDesign : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedPieceExists()
    {
        const QString design = readAll(sourceDir() + QStringLiteral("/DESIGN.md"));
        QVERIFY(!design.isEmpty());
        const QSet<QString> names = namesOnTheMap(design);
        QVERIFY(names.contains(QStringLiteral("Quiz::ChangeLearner")));
        const QString code = sources();
        QStringList missing;
        for (const QString &name : names) {
            // Quiz::judge is found as "::judge" or as a member declared in the class.
            const QString member = name.section(QStringLiteral("::"), -1);
            if (!QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(member))).match(code).hasMatch())
                missing << name;
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("named in DESIGN.md, not in the code: ") + missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestDesign)
#include "tst_design.moc"
