#include "ClassPage.h"

#include "Finding.h"
#include "Notebook.h"
#include "PrintedPage.h"

#include <QStringList>

#include <algorithm>

namespace {

// The grid's columns: more would not fit an A4 page's width beside the names.
constexpr qsizetype GridRules = 8;

// What the class page adds to the shared style: its rules' bars and its grid.
const char style[] = R"(
h2 { font-size: 12pt; margin: 5mm 0 2mm; color: #7a2418; }
th, td { padding: 0.8mm 1.5mm; border-bottom: 0.2mm solid #ccc; text-align: left; vertical-align: top; }
table.rules td { border: none; padding: 0.4mm 1.5mm; }
table.rules td.bars { width: 42mm; }
.bar { display: inline-block; height: 2.6mm; background: #c0392b; vertical-align: middle; }
td.child-rules { font-size: 8.5pt; }
tr > td:first-child { white-space: nowrap; }
table.rules { width: auto; }
table.grid { width: auto; }
table.grid td.cell, table.grid th.cell { width: 11mm; text-align: center; border: 0.2mm solid #ddd; }
tr { break-inside: avoid; }
)";

QString classRules(const QList<std::pair<QString, int>> &rules)
{
    if (rules.isEmpty())
        return QStringLiteral("<p>W zeszytach nie ma jeszcze błędów przy żadnej zasadzie.</p>\n");
    const int most = rules.first().second;
    QString html = QStringLiteral("<table class=\"rules\">\n");
    for (qsizetype i = 0; i < rules.size(); ++i)
        html += QStringLiteral("<tr><td class=\"number\">%1.</td><td>%2</td><td class=\"number\">%3</td>"
                               "<td class=\"bars\"><span class=\"bar\" style=\"width:%4mm\"></span></td></tr>\n")
                    .arg(i + 1)
                    .arg(rules[i].first.toHtmlEscaped(), countOf(rules[i].second, "błąd", "błędy", "błędów"))
                    .arg(qMax(1, 40 * rules[i].second / most));
    return html + QStringLiteral("</table>\n");
}

QString cell(int count, int most)
{
    if (count == 0)
        return QStringLiteral("<td class=\"cell\"></td>");
    const double strength = 0.15 + 0.85 * count / most;
    return QStringLiteral("<td class=\"cell\" style=\"background:rgba(192,57,43,%1);color:%2\">%3</td>")
        .arg(strength, 0, 'f', 2)
        .arg(strength > 0.55 ? QStringLiteral("#fff") : QStringLiteral("#1a1a1a"))
        .arg(count);
}

QString grid(const QList<ChildSummary> &children, const QList<std::pair<QString, int>> &rules)
{
    int most = 1;
    for (const ChildSummary &child : children)
        for (const auto &rule : rules)
            most = std::max(most, child.missesByRule.value(rule.first));
    QString html = QStringLiteral("<table class=\"grid\">\n<tr><th>Uczeń</th>");
    for (qsizetype column = 1; column <= rules.size(); ++column)
        html += QStringLiteral("<th class=\"cell\">%1</th>").arg(column);
    html += QStringLiteral("</tr>\n");
    for (const ChildSummary &child : children) {
        html += QStringLiteral("<tr><td>%1</td>").arg(child.name.toHtmlEscaped());
        for (const auto &rule : rules)
            html += cell(child.missesByRule.value(rule.first), most);
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString childRows(const QList<ChildSummary> &children)
{
    QString html;
    for (const ChildSummary &child : children) {
        html += QStringLiteral("<tr><td>%1</td>").arg(child.name.toHtmlEscaped());
        if (!child.readable) {
            html += QStringLiteral("<td colspan=\"4\">zeszytu powtórek nie da się odczytać</td></tr>\n");
            continue;
        }
        QStringList rules;
        for (const auto &[rule, count] : rulesMissedMost(child.missesByRule, 3))
            rules << QStringLiteral("%1 <span class=\"note\">(%2)</span>").arg(rule.toHtmlEscaped(), countOf(count, "błąd", "błędy", "błędów"));
        html += QStringLiteral("<td class=\"number\">%1</td><td class=\"number\">%2</td><td class=\"number\">%3</td><td class=\"child-rules\">%4</td></tr>\n")
                    .arg(child.dueToday)
                    .arg(child.missedIn7Days)
                    .arg(child.missedIn30Days)
                    .arg(rules.isEmpty() ? QStringLiteral("–") : rules.join(QStringLiteral("; ")));
    }
    return html;
}

} // namespace

// The page's note says in words when a word leaves the notebook.
static_assert(Notebook::RightAnswersToLeave == 4, "say the notebook's number in the page's note");

QString classPage(const QList<ChildSummary> &children, QDate today)
{
    QMap<QString, int> classMisses;
    for (const ChildSummary &child : children)
        for (auto it = child.missesByRule.cbegin(); it != child.missesByRule.cend(); ++it)
            classMisses[it.key()] += it.value();
    const QList<std::pair<QString, int>> rules = rulesMissedMost(classMisses, GridRules);

    QString html = printedPageStart(QStringLiteral("Raport klasy %1").arg(today.toString(QStringLiteral("dd.MM.yyyy"))), style);
    html += QStringLiteral("<h1>Powtórki klasy</h1>\n<p>Stan na %1. Uczniów: %2.</p>\n")
                .arg(today.toString(QStringLiteral("dd.MM.yyyy")))
                .arg(children.size());
    html += QStringLiteral("<section>\n<h2>Zasady, przy których klasa myli się najczęściej</h2>\n") + classRules(rules)
        + QStringLiteral("</section>\n");
    if (!rules.isEmpty()) {
        html += QStringLiteral("<section>\n<h2>Kto potrzebuje której zasady</h2>\n"
                               "<p class=\"note\">Kolumny to zasady z listy powyżej, w tej samej kolejności. "
                               "W polu: błędy ucznia przy tej zasadzie; im ciemniejsze pole, tym więcej błędów.</p>\n");
        html += grid(children, rules) + QStringLiteral("</section>\n");
    }
    html += QStringLiteral("<section>\n<h2>Uczniowie</h2>\n<table>\n<tr><th>Uczeń</th><th class=\"number\">Do powtórki<br>dziś</th>"
                           "<th class=\"number\">Błędne wyrazy<br>7&nbsp;dni</th><th class=\"number\">Błędne wyrazy<br>30&nbsp;dni</th>"
                           "<th>Trzy zasady z największą liczbą błędów</th></tr>\n");
    html += childRows(children);
    html += QStringLiteral("</table>\n<p class=\"note\">Błędne wyrazy: ile różnych wyrazów z zeszytu powtórek uczeń "
                           "pomylił co najmniej raz w ostatnich 7 albo 30 dniach, licząc dziś. Błędy przy zasadzie: wszystkie pomyłki "
                           "w wyrazach, które są jeszcze w zeszycie; wyraz wypada z zeszytu po czterech dobrych "
                           "odpowiedziach w powtórce.</p>\n</section>\n</body>\n</html>\n");
    return html;
}
