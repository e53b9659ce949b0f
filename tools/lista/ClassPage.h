#pragma once

#include "ClassReport.h"

#include <QDate>
#include <QList>
#include <QString>

// The class on one self-contained HTML page in Polish, for a teacher to read or print
// on A4: the rules the class misses most, a grid of children by those rules, and each
// child's words due today, recent misses and three rules missed most. No script, nothing
// fetched; names and rules are escaped as text.
QString classPage(const QList<ChildSummary> &children, QDate today);
