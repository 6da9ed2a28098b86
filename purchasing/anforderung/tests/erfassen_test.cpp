// The requisition capture dialog against a test database: defaults of a
// new requisition, units, writing and changing rows (empty fields as NULL),
// the refused saves, the right on done flag and links; the demanding
// order's texts from the database; the demand list's order filters and its
// "Neu"/"Ändern" through the dialog.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTextCursor>
#include <QKeyEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QPlainTextEdit>
#include <functional>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/modaltreiber.h"
#include "output/testing/druckfenstertest.h"
#include "purchasing/anforderung/fanforderung.h"
#include "purchasing/anforderung/fanforderungerfassen.h"
#include "purchasing/bestelluebersicht/foffbest.h"

// Registration functions of other areas, declared by hand; the test of the order pickers calls
// them to make those lists known.
void Formulare_Fertigungsuebersicht_Registrieren(TFormularRegister& r);
void Formulare_Auftragsauswahl_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);

namespace {

// Finds a child control by type and object name. A miss is recorded as a failure that names the
// control, but the caller still gets null back and the test goes on.
template <class T>
T* kind(const QObject* o, const char* name)
{
    T* k = o->findChild<T*>(QLatin1String(name));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

// Gives each test the same units and parts and keeps the dialog and the list as members, so that
// TearDown can free whichever of them a test leaves behind. Message boxes and error reports are
// read through the base class.
class AnforderungErfassen : public mv::testing::DruckFensterTest {
protected:
    AnforderungErfassen() : DruckFensterTest(QStringLiteral(MV_EINKAUF_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (801, 'Karton')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (802, 'Stk')"));
        // The three articles cover the unit cases: order unit and stock unit, stock unit only, and
        // neither. BESTELL_ME holds the order unit, MEHNR the stock unit.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, MEHNR, BESTELL_ME) values "
                            "('BEIDE', 'Schraube mit Karton', 802, 801)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, MEHNR, BESTELL_ME) values "
                            "('LAGER', 'Nur Lagereinheit', 802, null)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, MEHNR, BESTELL_ME) values "
                            "('OHNE', 'Ohne Einheit', null, null)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MATBEZEICH, MEHNR) values "
                            "(4711, '4711', 'Blech 2 mm', 802)"));
    }
    void TearDown() override
    {
        // A test that frees the dialog itself has to clear or replace m_dialog afterwards, or the
        // form would be freed a second time here.
        for (mv::vcl::Form* f : {static_cast<mv::vcl::Form*>(m_dialog), static_cast<mv::vcl::Form*>(m_liste)})
            if (f)
                f->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // the dialog shown (not modal) in the mode, as the list sets it
    TFAnforderung_Erfassen* zeigen(int modus, int nummer = -1, int listenart = 0)
    {
        m_dialog = mv::vcl::createForm<TFAnforderung_Erfassen>();
        // Set between creation and show(), as a caller does it. The tests read the filled fields
        // as soon as this method returns, so the dialog has to load during show() and with these
        // values.
        m_dialog->Modus = modus;
        m_dialog->AnforderungNr = nummer;
        m_dialog->Bedarfslistenart = listenart;
        m_dialog->show();
        return m_dialog;
    }
    QString spalte(int nummer, const char* sql)
    {
        // The text may be a column or a whole expression. NULL comes back as "<null>" and so
        // differs from an empty text. In SQL one NULL operand makes a joined text NULL as a whole,
        // which is why some callers wrap a column in coalesce.
        const QVariant v = scalar(QStringLiteral("select %1 from ANFORDERUNG where NUMMER = %2")
                                      .arg(QLatin1String(sql))
                                      .arg(nummer));
        return v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed();
    }
    void anforderung(int nummer, const QString& werte)
    {
        // The caller supplies the fifteen values after NUMMER as finished SQL, in the order of
        // this column list. They are inserted last, so a percent sign in them can't be taken for a
        // placeholder.
        exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, ERLEDIGT, "
                            "BENUTZER, OBERAUFART, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, BESTELLNR, BESTPOS) "
                            "values (%1, %2)")
                 .arg(nummer)
                 .arg(werte));
    }
    TFAnforderung_Erfassen* m_dialog = nullptr;
    TFAnforderung* m_liste = nullptr;
};

// Checks the defaults before anything is typed, then fills in a material, saves, and reads the row
// back from the table. At the end a second dialog shows that the production list starts with
// another kind.
TEST_F(AnforderungErfassen, NewRequisitionStartsWithItsDefaultsAndIsWrittenWithEmptyFieldsAsNull)
{
    TFAnforderung_Erfassen* d = zeigen(0);
    EXPECT_EQ(d->caption(), QStringLiteral("Bedarfsliste: Neue Anforderung erfassen"));
    // from the purchasing list a material; from the production list an
    // article made in house
    EXPECT_EQ(d->Teileart(), QStringLiteral("M"));
    // The letter and the index describe the same choice and have to agree: in the order A, K, D, M
    // the letter M has index 3.
    EXPECT_EQ(d->Teileart_Index, 3);
    EXPECT_EQ(d->lbl_TeileNr->text(), QStringLiteral("Materialnummer"));
    EXPECT_EQ(fensterbau::datum(d->dtp_Datum), QDate::currentDate());
    EXPECT_FALSE(fensterbau::datum(d->dtp_Termin).isValid());
    EXPECT_EQ(d->edt_Anwender->text(), QStringLiteral("TESTER"));
    EXPECT_EQ(d->edt_Menge->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->Oberauftragsart(), QStringLiteral("F"));
    EXPECT_FALSE(d->chbx_Erledigt->isChecked());

    // The blanks are deliberate: after the look-up the field has to hold the bare number, and the
    // same bare number is expected in the row.
    d->edt_TeileNr->setText(QStringLiteral(" 4711 "));
    d->_Teilebezeichnung_Anzeigen();
    d->_Mengeneinheit_Ermitteln(-1);
    EXPECT_EQ(d->edt_TeileNr->text(), QStringLiteral("4711"));
    EXPECT_EQ(d->mem_TeileBezeichnung->toPlainText(), QStringLiteral("Blech 2 mm"));
    EXPECT_EQ(d->edt_Mengeneinheit->text(), QStringLiteral("Stk"));
    // Typed with a point although the field shows its own values with a comma ("0,00"); the row
    // must hold 12.50.
    d->edt_Menge->setText(QStringLiteral("12.5"));
    // Takes away the default F, so that the order kind is among the empty fields checked further
    // down.
    d->Oberauftragsart_Setzen(QString());
    // A refused save gives its reason in a message box, so the box texts go into the failure
    // output.
    ASSERT_TRUE(d->_Speichern()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const int nr = d->AnforderungNr;
    ASSERT_GT(nr, 0);
    EXPECT_FALSE(d->Abgebrochen);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(spalte(nr, "TEILEART || '|' || TEILENR || '|' || cast(MENGE as numeric(18, 2)) || '|' || MEHNR || '|' || BENUTZER || '|' || "
                         "ERLEDIGT"),
              QStringLiteral("M|4711|12.50|802|TESTER|N"));
    EXPECT_EQ(spalte(nr, "cast(DATUM as date)"), QDate::currentDate().toString(Qt::ISODate));
    // None of these fields holds a value at saving. An empty text or a 0 in the row would fail
    // here, because spalte turns only NULL into "<null>".
    for (const char* leer : {"TERMIN", "OBERAUFART", "OBERAUFNR", "OBERAUFPOS", "BESTELLNR", "BESTPOS", "UNTERAUFNR",
                             "UNTERAUFPOS"})
        EXPECT_EQ(spalte(nr, leer), QStringLiteral("<null>")) << leer;

    // the production list starts with a manufactured part
    m_dialog->free();
    m_dialog = nullptr;
    abarbeiten();
    // List kind 1 changes the default kind from M to A, and the labels of the part fields follow
    // it.
    EXPECT_EQ(zeigen(0, -1, 1)->Teileart(), QStringLiteral("A"));
    EXPECT_EQ(m_dialog->lbl_TeileBezeichnung->text(), QStringLiteral("Artikelbezeichnung"));
}

TEST_F(AnforderungErfassen, EnterMovesToTheNextFieldPastTheRemark)
{
    TFAnforderung_Erfassen* d = zeigen(0);
    d->activateWindow();
    // Sends the key straight to the widget, so the test needs no real keyboard focus on the
    // window. For the same reason the checks ask the dialog for its focus widget and not the
    // application.
    const auto enter = [](QWidget* w) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &taste);
    };
    d->edt_Anwender->setFocus();
    enter(d->edt_Anwender);
    EXPECT_EQ(d->focusWidget(), d->chbx_Erledigt);
    // the remark comes next in the order of the fields: Enter passes it
    enter(d->chbx_Erledigt);
    // Only the remark and the old field are ruled out. The field that does get the focus isn't
    // named, so moving the fields behind the remark doesn't break the test.
    EXPECT_NE(d->focusWidget(), d->red_Bemerkung);
    EXPECT_NE(d->focusWidget(), d->chbx_Erledigt);
    // in the remark Enter is a line break
    d->red_Bemerkung->setFocus();
    d->red_Bemerkung->setPlainText(QStringLiteral("a"));
    // setPlainText leaves the cursor at the start; without this step the line break would land
    // before the letter and give "\na".
    d->red_Bemerkung->moveCursor(QTextCursor::End);
    enter(d->red_Bemerkung);
    EXPECT_EQ(d->focusWidget(), d->red_Bemerkung);
    EXPECT_EQ(d->red_Bemerkung->toPlainText(), QStringLiteral("a\n"));
}

TEST_F(AnforderungErfassen, TheOrderUnitOfThePartWinsOverItsStockUnit)
{
    // One look-up: the kind letter, the part number, and the unit text and unit number expected
    // for them.
    struct Fall {
        const char* art;
        const char* teil;
        const char* einheit;
        int nummer;
    };
    // BEIDE as K has both units and gets the order unit 801, while LAGER falls back to its stock
    // unit 802. BEIDE as M gets none, since the number exists only as an article here, and without
    // a kind there is no unit either.
    const Fall faelle[] = {
        {"K", "BEIDE", "Karton", 801},
        {"D", "LAGER", "Stk", 802},
        {"A", "OHNE", "<nicht angegeben>", -1},
        {"A", "GIBTESNICHT", "<nicht angegeben>", -1},
        {"M", "4711", "Stk", 802},
        {"M", "BEIDE", "<nicht angegeben>", -1},
        {"", "BEIDE", "<nicht angegeben>", -1},
    };
    TFAnforderung_Erfassen* d = zeigen(0);
    for (const Fall& f : faelle) {
        d->Teileart_Setzen(QLatin1String(f.art));
        d->edt_TeileNr->setText(QLatin1String(f.teil));
        EXPECT_EQ(d->_Mengeneinheit_Ermitteln(-1), f.nummer) << f.art << f.teil;
        EXPECT_EQ(d->edt_Mengeneinheit->text(), QLatin1String(f.einheit)) << f.art << f.teil;
        // The kept number is checked for each case because one dialog runs through all of them:
        // 802 from LAGER must not survive into the case of OHNE, which expects -1.
        EXPECT_EQ(d->Mengeneinheit_Nummer(), f.nummer);
    }
    // by its number
    EXPECT_EQ(d->_Mengeneinheit_Ermitteln(801), 801);
    EXPECT_EQ(d->edt_Mengeneinheit->text(), QStringLiteral("Karton"));
    // A unit number without a row in MENGEINH counts as no unit.
    EXPECT_EQ(d->_Mengeneinheit_Ermitteln(999), -1);

    // a part without a unit is written without one
    d->Teileart_Setzen(QStringLiteral("A"));
    d->edt_TeileNr->setText(QStringLiteral("OHNE"));
    d->_Mengeneinheit_Ermitteln(-1);
    // The quantity is still the default 0,00, so a quantity of zero doesn't stop a save. The unit
    // -1 of the dialog must reach the row as NULL and not as a number.
    ASSERT_TRUE(d->_Speichern());
    EXPECT_EQ(spalte(d->AnforderungNr, "MEHNR"), QStringLiteral("<null>"));
}

TEST_F(AnforderungErfassen, RefusedSavesKeepTheDialogOpenAndWriteNothing)
{
    TFAnforderung_Erfassen* d = zeigen(0);
    // Taken before the first attempt and compared again after the failed insert and after
    // "Abbrechen", so a row written by one of the attempts would be noticed.
    const int vorher = anzahl(QStringLiteral("select count(*) from ANFORDERUNG"));

    // no part number; no kind
    d->edt_TeileNr->clear();
    EXPECT_FALSE(d->_Speichern());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie Teileart und Teilenummer an.")));
    d->edt_TeileNr->setText(QStringLiteral("BEIDE"));
    d->Teileart_Setzen(QString());
    // Both refusals give the same message. Without this the box from the first attempt would
    // satisfy the check of the second.
    m_boxen->clear();
    EXPECT_FALSE(d->_Speichern());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie Teileart und Teilenummer an.")));

    // a quantity that is no number is reported with the insert's label
    d->Teileart_Setzen(QStringLiteral("K"));
    // Kind and part are valid by now, so the save gets past the first check and fails on turning
    // the quantity into a number. That failure is expected as an error report under the name of
    // the insert routine.
    d->edt_Menge->setText(QStringLiteral("viel"));
    EXPECT_FALSE(d->_Speichern());
    ASSERT_FALSE(berichte().isEmpty());
    EXPECT_EQ(berichte().last().routine, QStringLiteral("TFAnforderung_Erfassen._Insert_Anforderung()"));
    EXPECT_TRUE(berichtTexte().last().contains(QStringLiteral("Problem ein Speichern der neuen Anforderung.")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), vorher);

    // "Abbrechen" says so and writes nothing
    d->btn_Abbrechen->click();
    // Still works after the refused saves, which left the dialog open with its input.
    EXPECT_TRUE(d->Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), vorher);
}

// Loads a fully linked requisition, clears some fields, changes others and leaves the rest alone;
// the row afterwards has to show all three effects.
TEST_F(AnforderungErfassen, ChangingARequisitionRewritesItsFieldsAndClearedOnesBecomeNull)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME, PLZ_ORT) values (300, '10001', "
                        "'Muster GmbH', '12345 Musterstadt')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, ARTIKELBEZCHAR) values "
                        "(93001, 300, 2, 'A', 'BEIDE', 'Schraube mit Karton')"));
    // In the order of the column list: demanding customer order 300/2, no production order,
    // purchase position 77/1. Order and position were created above, so their texts can be shown.
    anforderung(501, QStringLiteral("'K', 'BEIDE', 3, 801, '2026-03-05', '2026-01-10', 'N', 'ANNA', 'K', 300, 2, "
                                    "null, null, 77, 1"));
    TFAnforderung_Erfassen* d = zeigen(1, 501);
    EXPECT_EQ(d->caption(), QStringLiteral("Bedarfsliste: Anforderung ändern"));
    EXPECT_EQ(d->Teileart(), QStringLiteral("K"));
    EXPECT_EQ(d->edt_Anwender->text(), QStringLiteral("ANNA"));
    EXPECT_EQ(d->edt_Mengeneinheit->text(), QStringLiteral("Karton"));
    EXPECT_EQ(d->edt_Menge->text(), QStringLiteral("3,00"));
    EXPECT_EQ(fensterbau::datum(d->dtp_Termin), QDate(2026, 3, 5));
    EXPECT_EQ(fensterbau::datum(d->dtp_Datum), QDate(2026, 1, 10));
    EXPECT_EQ(d->edt_BestellNr->text(), QStringLiteral("77"));
    EXPECT_EQ(d->Oberauftragsart(), QStringLiteral("K"));
    // the demanding order's texts
    EXPECT_TRUE(d->lbl_KundenDaten->text().contains(QStringLiteral("Muster GmbH"))) << d->lbl_KundenDaten->text().toStdString();
    EXPECT_EQ(d->lbl_TeileDaten->text(), QStringLiteral("BEIDE"));
    EXPECT_EQ(d->red_TeileDaten->toPlainText(), QStringLiteral("Schraube mit Karton"));

    // cleared date and purchase link become NULL; the order kind emptied
    // with its fields
    fensterbau::datumLeeren(d->dtp_Termin);
    d->edt_BestellNr->clear();
    d->edt_BestellPos->clear();
    // Laedt marks the time in which the dialog fills itself. It has to be false here, so that the
    // change of the order kind counts as one made by the user.
    d->Laedt = false;
    // Number 300 belongs to a customer order and means nothing among production orders, so the
    // change from K to F is expected to drop the number and the customer text shown for it.
    d->Oberauftragsart_Setzen(QStringLiteral("F"));
    EXPECT_TRUE(d->edt_OberAuftragNr->text().isEmpty());
    EXPECT_TRUE(d->lbl_KundenDaten->text().isEmpty());
    // Written in the application's default locale, so the decimal sign may be a comma or a point;
    // the row must hold 7.25 in both cases.
    d->edt_Menge->setText(QLocale().toString(7.25, 'f', 2));
    d->chbx_Erledigt->setChecked(true);
    // This test creates no production order 60; the link is expected in the row as typed.
    d->edt_UnterAuftragNr->setText(QStringLiteral("60"));
    d->edt_UnterAuftragPos->setText(QStringLiteral("1"));
    // The key of the record base has to name the same requisition as AnforderungNr, or the save
    // would go to another row.
    EXPECT_EQ(d->Schluessel(), QStringLiteral("501"));
    ASSERT_TRUE(d->_Speichern()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d->AnforderungNr, 501);
    EXPECT_EQ(spalte(501, "TERMIN"), QStringLiteral("<null>"));
    EXPECT_EQ(spalte(501, "BESTELLNR"), QStringLiteral("<null>"));
    // Unit and user weren't touched after loading. 801 and ANNA in the row show that the update
    // keeps loaded values and doesn't put the defaults of a new requisition in their place.
    EXPECT_EQ(spalte(501, "cast(MENGE as numeric(18, 2)) || '|' || ERLEDIGT || '|' || OBERAUFART || '|' || UNTERAUFNR || '|' || UNTERAUFPOS || "
                          "'|' || MEHNR || '|' || BENUTZER"),
              QStringLiteral("7.25|J|F|60|1|801|ANNA"));
    // The coalesce makes this check pass for NULL as well as for a stored -1; what matters is that
    // 300 is gone.
    EXPECT_EQ(spalte(501, "coalesce(OBERAUFNR, -1)"), QStringLiteral("-1"));
}

TEST_F(AnforderungErfassen, DoneFlagAndLinksNeedTheRightOnTheirControls)
{
    // Starts with done flag N, purchase position 12/3 and no production order. The update at the
    // end of the loop restores the guarded fields, so each case begins from the same state.
    anforderung(502, QStringLiteral("'M', '4711', 5, 802, null, current_date, 'N', 'ANNA', null, null, null, null, "
                                    "null, 12, 3"));
    // aendern makes the guarded change, steuerelement returns the control that carries the right,
    // and meldung is the part of the message that names the field.
    struct Fall {
        const char* name;
        std::function<void(TFAnforderung_Erfassen*)> aendern;
        QWidget* (*steuerelement)(TFAnforderung_Erfassen*);
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Erledigt", [](TFAnforderung_Erfassen* d) { d->chbx_Erledigt->setChecked(true); },
         [](TFAnforderung_Erfassen* d) -> QWidget* { return d->chbx_Erledigt; }, "das Erledigt-Kennzeichen"},
        {"Bestellung", [](TFAnforderung_Erfassen* d) { d->edt_BestellNr->setText(QStringLiteral("13")); },
         [](TFAnforderung_Erfassen* d) -> QWidget* { return d->edt_BestellNr; }, "die zugeordnete Bestellung"},
        {"Fertigungsauftrag", [](TFAnforderung_Erfassen* d) { d->edt_UnterAuftragNr->setText(QStringLiteral("9")); },
         [](TFAnforderung_Erfassen* d) -> QWidget* { return d->edt_UnterAuftragNr; },
         "den zugeordneten Fertigungsauftrag"},
    };
    // Each case saves three times: another field without the right, which passes; the guarded
    // field without the right, which is refused; and the same change once the control is enabled.
    for (const Fall& f : faelle) {
        TFAnforderung_Erfassen* d = zeigen(1, 502);
        // the rights module disabled the control
        f.steuerelement(d)->setEnabled(false);
        // other fields may change
        d->edt_Menge->setText(QStringLiteral("6"));
        ASSERT_TRUE(d->_Speichern()) << f.name;
        EXPECT_EQ(spalte(502, "cast(MENGE as integer)"), QStringLiteral("6"));
        // The next step needs a new dialog that loads the row again, so that the guarded value is
        // compared with what is stored now.
        m_dialog->free();
        abarbeiten();

        d = zeigen(1, 502);
        f.steuerelement(d)->setEnabled(false);
        // setText and setChecked work on a disabled control too. The refusal therefore can't come
        // from the widget; it has to come from comparing with the loaded value while saving.
        f.aendern(d);
        // Leaves only the boxes of the next save, so the message found belongs to this case.
        m_boxen->clear();
        EXPECT_FALSE(d->_Speichern()) << f.name;
        EXPECT_TRUE(m_boxen->contains(QLatin1String(f.meldung))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        // UNTERAUFNR is NULL in this row and would make the joined text NULL, so coalesce shows it
        // as -1. The expected N|12|-1 is the state before the attempt.
        EXPECT_EQ(spalte(502, "ERLEDIGT || '|' || BESTELLNR || '|' || coalesce(UNTERAUFNR, -1)"),
                  QStringLiteral("N|12|-1"));
        // with the right it goes through
        f.steuerelement(d)->setEnabled(true);
        // Same dialog and same pending change: the refusal kept the input, and enabling the
        // control is all that was added.
        EXPECT_TRUE(d->_Speichern()) << f.name;
        // Puts the guarded fields back to the values the next case expects to load.
        exec(QStringLiteral("update ANFORDERUNG set ERLEDIGT = 'N', BESTELLNR = 12, UNTERAUFNR = null where NUMMER = 502"));
        m_dialog->free();
        m_dialog = nullptr;
        abarbeiten();
    }
}

// Asks the stored procedure directly for each kind of order first, then looks at what the dialog
// makes of the answers.
TEST_F(AnforderungErfassen, DemandingOrderTextsComeFromTheDatabase)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME, PLZ_ORT) values (310, '10002', 'Kunde Zwei', "
                        "null)"));
    // Position 1 of order 310 exists twice, as a text row of kind T and as an article row of kind
    // A. The first case expects LAGER, so the text row has to be passed over.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, ARTIKELBEZCHAR) values "
                        "(93101, 310, 1, 'T', null, 'nur Text')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, ARTIKELBEZCHAR) values "
                        "(93102, 310, 1, 'A', 'LAGER', 'Lagerteil')"));
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR) values (61)"));
    // Order 61 names customer order 310 as the one above it, so its customer text is expected from
    // there. Order 62 has no such link and only its own KUNDE 'Lager'.
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, OBERAUFTRAGNR, "
                        "OBERAUFTRAGART) values (96101, 61, 1, 'BEIDE', 'Baugruppe', 310, 'K')"));
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR) values (62)"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, KUNDE) values "
                        "(96201, 62, 3, 'OHNE', 'Lagerfertigung', 'Lager')"));
    struct Fall {
        const char* art;
        int nr, pos;
        const char* kunde;  // contained
        const char* teil;
        const char* text;
    };
    // Position -1 asks for the order alone and gives the customer without a part. The unknown
    // order 999 and the unknown kind X have to give three empty texts.
    const Fall faelle[] = {
        {"K", 310, 1, "Kunde Zwei", "LAGER", "Lagerteil"},
        {"K", 310, -1, "Kunde Zwei", "", ""},
        {"F", 61, 1, "Kunde Zwei", "BEIDE", "Baugruppe"},
        {"F", 62, 3, "Lager", "OHNE", "Lagerfertigung"},
        {"K", 999, 1, "", "", ""},
        {"X", 310, 1, "", "", ""},
    };
    for (const Fall& f : faelle) {
        const QString sql = QStringLiteral("select O_CKUNDENDATEN || '|' || O_CTEILENUMMER || '|' || O_CTEILEBEZEICHNUNG "
                                           "from ANFORDERUNG_OBERAUFTRAG_DATEN('%1', %2, %3)")
                                .arg(QLatin1String(f.art))
                                .arg(f.nr)
                                .arg(f.pos);
        // A row has to come back even when nothing is found, and with empty texts in place of
        // NULL: one NULL would void the joined text, and the split would give one piece instead of
        // three.
        const QStringList teile = scalar(sql).toString().split(QLatin1Char('|'));
        ASSERT_EQ(teile.size(), 3) << f.art << f.nr;
        EXPECT_TRUE(teile[0].contains(QLatin1String(f.kunde))) << teile[0].toStdString();
        // contains() is true for an empty search text, so the cases without a customer need this
        // second check.
        if (QLatin1String(f.kunde).isEmpty())
            EXPECT_TRUE(teile[0].isEmpty()) << teile[0].toStdString();
        EXPECT_EQ(teile[1], QLatin1String(f.teil)) << f.art << f.nr;
        EXPECT_EQ(teile[2], QLatin1String(f.text)) << f.art << f.nr;
    }

    // the dialog: a position that is no number asks for the order alone
    TFAnforderung_Erfassen* d = zeigen(0);
    d->Oberauftragsart_Setzen(QStringLiteral("F"));
    d->edt_OberAuftragNr->setText(QStringLiteral("61"));
    d->edt_OberAuftragPos->setText(QStringLiteral("1"));
    d->_Oberauftrag_GetDaten();
    EXPECT_EQ(d->lbl_TeileDaten->text(), QStringLiteral("BEIDE"));
    // Without a position the part goes, while the customer stays: it reaches production order 61
    // through customer order 310 and doesn't hang on the position.
    d->edt_OberAuftragPos->clear();
    d->_Oberauftrag_GetDaten();
    EXPECT_TRUE(d->lbl_TeileDaten->text().isEmpty());
    EXPECT_TRUE(d->lbl_KundenDaten->text().contains(QStringLiteral("Kunde Zwei")));
}

// The demanding and the supplying order come from the order pickers of
// their areas: the customer-order position ticked, the production-order
// position highlighted; a picker closed without a pick leaves the fields.
TEST_F(AnforderungErfassen, OrdersArePickedFromTheirListsAndACancelledPickKeepsThem)
{
    // The dialog can open only pickers that are known to the form register, so the areas that own
    // them have to be entered there first.
    Formulare_Fertigungsuebersicht_Registrieren(Formularregister());
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    Schnittstellen_Auftraege_Registrieren(Formularregister());
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('98765', 'TESTKUNDE')"));
    // the customer orders are offered with quantity contracts preset
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME, AUFTRAGTYP) values (9300, '98765', 'Kunde', "
                        "'Mengenkontrakt')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, ARTIKELBEZ, BMENGE, LIEFMENGE, "
                        "MEHNR, LIEFERKZ) values (99301, 9300, 1, 'A', 'LAGER', 'Lagerteil', 10, 4, 802, 'N')"));
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR) values (9400)"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG, ERLKZ) values "
                        "(99401, 9400, 2, 7, 802, 'BEIDE', 'Baugruppe', 'N')"));
    // Plays the user in the customer order picker while it is modal. The class is known here only
    // by its name, so its method and controls are reached by name too.
    const auto kundenauftrag = [](mv::vcl::Form& d) {
        // An ASSERT in here leaves only the lambda and not the test, as it does in the other
        // lambdas that act on a modal form.
        ASSERT_EQ(QLatin1String(d.metaObject()->className()), QLatin1String("TFAufOffPos"));
        kind<QLineEdit>(&d, "tAuftragNr")->setText(QStringLiteral("9300"));
        // Searches with the order number already entered, so btAlle ticks positions of order 9300
        // and none of another order.
        ASSERT_TRUE(QMetaObject::invokeMethod(&d, "_SucheStarten"));
        kind<QPushButton>(&d, "btAlle")->click();
        kind<QPushButton>(&d, "btOK")->click();
    };
    // Plays the user in the production order list. This one hands over the current row, so Locate
    // on the position's key takes the place of the ticks.
    const auto fertigungsauftrag = [](mv::vcl::Form& d) {
        auto* l = qobject_cast<TFListenfenster*>(&d);
        ASSERT_TRUE(l);
        ASSERT_EQ(QLatin1String(d.metaObject()->className()), QLatin1String("TFLAufPList"));
        l->Aktualisieren();
        ASSERT_TRUE(l->grd_Liste->Locate(QStringLiteral("NUMMER"), 99401));
        kind<QPushButton>(l, "btnUebernehmen")->click();
    };
    struct Fall {
        const char* name;
        const char* art;
        bool unter;  // the supplying order
        std::function<void(mv::vcl::Form&)> waehlen;
        const char* erwartet;
    };
    // Both production order cases use the same picker and expect 9400/2, but in different fields:
    // the demanding order in one, the supplying order in the other.
    const Fall faelle[] = {
        {"customer order", "K", false, kundenauftrag, "9300/1"},
        {"production order", "F", false, fertigungsauftrag, "9400/2"},
        {"supplying order", "F", true, fertigungsauftrag, "9400/2"},
    };
    TFAnforderung_Erfassen* d = zeigen(0);
    for (const Fall& f : faelle) {
        // Has to be set before opening, because _Auftragsliste_Oeffnen picks its list by this
        // kind: TFAufOffPos for K, TFLAufPList for F.
        d->Oberauftragsart_Setzen(QLatin1String(f.art));
        QLineEdit* nr = f.unter ? d->edt_UnterAuftragNr : d->edt_OberAuftragNr;
        QLineEdit* pos = f.unter ? d->edt_UnterAuftragPos : d->edt_OberAuftragPos;
        // Emptied for each case, so the expected numbers can only come from the pick that follows.
        nr->clear();
        pos->clear();
        const auto oeffnen = [&] { f.unter ? d->_Fertigungsauftragsliste_Oeffnen() : d->_Auftragsliste_Oeffnen(); };
        {
            // The driver answers modal windows while it lives. The braces end it before the next
            // one, which cancels, is made.
            mv::vcl::ModalTreiber t(f.waehlen);
            oeffnen();
        }
        EXPECT_EQ(nr->text() + QLatin1Char('/') + pos->text(), QLatin1String(f.erwartet)) << f.name;
        {
            mv::vcl::ModalTreiber t([](mv::vcl::Form& w) { w.setModalResult(mv::vcl::mrCancel); });
            oeffnen();
        }
        EXPECT_EQ(nr->text() + QLatin1Char('/') + pos->text(), QLatin1String(f.erwartet)) << f.name << " cancelled";
    }
}

TEST_F(AnforderungErfassen, TheListFiltersByOrderAndNewAndChangedRowsAreLocated)
{
    // 601 and 602 are raised for positions 1 and 2 of customer order 400, 602 being done already.
    // 603 is raised for production order 70 and has 400/1 as its supplying order. 604 belongs to
    // order 401 and purchase position 88/1.
    anforderung(601, QStringLiteral("'K', 'BEIDE', 1, null, null, current_date, 'N', 'A', 'K', 400, 1, null, null, "
                                    "null, null"));
    anforderung(602, QStringLiteral("'K', 'BEIDE', 2, null, null, current_date, 'J', 'A', 'K', 400, 2, null, null, "
                                    "null, null"));
    anforderung(603, QStringLiteral("'M', '4711', 3, null, null, current_date, 'N', 'A', 'F', 70, 1, 400, 1, null, "
                                    "null"));
    anforderung(604, QStringLiteral("'M', '4711', 4, null, null, current_date, 'N', 'A', 'K', 401, 1, null, null, "
                                    "88, 1"));
    m_liste = mv::vcl::createForm<TFAnforderung>();
    m_liste->show();
    // The numbers are sorted as text before joining, so the checks don't depend on the order in
    // which the list shows its rows.
    const auto nummern = [this] {
        QStringList l;
        for (int i = 0; i < m_liste->grd_Liste->Count(); ++i)
            l << m_liste->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        l.sort();
        return l.join(QLatin1Char(' '));
    };
    // nr and pos are the order to filter by, an picks the direction, and erwartet holds the
    // requisition numbers that should remain.
    struct Fall {
        int nr, pos;
        bool an;
        const char* erwartet;
    };
    // the order form's two entries: raised for the order (both states), and
    // addressed to it
    for (const Fall& f : {Fall{400, 0, false, "601 602"}, Fall{400, 2, false, "602"}, Fall{400, 1, true, "603"},
                          Fall{401, 1, false, "604"}, Fall{402, 0, false, ""}}) {
        // Position 0 stands for the whole order: 400/0 gives 601 and 602, 400/2 only 602. With an
        // set to true the pair is compared with the supplying order, so 400/1 gives 603.
        QMetaObject::invokeMethod(m_liste, "_Auftrag_Setzen", Q_ARG(int, f.nr), Q_ARG(int, f.pos), Q_ARG(bool, f.an));
        EXPECT_EQ(nummern(), QLatin1String(f.erwartet)) << f.nr << '/' << f.pos << (f.an ? " an" : " für");
    }
    // the same by the properties, and the purchase document filter
    m_liste->setProperty("tAuftragNr", QString());
    m_liste->setProperty("edFertAufNr", QString());
    m_liste->setProperty("edFertAufPos", QString());
    // The order fields left over from the loop are emptied before this, since a leftover number
    // would narrow the result along with document 88.
    m_liste->setProperty("edBestellNr", QStringLiteral("88"));
    QMetaObject::invokeMethod(m_liste, "_Set_Anforderungsstatus", Q_ARG(QString, QStringLiteral("offen")));
    EXPECT_EQ(m_liste->cbx_Status->currentIndex(), 1);
    QMetaObject::invokeMethod(m_liste, "BtStartenClick");
    EXPECT_EQ(nummern(), QStringLiteral("604"));
    // text that is no number finds nothing, and binds nothing into the SQL
    m_liste->setProperty("edBestellNr", QStringLiteral("88 or 1=1"));
    m_liste->Aktualisieren();
    EXPECT_EQ(nummern(), QString());
    m_liste->setProperty("edBestellNr", QString());
    // The status stood at entry 1 until now, so the 0 expected next shows that an unknown text
    // falls back to the first entry and doesn't keep the old one.
    QMetaObject::invokeMethod(m_liste, "_Set_Anforderungsstatus", Q_ARG(QString, QStringLiteral("gibt es nicht")));
    EXPECT_EQ(m_liste->cbx_Status->currentIndex(), 0);

    // "Neu": the dialog writes, the list runs and marks the new row
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFAnforderung_Erfassen*>(&f);
        ASSERT_NE(d, nullptr);
        // The same driver answers both "Neu" and "Ändern" and tells them apart by the mode the
        // list has set.
        if (d->Modus == 0) {
            d->Teileart_Setzen(QStringLiteral("K"));
            d->edt_TeileNr->setText(QStringLiteral("LAGER"));
            d->_Mengeneinheit_Ermitteln(-1);
            d->edt_Menge->setText(QStringLiteral("9"));
        } else {
            d->edt_Menge->setText(QStringLiteral("11"));
        }
        d->btn_Speichern->click();
    });
    m_liste->_Set_Anforderungsstatus(0);
    m_liste->Action_Neu->trigger();
    // The requisitions made above use other parts, so the highest number for LAGER is the row just
    // written.
    const int neu = scalar(QStringLiteral("select max(NUMMER) from ANFORDERUNG where TEILENR = 'LAGER'")).toInt();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(spalte(neu, "TEILENR || '|' || cast(MENGE as integer) || '|' || MEHNR"), QStringLiteral("LAGER|9|802"));
    EXPECT_EQ(m_liste->Gewaehlte_Schluessel(), QStringList{QString::number(neu)});

    // "Ändern" of the current row
    ASSERT_TRUE(m_liste->grd_Liste->Locate(QStringLiteral("NUMMER"), 601));
    // Changes the current row, which is why 601 was located first. After the list has run again,
    // 601 has to be the current row once more.
    m_liste->Action_Aendern->trigger();
    EXPECT_EQ(spalte(601, "cast(MENGE as integer)"), QStringLiteral("11"));
    EXPECT_EQ(m_liste->Aktueller_Schluessel(), QStringLiteral("601"));
    // The driver is set for the form class as a whole and not for one window; left in place it
    // would answer the modal windows of later tests.
    mv::vcl::Form::setModalDriver(nullptr);
}

TEST_F(AnforderungErfassen, ThePurchasePositionIsPickedInThePositionOverview)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (30001, 'LIEFERANT')"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (8001, 30001, "
                        "current_date, 'B', 'N', 'N')"));
    // 80012 is only the key by which the row is located in the overview. The dialog takes over
    // document number and position, 8001 and 2.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, KENNZEICHEN, TEILENR, BMENGE, BELEGART, MKKZ, "
                        "MKABRUF) values (80012, 8001, 2, 30001, 'A', 'BEIDE', 5, 'B', 'N', 'N')"));
    TFAnforderung_Erfassen* d = zeigen(0);
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* liste = qobject_cast<TFOffBest*>(&f);
        ASSERT_NE(liste, nullptr);
        liste->BtStartenClick();
        ASSERT_TRUE(liste->grd_Liste->Locate(QStringLiteral("NUMMER"), 80012));
        liste->BtUebernehmenClick();
    });
    d->btn_Bestellung->click();
    EXPECT_EQ(d->edt_BestellNr->text(), QStringLiteral("8001"));
    EXPECT_EQ(d->edt_BestellPos->text(), QStringLiteral("2"));
    // cancelled: the fields stay
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) { f.setModalResult(mv::vcl::mrCancel); });
    // Empty before the cancelled pick and still expected empty afterwards, so a number written in
    // spite of the cancel would show.
    d->edt_BestellNr->clear();
    d->btn_Bestellung->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(d->edt_BestellNr->text().isEmpty());
    // without the production order list in the program: said so
    m_boxen->clear();
    d->btn_UnterAuftrag->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten.")));
}

// The mode and number the caller sets after making the dialog are what it
// shows, whatever key lies ready for other windows; a new requisition saved
// is the dialog's record afterwards.
TEST_F(AnforderungErfassen, TheCallersRequisitionIsShownAndANewOneTaken)
{
    // Kind K with part BEIDE differs from what a new requisition shows, M and no part, so a dialog
    // that had loaded 502 by mistake would be noticed.
    anforderung(502, QStringLiteral("'K', 'BEIDE', 3, 801, '2026-03-05', '2026-01-10', 'N', 'ANNA', 'K', null, null, "
                                    "null, null, null, null"));
    // Lies ready only while the dialog is created and shown, and is cleared again because it is
    // global. Mode 0 has to win over it.
    Formular_Schluessel = QStringLiteral("502");
    TFAnforderung_Erfassen* d = zeigen(0);
    Formular_Schluessel.clear();
    EXPECT_TRUE(d->Neuer_Satz());
    EXPECT_TRUE(d->edt_TeileNr->text().isEmpty());
    EXPECT_EQ(d->Teileart(), QStringLiteral("M"));
    d->edt_TeileNr->setText(QStringLiteral("BEIDE"));
    ASSERT_TRUE(d->_Speichern()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(d->AnforderungNr, 502);
    // After the save the record base must hold the key of the new row, so that the dialog no
    // longer stands for an unsaved requisition.
    EXPECT_EQ(d->Schluessel(), QString::number(d->AnforderungNr));
    EXPECT_EQ(spalte(d->AnforderungNr, "TEILENR"), QStringLiteral("BEIDE"));
    // A save that had gone to 502 would have put the default user of a new requisition in place of
    // ANNA.
    EXPECT_EQ(spalte(502, "BENUTZER"), QStringLiteral("ANNA"));
}

} // namespace
