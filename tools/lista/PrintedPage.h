#pragma once

#include <QString>

// The start of a page pisomir-lista writes for a school to print on A4, self-contained
// (nothing fetched, no script): its title, escaped as text, and the style every such
// page shares (the sheet, its letters, the tables' base), then the page's own style.
QString printedPageStart(const QString &title, const char *ownStyle);
