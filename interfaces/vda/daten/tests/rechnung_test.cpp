// The VDA 4906 invoice against a real database.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "interfaces/vda/daten/tests/vdatest.h"
#include "interfaces/vda/daten/vdarechnung.h"
#include "platform/vcl/messages.h"

namespace mv::testing {

class VdaRechnung : public VdaTest {
protected:
    void SetUp() override
    {
        VdaTest::SetUp();
        m_dm = std::make_unique<TDM_EDI_VDARechnung>();
        exec(QStringLiteral("update SYSTEM set USTID = 'DE999999999'"));
        // the unloading point of another customer's address of the same name is not taken
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('20002', 'ANDERE')"));
        exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, BEZEICHNUNG, KURZBEZEICHNUNG) values ('20002', 2, "
                            "'Werk Nord', 'FALSCH')"));
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, BEZEICHNUNG) values (7000, '20001', 'Werk Süd')"));
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, BEZEICHNUNG) values (7001, '20001', 'Werk Nord')"));
    }
    void TearDown() override
    {
        m_dm.reset();
        VdaTest::TearDown();
    }
    void rechnung(int nr)
    {
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, KUNDENNR, ZIELDATUM, NETTOSUMME, MWST, GESAMT, MWSTPROZ) values "
                            "(%1, '20001', '2027-03-31', 100, 19, 119, 19)")
                 .arg(nr));
    }
    void position(int rech, int pos, int ls, double menge, double preis, double preismenge)
    {
        exec(QStringLiteral("insert into RECHPOS (SATZNR, RECHNR, RECHPOS, ARTIKELNR, RMENGE, EPREIS, GPREIS, PREISMENGE, "
                            "LIEFERSCHEINNR, BESTELLNR) values (%1, %2, %3, 'B-2', %4, %5, %8, %6, %7, 'PO-9')")
                 .arg(rech * 10 + pos)
                 .arg(rech)
                 .arg(pos)
                 .arg(menge)
                 .arg(preis)
                 .arg(preismenge)
                 .arg(ls)
                 .arg(menge * preis / preismenge));
    }
    std::unique_ptr<TDM_EDI_VDARechnung> m_dm;
};

TEST_F(VdaRechnung, AnInvoiceIsWrittenInWholeNumbers)
{
    rechnung(4711);
    position(4711, 1, 7001, 2.5, 1.20, 1);
    position(4711, 2, 7000, 3, 250, 100);
    position(4711, 3, 7000, 1, 10, 1);
    ASSERT_TRUE(m_dm->_VDA_Rechnung_Erzeugen(4711)) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_811"),
                     QStringLiteral("VDA_VERSION_811 || '|' || VDA_KUNDEN_NR || '|' || VDA_LIEFERANTEN_NR || '|' || "
                                    "VDA_UEBERTRAGUNGSNR_ALT || '/' || VDA_UEBERTRAGUNGSNR_NEU || '|' || "
                                    "VDA_UST_ID_NR_EMPFAENGER || '|' || VDA_UST_ID_NUMMER || '|' || VDA_TYP_NR")),
              QStringLiteral("2|20001|SEND|0/1|DE123456789|DE999999999|8"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_812"),
                     QStringLiteral("VDA_RECHNUNGS_NR || '|' || VDA_RECHNUNGS_DATUM || '|' || VDA_RECHNUNGS_ENDWERT || "
                                    "'|' || VDA_ENTGELD || '|' || VDA_UMSATZ_STEUERBETRAG || '|' || "
                                    "VDA_UMSATZ_STEUERSATZ || '|' || VDA_WAEHRUNGS_EINHEIT || '|' || VDA_WERK_KUNDE")),
              QStringLiteral("00004711|270331|11900|10000|1900|190|978|W1"));
    // in delivery-note and position order, one 813 per position
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_813"),
                     QStringLiteral("VDA_LIEFERSCHEIN_NR || ':' || VDA_ABLADE_STELLE || ':' || VDA_VERSAND_ART || ':' || "
                                    "VDA_VERSAND_DATUM")),
              QStringLiteral("7000:TOR 1:01:270331 7000:TOR 1:01:270331 7001::01:270331"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_814"),
                     QStringLiteral("VDA_LIEFERMENGE || ':' || VDA_EINZEL_PREIS || ':' || VDA_GESAMT_PREIS || ':' || "
                                    "VDA_PREIS_EINHEIT || ':' || VDA_URSPRUNGS_LAND")),
              QStringLiteral("3000:25000:750:99:4 1000:1000:1000:01:4 2500:120:300:01:4"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_819"),
                     QStringLiteral("VDA_VERSION_819 || '|' || VDA_ZAEHLER_SATZART_813 || VDA_ZAEHLER_SATZART_814 || '|' "
                                    "|| VDA_SUM_RECHNUNG_ENDWERTE || '|' || VDA_SUM_ENTGELD_1 || '|' || "
                                    "VDA_SUM_UMSATZ_ST_BETRAG_1 || '|' || VDA_UMSATZSTEUER_SATZ_1 || '|' || "
                                    "VDA_SUM_ENTGELD_2 || VDA_SUM_UMSATZ_ST_BETRAG_2 || VDA_UMSATZSTEUER_SATZ_2")),
              QStringLiteral("3|33|11900|10000|1900|190|000"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_MV_EXPORT"), QStringLiteral("MV_RECHNR || '|' || TYP_NR || '|' || STATUS_NR")),
              QStringLiteral("4711|1300|1150"));
}

TEST_F(VdaRechnung, NumbersRunPerCustomerAndLongInvoiceNumbersStay)
{
    rechnung(123456789);
    rechnung(4712);
    ASSERT_TRUE(m_dm->_VDA_Rechnung_Erzeugen(123456789));
    // a partner lookup that finds nothing leaves empty values, not the last invoice's
    exec(QStringLiteral("delete from EDI_PARTNER"));
    ASSERT_TRUE(m_dm->_VDA_Rechnung_Erzeugen(4712));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_811"),
                     QStringLiteral("VDA_UEBERTRAGUNGSNR_ALT || '/' || VDA_UEBERTRAGUNGSNR_NEU || ':' || "
                                    "coalesce(VDA_LIEFERANTEN_NR, '-')")),
              QStringLiteral("0/1:SEND 1/2:"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_812"), QStringLiteral("VDA_RECHNUNGS_NR || ':' || VDA_WERK_KUNDE")),
              QStringLiteral("123456789:W1 00004712:"));
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_INVOIC_819"), QStringLiteral("VDA_ZAEHLER_SATZART_813")), QStringLiteral("0 0"));
    EXPECT_EQ(TDM_EDI_VDARechnung::_Nullen_Auffuellen(QStringLiteral("12"), 4), QStringLiteral("0012"));
}

// Despatch advices and invoices number their head records apart: deleting
// the export of one leaves the other's export of the same number.
TEST_F(VdaRechnung, DeletingAnExportMarksOnlyTheInvoicesEntry)
{
    rechnung(4711);
    ASSERT_TRUE(m_dm->_VDA_Rechnung_Erzeugen(4711));
    const int kopf = scalar(QStringLiteral("select max(NUMMER) from EDI_VDA_INVOIC_811")).toInt();
    exec(QStringLiteral("insert into EDI_VDA_MV_EXPORT (NUMMER, NUMMER_EDI_OUT, MV_VERSANDAUFTRAG, TYP_NR, STATUS_NR) "
                        "values (900, %1, 1, 1200, 1150)")
             .arg(kopf));
    ASSERT_TRUE(m_dm->_Delete_VDA_Daten(kopf));
    EXPECT_EQ(m_dm->_Delete_VDA_Daten(kopf + 1000).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(spalte(QStringLiteral("EDI_VDA_MV_EXPORT"), QStringLiteral("TYP_NR || SY_GELOESCHT")),
              QStringLiteral("1300J 1200N"));
    QTreeWidget liste;
    ASSERT_TRUE(m_dm->_EDI_GetHistorie_MV_EXPORT(&liste, 4711));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    ASSERT_TRUE(m_dm->_EDI_GetHistorie_MV_EXPORT(&liste, 4711, true));
    EXPECT_EQ(liste.topLevelItem(0)->text(0), QStringLiteral(" * Rechnung"));
}

// An invoice the database refuses, a history it cannot read and a mark it
// refuses are answered with the error; the module shows nothing.
TEST_F(VdaRechnung, BuildHistoryAndDeletionAnswerTheDatabasesError)
{
    rechnung(4711);
    position(4711, 1, 7001, 2.5, 1.20, 1);
    ASSERT_TRUE(m_dm->_VDA_Rechnung_Erzeugen(4711));
    const int kopf = scalar(QStringLiteral("select max(NUMMER) from EDI_VDA_INVOIC_811")).toInt();
    exportFehler(QStringLiteral("EDI_VDA_INVOIC_811"), 1300);
    fehlerErwartet(m_dm->_VDA_Rechnung_Erzeugen(4711), QStringLiteral("Fehler beim Schreiben der EDI_VDA-Daten.\r\n"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_VDA_INVOIC_811")), 1);
    QTreeWidget liste;
    fehlerErwartet(m_dm->_EDI_GetHistorie_MV_EXPORT(&liste, 4711),
                   QStringLiteral("Problem beim Ermitteln der EDI-Histore für Rechnungen:\r\nAuftrag-Nr.: 4711\r\n\r\n"));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    fehlerErwartet(m_dm->_Delete_VDA_Daten(kopf),
                   QStringLiteral("Problem beim Löschen der EDI-Daten:\r\nEDI-Daten-SatzNr.: %1\r\n").arg(kopf));
}

} // namespace mv::testing
