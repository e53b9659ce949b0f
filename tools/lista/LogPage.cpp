#include "LogPage.h"

#include "Finding.h"
#include "Notebook.h"
#include "PrintedPage.h"

#include <algorithm>

namespace {

// The rules the table names one by one; more would not fit the sheet beside the chart.
constexpr qsizetype TableRules = 10;
// The words learnt the page names; beyond them it gives their number.
constexpr qsizetype NamedWords = 60;

// What the log's page adds to the shared style: its figures, its chart and its colours of a share right.
const char style[] = R"(
h2 { font-size: 12pt; margin: 4mm 0 1.5mm; color: #1f5f46; }
.figures { display: flex; gap: 2mm; margin: 3mm 0 0; }
.figure { flex: 1; border: 0.3mm solid #b9d3c6; border-radius: 1.5mm; padding: 1mm 2mm; background: #f1f7f4; line-height: 1.15; }
.figure b { display: block; font-size: 16pt; color: #1f5f46; }
th, td { padding: 0.4mm 1.5mm; border-bottom: 0.2mm solid #ccc; text-align: left; vertical-align: middle; }
td.bars { width: 52mm; }
.bar { display: inline-block; height: 2.8mm; vertical-align: middle; }
.good { background: #2e7d4f; fill: #2e7d4f; }
.fair { background: #d08a1e; fill: #d08a1e; }
.poor { background: #c0392b; fill: #c0392b; }
svg { display: block; width: 180mm; height: 40mm; }
p.words { font-size: 9pt; line-height: 1.3; }
)";

QString day(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

int percent(int right, int answers)
{
    return answers == 0 ? 0 : qRound(100.0 * right / answers);
}

// The colour class of a share right: green from 80 %, amber from 60 %, else red.
QString shareClass(int share)
{
    return share >= 80 ? QStringLiteral("good") : share >= 60 ? QStringLiteral("fair") : QStringLiteral("poor");
}

// "12 dni ćwiczeń" as a box with its number large.
QString figure(const QString &counted)
{
    const qsizetype blank = counted.indexOf(QLatin1Char(' '));
    return QStringLiteral("<div class=\"figure\"><b>%1</b>%2</div>").arg(counted.left(blank), counted.mid(blank + 1));
}

QString figures(const PracticeSummary &summary)
{
    return QStringLiteral("<div class=\"figures\">") + figure(countOf(summary.days, "dzień ćwiczeń", "dni ćwiczeń", "dni ćwiczeń"))
        + figure(countOf(summary.minutes, "minuta ćwiczeń", "minuty ćwiczeń", "minut ćwiczeń"))
        + figure(countOf(summary.answers, "odpowiedź", "odpowiedzi", "odpowiedzi"))
        + figure(countOf(summary.words, "wyraz", "różne wyrazy", "różnych wyrazów"))
        + figure(QStringLiteral("%1% dobrze").arg(percent(summary.right, summary.answers)))
        + figure(countOf(summary.learnt.size(), "wyraz nauczony", "wyrazy nauczone", "wyrazów nauczonych"))
        + QStringLiteral("</div>\n");
}

// The share right of each week as a bar, 0 to 100 %, with the week's first day under it.
QString weekChart(const QList<PracticeWeek> &weeks)
{
    constexpr double left = 12, right = 178, top = 6, bottom = 38;
    const qsizetype count = weeks.size();
    const double step = (right - left) / double(std::max<qsizetype>(count, 1));
    const qsizetype labelEvery = (count + 12) / 13;
    QString svg = QStringLiteral("<svg viewBox=\"0 0 180 46\" role=\"img\" "
                                 "font-family=\"Liberation Sans, Arial, sans-serif\" font-size=\"2.8\">\n");
    for (int share : {0, 50, 100}) {
        const double y = bottom - (bottom - top) * share / 100.0;
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ccc\" stroke-width=\"0.2\"/>"
                              "<text x=\"%4\" y=\"%5\" text-anchor=\"end\" fill=\"#555\">%6%</text>\n")
                   .arg(left)
                   .arg(y)
                   .arg(right)
                   .arg(left - 1.5)
                   .arg(y + 1)
                   .arg(share);
    }
    for (qsizetype i = 0; i < count; ++i) {
        const PracticeWeek &week = weeks[i];
        const double middle = left + step * (double(i) + 0.5);
        if (week.answers > 0) {
            const int share = percent(week.right, week.answers);
            const double height = (bottom - top) * share / 100.0;
            svg += QStringLiteral("<rect class=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>")
                       .arg(shareClass(share))
                       .arg(middle - step * 0.35, 0, 'f', 2)
                       .arg(bottom - height, 0, 'f', 2)
                       .arg(step * 0.7, 0, 'f', 2)
                       .arg(std::max(height, 0.3), 0, 'f', 2);
            if (count <= 26)
                svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3%</text>")
                           .arg(middle, 0, 'f', 2)
                           .arg(bottom - height - 1, 0, 'f', 2)
                           .arg(share);
        } else {
            svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" fill=\"#999\">–</text>")
                       .arg(middle, 0, 'f', 2)
                       .arg(bottom - 1);
        }
        if (i % labelEvery == 0) {
            svg += QStringLiteral("<text x=\"%1\" y=\"42\" text-anchor=\"middle\" fill=\"#444\">%2</text>")
                       .arg(middle, 0, 'f', 2)
                       .arg(week.start.toString(QStringLiteral("d.MM")));
            if (count <= 13)
                svg += QStringLiteral("<text x=\"%1\" y=\"45.5\" text-anchor=\"middle\" fill=\"#777\" font-size=\"2.3\">%2</text>")
                           .arg(middle, 0, 'f', 2)
                           .arg(countOf(week.answers, "odpowiedź", "odpowiedzi", "odpowiedzi"));
        }
        svg += QLatin1Char('\n');
    }
    return svg + QStringLiteral("</svg>\n");
}

QString ruleRow(const QString &rule, int answers, int right)
{
    const int share = percent(right, answers);
    return QStringLiteral("<tr><td>%1</td><td class=\"number\">%2</td><td class=\"number\">%3%</td>"
                          "<td class=\"bars\"><span class=\"bar %4\" style=\"width:%5mm\"></span></td></tr>\n")
        .arg(rule)
        .arg(answers)
        .arg(share)
        .arg(shareClass(share))
        .arg(std::max(0.5, 0.5 * share), 0, 'f', 1);
}

QString ruleTable(const QList<PracticeRule> &rules)
{
    QString html = QStringLiteral("<table>\n<tr><th>Zasada</th><th class=\"number\">Odpowiedzi</th>"
                                  "<th class=\"number\">Dobrze</th><th></th></tr>\n");
    int restAnswers = 0, restRight = 0, named = 0;
    bool otherRules = false;
    for (const PracticeRule &rule : rules) {
        if (!rule.rule.isEmpty() && named < TableRules) {
            html += ruleRow(rule.rule.toHtmlEscaped(), rule.answers, rule.right);
            ++named;
            continue;
        }
        otherRules = otherRules || !rule.rule.isEmpty();
        restAnswers += rule.answers;
        restRight += rule.right;
    }
    if (restAnswers > 0)
        html += ruleRow(otherRules ? QStringLiteral("<i>pozostałe wyrazy (inne zasady i wyrazy bez zasady)</i>")
                                   : QStringLiteral("<i>wyrazy bez zasady</i>"),
                        restAnswers, restRight);
    return html + QStringLiteral("</table>\n");
}

QString learntWords(const QStringList &learnt)
{
    if (learnt.isEmpty())
        return QStringLiteral("<p>W tym okresie żaden wyraz nie opuścił zeszytu powtórek.</p>\n");
    QStringList shown;
    for (const QString &word : learnt.mid(0, NamedWords))
        shown << word.toHtmlEscaped();
    QString html = QStringLiteral("<p class=\"words\">") + shown.join(QStringLiteral(", "));
    if (learnt.size() > NamedWords)
        html += QStringLiteral(" i jeszcze %1").arg(countOf(learnt.size() - NamedWords, "wyraz", "wyrazy", "wyrazów"));
    return html + QStringLiteral(".</p>\n");
}

QString modes(const PracticeSummary &summary)
{
    return QStringLiteral("<p>Trening: %1, zawody: %2, powtórka: %3. Bez odpowiedzi, bo minął czas: %4.</p>\n")
        .arg(countOf(summary.training, "odpowiedź", "odpowiedzi", "odpowiedzi"),
             countOf(summary.competition, "odpowiedź", "odpowiedzi", "odpowiedzi"),
             countOf(summary.review, "odpowiedź", "odpowiedzi", "odpowiedzi"), countOf(summary.timedOut, "wyraz", "wyrazy", "wyrazów"));
}

static_assert(Notebook::RightAnswersToLeave == 4, "say the notebook's number in the note on words learnt");

QString notes(const PracticeSummary &summary, QDate today)
{
    QString html = QStringLiteral(
        "<p class=\"note\">Minuty są szacowane z godzin odpowiedzi: posiedzenie to ciąg odpowiedzi, między którymi mija mniej "
        "niż %1 minut; trwa od pierwszej do ostatniej odpowiedzi i minutę dłużej (w tym okresie: %2). Odpowiedź to każdy "
        "wyraz, przy którym uczeń wybrał pisownię albo minął czas. Tydzień to dni od poniedziałku do niedzieli, które należą "
        "do okresu. Zasada wyrazu pochodzi z plików zasad obok list wyrazów, a gdy wyrazu tam nie ma – z samego wyrazu.</p>\n"
        "<p class=\"note\">Wyraz nauczony: wyraz, który po ostatnim błędzie uczeń napisał dobrze w powtórce w czterech różnych "
        "dniach, więc trener usunął go z zeszytu powtórek; liczy się w okresie, w którym przypadł czwarty taki dzień.")
                       .arg(PracticeSummary::SittingGapMinutes)
                       .arg(countOf(summary.sittings, "posiedzenie", "posiedzenia", "posiedzeń"));
    if (summary.from < today.addMonths(-12))
        html += QStringLiteral(" Dziennik przechowuje odpowiedzi z ostatnich 12 miesięcy.");
    return html + QStringLiteral("</p>\n");
}

} // namespace

QString practicePage(const QString &name, const PracticeSummary &summary, const QStringList &accommodations, QDate today)
{
    const QString period = QStringLiteral("%1 – %2").arg(day(summary.from), day(summary.to));
    QString html = printedPageStart(QStringLiteral("Dziennik ćwiczeń: %1, %2").arg(name, period), style);
    html += QStringLiteral("<h1>Dziennik ćwiczeń: %1</h1>\n<p>Ćwiczenie pisowni ó i u, h i ch, ż i rz w programie Pisomir. "
                           "Okres: <b>%2</b> (%3). Stan na %4.</p>\n")
                .arg(name.toHtmlEscaped(), period,
                     countOf(summary.from.daysTo(summary.to) + 1, "dzień", "dni", "dni"), day(today));
    QStringList shown;
    for (const QString &each : accommodations)
        shown << each.toHtmlEscaped();
    html += QStringLiteral("<p>Dostosowania ustawione uczniowi: <b>%1</b>.</p>\n")
                .arg(shown.isEmpty() ? QStringLiteral("brak") : shown.join(QStringLiteral(", ")));
    if (summary.answers == 0) {
        html += QStringLiteral("<section>\n<h2>Brak ćwiczeń w tym okresie</h2>\n<p>Dziennik ucznia nie ma ani jednej "
                               "odpowiedzi z tego okresu: uczeń nie ćwiczył w programie albo ćwiczył jako „Gość”, "
                               "którego odpowiedzi nie są zapisywane.</p>\n</section>\n</body>\n</html>\n");
        return html;
    }
    html += figures(summary);
    html += QStringLiteral("<section>\n<h2>Dobre odpowiedzi tydzień po tygodniu</h2>\n") + weekChart(summary.weeks)
        + QStringLiteral("<p class=\"note\">Słupek: część dobrych odpowiedzi w tygodniu (zielony od 80%, żółty od 60%, "
                         "czerwony poniżej); pod nim pierwszy dzień tygodnia w okresie. Kreska: tydzień bez ćwiczeń.</p>\n</section>\n");
    html += QStringLiteral("<section>\n<h2>Dobre odpowiedzi według zasad</h2>\n") + ruleTable(summary.rules)
        + QStringLiteral("</section>\n");
    html += QStringLiteral("<section>\n<h2>Wyrazy nauczone (opuściły zeszyt powtórek)</h2>\n") + learntWords(summary.learnt)
        + QStringLiteral("</section>\n");
    html += QStringLiteral("<section>\n<h2>Tryby ćwiczeń</h2>\n") + modes(summary) + QStringLiteral("</section>\n");
    html += notes(summary, today);
    return html + QStringLiteral("</body>\n</html>\n");
}
