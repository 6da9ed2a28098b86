// What the planning board is told when one of its reads fails: the failure
// is shown at the load and again at each refresh, and the board goes on
// with what it has.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <ostream>

#include "components/gantt/gantt.h"
#include "planning/board/tests/plantafeltest.h"

namespace {

enum class Stoerung { Stati, Laufzeiten, Buchungen, Arbeitsgaenge };

struct Fall {
    const char* name;
    Stoerung stoerung;
    const char* text;   // what the user is told
    bool bericht;       // in the problem report (else a warning box)
    bool beimLaden;     // told at the load as well (else the refresh only)
    int balken;         // the bars the board shows all the same
};

void PrintTo(const Fall& c, std::ostream* os)
{
    *os << c.name;
}

class PlantafelLesefehler : public mv::testing::PlantafelTest, public ::testing::WithParamInterface<Fall> {
protected:
    // the failure, made before the board opens
    void stoeren(Stoerung s)
    {
        switch (s) {
        case Stoerung::Stati:
            exec(QStringLiteral("create or alter procedure PLANTAFEL_GET_BEG_INFERT (IKOSTRESNR INTEGER) returns "
                                "(OIKOSTRESNR INTEGER, OCBEGONNEN CHAR(1), OCIN_FERTIGUNG CHAR(1), OCERLEDIGT "
                                "CHAR(1)) as begin suspend; end"));
            exec(QStringLiteral("drop procedure PLANTAFEL_GET_BEG_INFERT_VONBIS"));
            break;
        case Stoerung::Buchungen:
            dropDependents(QStringLiteral("PLANTAFEL_GET_SUMMEN_AG"));
            exec(QStringLiteral("drop procedure PLANTAFEL_GET_SUMMEN_AG"));
            break;
        // a key of the mapping file without a field
        case Stoerung::Laufzeiten:
            mappingOhneFeld(QStringLiteral("STARTZEIT=STARTZEIT\r\n"), QStringLiteral("STARTZEIT=\r\n"));
            break;
        case Stoerung::Arbeitsgaenge:
            mappingOhneFeld(QStringLiteral("SORTIERUNG=SORTIERUNG\r\n"), QStringLiteral("SORTIERUNG=\r\n"));
            break;
        }
    }
    void mappingOhneFeld(const QString& zeile, const QString& ohne)
    {
        QFile f(m_ordner + QStringLiteral("/mapping.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        ASSERT_TRUE(text.contains(zeile));
        schreiben(f.fileName(), text.replace(zeile, ohne).toUtf8());
    }
    // how often the user was told the case's text (reports under the routine)
    int gesagt(const Fall& c, const QString& routine) const
    {
        int n = 0;
        if (c.bericht) {
            for (const FehlerBericht& b : berichte())
                n += b.routine == routine && b.fehler.startsWith(QString::fromUtf8(c.text));
        } else {
            for (const QString& t : m_boxen->texts())
                n += t == QString::fromUtf8(c.text);
        }
        return n;
    }
};

TEST_P(PlantafelLesefehler, IsToldAtTheLoadAndTheRefreshAndTheBoardGoesOn)
{
    const Fall& c = GetParam();
    stoeren(c.stoerung);
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    const QString laden = QStringLiteral("TFPlantafel._Plantafel_Aufbauen");
    const QString aktualisieren = QStringLiteral("TFPlantafel._Plantafel_Aktualisieren");
    // told once, though both tables were read
    EXPECT_EQ(gesagt(c, laden), c.beimLaden ? 1 : 0) << berichtTexte().join(QLatin1Char('\n')).toStdString()
                                                     << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->vcg_Plantafel->Anzahl(), c.balken);

    // "Aktualisieren": told again, under the refresh
    const int vorher = gesagt(c, aktualisieren);
    f->btn_Aktualisieren->click();
    EXPECT_EQ(gesagt(c, aktualisieren), vorher + 1) << berichtTexte().join(QLatin1Char('\n')).toStdString()
                                                    << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->vcg_Plantafel->Anzahl(), c.balken);
}

INSTANTIATE_TEST_SUITE_P(
    Plantafel, PlantafelLesefehler,
    ::testing::Values(
        Fall{"States", Stoerung::Stati, "Fehler beim Ermitteln der Arbeitsgang-Stati Begonnen / In Fertigung.\r\n", true,
             true, 2},
        Fall{"BookedSums", Stoerung::Buchungen, "Fehler beim Lesen der gebuchten Zeiten.\r\n", true, true, 2},
        Fall{"RunningTimesMapping", Stoerung::Laufzeiten, "Feld existiert nicht.", false, true, 2},
        // the load cannot split the operations (told as before); the refresh
        // cannot update them
        Fall{"OperationsMapping", Stoerung::Arbeitsgaenge, "Feld existiert nicht.", false, false, 0}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace
