/*
 * Writes an HTML page down to its opening body tag; the caller adds the content and the closing
 * tags.
 */
#include "PrintedPage.h"

namespace {

const char sharedStyle[] = R"(
@page { size: A4; margin: 12mm; }
* { box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #1a1a1a; margin: 0 auto; max-width: 186mm;
       -webkit-print-color-adjust: exact; print-color-adjust: exact; }
h1 { font-size: 16pt; margin: 0 0 1mm; }
p { margin: 1mm 0; }
.note { color: #555; font-size: 8.5pt; }
section { break-inside: avoid; }
table { border-collapse: collapse; width: 100%; }
th { font-size: 8.5pt; color: #444; }
td.number, th.number { text-align: right; white-space: nowrap; }
)";

} // namespace

QString printedPageStart(const QString &title, const char *ownStyle)
{
    // One arg call fills all three places at once, so a title holding "%2" stays as typed. The
    // page's own style comes last and wins over an equally specific shared rule; it goes in
    // unescaped.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n<style>%2%3</style>\n</head>\n<body>\n")
        .arg(title.toHtmlEscaped(), QString::fromUtf8(sharedStyle), QString::fromUtf8(ownStyle));
}
