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
