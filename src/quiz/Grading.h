#pragma once

#include <QByteArray>

// The school grade of a competition series, from the share of right answers.
struct Grade
{
    QByteArray grade; // "Celujący", ... (Windows-1250)
    QByteArray comment;
    QByteArray advice;

    bool isTop() const; // Celujący, greeted with a drum roll
};

Grade ComputeGrade(int correctCount, int questionCount);

// The end of a series for a child who gets no grade: the count of right answers and a
// line that encourages, whatever the share ("9 z 10 dobrze").
QByteArray SeriesCounts(int correctCount, int questionCount);

// What the child reads at the end of a series: the grade, its comment and advice, or with
// descriptive feedback (grades 1-3 at school, or a child without a grade) SeriesCounts.
QByteArray SeriesEndText(int correctCount, int questionCount, bool descriptive);

// The verdict on a word whose time ran out; descriptive feedback says it to a girl too.
QByteArray TimeOutVerdict(bool descriptive);
