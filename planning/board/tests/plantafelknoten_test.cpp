// The board's node records, colour codes, delays, tooltips and relative
// starts, on a table of the board and the default settings.
#include <gtest/gtest.h>

#include "planning/board/fplantafel.h"
#include "planning/board/plantafelknoten.h"
#include "planning/daten/dataplantafel.h"
#include "schema/testing/testdatabase.h"

namespace {

class PlantafelKnoten : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFPlantafel::Tabelle_Anlegen(m_t);
        // no Plantafel.ini: the defaults
        m_e = std::make_unique<T_dataPlantafel>(mv::testing::ownTestDir() + QStringLiteral("/fehlt/Plantafel.ini"));
    }
    void zeile(std::initializer_list<std::pair<const char*, QVariant>> werte)
    {
        m_t.append();
        m_t.fieldByName(QStringLiteral("KOSTRESNR")).setValue(4711);
        m_t.fieldByName(QStringLiteral("KOSTENSTNR")).setValue(20);
        m_t.fieldByName(QStringLiteral("KOSTBEZ")).setValue(QStringLiteral("Laser"));
        m_t.fieldByName(QStringLiteral("AUFTRAGNR")).setValue(700);
        m_t.fieldByName(QStringLiteral("AUFTRAGPOS")).setValue(1);
        m_t.fieldByName(QStringLiteral("ARBGANG")).setValue(QStringLiteral("Lasern; entgraten"));
        m_t.fieldByName(QStringLiteral("EINGEPLANT")).setValue(QStringLiteral("J"));
        for (const char* f : {"VERZUG_MINUTEN_STUECK", "VERZUG_MINUTEN_GESAMT", "VERZUG_PROZENT", "VERZUGSSTUFE"})
            m_t.fieldByName(QLatin1String(f)).setValue(0);
        for (const auto& [f, w] : werte)
            m_t.fieldByName(QLatin1String(f)).setValue(w);
        m_t.post();
    }
    mv::db::MemoryDataSet m_t;
    std::unique_ptr<T_dataPlantafel> m_e;
};

// set-up 0 takes the minimum of 60 minutes (the row keeps 0); 3 of 12 is
// 25 %; a ";" in a text does not split the record
TEST_F(PlantafelKnoten, TheRecordHas33FieldsWithMinimumTimesAndProgress)
{
    zeile({{"RUESTZEIT", 0.0}, {"FERTZEIT", 45.5}, {"SOLLMENGE", 12.0}, {"ISTMENGE", 3.0}, {"PRIORITAET", 2}});
    const QDateTime start(QDate(2027, 3, 8), QTime(10, 0));
    const QStringList f = Plantafel_Knotensatz(m_t, 7, start, *m_e).split(QLatin1Char(';'));
    ASSERT_EQ(f.size(), 33);
    using namespace PlantafelFeld;
    const struct {
        int feld;
        const char* wert;
    } erwartet[] = {{ID, "7"},
                    {Kostenstelle, "20 Laser"},
                    {ArbgangNummer, "4711"},
                    {Arbgang, "Lasern, entgraten"},
                    {Start, "08.03.2027 10:00:00"},
                    {Ende, "08.03.2027 11:45:30"},
                    {Dauer, "105.50"},
                    {FertGrad, "25.00"},
                    {Kalender, "Kalender1"},
                    {FZeit, "45.50"},
                    {RZeit, "60.00"},
                    {StartFertigen, "08.03.2027 11:00:00"},
                    {Eingeplant, "J"},
                    {Prioritaet_Ausgabe, "2"},
                    {Farbe, "0"},
                    {FertGrad_Int, "25"}};
    for (const auto& e : erwartet)
        EXPECT_EQ(f[e.feld], QLatin1String(e.wert)) << e.feld;
    EXPECT_EQ(m_t.fieldByName(QStringLiteral("RUESTZEIT")).asDouble(), 0);

    // no target quantity: no progress instead of a division by zero
    m_t.edit();
    m_t.fieldByName(QStringLiteral("SOLLMENGE")).setValue(0.0);
    m_t.post();
    EXPECT_EQ(Plantafel_Knotensatz(m_t, 7, start, *m_e).split(QLatin1Char(';'))[FertGrad], QStringLiteral("0.00"));
}

// the date-times of a record read back as they were written, with leading
// zeros; a year of fewer than four digits and an invalid value as Qt writes
// them
TEST(PlantafelDatum, WritesDayMonthYearAndTimeWithLeadingZeros)
{
    const struct {
        QDateTime wert;
        const char* text;
    } faelle[] = {{QDateTime(QDate(2027, 3, 8), QTime(10, 0)), "08.03.2027 10:00:00"},
                  {QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59, 999)), "31.12.2027 23:59:59"},
                  {QDateTime(QDate(1999, 1, 1), QTime(0, 0)), "01.01.1999 00:00:00"},
                  {QDateTime(QDate(2100, 2, 28), QTime(7, 5, 9), Qt::UTC), "28.02.2100 07:05:09"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(Plantafel_Datum(f.wert), QLatin1String(f.text));
        EXPECT_EQ(Plantafel_Datum_Lesen(QLatin1String(f.text)), QDateTime(f.wert.date(), QTime(f.wert.time().hour(),
                                                                            f.wert.time().minute(), f.wert.time().second())));
    }
    const QDateTime frueh(QDate(812, 5, 6), QTime(1, 2, 3));
    EXPECT_EQ(Plantafel_Datum(frueh), frueh.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    EXPECT_EQ(Plantafel_Datum(QDateTime()), QString());
}

TEST_F(PlantafelKnoten, ColourCodesDelaysAndTooltip)
{
    const struct {
        const char* erledigt;
        int stufe;
        const char* inFertigung;
        const char* begonnen;
        int code;
    } farben[] = {{"J", 2, "J", "J", 40}, {"N", 1, "J", "J", 30}, {"N", 2, "N", "N", 31}, {"N", 3, "N", "N", 32},
                  {"N", 0, "J", "J", 25}, {"N", 0, "N", "N", 10}, {"N", 0, "N", "J", 20}};
    for (const auto& c : farben) {
        zeile({{"ERLEDIGT", QLatin1String(c.erledigt)},
               {"VERZUGSSTUFE", c.stufe},
               {"IN_FERTIGUNG", QLatin1String(c.inFertigung)},
               {"BEGONNEN", QLatin1String(c.begonnen)}});
        EXPECT_EQ(Plantafel_Farbcode(m_t), c.code) << c.erledigt << c.stufe << c.inFertigung << c.begonnen;
    }

    // 12 against 15.6 minutes a piece: 3.6, 18 in all, 30 % (level 2); 4 %
    // stays under the tolerance of 5; -30 % is level 0; no actual quantity
    // keeps the values
    m_t.emptyDataSet();
    const struct {
        double fertzeit, soll, istzeit, ist;
        double stueck, gesamt, prozent;
        int stufe;
    } verzug[] = {{120, 10, 78, 5, 3.6, 18, 30, 2},
                  {125, 1, 130, 1, 5, 5, 0, 0},
                  {100, 1, 70, 1, -30, -30, -30, 0},
                  {100, 10, 20, 0, 0, 0, 0, 0},
                  {100, 1, 160, 1, 60, 60, 60, 3}};
    for (const auto& v : verzug)
        zeile({{"FERTZEIT", v.fertzeit}, {"SOLLMENGE", v.soll}, {"ISTFERTZEIT", v.istzeit}, {"ISTMENGE", v.ist}});
    Plantafel_Verzuege_Berechnen(m_t, *m_e);
    m_t.first();
    for (const auto& v : verzug) {
        EXPECT_DOUBLE_EQ(m_t.fieldByName(QStringLiteral("VERZUG_MINUTEN_STUECK")).asDouble(), v.stueck) << v.fertzeit;
        EXPECT_DOUBLE_EQ(m_t.fieldByName(QStringLiteral("VERZUG_MINUTEN_GESAMT")).asDouble(), v.gesamt) << v.fertzeit;
        EXPECT_DOUBLE_EQ(m_t.fieldByName(QStringLiteral("VERZUG_PROZENT")).asDouble(), v.prozent) << v.fertzeit;
        EXPECT_EQ(m_t.fieldByName(QStringLiteral("VERZUGSSTUFE")).asInteger(), v.stufe) << v.fertzeit;
        m_t.next();
    }

    TGanttKnoten k;
    m_t.first();
    m_t.edit();
    m_t.fieldByName(QStringLiteral("VERZUGSSTUFE")).setValue(0);
    m_t.fieldByName(QStringLiteral("TEILENUMMER")).setValue(QStringLiteral("HALTER-1"));
    m_t.post();
    const QStringList f = Plantafel_Knotensatz(m_t, 2, QDateTime(QDate(2027, 3, 8), QTime(10, 0)), *m_e).split(QLatin1Char(';'));
    for (int i = 0; i < f.size(); ++i)
        k.FeldSetzen(i, f[i]);
    EXPECT_EQ(Plantafel_Tooltip(k),
              QStringLiteral("Arbeitsgang: 4711\r\nKostenstelle: 20 Laser\r\nAuftrag: 700 / 1\r\nTeilenummer: HALTER-1\r\n"
                             "Eingeplant: Ja\r\nPlanstart: 08.03.2027, 10:00 Uhr\r\nPriorität: \r\nBegonnen: Nein\r\n"
                             "In Fertigung: Nein\r\nErledigt: Nein\r\nVerzugsstufe: Kein Verzug"));
    k.FeldSetzen(PlantafelFeld::VerzugsStufe, QStringLiteral("2"));
    EXPECT_TRUE(Plantafel_Tooltip(k).endsWith(QStringLiteral("Verzugsstufe: 2")));
}

// relative to a bar at 10:00 lasting 45 minutes with 15 set-up minutes
TEST(PlantafelBezugStart, EachButtonsStart)
{
    const QDateTime s(QDate(2027, 3, 8), QTime(10, 0));
    const struct {
        PlantafelBezug bezug;
        double rz, fz;
        QTime start;
    } faelle[] = {{PlantafelBezug::Vor, 30, 59.5, QTime(8, 29)},
                  {PlantafelBezug::Nach, 30, 60, QTime(10, 46)},
                  {PlantafelBezug::GleicherStart, 30, 60, QTime(10, 0)},
                  {PlantafelBezug::GleichesEnde, 10, 20, QTime(10, 15)},
                  {PlantafelBezug::FertigenNachFertigen, 10, 20, QTime(10, 35)},
                  {PlantafelBezug::RuestenBeiFertigen, 10, 20, QTime(10, 15)}};
    for (const auto& f : faelle)
        EXPECT_EQ(Plantafel_Relativer_Start(f.bezug, s, 45, 15, f.rz, f.fz), QDateTime(s.date(), f.start)) << int(f.bezug);
}

} // namespace
