// Printing an order: the confirmation stamp, the archive index and the EDI
// order response written through a recording EDI area.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vdabelege.h"
#include "orders/daten/belege/auftragsbeleg.h"
#include "orders/daten/belege/edischnittstelle.h"
#include "orders/daten/tests/auftragtest.h"

using namespace auftragbelege;

// the EDI area's implementation of its interfaces
void Schnittstellen_EDI_Registrieren(TFormularRegister& r);

namespace {

// the EDI area as the order response sees it, recording every call
class AufzeichnendeEdi : public TEdiAuftragsantwort {
public:
    // The switches below are set by a test before the call; the counters and lists after them are
    // read when it is over.
    bool Partner = true;
    bool Ordersp = true;
    // Number handed out for a new job; -1 plays the case that none could be drawn.
    int Job = 77;
    int FehlerBeiSatz = 0;  // the record (1-based) the writer refuses; 0: none
    bool LandFehler = false;    // the country code cannot be read
    bool EinheitFehler = false; // the unit code cannot be read
    // Counts each search, including those that find nothing, so that 0 proves the EDI area was not
    // asked.
    int Suchen = 0;
    // Records each request for a job, even one answered with -1.
    QList<int> Jobtypen;
    QList<int> Status;
    // Holds accepted records only; a refused one never gets in.
    QList<TEDI_OUT_ORDERSP> Saetze;

    TErgebnis<bool> _EDI_Partner_Suchen(const QString& Art, int, int Typ, const QString& Format, int& SatzNr,
                                        QString& Ftp, QString& Name) override
    {
        ++Suchen;
        // Answers only for the exact kind, type and format, so a wrong argument shows up as a
        // partner not found. The partner's number is not checked.
        if (!Partner || Art != QLatin1String("K") || Typ != 1100 || Format != QLatin1String("EDI"))
            return false;
        SatzNr = 5;
        Ftp = QStringLiteral("ftp-muster");
        Name = QStringLiteral("MUSTER-EDI");
        return true;
    }
    TErgebnis<bool> _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ) override
    {
        // Accepts only the record number 5 given out by the search above, which proves that it was
        // passed on.
        return Ordersp && SatzNr == 5 && Typ == QLatin1String("ORDERSP");
    }
    int _EDI_Transfer_Out_Neu(int Typ, int, int, const QString&) override
    {
        Jobtypen << Typ;
        return Job;
    }
    bool _EDI_Transfer_Out_Status(int, int s) override
    {
        Status << s;
        return true;
    }
    TErgebnis<QString> _Land_ISO(const QString& Land) override
    {
        // Message and detail are given separately, so that a test can see both arrive in the final
        // error.
        if (LandFehler)
            return TErgebnis<>::Fehler(QStringLiteral("Land unlesbar"), QStringLiteral("gesperrt"));
        // Only "D" is translated; another key comes back unchanged, so "A" stays "A".
        return Land == QLatin1String("D") ? QStringLiteral("DE") : Land;
    }
    TErgebnis<QString> _Mengeneinheit_ISO(int MehNr) override
    {
        if (EinheitFehler)
            return TErgebnis<>::Fehler(QStringLiteral("Einheit unlesbar"), QStringLiteral("gesperrt"));
        // Unit 0 or any other unknown unit yields an empty code, which is a successful answer and
        // does not stop the response.
        return MehNr == 1 ? QStringLiteral("PCE") : QString();
    }
    TErgebnis<> _Kundenartikel(const QString&, const QString& ArtikelNr, QString& Fremd, QString& Ident) override
    {
        // Both numbers are built from the article, "A-1" giving "K-A-1" and "ID-A-1", so a value
        // landing in the wrong position's record would be noticed.
        Fremd = QStringLiteral("K-") + ArtikelNr;
        Ident = QStringLiteral("ID-") + ArtikelNr;
        return {};
    }
    TErgebnis<> _EDI_OUT_ORDERSP_Schreiben(const TEDI_OUT_ORDERSP& Satz) override
    {
        // Compares with the running number of the record. With 0 the first half is false and
        // nothing is refused.
        if (FehlerBeiSatz && Satz.value(QStringLiteral("lfd_nr")).toInt() == FehlerBeiSatz)
            return TErgebnis<>::Fehler(QStringLiteral("Zeile abgelehnt"));
        Saetze << Satz;
        return {};
    }
};

// Gives each test order 900 with a filled head and two positions, on top of the database set up by
// AuftragTest.
class Auftragsbeleg : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        kopf(900, QStringLiteral("Auftrag"));
        // ADRESSE_VERSION = 1 is needed for the partner search to run at all. LIEFAD_ANREDE and
        // LIEFADNR are filled while the delivery address itself stays blank, so the tests can see
        // that these two do not count as an address.
        exec(QStringLiteral("update AUFSTAMM set NAME = 'Muster GmbH', BEZEICHNUNG = 'Werk Nord', STRASSE = "
                            "'Hauptstraße 1', LAND = 'D', PLZ = '12345', ORT = 'Musterstadt', BESTELLNR = 'PO-7', "
                            "PROJEKTNR = 'PR-1', NETTOSUMME = 80, ADRESSE_VERSION = 1, LIEFAD_ANREDE = 'Firma', "
                            "LIEFADNR = 3, BESTDATUM = '2026-12-01' where AUFTRAGNR = 900"));
        zeile(1, 900, 1, QStringLiteral("A"), QStringLiteral("A-1"), 5);
        zeile(2, 900, 2, QStringLiteral("A"), QStringLiteral("A-2"), 3);
        // Only position 1 gets a due date; position 2 keeps none and serves the null case.
        exec(QStringLiteral("update AUFPOS set TERMIN = '2027-01-15', MEHNR = 1, BESTPOS = 10 where NUMMER = 1"));
    }
    QVariant kopfWert(const char* spalte) { return feld(QStringLiteral("AUFSTAMM"), QLatin1String(spalte), QStringLiteral("AUFTRAGNR = 900")); }
};

// Stamping depends on the tag and happens once; a later print must leave date and status alone.
TEST_F(Auftragsbeleg, ConfirmationStampByReportTag)
{
    const QDate heute(2026, 12, 14);
    struct Fall {
        int tag;
        bool gestempelt;
    };
    // "AufposListe" (tag 2) changes nothing; "AB_englisch" (tag 1) stamps
    for (const Fall& f : {Fall{2, false}, Fall{1, true}}) {
        SCOPED_TRACE(f.tag);
        // The fallback is the opposite of the expected value, so an error result fails the test
        // instead of passing as false.
        EXPECT_EQ(_AB_Stempeln(900, f.tag, heute, *m_auftrag).wertOder(!f.gestempelt), f.gestempelt);
    }
    EXPECT_EQ(kopfWert("AUFBESTDAT").toDate(), heute);
    EXPECT_EQ(kopfWert("AUFBESTSTATUS").toInt(), 2);
    // a reprint keeps the first date
    exec(QStringLiteral("update AUFSTAMM set AUFBESTSTATUS = 3 where AUFTRAGNR = 900"));
    // Status 3 was set by hand above, so a second stamp would show twice: in the date moved by
    // three days and in a status back at 2.
    EXPECT_FALSE(_AB_Stempeln(900, 1, heute.addDays(3), *m_auftrag).wertOder(true));
    EXPECT_EQ(kopfWert("AUFBESTDAT").toDate(), heute);
    EXPECT_EQ(kopfWert("AUFBESTSTATUS").toInt(), 3);
    // Errors belong in the returned result, so the fixture's list of reports has to stay empty.
    EXPECT_TRUE(berichte().isEmpty());
}

// Covers the second step of the stamp, the customer's date, for a customer with one order and then
// with two.
TEST_F(Auftragsbeleg, FirstConfirmationSetsCustomerSinceOnlyForTheOnlyOrder)
{
    const QDate heute(2026, 12, 14);
    EXPECT_TRUE(_AB_Stempeln(900, 1, heute, *m_auftrag).wertOder(false));
    EXPECT_EQ(feld(QStringLiteral("KUNDEN"), QStringLiteral("DATUM_KUNDE"), QStringLiteral("KUNDENNR = '20001'")).toDate(),
              heute);

    // a customer with two orders keeps no date
    exec(QStringLiteral("update KUNDEN set DATUM_KUNDE = null where KUNDENNR = '20001'"));
    // The date was cleared again, so order 901 meets the same starting point except that the
    // customer now has two orders.
    kopf(901, QStringLiteral("Auftrag"));
    // The stamp on the head does not depend on the number of orders; only the customer's date is
    // withheld.
    EXPECT_TRUE(_AB_Stempeln(901, 1, heute, *m_auftrag).wertOder(false));
    EXPECT_FALSE(feld(QStringLiteral("KUNDEN"), QStringLiteral("DATUM_KUNDE"), QStringLiteral("KUNDENNR = '20001'")).isValid());
}

// Breaks each of the two steps in turn and checks which message comes back and what remains in the
// database.
TEST_F(Auftragsbeleg, StampFailuresAnswerWithoutABox)
{
    const QDate heute(2026, 12, 14);
    // the customer's date fails: the stamp stands, the answer tells it
    exec(QStringLiteral("create exception EX_SEIT 'kein Datum'"));
    // Makes each update of KUNDEN fail while AUFSTAMM remains writable, so the first step succeeds
    // and only the second breaks.
    exec(QStringLiteral("create trigger KUNDEN_SEIT for KUNDEN before update as begin exception EX_SEIT; end"));
    const TErgebnis<bool> seit = _AB_Stempeln(900, 1, heute, *m_auftrag);
    EXPECT_EQ(seit.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(seit.Meldung(), QStringLiteral("Problem beim Setzen des Kundendatums im Kundenstamm (Kunde seit)."));
    // The head was stamped in its own finished transaction and is not undone by the later failure.
    EXPECT_EQ(kopfWert("AUFBESTDAT").toDate(), heute);
    // the head cannot be read: nothing stamped
    dropTableWithDependents(QStringLiteral("AUFSTAMM"));
    // Without the table the select itself fails inside the transaction, which brings the message
    // of the first step.
    const TErgebnis<bool> kopf = _AB_Stempeln(900, 1, heute, *m_auftrag);
    EXPECT_EQ(kopf.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(kopf.Meldung(), QStringLiteral("Problem beim Setzen des Druckdatums der Auftragsbestätigung."));
    EXPECT_TRUE(berichte().isEmpty());
}

// Checks both lists in full, so that a value shifted against its name is caught.
TEST_F(Auftragsbeleg, ArchiveIndexNamesAndValues)
{
    exec(QStringLiteral("update AUFSTAMM set AUFBESTDAT = '2026-12-03', ABRUFAUF = 'N' where AUFTRAGNR = 900"));
    const TDMSIndex i = _DMS_Indexlisten(900, QStringLiteral("Auftrag"), QStringLiteral("PDF"));
    EXPECT_EQ(i.Feldnamen, QStringLiteral("Auftrag_NUMMER;KUNDEN_NUMMER;BESTELL_NUMMER;PROJEKT_NUMMER;"
                                          "RAHMENAUFTRAG_NUMMER;BESTELL_DATUM;AUFTRAGSBESTÄTIGUNG_DATUM;"
                                          "ABRUFAUFTRAG_NUMMER;KUNDEN_NAME;KUNDEN_NAME;AUSGABE_FORMAT"));
    // The two semicolons after "PR-1" are the empty RAHAUFNR. "Muster GmbH" and "Werk Nord" belong
    // to the two KUNDEN_NAME entries, in that order.
    EXPECT_EQ(i.Werte, QStringLiteral("900;20001;PO-7;PR-1;;01.12.2026;03.12.2026;N;Muster GmbH;Werk Nord;PDF"));
    EXPECT_TRUE(i.Stichworte.isEmpty());
}

// Follows the way of the print dialog: find the partner, then ask whether it takes order
// responses.
TEST_F(Auftragsbeleg, OrderResponseOfferedOnlyForAddressVersionAndOrderspPartner)
{
    AufzeichnendeEdi edi;
    TEdiPartner p = _EDI_Partner_Ermitteln(900, &edi).wert();
    EXPECT_TRUE(p.Gefunden);
    EXPECT_EQ(p.SatzNr, 5);
    EXPECT_EQ(p.Name, QStringLiteral("MUSTER-EDI"));
    EXPECT_TRUE(*_ORDERSP_Anbieten(p, &edi));
    // The partner is still found but no longer takes the message type, so the search result alone
    // must not be enough for an offer.
    edi.Ordersp = false;
    EXPECT_FALSE(*_ORDERSP_Anbieten(p, &edi));

    // ADRESSE_VERSION 0: never, the partner is not even looked up
    edi.Ordersp = true;
    // Set back to zero because the first search has already been counted.
    edi.Suchen = 0;
    exec(QStringLiteral("update AUFSTAMM set ADRESSE_VERSION = 0 where AUFTRAGNR = 900"));
    p = _EDI_Partner_Ermitteln(900, &edi).wert();
    EXPECT_FALSE(p.Gefunden);
    EXPECT_EQ(edi.Suchen, 0);
    // The area would say yes again at this point; the false comes from the default partner, which
    // is turned away before the area is asked.
    EXPECT_FALSE(*_ORDERSP_Anbieten(p, &edi));
    // without the EDI area nothing is offered
    EXPECT_FALSE(_EDI_Partner_Ermitteln(900, nullptr)->Gefunden);
    EXPECT_FALSE(*_ORDERSP_Anbieten(p, nullptr));
}

// The full run without errors: one job, its two statuses, the progress steps and the content of
// both records.
TEST_F(Auftragsbeleg, OrderResponseRecordsOneJobNumberedPositions)
{
    AufzeichnendeEdi edi;
    const TEdiPartner p = _EDI_Partner_Ermitteln(900, &edi).wert();
    QList<QPair<int, int>> schritte;
    // another type: nothing done, nothing to tell
    EXPECT_EQ(_ORDERSP_Erzeugen(900, QStringLiteral("DESADV"), p, edi).art(), TErgebnisBasis::Abgebrochen);
    // The type is tested before anything else, so a foreign type does not even draw a job number.
    EXPECT_TRUE(edi.Jobtypen.isEmpty());

    ASSERT_TRUE(_ORDERSP_Erzeugen(900, QStringLiteral("ORDERSP"), p, edi,
                                  [&](int m, int s) { schritte << qMakePair(m, s); })
                    .ok());
    EXPECT_EQ(edi.Jobtypen, QList<int>{1100});
    // Exactly two status calls: 1100 before the first record and 1150 after the last.
    EXPECT_EQ(edi.Status, (QList<int>{1100, 1150}));
    ASSERT_EQ(edi.Saetze.size(), 2);
    // Two positions plus one step for the job make 3.
    EXPECT_EQ(schritte.first(), qMakePair(3, 0));
    EXPECT_EQ(schritte.last(), qMakePair(0, 0));
    // Head values have to be repeated in each record, while lfd_nr counts 1, 2 and the job number
    // stays 77.
    for (int i = 0; i < 2; ++i) {
        const TEDI_OUT_ORDERSP& s = edi.Saetze[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.value(QStringLiteral("lfd_nr")).toInt(), i + 1);
        EXPECT_EQ(s.value(QStringLiteral("nummer_edi_out")).toInt(), 77);
        EXPECT_EQ(s.value(QStringLiteral("edi_name_empfaenger")).toString(), QStringLiteral("MUSTER-EDI"));
        EXPECT_EQ(s.value(QStringLiteral("mv_auftragnr")).toInt(), 900);
        EXPECT_EQ(s.value(QStringLiteral("mv_kundenum")).toInt(), 20001);
        EXPECT_EQ(s.value(QStringLiteral("mv_knd_land_iso")).toString(), QStringLiteral("DE"));
        // blank delivery address: the order's own
        EXPECT_EQ(s.value(QStringLiteral("mv_liefad_name")).toString(), QStringLiteral("Muster GmbH"));
        EXPECT_EQ(s.value(QStringLiteral("mv_liefad_ort")).toString(), QStringLiteral("Musterstadt"));
        EXPECT_EQ(s.value(QStringLiteral("mv_liefad_land_iso")).toString(), QStringLiteral("DE"));
        EXPECT_EQ(s.value(QStringLiteral("mv_liefad_anrede")).toString(), QStringLiteral("Firma"));
        EXPECT_EQ(s.value(QStringLiteral("mv_liefadnr")).toInt(), 3);
    }
    const TEDI_OUT_ORDERSP& a = edi.Saetze[0];
    EXPECT_EQ(a.value(QStringLiteral("mv_pos_artikelnr")).toString(), QStringLiteral("A-1"));
    EXPECT_EQ(a.value(QStringLiteral("mv_pos_artikelnr_fremd")).toString(), QStringLiteral("K-A-1"));
    EXPECT_EQ(a.value(QStringLiteral("mv_pos_identnr")).toString(), QStringLiteral("ID-A-1"));
    // Set to 2027-01-15 in SetUp for position 1 only.
    EXPECT_EQ(a.value(QStringLiteral("mv_pos_termin")).toDate(), QDate(2027, 1, 15));
    EXPECT_EQ(a.value(QStringLiteral("mv_pos_meng_einh_txt")).toString(), QStringLiteral("PCE"));
    EXPECT_EQ(a.value(QStringLiteral("mv_pos_bestpos")).toInt(), 10);
    EXPECT_DOUBLE_EQ(a.value(QStringLiteral("mv_pos_bmenge")).toDouble(), 5);
    // no due date: null
    EXPECT_TRUE(edi.Saetze[1].value(QStringLiteral("mv_pos_termin")).isNull());
    EXPECT_TRUE(berichte().isEmpty());
}

// With at least one of the tested delivery fields filled, the whole block is read from the LIEFAD_
// columns.
TEST_F(Auftragsbeleg, OrderResponseUsesTheDeliveryAddressWhenOneIsGiven)
{
    exec(QStringLiteral("update AUFSTAMM set LIEFAD_NAME = 'Lager Süd', LIEFAD_ORT = 'Südstadt', LIEFAD_LAND = 'A' "
                        "where AUFTRAGNR = 900"));
    AufzeichnendeEdi edi;
    ASSERT_TRUE(_ORDERSP_Erzeugen(900, QStringLiteral("ORDERSP"), _EDI_Partner_Ermitteln(900, &edi).wert(), edi).ok());
    const TEDI_OUT_ORDERSP& s = edi.Saetze.value(0);
    EXPECT_EQ(s.value(QStringLiteral("mv_liefad_name")).toString(), QStringLiteral("Lager Süd"));
    EXPECT_EQ(s.value(QStringLiteral("mv_liefad_ort")).toString(), QStringLiteral("Südstadt"));
    EXPECT_EQ(s.value(QStringLiteral("mv_liefad_land")).toString(), QStringLiteral("A"));
    // The order's own street is "Hauptstraße 1". It must not fill the gap, as that would mix two
    // addresses.
    EXPECT_TRUE(s.value(QStringLiteral("mv_liefad_strasse")).toString().isEmpty());
}

// Three failures at different points: while writing a record, when drawing the job number, and
// while reading the positions.
TEST_F(Auftragsbeleg, OrderResponseWriterFailureMarksTheJobIncomplete)
{
    AufzeichnendeEdi edi;
    // The first record is accepted and the second refused, so the job holds one record and ends
    // with 1199 instead of 1150.
    edi.FehlerBeiSatz = 2;
    const TErgebnis<> r = _ORDERSP_Erzeugen(900, QStringLiteral("ORDERSP"), _EDI_Partner_Ermitteln(900, &edi).wert(), edi);
    EXPECT_EQ(edi.Status, (QList<int>{1100, 1199}));
    EXPECT_EQ(edi.Saetze.size(), 1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), ORDERSP_Fehlertext);
    // the writer's reason stays as the detail
    EXPECT_EQ(r.Detail(), QStringLiteral("Zeile abgelehnt"));

    // no job number: answered, nothing written
    AufzeichnendeEdi ohneJob;
    ohneJob.Job = -1;
    const TErgebnis<> o =
        _ORDERSP_Erzeugen(900, QStringLiteral("ORDERSP"), _EDI_Partner_Ermitteln(900, &ohneJob).wert(), ohneJob);
    EXPECT_TRUE(ohneJob.Saetze.isEmpty());
    // Without a number there is no job whose status could be set, not even to 1199.
    EXPECT_TRUE(ohneJob.Status.isEmpty());
    EXPECT_EQ(o.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(o.Meldung(), QStringLiteral("Problem beim Ermitteln einer neuen Satznummer der Tabelle EDI_TRANSFER_OUT."));

    // the order's positions unreadable: the error with the database's text
    AufzeichnendeEdi ohnePositionen;
    // The partner is looked up before the table is dropped, so the failure can only come from
    // building the response.
    const TEdiPartner partner = _EDI_Partner_Ermitteln(900, &ohnePositionen).wert();
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    const TErgebnis<> d = _ORDERSP_Erzeugen(900, QStringLiteral("ORDERSP"), partner, ohnePositionen);
    EXPECT_EQ(d.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(d.Meldung(), ORDERSP_Fehlertext);
    EXPECT_FALSE(d.Detail().isEmpty());
    // Reading fails before a job is drawn, hence no status call.
    EXPECT_TRUE(ohnePositionen.Status.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// A country or unit code the EDI area cannot read stops the order response
// before its job: no staging row goes out with an empty code.
TEST_F(Auftragsbeleg, OrderResponseStopsWhenACodeCannotBeRead)
{
    // One code fails per round, the country while reading the head and the unit while reading the
    // positions; both must end the same way.
    for (const bool land : {true, false}) {
        SCOPED_TRACE(land ? "country" : "unit");
        AufzeichnendeEdi edi;
        edi.LandFehler = land;
        edi.EinheitFehler = !land;
        const TErgebnis<> r = _ORDERSP_Erzeugen(900, QStringLiteral("ORDERSP"), _EDI_Partner_Ermitteln(900, &edi).wert(), edi);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), ORDERSP_Fehlertext);
        // Message and detail of the lookup run together because they are joined without a
        // separator.
        EXPECT_EQ(r.Detail(), land ? QStringLiteral("Land unlesbargesperrt") : QStringLiteral("Einheit unlesbargesperrt"));
        // Stronger than an empty record list: not even a job was requested.
        EXPECT_TRUE(edi.Jobtypen.isEmpty());
        EXPECT_TRUE(edi.Saetze.isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Auftragsbeleg, WithoutTheEdiModuleThereIsNoInterface)
{
    // Holds only while IEdi is not registered in this process, which is why the next test removes
    // its registration again.
    EXPECT_EQ(_EDI_Modul(), nullptr);
}

// Uses the real EDI area in place of the recording one, so the search runs against partner data in
// the database.
TEST_F(Auftragsbeleg, TheEdiAreaNamesThePartnerOnlyWithItsRecord)
{
    // customer 20001 is an EDI partner of the order response's type
    exec(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME) values (1, 'ABC')"));
    // The number is kept, since the search has to return this same record as SatzNr.
    const int partner = scalar(QStringLiteral("select O_INUMMER from EDI_PARTNER_I('K', 20001, 'MUSTER', "
                                              "'FTP-MUSTER', 'MUSTER-EDI', '', '')"))
                            .toInt();
    // The search asks for format "EDI" and type 1100, so the partner is given both here.
    exec(QStringLiteral("update EDI_PARTNER set EDI_FORMAT = 'EDI' where NUMMER = %1").arg(partner));
    exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(0, %1, 1100, 'N')").arg(partner));
    Schnittstellen_EDI_Registrieren(Formularregister());
    struct Aufraeumen {
        // A destructor does the cleaning so that it also happens when an ASSERT leaves the test
        // early. The registry is shared by the whole process, and leftovers would reach other
        // tests.
        ~Aufraeumen()
        {
            Schnittstellen().Dienste_Freigeben();
            Schnittstellen().entfernen(QLatin1String(IEdi::Name));
            Schnittstellen().entfernen(QLatin1String(IVdaBelege::Name));
        }
    } aufraeumen;
    // Declared after aufraeumen and therefore destroyed before it, so the wrapper is gone before
    // the implementation it refers to is removed.
    const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
    ASSERT_NE(edi, nullptr);

    // the order's customer, asked as customer for the order response
    const TEdiPartner p = _EDI_Partner_Ermitteln(900, edi.get()).wert();
    EXPECT_TRUE(p.Gefunden);
    EXPECT_EQ(p.SatzNr, partner);
    EXPECT_EQ(p.FtpName, QStringLiteral("FTP-MUSTER"));
    EXPECT_EQ(p.Name, QStringLiteral("MUSTER-EDI"));

    // a customer who is no partner and an unknown one are none
    for (const int kunde : {20002, 20003}) {
        SCOPED_TRACE(kunde);
        // Only needed as targets for the outputs; they are not examined, because nothing is
        // promised about them when no partner is found.
        int satz = 0;
        QString ftp, name;
        EXPECT_FALSE(*edi->_EDI_Partner_Suchen(QStringLiteral("K"), kunde, 1100, QStringLiteral("EDI"), satz, ftp, name));
    }
    // Same order, other customer: the address version still allows the search, so the empty result
    // comes from the EDI area itself.
    exec(QStringLiteral("update AUFSTAMM set KUNDENUM = '20002' where AUFTRAGNR = 900"));
    const TEdiPartner ohne = _EDI_Partner_Ermitteln(900, edi.get()).wert();
    EXPECT_FALSE(ohne.Gefunden);
    // The values of a default TEdiPartner, which _ORDERSP_Anbieten turns away.
    EXPECT_EQ(ohne.SatzNr, -1);
    EXPECT_TRUE(ohne.Name.isEmpty());
}

} // namespace

