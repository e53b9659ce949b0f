#pragma once

#include <QByteArray>
#include <QString>

struct WordSet;

// The spelling pair a teacher's list is for: one of the trainer's word sets, or null
// when it is not known.
using WordPair = const WordSet *;

// The pair a file is for, from its name: WyrazyU, WyrazyH or WyrazyRZ (any case,
// any extension); null for any other name.
WordPair pairFromFileName(const QString &path);
// The pair named on the command line: "u", "h" or "rz"; null otherwise.
WordPair pairFromOption(const QString &value);
// "ó/u", "h/ch", "ż/rz"; empty for none.
QString pairName(WordPair pair);

// The pair whose buttons accept filling (Windows-1250 bytes, compared as the
// trainer compares them); null when no button accepts it.
WordPair pairOfFilling(const QByteArray &filling);
// The filling of the other button in the same case: "ó" gives "u", "Rz" gives "Ż".
QByteArray otherFilling(const QByteArray &filling);
// All fillings some button accepts, for messages: "ó u Ó U ż rz Ż Rz h ch H Ch".
QString acceptedFillingsText();
