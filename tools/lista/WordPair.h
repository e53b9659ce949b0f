#pragma once

#include <QByteArray>
#include <QString>

// The three spelling pairs, one per word file.
enum class WordPair { Unknown, OU, HCh, ZRz };

// The pair a file is for, from its name: WyrazyU, WyrazyH or WyrazyRZ (any case,
// any extension); Unknown for any other name.
WordPair pairFromFileName(const QString &path);
// The pair named on the command line: "u", "h" or "rz"; Unknown otherwise.
WordPair pairFromOption(const QString &value);
// "ó/u", "h/ch", "ż/rz"; empty for Unknown.
QString pairName(WordPair pair);

// The pair whose buttons accept filling (Windows-1250 bytes, compared as the
// trainer compares them); Unknown when no button accepts it.
WordPair pairOfFilling(const QByteArray &filling);
// The filling of the other button in the same case: "ó" gives "u", "Rz" gives "Ż".
QByteArray otherFilling(const QByteArray &filling);
// All fillings some button accepts, for messages: "ó Ó u U ż Ż rz Rz h H ch Ch".
QString acceptedFillingsText();
