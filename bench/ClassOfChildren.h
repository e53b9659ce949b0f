#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A class as a school's machine holds it: 40 children, each with a review notebook of 60
// to 200 words missed over the last weeks (the first child's the most), drawn from the shipped lists and written as
// the trainer writes it (Notebook::toText).
struct ChildNotebook
{
    QString name;
    QByteArray notebook; // the bytes of Powtorka.Txt
    int words = 0;
};

// daneFolder holds the shipped lists; throws when one cannot be read.
QList<ChildNotebook> classOfChildren(const QString &daneFolder);

// Makes each child's folder in childrenFolder (Uczniowie/) with its notebook; false when
// a folder or a file cannot be made.
bool layOutClass(const QString &childrenFolder, const QList<ChildNotebook> &children);
