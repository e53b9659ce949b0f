#pragma once

#include <QString>
#include <QStringList>

// A child's name is the name of the child's folder: it must be a folder name on Linux and
// on Windows alike and must not be mistaken for another child's.
namespace ChildName {

constexpr int MaxLength = 40;

// The name as it is kept: blanks around it dropped, in Unicode's composed form (NFC).
QString tidy(const QString &typed);

// Why the name cannot be a new child's beside the existing ones, in Polish; empty when it can.
QString problem(const QString &name, const QStringList &existing);

// Whether two names stand for the same child: equal but for letter case or Unicode form.
bool same(const QString &a, const QString &b);
// The name in the form in which the names of the same child are equal.
QString key(const QString &name);

} // namespace ChildName
