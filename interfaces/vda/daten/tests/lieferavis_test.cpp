// The VDA 4913 despatch advice of shipping orders against a real database.
#include <gtest/gtest.h>

#include <QDate>
#include <QTreeWidget>

#include "articles/daten/dataartikel.h"
#include "interfaces/vda/daten/vdalieferavis.h"
#include "interfaces/vda/daten/tests/vdatest.h"
#include "platform/vcl/messages.h"

namespace mv::testing {

class VdaLieferavis : public VdaTest {
protected:
    void SetUp() override
    {
        VdaTest::SetUp();
        m_artikel = std::make_unique<T_dataArtikel>();
        _dataArtikel = m_artikel.get();
        m_dm = std::make_unique<TDM_EDI_VDALieferavis>();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, MEHNR) values ('%1', 'E', 1)").arg(kLang));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, MEHNR) values ('B-2', 'E', 1)"));
    }
    void TearDown() override
    {
        m_dm.reset();
        _dataArtikel = nullptr;
        m_artikel.reset();
        VdaTest::TearDown();
    }
    void versandauftrag(int nr)
    {
        exec(QStringLiteral("insert into VERSANDAUF (NUMMER, KUNDE_NUMMER, LIEFERUNG_BEZEICHNUNG) values (%1, 20001, "
                            "'Werk Süd')")
                 .arg(nr));
    }
    void paket(int nr, int auftrag, double brutto)
    {
        exec(QStringLiteral("insert into VERSANDAUF_PACKSTUECK (NUMMER, VERSANDAUFTRAG_NUMMER, BRUTTOGEWICHT_PACKSTUECK, "
                            "NETTOGEWICHT_ARTIKEL_GESAMT) values (%1, %2, %3, %3 - 10)")
                 .arg(nr)
                 .arg(auftrag)
                 .arg(brutto));
    }
    void packmittel(int nr, int auftrag, int paket)
    {
        exec(QStringLiteral("insert into VERSANDAUF_PACKMITTEL (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_NUMMER, "
                            "PALETTENART_NUMMER) values (%1, %2, %3, 5)")
                 .arg(nr)
                 .arg(auftrag)
                 .arg(paket));
    }
    void position(int nr, int paket, int packmittel, const QString& artikel, int ls, int lsPos, double menge)
    {
        exec(QStringLiteral("insert into VERSANDAUF_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, "
                            "ARTIKELNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE, GEWICHT, BESTELLNR, VDA_VERWENDUNG_ART) "
                            "values (%1, %2, %3, '%4', %5, %6, %7, 2.5, 'BESTELLUNG-2027-0815', 'S')")
                 .arg(nr)
                 .arg(paket)
                 .arg(packmittel)
                 .arg(artikel)
                 .arg(ls)
                 .arg(lsPos)
                 .arg(menge));
    }

    const QString kLang = QStringLiteral("ARTIKEL-MIT-DREISSIG-ZEICHEN-X");
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<TDM_EDI_VDALieferavis> m_dm;
};

TEST_F(VdaLieferavis, AnAdviceCarriesItsShipmentDeliveryNotesPositionsAndPackaging)
{
    versandauftrag(1);
    paket(10, 1, 110);
    paket(11, 1, 60);
    // package 10: one position spread over three boxes of 10, 10 and 5; box 103 is empty
    for (int pm : {100, 101, 102, 103})
        packmittel(pm, 1, 10);
    position(1, 10, 100, kLang, 7000, 1, 10);
    position(2, 10, 101, kLang, 7000, 1, 10);
    position(3, 10, 102, kLang, 7000, 1, 5);
    // package 11: two positions of one article, both in box 110
    packmittel(110, 1, 11);
    position(4, 11, 110, QStringLiteral("B-2"), 7000, 2, 3);
    position(5, 11, 110, QStringLiteral("B-2"), 7001, 1, 4);
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1)) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    const QString heute = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_711"),
                     QStringLiteral("VDA_VERSION_711 || '|' || VDA_DATEN_EMPFAENGER_NR || '|' || VDA_DATEN_SENDER_NR || "
                                    "'|' || VDA_UEBERTRAGUNGSNR_ALT || '/' || VDA_UEBERTRAGUNGSNR_NEU || '|' || "
                                    "VDA_UEBERTRAGUNGS_DATUM || '|' || VDA_TYP_NR || '|' || STATUS_NR || '|' || "
                                    "VDA_UNTER_LIEFERANTEN_NR")),
              QStringLiteral("3|EMPF|SEND|0/1|%1|9|1150| ").arg(heute));
    // without a carrier on the shipping order: the partner's, and the current time
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_712"),
                     QStringLiteral("VDA_ANZAHL_PACKSTUECKE || '|' || cast(VDA_SENDUNGS_GEWICHT_BRUTTO as integer) || "
                                    "'|' || cast(VDA_SENDUNGS_GEWICHT_NETTO as integer) || '|' || VDA_FRACHT_FUEHRER || "
                                    "'|' || VDA_TRANSPORT_MITTEL_SCHLUESSEL || '|' || VDA_LKW_ART_SCHLUESSEL || '|' || "
                                    "VDA_FRANKATUR_SCHLUESSEL || '|' || VDA_FRACHT_UEBERGABE_DATUM")),
              QStringLiteral("2|170|150|SPEDI|02|LK|01|%1").arg(heute));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_713"),
                     QStringLiteral("VDA_LIEFERSCHEIN_NR || ':' || VDA_ABLADE_STELLE || ':' || VDA_BESTELL_NR || ':' || "
                                    "VDA_VERSAND_ART || ':' || VDA_WERK_KUNDE || ':' || VDA_LIEFERANTEN_NR")),
              QStringLiteral("7000:TOR 1:BESTELLUNG-2:01:W1:SEND 7000:TOR 1:BESTELLUNG-2:01:W1:SEND "
                             "7001:TOR 1:BESTELLUNG-2:01:W1:SEND"));
    // two positions of one article in a package both carry the sum of the package
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_714"),
                     QStringLiteral("VDA_POSITIONS_NR_LIEFERSCHEIN || ':' || cast(VDA_LIEFERMENGE_1 as integer) || ':' "
                                    "|| VDA_SACH_NR_KUNDE || ':' || VDA_MENGEEINHEIT_1 || ':' || VDA_URSPRUNGS_LAND || "
                                    "VDA_PRAEFERENZ_STATUS || ':' || VDA_VERWENDUNGS_SCHLUESSEL")),
              QStringLiteral("1:25:ARTIKEL-MIT-DREISSIG-Z:ST:41:S 2:7:B-2:ST:41:S 1:7:B-2:ST:41:S"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_715"),
                     QStringLiteral("VDA_LABEL_KENNUNG || VDA_ANZAHL_PACKMITTEL || ':' || cast(VDA_FUELL_MENGE as "
                                    "integer) || ':' || VDA_PACK_STUECK_NR_VON || '-' || VDA_PACK_STUECK_NR_BIS || ':' || "
                                    "VDA_POSITIONS_NR_LIEFERSCHEIN")),
              QStringLiteral("S2:10:100-101:1 S1:5:102-102:1 M1:0:103-103:1 S1:3:110-110:2 S1:4:110-110:1"));
    EXPECT_EQ(scalar(QStringLiteral("select first 1 VDA_PACKMITTEL_NR_KUNDE || '|' || VDA_STAPEL_FAKTOR || '|' || "
                                    "VDA_VERPACKUNGS_KENNUNG || '|' || VDA_VERPACKUNGS_MASS_STRING from "
                                    "EDI_VDA_DESADV_715"))
                  .toString(),
              QStringLiteral("GITTERBOX|3|PK|120008000970"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_719"),
                     QStringLiteral("VDA_VERSION_719 || '|' || VDA_ZAEHLER_SATZART_713 || '|' || VDA_ZAEHLER_SATZART_714 "
                                    "|| '|' || VDA_ZAEHLER_SATZART_715 || '|' || VDA_ZAEHLER_SATZART_719")),
              QStringLiteral("2|3|3|5|1"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_MV_EXPORT"),
                     QStringLiteral("MV_VERSANDAUFTRAG || '|' || TYP_NR || '|' || STATUS_NR || '|' || SY_GELOESCHT")),
              QStringLiteral("1|1200|1150|N"));
}

TEST_F(VdaLieferavis, TransmissionNumbersRunPerReceiverAndTheShippingOrdersCarrierWins)
{
    versandauftrag(1);
    versandauftrag(2);
    exec(QStringLiteral("update VERSANDAUF set VDA_FRACHT_FUEHRER = 'EIGEN', MV_FRACHT_UEBERGABE_DATUM_ZEIT = "
                        "'2027-03-04 07:30', VDA_TRANSPORT_MITTEL_SCHLUESSEL = '01', VDA_TRANSPORT_MITTEL_NR = 'KA-X 1' "
                        "where NUMMER = 2"));
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1));
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(2));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_711"),
                     QStringLiteral("VDA_UEBERTRAGUNGSNR_ALT || '/' || VDA_UEBERTRAGUNGSNR_NEU")),
              QStringLiteral("0/1 1/2"));
    // a shipping order without packages, without a carrier: the partner's, today
    EXPECT_EQ(scalar(QStringLiteral("select VDA_ANZAHL_PACKSTUECKE || '|' || VDA_FRACHT_FUEHRER || '|' || "
                                    "VDA_FRACHT_UEBERGABE_DATUM || '|' || VDA_TRANSPORT_MITTEL_SCHLUESSEL || '|' || "
                                    "VDA_TRANSPORT_MITTEL_NR from EDI_VDA_DESADV_712 where NUMMER_711 = (select min(NUMMER) "
                                    "from EDI_VDA_DESADV_711)"))
                  .toString(),
              QStringLiteral("0|SPEDI|%1|02|").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))));
    EXPECT_EQ(scalar(QStringLiteral("select VDA_FRACHT_FUEHRER || '|' || VDA_FRACHT_UEBERGABE_DATUM || "
                                    "VDA_FRACHT_UEBERGABE_ZEIT || '|' || VDA_TRANSPORT_MITTEL_SCHLUESSEL || '|' || "
                                    "VDA_TRANSPORT_MITTEL_NR from EDI_VDA_DESADV_712 where NUMMER_711 = (select max(NUMMER) "
                                    "from EDI_VDA_DESADV_711)"))
                  .toString(),
              QStringLiteral("EIGEN|2703040730|01|KA-X 1"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_DESADV_719"),
                     QStringLiteral("VDA_ZAEHLER_SATZART_713 || VDA_ZAEHLER_SATZART_714 || VDA_ZAEHLER_SATZART_715")),
              QStringLiteral("000 000"));
}

// A record that cannot be written leaves nothing of the advice behind.
TEST_F(VdaLieferavis, AFailingRecordRollsTheWholeAdviceBack)
{
    versandauftrag(1);
    paket(10, 1, 50);
    packmittel(100, 1, 10);
    position(1, 10, 100, QStringLiteral("B-2"), 7000, 1, 5);
    exec(QStringLiteral("create exception TEST_FEHLER '714'"));
    exec(QStringLiteral("create trigger TEST_714 for EDI_VDA_DESADV_714 before insert as begin exception TEST_FEHLER; end"));
    const TErgebnis<> r = m_dm->_VDA_Lieferavis_Erzeugen(1);
    for (const char* t : {"EDI_VDA_DESADV_711", "EDI_VDA_DESADV_712", "EDI_VDA_DESADV_713", "EDI_VDA_MV_EXPORT"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), 0);
    }
    // the error is answered, for the caller to show; the module shows nothing
    fehlerErwartet(r, QStringLiteral("Fehler beim Schreiben der EDI_VDA-Daten.\r\n"));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("714"))) << r.Detail().toStdString();
    // an unknown shipping order writes nothing either, and has nothing to tell
    EXPECT_EQ(m_dm->_VDA_Lieferavis_Erzeugen(99).art(), TErgebnisBasis::Abgebrochen);
}

// The numbers of an advice's records are drawn in one step; a block that
// would reuse a number the table already holds is left, and the records
// get single numbers past it.
TEST_F(VdaLieferavis, RecordNumbersComeInBlocksThatLeaveTakenNumbersAlone)
{
    versandauftrag(1);
    paket(10, 1, 50);
    for (int pm : {100, 101, 102})
        packmittel(pm, 1, 10);
    position(1, 10, 100, QStringLiteral("B-2"), 7000, 1, 5);
    position(2, 10, 101, QStringLiteral("B-2"), 7000, 1, 6);
    position(3, 10, 102, QStringLiteral("B-2"), 7000, 2, 7);
    const int frei = scalar(QStringLiteral("select gen_id(GEN_EDI_VDA_DESADV_715_ID, 0) from RDB$DATABASE")).toInt();
    exec(QStringLiteral("insert into EDI_VDA_DESADV_715 (NUMMER, NUMMER_714) values (%1, 0)").arg(frei + 2));
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1)) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1)) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // the first advice's block held the taken number: single numbers past the block;
    // the second advice's block was free
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER - %1, ' ') from (select NUMMER from EDI_VDA_DESADV_715 where "
                                    "NUMMER_714 > 0 order by NUMMER)")
                         .arg(frei))
                  .toString(),
              QStringLiteral("4 5 6 7 8 9"));
}

TEST_F(VdaLieferavis, TheHistoryListsTheExportsAndHidesDeletedOnes)
{
    versandauftrag(1);
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1));
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1));
    const int kopf = scalar(QStringLiteral("select max(NUMMER) from EDI_VDA_DESADV_711")).toInt();
    // the service has sent the newer one under transfer 44
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, DATUM_AUSGANG) values (44, 1200, 1590, "
                        "'2027-02-03 10:00')"));
    exec(QStringLiteral("update EDI_VDA_DESADV_711 set NUMMER_EDI_OUT = 44 where NUMMER = %1").arg(kopf));
    QTreeWidget liste;
    ASSERT_TRUE(m_dm->_EDI_GetHistorie_Lieferschein(&liste, 1));
    ASSERT_EQ(liste.topLevelItemCount(), 2);
    const QTreeWidgetItem* e = liste.topLevelItem(0);
    EXPECT_EQ(e->text(0), QStringLiteral("Lieferavis"));
    EXPECT_EQ(e->text(1), QStringLiteral("44"));
    EXPECT_EQ(e->text(2), QStringLiteral("03.02.2027"));
    EXPECT_EQ(e->text(5).toInt(), kopf);
    EXPECT_TRUE(m_dm->_Delete_VDA_Date(kopf));
    ASSERT_TRUE(m_dm->_EDI_GetHistorie_Lieferschein(&liste, 1));
    EXPECT_EQ(liste.topLevelItemCount(), 1);
    ASSERT_TRUE(m_dm->_EDI_GetHistorie_Lieferschein(&liste, 1, true));
    EXPECT_EQ(liste.topLevelItem(0)->text(0), QStringLiteral(" * Lieferavis"));
    // a number without an advice marks nothing and says so; the module asks nothing
    EXPECT_EQ(m_dm->_Delete_VDA_Date(kopf + 1000).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(m_boxen->count(), 0);
}

// A history the database cannot read and a mark it refuses are answered
// with the error; the list stays empty and the module shows nothing.
TEST_F(VdaLieferavis, HistoryAndDeletionAnswerTheDatabasesError)
{
    versandauftrag(1);
    ASSERT_TRUE(m_dm->_VDA_Lieferavis_Erzeugen(1));
    const int kopf = scalar(QStringLiteral("select max(NUMMER) from EDI_VDA_DESADV_711")).toInt();
    exportFehler(QStringLiteral("EDI_VDA_DESADV_711"), 1200);
    QTreeWidget liste;
    new QTreeWidgetItem(&liste, {QStringLiteral("alt")});
    fehlerErwartet(m_dm->_EDI_GetHistorie_Lieferschein(&liste, 1),
                   QStringLiteral("Problem beim Ermitteln der EDI-Histore für Lieferschein:\r\nAuftrag-Nr.: 1\r\n\r\n"));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    fehlerErwartet(m_dm->_Delete_VDA_Date(kopf),
                   QStringLiteral("Problem beim Löschen der EDI-Daten:\r\nEDI-Daten-SatzNr.: %1\r\n").arg(kopf));
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_VDA_MV_EXPORT")).toString(), QStringLiteral("N"));
}

} // namespace mv::testing

namespace mv::testing {

// An article whose VAT rate cannot be read gets no advice with a rate of 0:
// the build answers the lookup's failure and leaves nothing behind, not
// even the records written before the first position.
TEST_F(VdaLieferavis, AnArticleWhoseVatRateCannotBeReadWritesNoAdvice)
{
    versandauftrag(1);
    for (int p : {10, 11}) {
        paket(p, 1, 50);
        packmittel(p * 10, 1, p);
    }
    position(1, 10, 100, kLang, 7000, 1, 5);
    position(2, 11, 110, QStringLiteral("B-2"), 7000, 2, 3);
    // the rate's search needs the article's group
    dropDependents(QStringLiteral("ART_GET_ARTIKELGRUPPENR"));
    exec(QStringLiteral("drop procedure ART_GET_ARTIKELGRUPPENR"));
    fehlerErwartet(m_dm->_VDA_Lieferavis_Erzeugen(1),
                   QStringLiteral("Problem beim Ermitteln des Umsatzsteuersatzes für Artikel '%1'").arg(kLang));
    EXPECT_EQ(anzahl(QStringLiteral("select (select count(*) from EDI_VDA_DESADV_711) + (select count(*) from "
                                    "EDI_VDA_DESADV_713) + (select count(*) from EDI_VDA_MV_EXPORT) from RDB$DATABASE")),
              0);
}

} // namespace mv::testing
