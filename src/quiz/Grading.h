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
