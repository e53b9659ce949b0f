#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A small file of a child's folder that a parent may open in Notepad, one "key=value" a
// line (the accommodations, the child's settings). Its lines' keys and values, trimmed
// and in lower case; comments ("#") and lines without a key are skipped. UTF-8, or UTF-16
// with its byte-order mark as Notepad saves "Unicode"; the keys and values are ASCII or
// Polish words, and an "ANSI" file reads as far as they are ASCII. Nothing for a file that
// is missing, cannot be opened, is no regular file (a pipe would hold the trainer up) or
// is larger than MaxKeyValueFileSize: what cannot be read must not be written over.
std::optional<QList<std::pair<QString, QString>>> ReadKeyValues(const QString &path);

// The file is a few lines; a parent's notes in it fit many times over, and a file larger
// than this (a document saved under its name, one that keeps growing) is none of these files.
constexpr qint64 MaxKeyValueFileSize = 64 * 1024;
