// The despatch advice of a delivery note through the EDI area's interface:
// offered only to EDI partners of a note with an address version, one record
// per position, the transfer states the EDI area reads.
#include <gtest/gtest.h>

#include "shipping/daten/lieferavis.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

// the EDI area as far as the despatch advice asks it
class EdiStandIn final : public TEdiAuftragsantwort {
public:
    // Set alone, this flag makes _Land_ISO answer a failure while the unit lookup keeps working,
    // so a test can tell at which step the despatch advice stops.
    bool LandFehler = false;    // the country code cannot be read
    bool EinheitFehler = false; // the unit code cannot be read
    // Switches the message type off without removing the partner: the partner is still found as
    // number 8, but _EDI_Partner_Nachrichtentyp answers false for DESADV.
    bool Desadv = true;
    // Collects the states in the order they are set. The tests compare the whole list, so it has
    // to be cleared before another run with the same object.
    QList<int> Status;
    // The one known partner is customer 10001 with "K" and type 1200. Any other combination
    // answers false, which is a successful "not found", and leaves the output parameters
    // untouched.
    TErgebnis<bool> _EDI_Partner_Suchen(const QString& Art, int Kunde, int Typ, const QString&, int& SatzNr,
                                        QString& Ftp, QString& Name) override
    {
        if (Art != QLatin1String("K") || Kunde != 10001 || Typ != 1200)
            return false;
        SatzNr = 8;
        Ftp = QStringLiteral("ftp-muster");
        Name = QStringLiteral("MUSTER-EDI");
        return true;
    }
    TErgebnis<bool> _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ) override
    {
        return Desadv && SatzNr == 8 && Typ == QLatin1String("DESADV");
    }
    // The job number 41 is handed out for type 1200 alone, so finding 41 in a record also shows
    // that the job was opened with the right type.
    int _EDI_Transfer_Out_Neu(int Typ, int, int, const QString&) override { return Typ == 1200 ? 41 : -1; }
    bool _EDI_Transfer_Out_Status(int, int s) override
    {
        Status << s;
        return true;
    }
    TErgebnis<QString> _Land_ISO(const QString& Land) override
    {
        if (LandFehler)
            return TErgebnis<>::Fehler(QStringLiteral("Land unlesbar"), QStringLiteral("gesperrt"));
        return Land == QLatin1String("D") ? QStringLiteral("DE") : Land;
    }
    // An unknown unit gives an empty string as a success. That differs from EinheitFehler, where
    // the lookup itself fails.
    TErgebnis<QString> _Mengeneinheit_ISO(int MehNr) override
    {
        if (EinheitFehler)
            return TErgebnis<>::Fehler(QStringLiteral("Einheit unlesbar"), QStringLiteral("gesperrt"));
        return MehNr == 1 ? QStringLiteral("PCE") : QString();
    }
    TErgebnis<> _Kundenartikel(const QString&, const QString& ArtikelNr, QString& Fremd, QString& Ident) override
    {
        Fremd = QStringLiteral("K-") + ArtikelNr;
        Ident.clear();
        return {};
    }
    TErgebnis<> _EDI_OUT_ORDERSP_Schreiben(const TEDI_OUT_ORDERSP&) override { return TErgebnis<>::Abgebrochen(); }
};

using Lieferavis = mv::testing::LieferscheinTest;

TEST_F(Lieferavis, AnEdiPartnersNoteGivesOneRecordPerPositionAndTheFinalState)
{
    // Order 500 gets a second position with quantity 3. Its first position, with quantity 6, is
    // not created in this test but is taken over below as well.
    position(2, 500, 2, QStringLiteral("A-1"), 3, 0);
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    EdiStandIn edi;
    // address version 0: no partner, nothing offered
    EXPECT_FALSE(lieferavis::_EDI_Partner_Ermitteln(ls, &edi)->Gefunden);
    exec(QStringLiteral("update LIEFKOPF set ADRESSE_VERSION = 1 where LIEFSCHNR = %1").arg(ls));
    // Two answers are nested here: the result says whether the partner could be looked up,
    // Gefunden whether there is one. Both are checked before the partner is used.
    const auto gelesen = lieferavis::_EDI_Partner_Ermitteln(ls, &edi);
    ASSERT_TRUE(gelesen);
    const auftragbelege::TEdiPartner partner = *gelesen;
    ASSERT_TRUE(partner.Gefunden);
    EXPECT_TRUE(*lieferavis::_DESADV_Anbieten(partner, &edi));
    edi.Desadv = false;
    // The star reads the answer inside the result, so this expects a "no" rather than a failed
    // query.
    EXPECT_FALSE(*lieferavis::_DESADV_Anbieten(partner, &edi));

    QList<QVariantMap> saetze;
    // The writer keeps each record and answers a default TErgebnis, which counts as success.
    const auto schreiben = [&](const QVariantMap& s) {
        saetze << s;
        return TErgebnis<>();
    };
    // ORDERSP is refused without a trace: the two records and the two states checked further down
    // come from the DESADV call alone. Desadv is still false here, so creating does not repeat the
    // offer check; a caller has to ask _DESADV_Anbieten itself.
    EXPECT_FALSE(lieferavis::_DESADV_Erzeugen(ls, QStringLiteral("ORDERSP"), partner, edi, schreiben));
    ASSERT_TRUE(lieferavis::_DESADV_Erzeugen(ls, QStringLiteral("DESADV"), partner, edi, schreiben));
    ASSERT_EQ(saetze.size(), 2);
    EXPECT_EQ(saetze.at(0).value(QStringLiteral("nummer_edi_out")).toInt(), 41);
    EXPECT_EQ(saetze.at(1).value(QStringLiteral("lfd_nr")).toInt(), 2);
    EXPECT_EQ(saetze.at(0).value(QStringLiteral("artikel_nr_fremd")).toString(), QStringLiteral("K-A-1"));
    EXPECT_EQ(saetze.at(0).value(QStringLiteral("meng_einh_iso")).toString(), QStringLiteral("PCE"));
    EXPECT_EQ(saetze.at(0).value(QStringLiteral("kunde_land_iso")).toString(), QStringLiteral("DE"));
    EXPECT_DOUBLE_EQ(saetze.at(0).value(QStringLiteral("menge")).toDouble(), 6);
    // The exact list pins the number of state changes and their order: 1200 first, 1150 last when
    // all records were written.
    EXPECT_EQ(edi.Status, QList<int>({1200, 1150}));

    // a failed write leaves the transfer in the error state, answered
    edi.Status.clear();
    // The writer refuses the very first record, which must end the job with 1199 in place of 1150.
    const TErgebnis<> fehlgeschlagen =
        lieferavis::_DESADV_Erzeugen(ls, QStringLiteral("DESADV"), partner, edi, [](const QVariantMap&) {
            return TErgebnis<>::Fehler(QStringLiteral("Zeile abgelehnt"), QStringLiteral("gesperrt"));
        });
    EXPECT_EQ(fehlgeschlagen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlgeschlagen.Meldung(), QStringLiteral("Der EDI-Lieferavis (DESADV) konnte nicht vollständig erstellt werden."));
    // the writer's reason stays as the detail
    EXPECT_EQ(fehlgeschlagen.Detail(), QStringLiteral("Zeile abgelehntgesperrt"));
    EXPECT_EQ(edi.Status, QList<int>({1200, 1199}));

    // a code that cannot be read writes no record with an empty code: a
    // country stops before the job, a unit leaves the job in the error state
    saetze.clear();
    for (const bool land : {true, false}) {
        SCOPED_TRACE(land ? "country" : "unit");
        edi.Status.clear();
        // Exactly one of the two lookups fails in each pass, so the detail text and the states can
        // be assigned to it.
        edi.LandFehler = land;
        edi.EinheitFehler = !land;
        const TErgebnis<> r = lieferavis::_DESADV_Erzeugen(ls, QStringLiteral("DESADV"), partner, edi, schreiben);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Der EDI-Lieferavis (DESADV) konnte nicht vollständig erstellt werden."));
        EXPECT_EQ(r.Detail(), land ? QStringLiteral("Land unlesbargesperrt") : QStringLiteral("Einheit unlesbargesperrt"));
        EXPECT_EQ(edi.Status, land ? QList<int>() : QList<int>({1200, 1199}));
    }
    // The list was emptied before the loop and not inside it, so this covers both passes.
    EXPECT_TRUE(saetze.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Lieferavis, ANoteWithoutPositionsEndsInTheFinalStateWithoutRecords)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    exec(QStringLiteral("update LIEFKOPF set ADRESSE_VERSION = 1 where LIEFSCHNR = %1").arg(ls));
    EdiStandIn edi;
    const auftragbelege::TEdiPartner partner = lieferavis::_EDI_Partner_Ermitteln(ls, &edi).wert();
    // Counts calls of the writer, which must not be called when there is no position. The job is
    // still opened and closed with 1150, not left in the error state.
    int saetze = 0;
    ASSERT_TRUE(lieferavis::_DESADV_Erzeugen(ls, QStringLiteral("DESADV"), partner, edi, [&](const QVariantMap&) {
        ++saetze;
        return TErgebnis<>();
    }));
    EXPECT_EQ(saetze, 0);
    EXPECT_EQ(edi.Status, QList<int>({1200, 1150}));
}

} // namespace
