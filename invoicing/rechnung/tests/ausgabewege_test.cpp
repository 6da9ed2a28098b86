// The invoice window's ways into other areas: the outbox's dispatch id on
// loading and the archive's side of the scan hand-over, with typed
// stand-ins, and the print dialog's EDI history of VDA invoices through the
// EDI area itself.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTreeWidget>

#include "core/data/testing/werterledigt.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/testing/archivuebergabe_attrappe.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/rechnung/frechnung.h"
#include "output/print/raveprintdialog.h"
#include "platform/vcl/form.h"

// Tests what the invoice window exchanges with the outbox, the EDI area and the archive, against a
// real test database. The fixture registers the window under its class name, and oeffnen creates
// it through the form register. Test doubles write what they receive into the static members of
// Protokoll, which SetUp resets for each test. The tests prepare rows by SQL before opening or
// querying the window, then check both the stored rows and the recorded calls.
void Formulare_Rechnung_Registrieren(TFormularRegister& r);
// the EDI area: its windows (the viewer) and its interfaces
void Formulare_EDI_Fenster_Registrieren(TFormularRegister& r);
void Schnittstellen_EDI_Registrieren(TFormularRegister& r);

namespace {

// what the stand-ins were told
struct Protokoll {
    // Static, because the recording lambda in scanNotieren captures nothing and has no other place
    // to write to.
    static inline QStringList zeilen;
    static inline int naechsteId = 41;
};

// the outbox: its dispatch numbers counted up, -1 (none drawn) while the
// next one is 0
class Postausgang : public IPostausgang {
public:
    int Offene_Versandauftraege(const QString&) override { return 0; }
    // The first call returns 41 and leaves 42 for the next, so a second draw would show up as a
    // different number in the head.
    int Neue_MailVersand_ID() override { return Protokoll::naechsteId > 0 ? Protokoll::naechsteId++ : -1; }
};

// the archive's side of the scan hand-over: notes the hand-over and its rows
void scanNotieren(TArchivuebergabeAttrappe& archiv)
{
    archiv.Scan = [](int gruppe, const QString& datum, const QString& nr, const QString& text,
                     const QList<TArchivIndexZeile>& zeilen) {
        // The first arg fills %1; the other three values go in together, so a percent sign inside
        // one of them is not taken for a placeholder.
        Protokoll::zeilen << QStringLiteral("Scan %1|%2|%3|%4").arg(gruppe).arg(datum, nr, text);
        for (const TArchivIndexZeile& z : zeilen)
            Protokoll::zeilen << TArchivuebergabeAttrappe::Zeile(z);
        return true;
    };
}

// Keeps one invoice window at a time. The QPointer turns null if the window is deleted elsewhere,
// so neither oeffnen nor TearDown frees it twice.
class Ausgabewege : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        Formulare_Rechnung_Registrieren(Formularregister());
        Protokoll::zeilen.clear();
        Protokoll::naechsteId = 41;
    }
    void TearDown() override
    {
        // The driver is shared by all forms and may still hold a reference to a local list of the
        // test that has just ended, so it is removed before the window is freed.
        mv::vcl::Form::setModalDriver(nullptr);
        if (m_form)
            m_form->free();
        // The window goes first and the services after it, and the base class ends last.
        Schnittstellen().Dienste_Freigeben();
        RechnungTest::TearDown();
    }
    // Frees the window before, then creates one for the given invoice. The result is null if the
    // register yields no TFRechnung.
    TFRechnung* oeffnen(int nr)
    {
        if (m_form)
            m_form->free();
        // The number reaches the new window through this global, so it must be set before erzeugen
        // and cleared right after, or windows created later would find it too.
        Formular_Schluessel_2 = QString::number(nr);
        m_form = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr));
        Formular_Schluessel_2.clear();
        if (m_form)
            m_form->show();
        return m_form;
    }
    QPointer<TFRechnung> m_form;
};

TEST_F(Ausgabewege, AMailedInvoiceWithoutDispatchIdGetsOneOnLoadingAndKeepsIt)
{
    // id is SQL text placed into the update unquoted, so "null" and "7" both work. An invalid
    // erwartet means that the column has to stay null.
    struct Fall {
        const char* name;
        const char* mail;
        const char* id;
        bool postausgang;
        QVariant erwartet;
    };
    const Fall faelle[] = {
        {"mailed, none yet", "J", "null", true, 41},
        {"not mailed", "N", "null", true, QVariant()},
        {"has one", "J", "7", true, 7},
        {"no number drawn", "J", "null", false, QVariant()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // With 0 the outbox returns -1, the case in which no number could be drawn.
        Protokoll::naechsteId = fall.postausgang ? 41 : 0;
        Postausgang postausgang;
        Schnittstellen().setzen<IPostausgang>(postausgang);
        const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        // Written straight to the table before the window opens, so loading meets the head in
        // exactly this state.
        exec(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = '%1', MAILVERSAND_ID = %2 where RECHNR = %3")
                 .arg(QLatin1String(fall.mail), QLatin1String(fall.id))
                 .arg(r));
        ASSERT_NE(oeffnen(r), nullptr);
        // Checks both directions at once: null where no id is expected, and not null where one is.
        EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).isNull(), !fall.erwartet.isValid());
        if (fall.erwartet.isValid())
            EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).toInt(), fall.erwartet.toInt());
        // loading again takes no second id
        ASSERT_TRUE(m_form->_Rechnung_Laden(r));
        // A second draw would have replaced 41 by 42; the given 7 has to survive as well.
        if (fall.erwartet.isValid())
            EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).toInt(), fall.erwartet.toInt());
        // The outbox is a local of this pass, so it leaves the register before it is destroyed.
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
    }
}

// Runs one history entry through its life: not there, listed, shown, marked as deleted, and
// finally a deletion that the database refuses.
TEST_F(Ausgabewege, ThePrintDialogsEdiHistoryShowsAndDeletesThroughTheEdiArea)
{
    Formulare_EDI_Fenster_Registrieren(Formularregister());
    Schnittstellen_EDI_Registrieren(Formularregister());
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    // the dialog is set up and closed without output; the dialogs it opens are named
    QStringList dialoge;
    // Answers each modal form with Cancel and notes its class name; without it the test would wait
    // for a user.
    mv::vcl::Form::setModalDriver([&dialoge](mv::vcl::Form& d) {
        dialoge << QString::fromLatin1(d.metaObject()->className());
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->_Drucken();
    ASSERT_NE(f->RavePrintDialog, nullptr);
    TRavePrintDialog& d = *f->RavePrintDialog;
    // The history is reached through these callbacks, which the window has to have set on the
    // dialog; the test calls them as the dialog would.
    ASSERT_TRUE(d.OnEDI_GetHistorie && d.OnEDI_ShowEDI && d.OnEDI_DeleteEDI);

    QTreeWidget liste;
    // The list is set up with columns 0 to 4. The head record's number is kept in text 5 of the
    // item, past these columns.
    liste.setColumnCount(5);
    // no VDA invoice yet: an empty history
    ASSERT_TRUE(d.OnEDI_GetHistorie(d, &liste, false));
    EXPECT_EQ(liste.topLevelItemCount(), 0);

    // the invoice's export row, its head record 903 and the service's transfer 70
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, DATEN_EDI) values (70, 1300, 1150, "
                        "'811...')"));
    // The rows form a chain: export row 1 names head 903, and head 903 names transfer 70. The
    // history has to follow it to find both numbers.
    exec(QStringLiteral("insert into EDI_VDA_INVOIC_811 (NUMMER, NUMMER_EDI_OUT) values (903, 70)"));
    exec(QStringLiteral("insert into EDI_VDA_MV_EXPORT (NUMMER, NUMMER_EDI_OUT, MV_RECHNR, TYP_NR, STATUS_NR) values "
                        "(1, 903, %1, 1300, 1150)")
             .arg(r));
    ASSERT_TRUE(d.OnEDI_GetHistorie(d, &liste, false));
    ASSERT_EQ(liste.topLevelItemCount(), 1);
    QTreeWidgetItem* e = liste.topLevelItem(0);
    EXPECT_EQ(e->text(1), QStringLiteral("70"));
    EXPECT_EQ(e->text(5), QStringLiteral("903"));
    // Drops the names noted during _Drucken, so the comparison sees the viewer alone.
    dialoge.clear();
    EXPECT_TRUE(d.OnEDI_ShowEDI(d, e));
    EXPECT_EQ(dialoge, QStringList{QStringLiteral("TFEDI_Viewer")});
    EXPECT_TRUE(d.OnEDI_DeleteEDI(d, e));
    // Deleting marks the export row instead of removing it, and the history then leaves the marked
    // row out.
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_VDA_MV_EXPORT")).toString(), QStringLiteral("J"));
    ASSERT_TRUE(d.OnEDI_GetHistorie(d, &liste, false));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    // a row without numbers reaches nothing
    QTreeWidgetItem leer;
    EXPECT_FALSE(d.OnEDI_ShowEDI(d, &leer));
    EXPECT_FALSE(d.OnEDI_DeleteEDI(d, &leer));
    // a mark the database refuses is reported under the VDA module's routine
    exec(QStringLiteral("update EDI_VDA_MV_EXPORT set SY_GELOESCHT = 'N'"));
    exec(QStringLiteral("create exception TEST_FEHLER 'gesperrt'"));
    exec(QStringLiteral("create trigger TEST_EXPORT for EDI_VDA_MV_EXPORT before update as begin exception TEST_FEHLER; "
                        "end"));
    QTreeWidgetItem gesperrt;
    // Only the head number is filled in, which is all that the deletion needs to reach the export
    // row.
    gesperrt.setText(5, QStringLiteral("903"));
    EXPECT_FALSE(d.OnEDI_DeleteEDI(d, &gesperrt));
    // Exactly one report also shows that the calls with the empty item above failed without
    // reporting anything.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TDM_EDI_VDARechnung._Delete_VDA_Daten"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Löschen der EDI-Daten:")))
        << berichte().first().fehler.toStdString();
}

// Checks the rows handed to the archive word for word, and in their order.
TEST_F(Ausgabewege, TheScanHandOverGetsTheInvoicesHeadAndPositionRows)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(mv::testing::erledigt(m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false)));
    // Runs after _Kunde_Setzen, so the names given here are the ones that count. LBEZEICH is null
    // on purpose: the delivery row must still carry its field, with an empty value.
    exec(QStringLiteral("update RECHKOPF set DMS_GRUPPE_NR = 88, DRUCKDATUM = '2026-03-04', NAME = 'Muster GmbH', "
                        "BEZEICHNUNG = 'Werk 2', LNAME = 'Lager Nord', LBEZEICH = null where RECHNR = %1")
             .arg(r));
    // Order 500/1, purchase order B-77/3 and delivery note 600/2 use different numbers, so a
    // mix-up between the fields would be noticed.
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, "
                        "PREISMENGE, AUFTRAGNR, AUFPOS, BESTELLNR, BESTPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS) values "
                        "(9101, %1, 1, 'A', 'A-1', 1, 10, 1, 500, 1, 'B-77', 3, 600, 2)")
             .arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qvFormData_ESB->OnGetIndexDataForScanSnap);

    // without the archive area the request names its missing module
    f->qvFormData_ESB->OnGetIndexDataForScanSnap(f->qvFormData_ESB);
    EXPECT_TRUE(m_boxen->texts().contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_ExtendedSideBar"))));
    EXPECT_TRUE(Protokoll::zeilen.isEmpty());

    TArchivuebergabeAttrappe archiv;
    scanNotieren(archiv);
    f->qvFormData_ESB->OnGetIndexDataForScanSnap(f->qvFormData_ESB);
    const QString nr = QString::number(r);
    // The list comparison includes the order: the scan line, three K rows for the head, then four
    // P rows for the single position. The stored 2026-03-04 is expected as 04.03.2026.
    EXPECT_EQ(Protokoll::zeilen,
              (QStringList{
                  QStringLiteral("Scan 88|04.03.2026|%1|Rechnung %1").arg(nr),
                  QStringLiteral("Index K|1|1|0|Rechnungsdaten: Datum | Nummer|RECHNUNG_DATUM=04.03.2026,"
                                 "RECHNUNG_NUMMER=%1")
                      .arg(nr),
                  QStringLiteral("Index K|1|1|0|Kundendaten: Nummer | Name | Bezeichnung|KUNDE_NUMMER=10001,"
                                 "KUNDE_NAME=Muster GmbH,KUNDE_BEZEICHNUNG=Werk 2"),
                  QStringLiteral("Index K|1|1|0|Lieferdaten: Name | Bezeichnung|LIEFER_NAME=Lager Nord,LIEFER_BEZEICHNUNG="),
                  QStringLiteral("Index P|0|1|1|Rechnung-Position | Teilenummer|RECHNUNG_POS=1,TEILE_NUMMER=A-1"),
                  QStringLiteral("Index P|0|1|1|Auftragsdaten | Auftrag-Nr | Auftrag-Pos.|AUFTRAG_NUMMER=500,AUFTRAG_POS=1"),
                  QStringLiteral("Index P|0|1|1|Bestelldaten | Bestell-Nr.|BESTELLUNG_NUMMER=B-77,BESTELLUNG_POS=3"),
                  QStringLiteral("Index P|0|1|1|Lieferscheindaten | Bestell-Nr.|LIEFERSCHEIN_NUMMER=600,"
                                 "LIEFERSCHEIN_POS=2")}))
        << Protokoll::zeilen.join('\n').toStdString();
}

} // namespace

