#pragma once

#include <QString>

#include <chrono>

// The mark that a trainer practises with a child: a small file in the child's folder,
// naming the computer, made when the child is chosen, renewed every Renewal and removed
// when the trainer lets the child go. pisomir-lista renames or removes no child whose mark
// is fresh, for the trainer would go on writing that child's files under the old name.
namespace PracticeMark {

constexpr std::chrono::minutes Renewal{1};
// A mark older than this was left by a trainer that ended without removing it.
constexpr std::chrono::minutes Fresh{3};

inline const QString FileName = QStringLiteral(".cwiczy");

// False when it could not be written (the folder is gone, read-only or does not answer).
bool write(const QString &childFolder);
void remove(const QString &childFolder);
// The computer that practises with the child now, as its mark names it; empty for none.
QString computerIn(const QString &childFolder);

} // namespace PracticeMark
