/*
 * Drives a TProgressCyl through its setters and judges it mainly by the pixels of a grabbed
 * picture. setUpGauge gives the gauge one size and a pair of colours, picture renders it, and
 * filledRows finds the height of the fill by comparing that picture with one of the same gauge at
 * its minimum. Position limits, proportion, shading and frame are checked this way, the
 * colour-dependent ones for each entry of colourSets. The last test needs a shown window instead,
 * since it counts paint events.
 */
#include "ProgressCyl.h"

#include <QImage>
#include <QtTest>

namespace {

// The fore colour fills the cylinder; the ring colour goes to setColor and is expected one pixel
// in from the gauge's edge.
struct ColourSet
{
    const char *name;
    QColor fore;
    QColor ring;
};

// The four gauges of the statistics panel.
const ColourSet colourSets[] = {
    {"time", QColor(0x6E, 0x6E, 0x6E), QColor(0x00, 0x00, 0x00)},
    {"total", QColor(0x04, 0xAA, 0x11), QColor(0x00, 0x80, 0x00)},
    {"correct", QColor(0x00, 0x00, 0xD5), QColor(0x00, 0x00, 0x40)},
    {"wrong", QColor(0xD7, 0x00, 0x00), QColor(0x8A, 0x00, 0x00)},
};

// Expected look of the unfilled part. Being grey, it is matched by brightness: looksLike accepts
// values from 160 to 224 for it.
const QColor silver(0xC0, 0xC0, 0xC0);

// Leaves range and position alone, so a test that sets no range relies on the gauge's default one.
// At 18 by 185 the cylinder is 12 by 179, and 10 by 177 inside its outline.
void setUpGauge(TProgressCyl &gauge, const ColourSet &colours)
{
    gauge.resize(18, 185);
    gauge.setForeColor(colours.fore);
    gauge.setColor(colours.ring);
}

// RGB32 has no alpha, so pictures compare by colour alone.
QImage picture(TProgressCyl &gauge)
{
    return gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The cylinder less its one-pixel outline.
QRect insideOf(const TProgressCyl &gauge)
{
    // QRect's right and bottom are inclusive, so for the standard size this spans columns 4 to 13
    // and rows 4 to 180.
    return gauge.cylinderRect().adjusted(1, 1, -1, -1);
}

// The middle of the cylinder, where its shading shows the plain colour.
int centreColumn(const TProgressCyl &gauge)
{
    return gauge.width() / 2;
}

// Rows of the centre column inside the cylinder that differ from the same gauge left
// empty; -1 when they are not one block standing on the bottom.
int filledRows(TProgressCyl &gauge)
{
    // The position is only borrowed: the gauge goes to its minimum for the empty picture, then
    // back, so the caller finds it unchanged.
    const int position = gauge.Position();
    gauge.setPosition(gauge.Min());
    const QImage empty = picture(gauge);
    gauge.setPosition(position);
    const QImage image = picture(gauge);

    const QRect inside = insideOf(gauge);
    const int x = centreColumn(gauge);
    int rows = 0;
    // Counts upwards from the bottom row until a row matches the empty picture.
    int y = inside.bottom();
    while (y >= inside.top() && pixel(image, x, y) != pixel(empty, x, y)) {
        ++rows;
        --y;
    }
    // Above the block each row must look empty; a differing one means a gap or a stray mark, which
    // a plain count would hide.
    for (; y >= inside.top(); --y) {
        if (pixel(image, x, y) != pixel(empty, x, y))
            return -1;
    }
    return rows;
}

// Same hue as the base colour, or grey of about the same brightness for a grey base.
bool looksLike(QColor colour, QColor base)
{
    // Greys come first because Qt reports hue -1 for a colour without one, which would make the
    // distance below meaningless.
    if (base.hsvSaturation() < 32)
        return colour.hsvSaturation() < 32 && qAbs(colour.value() - base.value()) <= 32;
    // Hue is a circle of 360 degrees: 355 and 5 are 350 apart by subtraction but only 10 the other
    // way round, and the shorter way counts.
    const int hueDistance = qAbs(colour.hsvHue() - base.hsvHue());
    return std::min(hueDistance, 360 - hueDistance) <= 12
        && colour.hsvSaturation() >= base.hsvSaturation() / 2;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // The filter sees events sent to this widget only, not those of its children, so a panel and a
    // gauge on it can be counted separately.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
};

} // namespace

class TestGauge : public QObject
{
    Q_OBJECT

private slots:
    void clampsPosition_data();
    void clampsPosition();
    void narrowingTheRangeClampsPosition();
    void fillsInProportion_data();
    void fillsInProportion();
    void shadesAcrossTheWidth_data();
    void shadesAcrossTheWidth();
    void framesTheCylinder_data();
    void framesTheCylinder();
    void repaintsOnlyOnChange();
};

void TestGauge::clampsPosition_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    QTest::newRow("inside") << 0 << 100 << 40 << 40;
    QTest::newRow("at max") << 0 << 100 << 100 << 100;
    QTest::newRow("above max") << 0 << 100 << 250 << 100;
    QTest::newRow("below min") << 0 << 100 << -7 << 0;
    QTest::newRow("shifted range, above") << 10 << 20 << 21 << 20;
    QTest::newRow("shifted range, below") << 10 << 20 << 9 << 10;
    QTest::newRow("shifted range, inside") << 10 << 20 << 15 << 15;
}

void TestGauge::clampsPosition()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, stored);

    TProgressCyl gauge;
    setUpGauge(gauge, colourSets[1]);
    gauge.setMax(max);
    gauge.setMin(min);
    gauge.setPosition(value);
    QCOMPARE(gauge.Position(), stored);

    const int fullRows = insideOf(gauge).height();
    // The share is taken from the range's start, not from zero: 15 in 10 to 20 is half of 177
    // rows, 88.5, rounded to 89.
    const int expectedRows = qRound(fullRows * double(stored - min) / (max - min));
    QCOMPARE(filledRows(gauge), expectedRows);
}

void TestGauge::narrowingTheRangeClampsPosition()
{
    TProgressCyl gauge;
    setUpGauge(gauge, colourSets[2]);
    gauge.setPosition(80);
    // The position of 80 no longer fits and drops to the new maximum, which must also show as a
    // full cylinder.
    gauge.setMax(50);
    QCOMPARE(gauge.Position(), 50);
    QCOMPARE(filledRows(gauge), insideOf(gauge).height());

    // This minimum lies above the maximum of 50; the position is still expected to follow it up to
    // 60.
    gauge.setMin(60);
    QCOMPARE(gauge.Position(), 60);
}

void TestGauge::fillsInProportion_data()
{
    QTest::addColumn<int>("colourSet");
    QTest::addColumn<int>("position");

    for (int set = 0; set < int(std::size(colourSets)); ++set) {
        for (int position : {0, 25, 50, 100})
            QTest::addRow("%s %d", colourSets[set].name, position) << set << position;
    }
}

void TestGauge::fillsInProportion()
{
    QFETCH(int, colourSet);
    QFETCH(int, position);
    const ColourSet &colours = colourSets[colourSet];

    TProgressCyl gauge;
    setUpGauge(gauge, colours);
    gauge.setPosition(100);
    const int fullRows = filledRows(gauge);
    QCOMPARE(fullRows, insideOf(gauge).height());

    gauge.setPosition(position);
    const int rows = filledRows(gauge);
    // One row of slack covers rounding: at 50 the integer division cuts 88.5 down to 88, while a
    // gauge that rounds fills 89.
    QVERIFY2(qAbs(rows - fullRows * position / 100) <= 1,
             qPrintable(QStringLiteral("%1 rows filled of %2").arg(rows).arg(fullRows)));

    const QImage image = picture(gauge);
    const QRect inside = insideOf(gauge);
    const int x = centreColumn(gauge);
    if (rows > 0) {
        // The topmost filled row is a line of its own colour. With 44 rows filled it is row 180 -
        // 44 + 1 = 137. Going through rgb() brings the colour into the form pixel() returns.
        QCOMPARE(pixel(image, x, inside.bottom() - rows + 1), QColor(gauge.ForeLineColor().rgb()));
        // Samples the middle of the fill, away from the line on top of it.
        const QColor filled = pixel(image, x, inside.bottom() - rows / 2);
        QVERIFY2(looksLike(filled, colours.fore), qPrintable(filled.name()));
    }
    if (rows < fullRows) {
        // Likewise the middle of the empty part: with 44 of 177 rows filled, row 4 + 133 / 2 = 70.
        const QColor empty = pixel(image, x, inside.top() + (fullRows - rows) / 2);
        QVERIFY2(looksLike(empty, silver), qPrintable(empty.name()));
    }
}

void TestGauge::shadesAcrossTheWidth_data()
{
    QTest::addColumn<int>("colourSet");
    QTest::addColumn<bool>("filledPart");

    for (int set = 0; set < int(std::size(colourSets)); ++set) {
        QTest::addRow("%s filled", colourSets[set].name) << set << true;
        QTest::addRow("%s empty", colourSets[set].name) << set << false;
    }
}

// A glass cylinder, not a flat bar: darker at both edges, its highlight left of the centre.
void TestGauge::shadesAcrossTheWidth()
{
    QFETCH(int, colourSet);
    QFETCH(bool, filledPart);

    TProgressCyl gauge;
    setUpGauge(gauge, colourSets[colourSet]);
    gauge.setPosition(50);
    const QImage image = picture(gauge);
    const QRect inside = insideOf(gauge);
    // At half full, ten rows from either end is well inside the wanted part, clear of the border
    // between the two.
    const int y = filledPart ? inside.bottom() - 10 : inside.top() + 10;
    auto lightness = [&](int x) { return pixel(image, x, y).lightness(); };

    const int centre = centreColumn(gauge);
    QVERIFY(lightness(inside.left()) < lightness(centre));
    QVERIFY(lightness(inside.right()) < lightness(centre));
    int brightest = inside.left();
    for (int x = inside.left(); x <= inside.right(); ++x) {
        // The strict comparison keeps the leftmost of equally bright columns.
        if (lightness(x) > lightness(brightest))
            brightest = x;
    }
    QVERIFY(brightest < centre);
    // Lightness runs from 0 to 255; the margin of 20 rules out a highlight too faint to see.
    QVERIFY(lightness(brightest) > lightness(centre) + 20);
}

void TestGauge::framesTheCylinder_data()
{
    QTest::addColumn<int>("colourSet");
    for (int set = 0; set < int(std::size(colourSets)); ++set)
        QTest::newRow(colourSets[set].name) << set;
}

// Outer bevel lowered, ring, inner bevel raised, then the cylinder's outline.
void TestGauge::framesTheCylinder()
{
    QFETCH(int, colourSet);
    const ColourSet &colours = colourSets[colourSet];

    TProgressCyl gauge;
    setUpGauge(gauge, colours);
    gauge.setPosition(50);
    // Three one-pixel frames on each side take 6 from the width of 18 and from the height of 185.
    QCOMPARE(gauge.cylinderRect(), QRect(3, 3, 12, 179));

    const QImage image = picture(gauge);
    const QColor shadow = gauge.palette().color(QPalette::Dark).rgb();
    const QColor light = gauge.palette().color(QPalette::Light).rgb();
    struct Ring { int inset; QColor topLeft; QColor bottomRight; };
    // Insets count pixels inwards from the gauge's edge; inset 3 is the cylinder's own border.
    // Swapping shadow and light between insets 0 and 2 is what makes one bevel sunken and the
    // other raised.
    const Ring rings[] = {
        {0, shadow, light},
        {1, colours.ring, colours.ring},
        {2, light, shadow},
        {3, gauge.BackBorderColor(), gauge.BackBorderColor()},
    };
    for (const Ring &ring : rings) {
        const QRect edge = gauge.rect().adjusted(ring.inset, ring.inset, -ring.inset, -ring.inset);
        // The corners are left out: there the two shades of a bevel meet.
        for (int x = edge.left() + 1; x < edge.right(); ++x) {
            QCOMPARE(pixel(image, x, edge.top()), ring.topLeft);
            QCOMPARE(pixel(image, x, edge.bottom()), ring.bottomRight);
        }
        for (int y = edge.top() + 1; y < edge.bottom(); ++y) {
            QCOMPARE(pixel(image, edge.left(), y), ring.topLeft);
            QCOMPARE(pixel(image, edge.right(), y), ring.bottomRight);
        }
    }
}

// A new position repaints the gauge and nothing under it; the same position repaints nothing.
void TestGauge::repaintsOnlyOnChange()
{
    QWidget panel;
    panel.resize(60, 200);
    TProgressCyl gauge(&panel);
    gauge.setGeometry(20, 5, 18, 185);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Lets the paints caused by showing the window finish before the counters are installed, or
    // they could be counted too.
    QCoreApplication::processEvents();

    PaintCounter panelPaints(&panel);
    PaintCounter gaugePaints(&gauge);
    gauge.setPosition(40);
    QCoreApplication::processEvents();
    QCOMPARE(gaugePaints.count, 1);
    // Qt paints the parent first beneath a child that is not marked opaque, so zero here means the
    // gauge covers its own area.
    QCOMPARE(panelPaints.count, 0);

    gauge.setPosition(40);
    QCoreApplication::processEvents();
    QCOMPARE(gaugePaints.count, 1);

    gauge.setPosition(100);
    QCoreApplication::processEvents();
    QCOMPARE(gaugePaints.count, 2);
    // 180 is limited to 100, where the gauge already stands, so the running count stays at 2.
    gauge.setPosition(180);
    QCoreApplication::processEvents();
    QCOMPARE(gaugePaints.count, 2);
}

QTEST_MAIN(TestGauge)
#include "tst_gauge.moc"
