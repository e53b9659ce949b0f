#pragma once

#include <QList>
#include <QString>

// One measured figure with its target, if it has one.
struct Figure
{
    enum class Verdict { None, Met, Missed };

    QString name;
    QString value;
    QString target;
    Verdict verdict = Verdict::None;
};

// The figures of one benchmark and a few lines on how they were taken.
struct Section
{
    QString title;
    QString method;
    QList<Figure> figures;
};

Figure::Verdict verdict(bool met);

// The table printed by the bench: one row per figure, grouped by section.
QString tableText(const QList<Section> &sections);
// RESULTS.md: the machine, then each section with its method and figures.
QString resultsMarkdown(const QList<Section> &sections);
