// The Gantt chart without a screen: rows grouped by a field, bars from the
// start and duration fields on each time scale and zoom, a drag that moves
// the start (into working time with the calendar) and the row, marking,
// colour maps, the histogram per day, the date line and the events of the
// mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "components/gantt/gantt.h"

namespace {

// fields: 0 id, 1 group, 2 start, 3 end, 4 minutes, 5 colour code, 6 flag
TGanttGestaltung ganttEntwurf()
{
    TGanttGestaltung g;
    g.Feldanzahl = 7;
    g.GruppenFeld = 1;
    g.StartFeld = 2;
    g.EndeFeld = 3;
    g.DauerFeld = 4;
    // This is Qt's own notation, with MM for the month and mm for the minutes, unlike the format
    // of the axis labels. The records in the tests have to match it.
    g.Datumsformat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    TGanttEbene bar;
    bar.Name = QStringLiteral("ArbGang");
    bar.StartFeld = 2;
    bar.DauerFeld = 4;
    bar.Farbtabelle = QStringLiteral("Farbe");
    bar.FarbFeld = 5;
    // The second layer copies the first one's fields and colour map, so it differs in name and
    // filter alone.
    TGanttEbene nv = bar;
    nv.Name = QStringLiteral("ArbGangNV");
    nv.FilterFeld = 6;
    // The filter value names the nodes to leave out: the node with J in field 6 gets no bar in
    // this layer, the one with N does.
    nv.FilterWert = QStringLiteral("J");
    g.Ebenen = {bar, nv};
    g.Farbtabellen = {QStringLiteral("Farbe")};
    g.Histogramm = QStringLiteral("Belegung");
    g.HistogrammKurve = QStringLiteral("Kurve");
    g.HistogrammEbene = QStringLiteral("ArbGang");
    // Date line, calendar and histogram are looked up by these names; the tests below also ask for
    // other names and expect a refusal or a null pointer.
    g.Datumslinie = QStringLiteral("DateLine");
    g.Kalender = QStringLiteral("Kalender1");
    return g;
}

class Gantt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed size keeps pixel positions such as 1190, 390 inside the widget.
        m_chart.resize(1200, 400);
        m_chart.Gestaltung_Setzen(ganttEntwurf());
        // The 8th is a Monday and midnight is the origin, so at one pixel a minute a bar's
        // distance from the label column is its minutes since Monday 00:00.
        m_chart.SetTimeScaleStart(QDateTime(QDate(2027, 3, 8), QTime(0, 0)));
        m_chart.SetTimeScaleEnd(QDateTime(QDate(2027, 3, 15), QTime(0, 0)));
        m_chart.Zeitskala_Setzen(QStringLiteral("1Stunde"));
        // The fields are separated by semicolons in the order listed above. The nodes go in with
        // group 30 before group 20, which lets the tests tell sorted rows from insertion order.
        m_a = m_chart.Knoten_Einfuegen(QStringLiteral("2;30 Biegen;08.03.2027 10:00:00;08.03.2027 11:00:00;60;10;J"));
        m_b = m_chart.Knoten_Einfuegen(QStringLiteral("3;20 Laser;08.03.2027 22:00:00;09.03.2027 04:00:00;360;20;N"));
        // Ends the loading; the tests read rows and bars after this call, and a test that inserts
        // another node calls it again.
        m_chart.Laden_Beenden();
    }
    TVcGantt m_chart;
    // The chart owns the nodes. These are plain pointers into it and must not be used once the
    // node has been deleted.
    TGanttKnoten* m_a = nullptr;
    TGanttKnoten* m_b = nullptr;
};

TEST_F(Gantt, RowsBarsAndTimeScales)
{
    // Rows are sorted by their text, while the ids in the next check keep the order of insertion.
    EXPECT_EQ(m_chart.Zeilen(), (QStringList{QStringLiteral("20 Laser"), QStringLiteral("30 Biegen")}));
    EXPECT_EQ(m_chart.Datentabelle_Ids(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(m_a->Feldanzahl(), 7);
    EXPECT_EQ(TVcGantt::Zeitskalen(), (QStringList{QStringLiteral("Tage"), QStringLiteral("6Stunden"),
                                                   QStringLiteral("1Stunde"), QStringLiteral("Minuten"),
                                                   QStringLiteral("Woche"), QStringLiteral("Quartal")}));
    // A refused scale leaves the current one in place, which the check of Zeitskala() further down
    // relies on.
    EXPECT_FALSE(m_chart.Zeitskala_Setzen(QStringLiteral("Jahr")));
    // the ticks' labels in German
    const QDateTime mittwoch(QDate(2026, 12, 16), QTime(0, 0));
    EXPECT_EQ(TVcGantt::Zeitachsen_Text(QStringLiteral("Tage"), mittwoch), QStringLiteral("Mi 16.12."));
    EXPECT_EQ(TVcGantt::Zeitachsen_Text(QStringLiteral("Quartal"), mittwoch), QStringLiteral("Dez 2026"));
    EXPECT_EQ(TVcGantt::Zeitachsen_Text(QStringLiteral("1Stunde"), mittwoch.addSecs(9 * 3600)),
              QStringLiteral("16.12. 09:00"));
    EXPECT_EQ(m_chart.Zeitskala(), QStringLiteral("1Stunde"));

    // one pixel a minute at zoom 100, doubled at 200; the zoom held to 10…700
    const struct {
        QString skala;
        int zoom;
        double breiteA;  // a bar of 60 minutes
    } faelle[] = {{QStringLiteral("1Stunde"), 100, 60},  {QStringLiteral("1Stunde"), 200, 120},
                  {QStringLiteral("Minuten"), 100, 240}, {QStringLiteral("Tage"), 100, 6},
                  {QStringLiteral("1Stunde"), 5, 6},     {QStringLiteral("1Stunde"), 900, 420}};
    // The widths are 60 minutes times the pixels a minute: 4 for "Minuten" gives 240, 0.1 for
    // "Tage" gives 6. Zoom 5 is raised to 10, so 60 becomes 6; 900 is lowered to 700, so it
    // becomes 420.
    for (const auto& f : faelle) {
        ASSERT_TRUE(m_chart.Zeitskala_Setzen(f.skala));
        m_chart.SetZoomFactor(f.zoom);
        EXPECT_NEAR(m_chart.Balken(m_a).width(), f.breiteA, 1e-6) << f.skala.toStdString() << " " << f.zoom;
    }
    // The loop ended at the highest zoom; the pixel counts below need one pixel a minute again.
    m_chart.Zeitskala_Setzen(QStringLiteral("1Stunde"));
    m_chart.SetZoomFactor(100);
    const QRectF a = m_chart.Balken(m_a);
    // 10:00 is 600 minutes after the start of the scale, hence 600 pixels right of the label
    // column.
    EXPECT_DOUBLE_EQ(a.left(), TVcGantt::Beschriftungsbreite + 600);
    // The bar belongs to "30 Biegen", the second row after sorting, so the index counted from 0 is
    // 1.
    EXPECT_EQ(m_chart.ZeileVon(a.center().y()), 1);
    EXPECT_EQ(m_chart.KnotenBei(a.center()), m_a);
    EXPECT_EQ(m_chart.ZeitVon(a.left()), QDateTime(QDate(2027, 3, 8), QTime(10, 0)));
    // the not-planned layer leaves out the planned bar
    EXPECT_TRUE(m_chart.Ebenenbalken(m_a, m_chart.Gestaltung().Ebenen[1]).isNull());
    EXPECT_FALSE(m_chart.Ebenenbalken(m_b, m_chart.Gestaltung().Ebenen[1]).isNull());

    // scrolling puts the moment at the left edge; fitting spans the bars
    m_chart.Scrollen_Zu(QDateTime(QDate(2027, 3, 8), QTime(22, 0)));
    EXPECT_EQ(m_chart.Sichtbarer_Anfang(), QDateTime(QDate(2027, 3, 8), QTime(22, 0)));
    // The margin of 60 minutes is added on both sides: the earliest start 10:00 becomes 09:00, the
    // latest end 04:00 on the 9th becomes 05:00.
    m_chart.Zeitbereich_Einpassen(60);
    EXPECT_EQ(m_chart.TimeScaleStart(), QDateTime(QDate(2027, 3, 8), QTime(9, 0)));
    EXPECT_EQ(m_chart.TimeScaleEnd(), QDateTime(QDate(2027, 3, 9), QTime(5, 0)));
}

// a node from fields apart is the node of their record text: missing
// fields empty, its group a row of its own
TEST_F(Gantt, ANodeFromItsFields)
{
    // Three values are given for seven fields; the node still has to report all seven, with the
    // rest empty.
    TGanttKnoten* c = m_chart.Knoten_Einfuegen(QStringList{QStringLiteral("4"), QStringLiteral("40 Bohren"),
                                                           QStringLiteral("09.03.2027 06:00:00")});
    m_chart.Laden_Beenden();
    EXPECT_EQ(c->Feldanzahl(), 7);
    EXPECT_EQ(c->Feld(2), QStringLiteral("09.03.2027 06:00:00"));
    EXPECT_TRUE(c->Feld(6).isEmpty());
    EXPECT_EQ(m_chart.Zeilen(), (QStringList{QStringLiteral("20 Laser"), QStringLiteral("30 Biegen"),
                                             QStringLiteral("40 Bohren")}));
    EXPECT_EQ(m_chart.Datentabelle_Ids(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(Gantt, ADragMovesStartEndAndRowAndTheCalendarKeepsWorkingTime)
{
    // Each entry holds id, group, start and end as they stand when the move is reported, so one
    // comparison covers the row and both times.
    QList<QString> gemeldet;
    m_chart.OnNodeModifyComplete = [&](TGanttKnoten* k, bool letzter) {
        // Each move here concerns a single node, so the report has to call it the last one.
        EXPECT_TRUE(letzter);
        gemeldet << k->Feld(0) + QLatin1Char('|') + k->Feld(1) + QLatin1Char('|') + k->Feld(2) + QLatin1Char('|') +
                        k->Feld(3);
    };
    // Row 0 is "20 Laser", so the group field changes with the row. The end follows from the 60
    // minutes of the node: 13:30 becomes 14:30.
    m_chart.Verschieben(m_a, QDateTime(QDate(2027, 3, 8), QTime(13, 30)), 0);

    // working time 08:00 to 16:00 Monday to Friday, none on the weekend
    TGanttKalender* k = m_chart.Kalender(QStringLiteral("Kalender1"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(m_chart.Kalender(QStringLiteral("Kalender2")), nullptr);
    for (const QString& tag : {QStringLiteral("MoFr"), QStringLiteral("Sa")}) {
        // Both day profiles are emptied over the whole day first; just the weekday one gets an
        // interval back, so "Sa" stays without working time.
        k->Tag_Leeren(tag, QTime(0, 0), QTime(23, 59, 59));
        if (tag == QLatin1String("MoFr"))
            k->Intervall_Hinzufuegen(tag, QTime(8, 0), QTime(16, 0));
    }
    // Days count from Monday as 1, so 1 to 5 take the weekday profile and 6 and 7 the empty one.
    k->Woche_Setzen(QStringLiteral("Woche"), 1, 5, QStringLiteral("MoFr"));
    k->Woche_Setzen(QStringLiteral("Woche"), 6, 7, QStringLiteral("Sa"));
    // The week applies only within the assigned dates, so the range has to cover those used below.
    k->Wochenprofil_Zuweisen(QStringLiteral("Woche"), QDate(2000, 1, 1), QDate(2100, 12, 31));
    m_chart.Kalender_Aktuell(QStringLiteral("Kalender1"));
    // The calendar alone does not shift nodes; moves respect it while this switch is on, and the
    // mouse part below turns it off again.
    m_chart.AssignCalendarToNodes = true;
    EXPECT_FALSE(k->Arbeitszeit(QDateTime(QDate(2027, 3, 13), QTime(10, 0))));  // Saturday
    // Friday evening goes to Monday 08:00
    m_chart.Verschieben(m_b, QDateTime(QDate(2027, 3, 12), QTime(17, 0)), 1, true);
    EXPECT_EQ(gemeldet, (QList<QString>{QStringLiteral("2|20 Laser|08.03.2027 13:30:00|08.03.2027 14:30:00"),
                                        QStringLiteral("3|30 Biegen|15.03.2027 08:00:00|15.03.2027 14:00:00")}));

    // the mouse: a bar dragged one hour to the right; a fixed bar stays
    m_chart.AssignCalendarToNodes = false;
    m_chart.Verschieben(m_a, QDateTime(QDate(2027, 3, 8), QTime(10, 0)), 1);
    // Putting the bar back was reported as well; without this the mouse checks would count that
    // entry.
    gemeldet.clear();
    const QPointF mitte = m_chart.Balken(m_a).center();
    auto maus = [&](QEvent::Type art, const QPointF& p, Qt::MouseButton knopf) {
        // On release the button is the cause of the event but no longer held, so the set of held
        // buttons is empty, as Qt reports it for a real mouse.
        QMouseEvent e(art, p, m_chart.mapToGlobal(p), knopf, art == QEvent::MouseButtonRelease ? Qt::NoButton : knopf,
                      Qt::NoModifier);
        // sendEvent returns after the widget has handled the event, so the checks can follow at
        // once.
        QApplication::sendEvent(&m_chart, &e);
    };
    int klicks = 0;
    m_chart.OnNodeLClick = [&](TGanttKnoten* n, int, int, int&) { klicks += n == m_a; };
    maus(QEvent::MouseButtonPress, mitte, Qt::LeftButton);
    // The move is needed: 60 pixels exceed the threshold of 3 and turn the press into a drag.
    // Without it the release would leave the bar alone.
    maus(QEvent::MouseMove, mitte + QPointF(60, 0), Qt::LeftButton);
    // The bar was grabbed in its middle, 30 pixels from its left edge. That offset is taken off
    // again on release, so 60 pixels to the right are exactly 60 minutes, from 10:00 to 11:00.
    maus(QEvent::MouseButtonRelease, mitte + QPointF(60, 0), Qt::LeftButton);
    // The click is reported on the press, before it is known whether a drag follows.
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(gemeldet, (QList<QString>{QStringLiteral("2|30 Biegen|08.03.2027 11:00:00|08.03.2027 12:00:00")}));
    // Without interaction 3 the press marks the bar but does not take hold of it, so the same
    // gesture must report nothing new.
    m_chart.Interaktion_Setzen(m_a, 0);
    // The bar has moved, so its middle has to be taken again.
    const QPointF neu = m_chart.Balken(m_a).center();
    maus(QEvent::MouseButtonPress, neu, Qt::LeftButton);
    maus(QEvent::MouseMove, neu + QPointF(60, 0), Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, neu + QPointF(60, 0), Qt::LeftButton);
    EXPECT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(m_a->Feld(2), QStringLiteral("08.03.2027 11:00:00"));

    // a right click on a bar and on the empty diagram
    QStringList rechts;
    m_chart.OnNodeRClick = [&](TGanttKnoten* n, int, int, int& rs) { rechts << n->Feld(0); rs = 4; };
    m_chart.OnDiagramRClick = [&](int, int, int&) { rechts << QStringLiteral("leer"); };
    // A press is enough, because right clicks are handled there and not on release.
    maus(QEvent::MouseButtonPress, neu, Qt::RightButton);
    maus(QEvent::MouseButtonPress, QPointF(1190, 390), Qt::RightButton);
    EXPECT_EQ(rechts, (QStringList{QStringLiteral("2"), QStringLiteral("leer")}));
}

TEST_F(Gantt, MarkingSelectionsAndRemoval)
{
    // Starting at -1 tells a report of no marked nodes from no report at all.
    int markiert = -1, fertig = 0;
    m_chart.OnNodesMark = [&](const QList<TGanttKnoten*>& l, int&) { markiert = int(l.size()); };
    m_chart.OnNodesMarkComplete = [&] { ++fertig; };
    QRectF beide = m_chart.Balken(m_a).united(m_chart.Balken(m_b));
    m_chart.Rechteck_Markieren(beide, false);
    EXPECT_EQ(markiert, 2);
    EXPECT_EQ(m_chart.Auswahl(2).size(), 2);
    // This small rectangle touches no bar. Since it does not add to the marks, it clears them, and
    // both events still fire.
    m_chart.Rechteck_Markieren(QRectF(1190, 390, 2, 2), false);
    EXPECT_EQ(markiert, 0);
    EXPECT_EQ(fertig, 2);
    // Auswahl(0) returns both nodes although none is marked now, whereas Auswahl(2) above returned
    // the marked ones.
    EXPECT_EQ(m_chart.Auswahl(0).size(), 2);

    m_chart.Knoten_Loeschen(m_a);
    // Deleting the last node of a group leaves its row; the row goes with the call that drops
    // empty groups.
    EXPECT_EQ(m_chart.Zeilen().size(), 2);
    m_chart.Leere_Gruppen_Entfernen();
    EXPECT_EQ(m_chart.Zeilen(), QStringList{QStringLiteral("20 Laser")});
    // With no groups given, removing all nodes takes the rows along.
    m_chart.Alle_Knoten_Entfernen();
    EXPECT_EQ(m_chart.Anzahl(), 0);
    EXPECT_TRUE(m_chart.Zeilen().isEmpty());
}

// groups given without a node are rows too (sorted among the others), kept
// when empty rows are dropped and when all nodes go; a group no longer
// given goes unless a node holds it
TEST_F(Gantt, GivenGroupsAreRowsBeforeANodeComesIntoThem)
{
    m_chart.Gruppen_Vorgeben({QStringLiteral("10 Säge"), QStringLiteral("30 Biegen")});
    EXPECT_EQ(m_chart.Zeilen(), (QStringList{QStringLiteral("10 Säge"), QStringLiteral("20 Laser"),
                                             QStringLiteral("30 Biegen")}));
    // "30 Biegen" loses its only node here but stays because it was given; "20 Laser" was not
    // given and stays because of its node.
    m_chart.Knoten_Loeschen(m_a);
    m_chart.Leere_Gruppen_Entfernen();
    EXPECT_EQ(m_chart.Zeilen(), (QStringList{QStringLiteral("10 Säge"), QStringLiteral("20 Laser"),
                                             QStringLiteral("30 Biegen")}));
    // The new list replaces the old one: "10 Säge" and "30 Biegen" are no longer given and hold no
    // node, so both go. "20 Laser" is now given too, which keeps it when its node is removed
    // below.
    m_chart.Gruppen_Vorgeben({QStringLiteral("40 Bohren"), QStringLiteral("20 Laser")});
    EXPECT_EQ(m_chart.Zeilen(), (QStringList{QStringLiteral("20 Laser"), QStringLiteral("40 Bohren")}));
    m_chart.Alle_Knoten_Entfernen();
    EXPECT_EQ(m_chart.Zeilen(), (QStringList{QStringLiteral("20 Laser"), QStringLiteral("40 Bohren")}));
}

TEST_F(Gantt, ColourMapsLayersHistogramDateLineAndTooltips)
{
    // Entries are accepted just for colour maps declared in the design; an undeclared name is
    // refused and not created.
    EXPECT_FALSE(m_chart.Farbtabelle_Eintragen(QStringLiteral("FarbeXY"), QStringLiteral("10"), Qt::red));
    ASSERT_TRUE(m_chart.Farbtabelle_Eintragen(QStringLiteral("Farbe"), QStringLiteral("20"), Qt::green));
    ASSERT_TRUE(m_chart.Farbtabelle_Eintragen(QStringLiteral("Farbe"), QStringLiteral("10"), Qt::yellow));
    // Keys come back in the order they were entered, not sorted.
    EXPECT_EQ(m_chart.Farbtabelle_Schluessel(QStringLiteral("Farbe")),
              (QStringList{QStringLiteral("20"), QStringLiteral("10")}));
    EXPECT_EQ(m_chart.Farbtabelle_Farbe(QStringLiteral("Farbe"), QStringLiteral("10")), QColor(Qt::yellow));
    ASSERT_TRUE(m_chart.Farbtabelle_Leeren(QStringLiteral("Farbe")));
    // An invalid colour is the sign for a missing entry; drawing then falls back to the layer's
    // own colour.
    EXPECT_FALSE(m_chart.Farbtabelle_Farbe(QStringLiteral("Farbe"), QStringLiteral("10")).isValid());

    EXPECT_TRUE(m_chart.Ebene_Zeigen(QStringLiteral("ArbGangNV"), false));
    EXPECT_FALSE(m_chart.Ebene_Sichtbar(QStringLiteral("ArbGangNV")));
    // The result tells whether the layer exists, not whether it is visible: hiding a known layer
    // above gives true, showing an unknown one false.
    EXPECT_FALSE(m_chart.Ebene_Zeigen(QStringLiteral("Ruestzeit"), true));

    // 60 minutes on the 8th; 120 of the night bar on the 8th, 240 on the 9th
    EXPECT_EQ(m_chart.Histogramme(), 1);
    EXPECT_EQ(m_chart.Histogramm(QStringLiteral("Anderes")), nullptr);
    const QMap<QDate, double> w = m_chart.Histogramm_Werte(QStringLiteral("Belegung"));
    EXPECT_EQ(w, (QMap<QDate, double>{{QDate(2027, 3, 8), 180}, {QDate(2027, 3, 9), 240}}));
    // Fitting takes the smallest and largest daily sum, here 180 and 240, as the bounds.
    m_chart.Histogramm_Einpassen(QStringLiteral("Belegung"));
    EXPECT_EQ(m_chart.Histogramm(QStringLiteral("Belegung"))->Minimum, 180);
    EXPECT_EQ(m_chart.Histogramm(QStringLiteral("Belegung"))->Maximum, 240);

    EXPECT_FALSE(m_chart.Datumslinie_Setzen(QStringLiteral("Linie"), QDateTime(QDate(2027, 3, 9), QTime(8, 0))));
    EXPECT_TRUE(m_chart.Datumslinie_Setzen(QStringLiteral("DateLine"), QDateTime(QDate(2027, 3, 9), QTime(8, 0))));
    EXPECT_EQ(m_chart.Datumslinie(), QDateTime(QDate(2027, 3, 9), QTime(8, 0)));

    // tooltips: the event's text over a bar and over the histogram; off
    // when the chart shows none
    m_chart.OnToolTipText = [](TGanttKnoten* k, int art, int, int, QString& text, int&) {
        // The kind is 1 over a bar. The node is read in that case alone, as the histogram belongs
        // to no single one.
        text = art == 1 ? QStringLiteral("Arbeitsgang: ") + k->Feld(0) : QStringLiteral("Histogramm");
    };
    m_chart.Histogramm_Zeigen(QStringLiteral("Belegung"), true);
    EXPECT_EQ(m_chart.Tooltip_Text(m_chart.Balken(m_b).center()), QStringLiteral("Arbeitsgang: 3"));
    // The histogram begins right below the two rows, so this point lies 10 pixels inside it.
    EXPECT_EQ(m_chart.Tooltip_Text(QPointF(300, TVcGantt::Kopfhoehe + 2 * TVcGantt::Zeilenhoehe + 10)),
              QStringLiteral("Histogramm"));
    // Near the top edge there is neither bar nor histogram, so the text stays empty and the widget
    // would hide its tooltip.
    EXPECT_EQ(m_chart.Tooltip_Text(QPointF(300, 10)), QString());
    m_chart.ShowToolTip = false;
    EXPECT_EQ(m_chart.Tooltip_Text(m_chart.Balken(m_b).center()), QString());

    // drawing all of it does not fail
    QImage bild(1200, 400, QImage::Format_ARGB32);
    // render() goes through paintEvent, so with the histogram shown and the date line set it runs
    // those branches of malen without a screen.
    m_chart.render(&bild);
    EXPECT_NE(bild.pixelColor(int(m_chart.Balken(m_b).center().x()), int(m_chart.Balken(m_b).bottom() - 2)),
              QColor(Qt::white));
}

} // namespace
