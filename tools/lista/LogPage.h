#pragma once

#include "LogReport.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A child's practice in a period on one self-contained HTML page in Polish, for the school
// and the counselling centre to read or print on one A4 sheet: the days and minutes of
// practice, the answers, the share right by week (a chart) and by rule, the words learnt,
// the accommodations in force (none: "brak"). No script, nothing fetched; names, words and
// rules are escaped as text.
QString practicePage(const QString &name, const PracticeSummary &summary, const QStringList &accommodations, QDate today);
