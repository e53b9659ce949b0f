#pragma once

#include "Children.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

// The children's folder a command works on: the one named (--uczniowie), else the lab's or
// the user's; none, and said on err, when no folder is known.
std::optional<Children> childrenFolderFor(const QString &named, QTextStream &err);

// The children from one look. None when the folder does not answer or cannot hold children
// (a lab's or a named folder that is not there, a file in its place, a folder that cannot
// be read): what is wrong is said on err, followed by notDone ("Nic nie zmieniłem."). A
// folder without children, and the user's own before its first child, give no names.
std::optional<Children::Listing> childrenListed(const Children &children, const QString &notDone, QTextStream &err);

// pisomir-lista uczniowie: the children whose notebooks the trainer keeps. Alone it lists
// them with their words due today; dodaj NAME… or dodaj --z-pliku FILE (a class list, one
// name a line, read as the word lists are), zmien OLD NEW, usun NAME (the folder is moved
// aside, never deleted), przypisz NAME (the user's own notebook from before children
// becomes the child's), dostosuj NAME OPTIONS… (the child's accommodations: the options
// given change, the others stay; --zwykle takes them all away). Returns 0 done, 1 nothing
// (or not all) done for a reason said in Polish, 2 a file could not be read or written (or
// the children's folder did not answer), or the command was wrong.
int runChildrenCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
