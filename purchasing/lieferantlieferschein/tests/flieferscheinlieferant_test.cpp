// The window of delivery notes to suppliers: the calls other windows make
// by name, the kind dialog and the banner, the supplier taken over, and the
// printed note with its print date.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QFile>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "components/grid/columns.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/query.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/richtext/rtf.h"
#include <QTextEdit>
#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"
#include "purchasing/lieferantlieferschein/fliefliefapl.h"
#include "purchasing/lieferantlieferschein/flieflisten.h"
#include "purchasing/lieferantlieferschein/fliefliefneu.h"
#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include "core/forms/listenfenster.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/lieferantenlieferscheine.h"
#include "core/schnittstellen/schnittstellen.h"
#include "schema/tool/schemafiles.h"

// These functions are declared here by hand instead of through headers. If one changes its
// signature, the compiler accepts this list and the mismatch shows up when linking.
void Formulare_Fertigungsuebersicht_Registrieren(TFormularRegister& r);
void Formulare_Auftragsauswahl_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);
void Formulare_Lieferantenbewertung_Registrieren(TFormularRegister& r);
void Schnittstellen_Partner_Registrieren(TFormularRegister& r);
void Formulare_Texte_Registrieren(TFormularRegister& r);
void Formulare_Artikelreiter_Registrieren(TFormularRegister& r);
void Formulare_LieferantLieferschein_Registrieren(TFormularRegister& r);
// purchasing's interfaces: the note of a production part for other areas
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);

namespace {

// the windows of other areas, reached as the program reaches them: by class
// name, their controls by their names
bool istKlasse(const QObject* o, const char* klasse)
{
    // Compares the exact class name, so a derived class does not match. A null object gives false,
    // which lets callers pass the result of a failed cast and still get a clean test failure.
    return o && QLatin1String(o->metaObject()->className()) == QLatin1String(klasse);
}
template <class T>
T* kind(const QObject* o, const char* name)
{
    // EXPECT is used because ASSERT needs a function returning void. A missing control is reported
    // with its name, and the pointer returned is then null.
    T* k = o->findChild<T*>(QLatin1String(name));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

// Holds what the tests share: the demo data, an empty set of reports, the note window under test
// and a short way to read a note's head from the database.
class LiefLiefFenster : public mv::testing::DruckFensterTest {
protected:
    LiefLiefFenster() : DruckFensterTest(QStringLiteral(MV_LIEFLIEF_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        // The base sets up first, then both report tables are emptied, so a printing test meets
        // just the reports it offers itself through berichtAnbieten.
        DruckFensterTest::SetUp();
        exec(QStringLiteral("delete from REPORTLISTE"));
        exec(QStringLiteral("delete from REPORTOBJEKTE"));
    }
    void TearDown() override
    {
        // The window goes before the base takes down its own set-up. A test that frees the window
        // itself must set m_fenster to null, or it would be freed a second time here.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // The window picks its note from Formular_Schluessel while it is created. Tests that want a
    // certain note set the number before this call and clear it right after; with no key the
    // window starts empty.
    TFLieferscheinLieferant* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFLieferscheinLieferant>();
        m_fenster->show();
        return m_fenster;
    }
    // spalten may be any SQL expression, so several columns can be compared in one go, as with
    // "BESTELLNR || '|' || PROJEKTNR". A null part makes the whole concatenation null, which is
    // why some callers wrap a column in coalesce.
    QString kopf(int nr, const QString& spalten)
    {
        return scalar(QStringLiteral("select %1 from LIEFKOPFLIEFERANT where LIEFSCHNR = %2").arg(spalten).arg(nr)).toString();
    }
    TFLieferscheinLieferant* m_fenster = nullptr;
};

// The customer order's window hands over the order positions it took: a
// new note without supplier, one position each, shown in its window.
TEST_F(LiefLiefFenster, TheCustomerOrderPositionsMakeANoteWithItsPositions)
{
    {
        // an empty window has no note to print
        TFLieferscheinLieferant* leer = oeffnen();
        // Checked on a window opened without a key. It is freed inside the block, and the pointer
        // is cleared so that TearDown and the second part of the test start from none.
        EXPECT_FALSE(leer->_Lieferschein_Vorhanden());
        EXPECT_FALSE(leer->BtDrucken->isEnabled());
        leer->free();
        m_fenster = nullptr;
    }
    Formulare_LieferantLieferschein_Registrieren(Formularregister());
    Schnittstellen_Einkauf_Registrieren(Formularregister());
    // The register and the interfaces are shared by the whole test program. The guard takes both
    // entries out again even when an ASSERT leaves the test early, so later tests do not find
    // them.
    const auto aufraeumen = qScopeGuard([] {
        Formularregister().entfernen(QStringLiteral("TFLieferscheinLieferant"));
        Schnittstellen().entfernen(QLatin1String(ILieferantenlieferscheine::Name));
    });
    // two order positions of one take-over: the numbers go into the head once
    QList<TAuftragsposFuerLieferant> positionen;
    // The quantity depends on the position, 2.5 for the first and 5.0 for the second, so a mix-up
    // of the two rows would show in the comparison below.
    for (int pos : {1, 2}) {
        TAuftragsposFuerLieferant p;
        p.Preisart = QStringLiteral("A");
        p.ArtikelNr = QStringLiteral("SCHRAUBE-M8");
        p.ArtikelBez = QStringLiteral("Schraube");
        p.Menge = 2.5 * pos;
        p.AuftragNr = 5000;
        p.AufPos = pos;
        p.MehNr = 1;
        positionen << p;
    }
    // Both number texts start with a blank, as a caller gets when it joins numbers one after
    // another. The head is expected without it: " 4711 4712" is stored as "4711 4712" and " P-9"
    // as "P-9".
    m_fenster = qobject_cast<TFLieferscheinLieferant*>(
        Schnittstelle<ILieferantenlieferscheine>().Lieferschein_Aus_Auftragspositionen(
            positionen, QStringLiteral(" 4711 4712"), QStringLiteral(" P-9")));
    ASSERT_TRUE(m_fenster);
    TFLieferscheinLieferant* f = m_fenster;
    EXPECT_EQ(f->className(), QStringLiteral("TFLieferscheinLieferant"));
    EXPECT_TRUE(f->isVisible());
    const int nr = f->LieferscheinNr();
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(f->_Lieferschein_Vorhanden());
    EXPECT_EQ(f->edt_suchtxt->text(), QString::number(nr));
    EXPECT_EQ(f->lbl_LSTyp->text(), QStringLiteral("Beistellteile / Sonstiges"));
    EXPECT_EQ(kopf(nr, QStringLiteral("BESTELLNR || '|' || PROJEKTNR || '|' || LIEFERSCHEINART")),
              QStringLiteral("4711 4712|P-9|Beistellteile"));
    // The inner select fixes the order before list joins the rows. "1K5000/1:2.5" reads as note
    // position 1, kind K, order 5000, order position 1, quantity 2.5; the cast to one decimal
    // makes the text predictable.
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFERSCHEINPOS || AUFART || AUFTRAGNR || '/' || POS || ':' || cast(LMENGE as numeric(9,1)), ' ') "
                                    "from (select * from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1 order by LIEFERSCHEINPOS)")
                         .arg(nr))
                  .toString(),
              QStringLiteral("1K5000/1:2.5 2K5000/2:5.0"));
    // parts provided without stock booking move no stock
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where BEMERKUNG = 'Lief.Lieferant %1'").arg(nr)), 0);
    // The open window must hold the same two rows as the table, and with a row present deleting is
    // offered.
    EXPECT_EQ(f->qry_LiefposLieferant->recordCount(), 2);
    EXPECT_TRUE(f->BtPosLoeschen->isEnabled());
}

// Another area (the production order's window) hands over a part that goes
// to a supplier: a new note without supplier whose commission is the
// order, the part as its one production position, shown in its window.
TEST_F(LiefLiefFenster, AProductionPartBecomesANoteOfItsOrder)
{
    Formulare_LieferantLieferschein_Registrieren(Formularregister());
    Schnittstellen_Einkauf_Registrieren(Formularregister());
    // Undoes both registrations on every way out of the test, including a failed ASSERT.
    const auto aufraeumen = qScopeGuard([] {
        Formularregister().entfernen(QStringLiteral("TFLieferscheinLieferant"));
        Schnittstellen().entfernen(QLatin1String(ILieferantenlieferscheine::Name));
    });
    // No supplier is given in this part. Order 12 is to appear twice in the result: as the
    // commission in the head and as the order of the position.
    TFertigungsteilFuerLieferant teil;
    teil.AuftragNr = 12;
    teil.AufPos = 1;
    teil.ArtikelNr = QStringLiteral("WELLE");
    teil.Bezeichnung = QStringLiteral("Welle lang");
    teil.Menge = 3;
    teil.MehNr = 1;
    m_fenster = qobject_cast<TFLieferscheinLieferant*>(
        Schnittstelle<ILieferantenlieferscheine>().Lieferschein_Fuer_Fertigungsteil(nullptr, teil));
    ASSERT_TRUE(m_fenster);
    EXPECT_TRUE(m_fenster->isVisible());
    const int nr = m_fenster->LieferscheinNr();
    ASSERT_GT(nr, 0);
    // Without coalesce the missing supplier would turn the whole text into null and hide the
    // commission. "0|12" therefore means no supplier and commission 12.
    EXPECT_EQ(kopf(nr, QStringLiteral("coalesce(LIEFERANT, 0) || '|' || PROJEKTNR")), QStringLiteral("0|12"));
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFART || AUFTRAGNR || '/' || POS || ':' || ARTIKELNR || ':' || "
                                    "cast(LMENGE as numeric(9,1)), ' ') from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("F12/1:WELLE:3.0"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Two windows on one note: what the other window saved shows here with
// the positions read again; while this window's head holds changes the
// positions follow and the typing stays.
TEST_F(LiefLiefFenster, TheNoteSavedInAnotherWindowShowsWithItsPositions)
{
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf();
    ASSERT_GT(nr, 0);
    // The key is set just for the creation of the second window, which opens the same note.
    // Cleared at once, it cannot lead a window created later to this note.
    Formular_Schluessel = QString::number(nr);
    auto* andere = mv::vcl::createForm<TFLieferscheinLieferant>();
    Formular_Schluessel.clear();
    // The second window is not held in m_fenster, so TearDown does not know it; the guard frees
    // it.
    const auto guard = qScopeGuard([andere] { andere->free(); });
    ASSERT_EQ(andere->LieferscheinNr(), nr);
    // Adds a position through the second window. A failed ASSERT in a lambda leaves the lambda,
    // not the test, so the counts checked later have to catch a missing position too.
    const auto position = [&](int pos) {
        const QVariantMap zeile{{QStringLiteral("AUFART"), QStringLiteral("K")},
                                {QStringLiteral("PREISART"), QStringLiteral("A")},
                                {QStringLiteral("ARTIKELNR"), QStringLiteral("SCHRAUBE-M8")},
                                {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Schraube")},
                                {QStringLiteral("MENGE"), 1},
                                {QStringLiteral("AUFTRAGNR"), 5000},
                                {QStringLiteral("AUFPOS"), pos},
                                {QStringLiteral("MEHNR"), 1}};
        ASSERT_GT(andere->_Neue_LieferscheinPos(zeile), 0);
    };
    // Changes the field without saving. This is what puts a window into the state of having
    // unsaved changes, which the second half of the test relies on.
    const auto bemerkung = [](TFLieferscheinLieferant* w, const QString& text) {
        w->qry_Kopf->edit();
        w->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNGINTERN")).setAsString(text);
    };
    // First half: this window has no changes of its own, so after the other one saves it takes
    // over both the remark "Express" and the new position.
    position(1);
    bemerkung(andere, QStringLiteral("Express"));
    ASSERT_TRUE(andere->Speichern());
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNGINTERN")).asString(), QStringLiteral("Express"));
    EXPECT_EQ(f->grdLiefposLieferant->Count(), 1);

    // Second half: this window now has its own unsaved remark. The save in the other window raises
    // the position count from 1 to 2, but "Abholung" must neither be replaced by "Express 2" nor
    // lose its changed state.
    bemerkung(f, QStringLiteral("Abholung"));
    position(2);
    bemerkung(andere, QStringLiteral("Express 2"));
    ASSERT_TRUE(andere->Speichern());
    EXPECT_EQ(f->grdLiefposLieferant->Count(), 2);
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNGINTERN")).asString(), QStringLiteral("Abholung"));
    EXPECT_TRUE(f->Geaendert());
}

// Runs the dialog once for each of the four choices and once cancelled. For each it compares the
// value the dialog hands back, the value stored in the head and the text and colour of the banner.
TEST_F(LiefLiefFenster, TheKindDialogStoresTheTraditionalValuesAndTheBannerShowsTheKind)
{
    // A null banner marks the case in which no note is made; the loop then checks that the number
    // of heads is unchanged and skips the banner.
    struct Fall {
        int wahl;  // -1: cancelled
        const char* art;
        const char* banner;
        QColor farbe;
    };
    const Fall faelle[] = {
        {0, "Beistellteile", "Beistellteile / Sonstiges", QColor(255, 255, 225)},
        {1, "Beistellteile_mit_Lagerbuchung", "Beistellteile mit Lagerbuchung", QColor(255, 255, 132)},
        {2, "Ruecksendung_ohne_Lagerbuchung", "Rücksendung mit Lagerbuchung", QColor(250, 128, 124)},
        {3, "Ruecksendung_mit_Lagerbuchung", "Rücksendung ohne Lagerbuchung", QColor(252, 175, 173)},
        {-1, "", nullptr, QColor()},
    };
    TFLieferscheinLieferant* f = oeffnen();
    for (const Fall& fall : faelle) {
        const int vorher = anzahl(QStringLiteral("select count(*) from LIEFKOPFLIEFERANT"));
        QString gewaehlt;
        // The driver acts as the user while the dialog is open. The choice is read in here because
        // the dialog is passed to the driver and the test holds no other pointer to it.
        mv::vcl::Form::setModalDriver([&fall, &gewaehlt](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<TFLiefLieferant_Neu*>(&d);
            ASSERT_TRUE(dialog);
            if (fall.wahl < 0) {
                dialog->btn_Abbrechen->click();
            } else {
                dialog->rg_Art->button(fall.wahl)->click();
                dialog->btn_Uebernehmen->click();
            }
            gewaehlt = dialog->Gewaehlte_Art();
            // The kind is also read as a Qt property, the way a caller does that knows the dialog
            // by name and not by type.
            EXPECT_EQ(dialog->property("Gewaehlte_Art").toString(), gewaehlt);
        });
        f->BtNeuClick();
        // The driver is static and refers to variables of this round, so it has to be taken out
        // before they go out of scope.
        mv::vcl::Form::setModalDriver(nullptr);
        EXPECT_EQ(gewaehlt, QLatin1String(fall.art));
        if (!fall.banner) {
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPFLIEFERANT")), vorher);
            continue;
        }
        // Exactly one head more than before the click. ASSERT stops here because the next lines
        // read the note the window is showing, which without a new one would be that of an earlier
        // round.
        ASSERT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPFLIEFERANT")), vorher + 1) << fall.art;
        EXPECT_EQ(kopf(f->LieferscheinNr(), QStringLiteral("LIEFERSCHEINART")), QLatin1String(fall.art));
        EXPECT_EQ(f->lbl_LSTyp->text(), QString::fromUtf8(fall.banner));
        EXPECT_EQ(f->lbl_LSTyp->palette().color(QPalette::Window), fall.farbe) << fall.art;
    }
}

// What the note service writes from elsewhere (the returns list, another
// window's service) shows in the open window without a reload: positions,
// the supplier, the returned quantity.
TEST_F(LiefLiefFenster, WhatTheServiceWritesShowsInTheOpenWindow)
{
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf();
    ASSERT_GT(nr, 0);
    // A service object of its own, not the window's. Whatever the window shows afterwards has
    // therefore reached it without a call on the window.
    T_dataLiefLief dienst;
    TLiefLiefPosition p;
    p.LIEFERSCHEINNR = nr;
    p.ARTIKELNR = QStringLiteral("SCHRAUBE-M8");
    p.LMENGE = 3;
    // wertOder(-1) turns a refusal into -1, so one comparison with 0 covers both failure and a
    // missing number.
    const int satz = dienst._Position_Speichern(p).wertOder(-1);
    ASSERT_GT(satz, 0);
    EXPECT_EQ(f->grdLiefposLieferant->Count(), 1);
    EXPECT_TRUE(f->BtPosLoeschen->isEnabled());

    // Taking over a supplier by number has to fill the address too, so the name is compared with
    // the one in the supplier's record and not with a fixed text.
    ASSERT_TRUE(dienst._Lieferant_Uebernehmen(nr, 10001).ok());
    const QString name = scalar(QStringLiteral("select NAME from LIEFERST where LIEFNR = 10001")).toString();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("dbLieferantenNr"))->text(), QStringLiteral("10001"));
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("NAME")).asString(), name);

    // Returns 2 of the 3 delivered on position 1. The service is given note and position number
    // here, while _Bearbeitung_Setzen below takes the row's own number in satz.
    ASSERT_GT(dienst._Ruecklieferung_Anlegen(nr, 1, 2).wertOder(-1), 0);
    EXPECT_DOUBLE_EQ(f->qry_LiefposLieferant->fieldByName(QStringLiteral("MENGE_ZURUECK")).asDouble(), 2);
    ASSERT_TRUE(dienst._Bearbeitung_Setzen(satz, QStringLiteral("Verzinken")));
    EXPECT_EQ(f->qry_LiefposLieferant->fieldByName(QStringLiteral("BEARBEITUNG")).asString(), QStringLiteral("Verzinken"));
    // None of the writes may bring up a message; if one did, its text is printed with the failure.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Takes a known supplier, then an unknown one for the same note, and last makes a new head for an
// unknown one. The unknown number has to be reported in both cases and must not reach the head.
TEST_F(LiefLiefFenster, ATypedSupplierCopiesItsAddressAndAnUnknownOneChangesNothing)
{
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(0, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    // The position is added before the supplier is set, so the test can see that an existing
    // position is given the supplier as well as the head.
    TLiefLiefPosition p;
    p.ARTIKELNR = QStringLiteral("SCHRAUBE-M8");
    p.LMENGE = 3;
    ASSERT_GT(f->_Neue_LieferscheinPos(p), 0);
    f->_Lieferant_Setzen(10001);
    const QString name = scalar(QStringLiteral("select NAME from LIEFERST where LIEFNR = 10001")).toString();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(kopf(nr, QStringLiteral("LIEFERANT || '|' || NAME")), QStringLiteral("10001|") + name);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1 and LIEFERANT = 10001")
                         .arg(nr)),
              1);
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("dbLieferantenNr"))->text(), QStringLiteral("10001"));

    // The message alone would not prove that nothing was written, so the stored name is compared
    // with that of supplier 10001 again.
    f->_Lieferant_Setzen(99999);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("konnte nicht gefunden werden.")));
    EXPECT_EQ(kopf(nr, QStringLiteral("NAME")), name);

    // a new head for an unknown supplier, as the purchase order asks for
    // one, is made without it and the window tells so
    m_boxen->clear();
    // The head is still created, and its supplier is null or 0; coalesce makes both read as "0".
    const int ohne = f->_Neuer_Lieferscheinkopf(99999, QString(), QString(), QString());
    ASSERT_GT(ohne, 0);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("konnte nicht gefunden werden.")));
    EXPECT_EQ(kopf(ohne, QStringLiteral("coalesce(LIEFERANT, 0)")), QStringLiteral("0"));
}

// Prints the same note three times: with an old print date and the answer No, again with the
// answer Yes, and once more when the date is already today's. The question belongs to the first
// two prints.
TEST_F(LiefLiefFenster, TheDemoReturnNotePrintsAndAskedBeforeItsPrintDateIsOverwritten)
{
    berichtAnbieten(931, QStringLiteral("LieferscheinLieferant"), QStringLiteral("LieferscheinLieferant"));
    // anzahl is used here to fetch a number and not to count: it returns the number of the demo
    // note that belongs to purchase order 5030.
    const int nr = anzahl(QStringLiteral("select LIEFSCHNR from LIEFKOPFLIEFERANT where BESTELLNR = '5030'"));
    ASSERT_GT(nr, 0);
    // A fixed date in the past makes the question appear and gives a value that can be told apart
    // from today's date afterwards.
    exec(QStringLiteral("update LIEFKOPFLIEFERANT set DRUCKDATUM = '2024-01-02' where LIEFSCHNR = %1").arg(nr));
    Formular_Schluessel = QString::number(nr);
    TFLieferscheinLieferant* f = oeffnen();
    Formular_Schluessel.clear();
    ASSERT_EQ(f->LieferscheinNr(), nr);
    EXPECT_EQ(f->lbl_LSTyp->text(), QStringLiteral("Rücksendung ohne Lagerbuchung"));

    druckenNachPdf();
    // The answer has to be laid down before the click, since the question comes up while
    // BtDruckenClick is still running.
    m_boxen->answer(mv::vcl::mrNo);
    f->BtDruckenClick();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const QString& teil : {QStringLiteral("Lieferschein %1").arg(nr), QStringLiteral("Edelstahlblech 1.4301 1,5 - Kratzer"),
                                QStringLiteral("Rücksendung"), QStringLiteral("5030")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    // No refuses the new date, not the print: the PDF exists and was checked above, while the
    // stored date is still 2024-01-02.
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Das Druckdatum ist bereits gespeichert.")));
    EXPECT_EQ(scalar(QStringLiteral("select cast(DRUCKDATUM as date) from LIEFKOPFLIEFERANT where LIEFSCHNR = %1").arg(nr))
                  .toDate(),
              QDate(2024, 1, 2));

    // The earlier messages are cleared first, so that the checks further down see just what the
    // latest print brought up.
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->BtDruckenClick();
    EXPECT_EQ(scalar(QStringLiteral("select cast(DRUCKDATUM as date) from LIEFKOPFLIEFERANT where LIEFSCHNR = %1").arg(nr))
                  .toDate(),
              QDate::currentDate());
    // printed today already: set again without asking
    m_boxen->clear();
    f->BtDruckenClick();
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("Das Druckdatum ist bereits gespeichert.")));
}

// Offers the eight reports one at a time and prints the same note with each. A report passes when
// its PDF holds the address or commission and, where one is given, a text that marks this report.
TEST_F(LiefLiefFenster, EveryReportOfTheNotePrintsItsOwnContent)
{
    // each report of the print dialog's list, with a text only it prints
    const struct {
        const char* report;
        const char* merkmal;
    } berichte[] = {{"LieferscheinLieferant", "Lieferschein-Nr."},
                    {"LieferscheinLieferantKopie", "- Kopie"},
                    {"LieferscheinBestellungLieferant", "zur Bestellung"},
                    {"LieferantenPostpaketschein", "Paketschein"},
                    {"LieferantenAdressaufkleber", nullptr},
                    {"LiefLiefPostpaketschein", "Paketschein"},
                    {"LiefLiefAdressaufkleber", nullptr},
                    {"LiefLiefArtikelEtikett", "Kommission"}};
    // Each report is offered under a number of its own, counting up from 960, so the entries of
    // earlier rounds stay in the tables without clashing.
    int objekt = 960;
    const int nr = anzahl(QStringLiteral("select LIEFSCHNR from LIEFKOPFLIEFERANT where BESTELLNR = '5030'"));
    ASSERT_GT(nr, 0);
    // The print date is cleared so that no question interrupts the prints, and so that the last
    // check can tell that one was set. The commission K-77 is what the part label is recognised
    // by.
    exec(QStringLiteral("update LIEFKOPFLIEFERANT set DRUCKDATUM = null, PROJEKTNR = 'K-77' where LIEFSCHNR = %1").arg(nr));
    const QString name = scalar(QStringLiteral("select NAME from LIEFERST where LIEFNR = 10001")).toString();
    ASSERT_FALSE(name.isEmpty());
    Formular_Schluessel = QString::number(nr);
    TFLieferscheinLieferant* f = oeffnen();
    Formular_Schluessel.clear();
    ASSERT_EQ(f->LieferscheinNr(), nr);
    for (const auto& b : berichte) {
        berichtAnbieten(objekt++, QLatin1String(b.report), QLatin1String(b.report));
        druckenNachPdf();
        f->BtDruckenClick();
        const QStringList pdfs = pdfDateien();
        // One PDF per round is the condition for reading the right one; with none or several the
        // messages collected so far are printed.
        ASSERT_EQ(pdfs.size(), 1) << b.report << " " << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        const QString text = pdfText(pdfs.first());
        // the labels and slips carry the address, the part label the part
        const QString erwartet = QLatin1String(b.report) == QLatin1String("LiefLiefArtikelEtikett")
                                     ? QStringLiteral("K-77")
                                     : name;
        EXPECT_TRUE(text.contains(erwartet)) << b.report << "\n" << text.toStdString();
        if (b.merkmal) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(b.merkmal))) << b.report << "\n" << text.toStdString();
        }
        // Both steps prepare the next round: the PDF is deleted so that the count of one holds
        // again, and the report is switched off so that it is not printed along with the next one.
        QFile::remove(pdfs.first());
        exec(QStringLiteral("update REPORTLISTE set AKTIV = 'N'"));
    }
    // only the note itself (tag 1) sets the print date
    EXPECT_FALSE(scalar(QStringLiteral("select DRUCKDATUM from LIEFKOPFLIEFERANT where LIEFSCHNR = %1").arg(nr)).isNull());
}

// Goes through refused bookings, a booking against the supplier, the lock it puts on the choice of
// agent, its deletion, and a booking against the agent. The account is read from the table after
// each stage.
TEST_F(LiefLiefFenster, PalletsAreBookedSignedAgainstSupplierOrAgentAndLockTheAgent)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (901, 'Gitterbox')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (901, 'Spedition Schnell')"));
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    // Each booking reads as count, kind, agent, supplier and letter: "-3/901/0/10001/L" is three
    // pallets of kind 901 going out, no agent, supplier 10001. Agent and supplier are not both
    // filled in the bookings expected here.
    const auto buchungen = [this, nr] {
        return scalar(QStringLiteral("select list(ANZAHL || '/' || PALETTEN_ART || '/' || SPEDITION || '/' || LIEFERANT || '/' "
                                     "|| LIEFERSCHEINART, ' ') from PALETTENKONTO where LIEFERSCHEINNR = %1")
                          .arg(nr))
            .toString();
    };
    EXPECT_TRUE(f->dbcbSpedition->isEnabled());
    EXPECT_FALSE(f->btPaletten_Speichern->isEnabled());
    // refused: no count, a count against the direction, no kind
    const struct {
        // abgang picks the direction and with it the sign required: going out needs a negative
        // count, coming in a positive one. So "3" is refused for the first and "0" for the second,
        // and a correct "-3" still fails without a kind.
        bool abgang;
        const char* anzahl;
        bool mitArt;
        const char* meldung;
    } abgelehnt[] = {{false, "0", true, "Bitte geben Sie eine gültige Anzahl an."},
                     {false, "", true, "Bitte geben Sie eine gültige Anzahl an."},
                     {true, "3", true, "Bitte geben Sie eine gültige Anzahl an."},
                     {true, "-x", true, "Bitte geben Sie eine gültige Anzahl an."},
                     {true, "-3", false, "Bitte wählen Sie eine Palettenart aus."}};
    for (const auto& fall : abgelehnt) {
        m_boxen->clear();
        fall.abgang ? f->btPalette_NeuClick() : f->btPalette_ZugangClick();
        f->edPalettenAnzahl->setText(QString::fromUtf8(fall.anzahl));
        // Entry 0 of the box stands for no kind chosen; a real kind is found by its number and
        // lies at 1 or above.
        f->cbPalettenart->setCurrentIndex(fall.mitArt ? f->cbPalettenart->findData(901) : 0);
        f->btPaletten_SpeichernClick();
        EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(fall.meldung))) << fall.anzahl;
    }
    // After five refusals the account has to be empty, so none of them wrote before checking.
    EXPECT_EQ(buchungen(), QString());
    // "Abgang" of 3 against the supplier
    f->btPalette_NeuClick();
    // The sign is put in when the booking is begun, and the user types the number after it.
    EXPECT_EQ(f->edPalettenAnzahl->text(), QStringLiteral("-"));
    f->edPalettenAnzahl->setText(QStringLiteral("-3"));
    f->cbPalettenart->setCurrentIndex(f->cbPalettenart->findData(901));
    ASSERT_GE(f->cbPalettenart->currentIndex(), 1);
    m_boxen->clear();
    f->btPaletten_SpeichernClick();
    EXPECT_EQ(buchungen(), QStringLiteral("-3/901/0/10001/L")) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->grdPaletten->rowCount(), 1);
    EXPECT_EQ(f->grdPaletten->item(0, 1)->text(), QStringLiteral("Gitterbox"));
    // booked: the debtor stays
    EXPECT_FALSE(f->dbcbSpedition->isEnabled());
    m_boxen->clear();
    // The box is already disabled, but the agent can also be set by a direct call. That way has to
    // be refused too, and the head must keep no agent.
    f->_Spedition_Setzen(901);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Palettenbuchungen")));
    EXPECT_EQ(kopf(nr, QStringLiteral("coalesce(SPEDITION_NUMMER, 0)")), QStringLiteral("0"));
    // deleted (after the question), the agent can be chosen and is the debtor
    m_boxen->answer(mv::vcl::mrYes);
    // Deleting asks first, and the Yes has been laid down above. With the last booking gone the
    // agent is free again.
    f->btPaletteLoeschenClick();
    EXPECT_EQ(buchungen(), QString());
    EXPECT_TRUE(f->dbcbSpedition->isEnabled());
    f->_Spedition_Setzen(901);
    EXPECT_EQ(kopf(nr, QStringLiteral("SPEDITION_NUMMER")), QStringLiteral("901"));
    EXPECT_EQ(f->dbcbSpedition->currentData().toInt(), 901);
    f->btPalette_ZugangClick();
    // A typed plus sign is accepted and not stored: "+2" becomes 2. With an agent in the head the
    // booking names agent 901 and has 0 as its supplier.
    f->edPalettenAnzahl->setText(QStringLiteral("+2"));
    f->cbPalettenart->setCurrentIndex(f->cbPalettenart->findData(901));
    f->btPaletten_SpeichernClick();
    EXPECT_EQ(buchungen(), QStringLiteral("2/901/901/0/L"));
}

// Feeds the two scan fields with good, unreadable, empty, unknown and zero values. Leaving the
// position field triggers the work, so the test calls its exit handler directly.
TEST_F(LiefLiefFenster, ScannedOrderNumbersAddAProductionOrderPosition)
{
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG) values (97001, 97001, "
                        "1, 12, 1, 'WELLE-20', 'Welle 20 mm')"));
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    // An entry reads kind, order, order position, quantity, part and part kind. The part is
    // wrapped in coalesce because the unknown position has none, and a null would blank out its
    // whole entry.
    const auto positionen = [this, nr] {
        return scalar(QStringLiteral("select list(AUFART || AUFTRAGNR || '/' || POS || ':' || cast(LMENGE as integer) || ':' || "
                                     "coalesce(ARTIKELNR, '') || ':' || ARTIKELART, ' ') from (select * from LIEFPOSLIEFERANT "
                                     "where LIEFERSCHEINNR = %1 order by LIEFERSCHEINPOS)")
                          .arg(nr))
            .toString();
    };
    // Of the five pairs just the position "x" brings the error message. An empty order number and
    // order 0 pass without a message, and so does position 9, which does not exist.
    const struct {
        const char* auftrag;
        const char* pos;
        bool fehler;
    } faelle[] = {{"97001", "1", false}, {"97001", "x", true}, {"", "1", false}, {"97001", "9", false}, {"0", "1", false}};
    for (const auto& fall : faelle) {
        m_boxen->clear();
        f->edBarcodeAuftragNr->setText(QLatin1String(fall.auftrag));
        f->edBarcodeAufpos->setText(QLatin1String(fall.pos));
        f->edBarcodeAufposExit();
        EXPECT_EQ(m_boxen->contains(QStringLiteral("Fehler beim Ermitteln der Auftragsdaten !")), fall.fehler) << fall.pos;
    }
    // a position not there: no quantity, no texts; order 0 adds nothing
    EXPECT_EQ(positionen(), QStringLiteral("F97001/1:12:WELLE-20:A F97001/9:0::A"));
    // The position field is emptied after the scan, ready for the next one.
    EXPECT_TRUE(f->edBarcodeAufpos->text().isEmpty());
}

// Covers the ways to change the processing text from the positions grid: picking work steps,
// cancelling that, and one text for a range of positions. It ends with two actions that have
// nothing to open.
TEST_F(LiefLiefFenster, WorkStepsMarkedInTheirOrderBecomeTheProcessingText)
{
    // Three steps for one part, numbered 10, 20 and 30. Their order in the dialog is the one the
    // row indices 0, 1 and 2 below rely on.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG) values (97001, 'WELLE-20', 10, 400, "
                        "'Drehen')"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG) values (97002, 'WELLE-20', 20, 500, "
                        "'Härten')"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG) values (97003, 'WELLE-20', 30, 600, "
                        "'Schleifen')"));
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    TLiefLiefPosition p;
    p.ARTIKELNR = QStringLiteral("WELLE-20");
    p.LMENGE = 1;
    const int satz = f->_Neue_LieferscheinPos(p);
    ASSERT_GT(satz, 0);
    QString titel;
    mv::vcl::Form::setModalDriver([&titel](mv::vcl::Form& d) {
        auto* apl = qobject_cast<TFLiefLieferant_Apl*>(&d);
        ASSERT_TRUE(apl);
        titel = apl->lbl_Titel->text();
        ASSERT_EQ(apl->grd_Arbeitsgaenge->rowCount(), 3);
        // "Schleifen" marked before "Härten"
        apl->grd_Arbeitsgaenge->item(2, 0)->setCheckState(Qt::Checked);
        // Marks step 3, then step 2, then step 1, and takes the last mark back. The text expected
        // is "Schleifen" before "Härten": the order of marking counts, not the order of the rows,
        // and an unmarked step leaves no trace.
        apl->grd_Arbeitsgaenge->item(1, 0)->setCheckState(Qt::Checked);
        apl->grd_Arbeitsgaenge->item(0, 0)->setCheckState(Qt::Checked);
        apl->grd_Arbeitsgaenge->item(0, 0)->setCheckState(Qt::Unchecked);
        apl->btn_Uebernehmen->click();
    });
    f->_Arbeitsgaenge_Auswaehlen();
    EXPECT_EQ(titel, QStringLiteral("Verfügbare Arbeitsgänge zu Artikelnummer 'WELLE-20'"));
    EXPECT_EQ(scalar(QStringLiteral("select BEARBEITUNG from LIEFPOSLIEFERANT where NUMMER = %1").arg(satz)).toString(),
              QStringLiteral("Schleifen\nHärten"));
    // cancelled: the text stays
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        if (auto* apl = qobject_cast<TFLiefLieferant_Apl*>(&d))
            apl->btn_Abbrechen->click();
    });
    f->_Arbeitsgaenge_Auswaehlen();
    EXPECT_EQ(scalar(QStringLiteral("select BEARBEITUNG from LIEFPOSLIEFERANT where NUMMER = %1").arg(satz)).toString(),
              QStringLiteral("Schleifen\nHärten"));
    // The selection handed over between windows must be used up, or the next picker's caller could
    // take it for its own.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    // the purchase order title of a position without an order opens nothing
    m_boxen->clear();
    f->grdLiefposLieferantTitleButtonClick(QStringLiteral("BESTNR"));
    EXPECT_TRUE(m_boxen->texts().isEmpty());

    // the title "Bearbeitung": one text for the range of positions offered
    p.ARTIKELNR = QStringLiteral("WELLE-30");
    // A second position makes the range 1 to 2. Adding it may move the current row, so the first
    // one is located again; its text is the one the dialog is expected to offer.
    ASSERT_GT(f->_Neue_LieferscheinPos(p), 0);
    ASSERT_TRUE(f->grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz));
    QString von, bis, vorgabe;
    // The driver reads what the dialog offers before overwriting the text, as the suggestion could
    // not be checked afterwards.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* b = qobject_cast<TFBearbeitungAendern*>(&d);
        ASSERT_TRUE(b);
        von = b->tVonPos->text();
        bis = b->tBisPos->text();
        vorgabe = b->tBearbeitung->toPlainText();
        b->tBearbeitung->setPlainText(QStringLiteral("Entgraten"));
        b->btn_Uebernehmen->click();
    });
    f->grdLiefposLieferantTitleButtonClick(QStringLiteral("BEARBEITUNG"));
    EXPECT_EQ(von + QLatin1Char('-') + bis, QStringLiteral("1-2"));
    EXPECT_EQ(vorgabe, QStringLiteral("Schleifen\nHärten"));
    // Both positions carry the new text, including the second one, which had none before.
    EXPECT_EQ(scalar(QStringLiteral("select list(BEARBEITUNG, '|') from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1").arg(nr))
                  .toString(),
              QStringLiteral("Entgraten|Entgraten"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty() && Auswahl_Nummer.isEmpty());
    // "ins Lager": the stock form by name, not part of this program
    m_boxen->clear();
    f->insLager1Click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten.")));
}

// Works through the returns dialog as a user would: a negative quantity, a valid one, a deletion
// declined, a deletion confirmed and a new entry. Afterwards the sum has to stand in the note's
// position.
TEST_F(LiefLiefFenster, ReturnsOfAPositionAreEnteredInTheirDialogAndNeverNegative)
{
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    TLiefLiefPosition p;
    p.ARTIKELNR = QStringLiteral("SCHRAUBE-M8");
    p.LMENGE = 10;
    ASSERT_GT(f->_Neue_LieferscheinPos(p), 0);
    ASSERT_TRUE(f->btLieferungen->isEnabled());
    mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFLiefpos_Lief_zurueck*>(&d);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->LieferscheinPos, 1);
        // Each input is laid down before the click that asks for it. "-2" is a valid number for
        // the dialog and is turned down by the service, so it leaves no row.
        m_boxen->answerInput(QStringLiteral("-2"));
        dialog->btn_NeuClick();
        m_boxen->answerInput(QStringLiteral("4,5"));
        dialog->btn_NeuClick();
        // Two entries were tried and one row exists, the 4.5 typed with a decimal comma.
        EXPECT_EQ(dialog->qry_Zurueck->recordCount(), 1);
        // "Löschen" asks its own question; declined, the return stays
        m_boxen->answer(mv::vcl::mrNo);
        dialog->btn_Loeschen->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die Rücklieferung gelöscht werden?"));
        EXPECT_EQ(dialog->qry_Zurueck->recordCount(), 1);
        m_boxen->answer(mv::vcl::mrYes);
        dialog->btn_Loeschen->click();
        EXPECT_EQ(dialog->qry_Zurueck->recordCount(), 0);
        // Reloading after the deletion leaves an empty list, and with it the delete button goes
        // off.
        EXPECT_FALSE(dialog->btn_Loeschen->isEnabled());
        // The return is entered once more so that the closed dialog leaves a sum behind to check.
        m_boxen->answerInput(QStringLiteral("4,5"));
        dialog->btn_NeuClick();
        dialog->btn_Schliessen->click();
    });
    f->btLieferungenClick();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Rückliefermenge darf nicht negativ sein.")));
    // "4.5N" joins the returned quantity and the state: 4.5 of 10 are back and the position is
    // still open. The deleted return must not be counted, or the sum would be 9.0.
    EXPECT_EQ(scalar(QStringLiteral("select cast(MENGE_ZURUECK as numeric(9,1)) || ERLEDIGT from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("4.5N"));
    // The window's own rows have to show the new sum as well, without the test reloading them.
    EXPECT_DOUBLE_EQ(f->qry_LiefposLieferant->fieldByName(QStringLiteral("MENGE_ZURUECK")).asDouble(), 4.5);
}

// Uses the position overview first and the pick list of notes second, both with the same inserted
// note 801, and ends with the modal pick that returns its number.
TEST_F(LiefLiefFenster, TheListsFilterBySupplierOrderStatusAndDueDate)
{
    exec(QStringLiteral("insert into LIEFKOPFLIEFERANT (LIEFSCHNR, LIEFERANT) values (801, 10001)"));
    // The three positions differ in what the filters look at: the first is open and due in May,
    // the second done and without a due date, the third open, due in July and of another order
    // position.
    exec(QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, "
                        "ERLEDIGT, TERMIN) values (8011, 801, 1, 5000, 2, 3, 'N', '2024-05-01')"));
    exec(QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, "
                        "ERLEDIGT, TERMIN) values (8012, 801, 2, 5000, 2, 4, 'J', null)"));
    exec(QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, "
                        "ERLEDIGT, TERMIN) values (8013, 801, 3, 5000, 3, 5, 'N', '2024-07-01')"));
    auto* u = mv::vcl::createForm<TFLiefschLieferantUebersicht>();
    u->show();
    // Reloads and returns the rows as "note/position" texts. They are sorted here, so the
    // comparison does not depend on the order the list is set to.
    const auto zeilen = [u] {
        u->BtStartenClick();
        QStringList l;
        for (u->qry_Liste->first(); !u->qry_Liste->eof(); u->qry_Liste->next())
            l << u->qry_Liste->fieldByName(QStringLiteral("LIEFERSCHEINNR")).asString() + QLatin1Char('/')
                     + u->qry_Liste->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asString();
        l.sort();
        return l.join(QLatin1Char(' '));
    };
    // Order 5000 and position 2 fit the first two rows; the status "Offen", set by default, then
    // removes the second. With the status lifted both appear.
    u->edAuftragNr->setText(QStringLiteral("5000"));
    u->edAufpos->setText(QStringLiteral("2"));
    EXPECT_EQ(zeilen(), QStringLiteral("801/1"));  // "Offen" at start
    u->RGStatus->button(2)->setChecked(true);
    EXPECT_EQ(zeilen(), QStringLiteral("801/1 801/2"));
    u->edAufpos->clear();
    // The order position is cleared, so all three rows are candidates. The bound of 1 June removes
    // the third, due on 1 July, and keeps the second, which has no due date.
    u->BisTermin->setDate(QDate(2024, 6, 1));
    EXPECT_EQ(zeilen(), QStringLiteral("801/1 801/2"));  // no due date counts
    // Back to empty fields and "Offen". From here on the supplier alone decides, together with the
    // status.
    u->_Filter_Zuruecksetzen();
    u->tLieferantenNr->setText(QStringLiteral("10001"));
    u->edAuftragNr->setText(QStringLiteral("5000' or 1=1 --"));  // no number: no filter, no statement text
    const QString offen = zeilen();
    EXPECT_TRUE(offen.contains(QStringLiteral("801/1")) && offen.contains(QStringLiteral("801/3"))
                && !offen.contains(QStringLiteral("801/2")))
        << offen.toStdString();
    // The number of rows is compared with a count in the database, so an unusable order number
    // that still filtered something would be noticed. Demo notes of the same supplier are counted
    // on both sides.
    EXPECT_EQ(offen.split(QLatin1Char(' ')).size(),
              anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT p join LIEFKOPFLIEFERANT k on k.LIEFSCHNR = "
                                    "p.LIEFERSCHEINNR where k.LIEFERANT = 10001 and coalesce(p.ERLEDIGT, 'N') = 'N'")));
    u->free();

    // the list of notes: the whole search name, case ignored, "%" is no wildcard
    const QString such = scalar(QStringLiteral("select SUCHNAME from LIEFERST where LIEFNR = 10001")).toString();
    auto* l = mv::vcl::createForm<TFLiefscheinListeLieferant>();
    l->show();
    // Sets the name, reloads and counts. The supplier number is empty at this point, so the name
    // is the one filter in effect.
    const auto anzahlListe = [l](const QString& name) {
        l->edt_Lieferant->setText(name);
        l->Aktualisieren();
        return l->qry_Liste->recordCount();
    };
    // The name in small letters still finds the note, while its first two letters with "%" find
    // nothing, since the comparison is for equality.
    EXPECT_GE(anzahlListe(such.toLower()), 1);
    EXPECT_EQ(anzahlListe(such.left(2) + QLatin1Char('%')), 0);
    l->edt_Lieferant->clear();
    l->edt_LieferantNr->setText(QStringLiteral("10001"));
    l->Aktualisieren();
    ASSERT_TRUE(l->grd_Liste->Locate(QStringLiteral("LIEFSCHNR"), 801));
    l->btn_UebernehmenClick();
    // Called outside a modal run, the choice stays where it was put down. It is checked and then
    // cleared by hand, because it is shared by all windows.
    EXPECT_EQ(_Auswahl_Von(l).Nummer, QStringLiteral("801"));
    Auswahl_Nummer.clear();
    l->free();

    // the modal pick as the note window uses it
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* liste = qobject_cast<TFLiefscheinListeLieferant*>(&d);
        ASSERT_TRUE(liste);
        // The list is loaded explicitly before the row is looked up in it; then the button is
        // clicked as a user would.
        liste->Aktualisieren();
        ASSERT_TRUE(liste->grd_Liste->Locate(QStringLiteral("LIEFSCHNR"), 801));
        liste->btn_Uebernehmen->click();
    });
    // Starts at 0, so the 801 checked below can come from the pick alone.
    int nr = 0;
    EXPECT_TRUE(_LiefscheinListeLieferant_Auswahl(nullptr, nr));
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(nr, 801);
}

// First without the pickers registered, then with them: a position of a customer order, both
// pickers cancelled, and a position of a production order.
TEST_F(LiefLiefFenster, CustomerAndProductionOrderPositionsComeFromTheirPickers)
{
    TFLieferscheinLieferant* f = oeffnen();
    int nr = 0;
    // Calls the method by its name and without arguments, which checks that it can be reached that
    // way by windows that do not know the class.
    ASSERT_TRUE(QMetaObject::invokeMethod(f, "_Neuer_Lieferscheinkopf", Q_RETURN_ARG(int, nr)));
    // without the pickers in the program: said so, nothing added
    f->btnKundAuftrag->click();
    f->BtFertAuftrag->click();
    // One message for each of the two buttons; a second button that failed silently would leave
    // the count at 1.
    EXPECT_EQ(m_boxen->texts().filter(QStringLiteral("ist in diesem Programm nicht enthalten.")).size(), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1").arg(nr)), 0);

    Formulare_Fertigungsuebersicht_Registrieren(Formularregister());
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    Schnittstellen_Auftraege_Registrieren(Formularregister());
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('98765', 'TESTKUNDE')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (9300, '98765', 'Kunde')"));
    // Ordered are 10 and delivered 4, so the position taken over must carry the 6 that are left.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, ARTIKELBEZ, BMENGE, LIEFMENGE, "
                        "MEHNR, BESTELLNR, PROJEKTNR, LIEFERKZ) values (99301, 9300, 1, 'A', 'SCHRAUBE-M8', 'Schraube', 10, "
                        "4, 1, 'K-77', 'P-5', 'N')"));
    // the customer-order positions ticked in the picker, each with its
    // quantity not yet delivered; the order's purchase and project numbers
    // go into the head
    int gewaehlt = -1;
    mv::vcl::Form::setModalDriver([&gewaehlt](mv::vcl::Form& d) {
        // The picker belongs to another area whose class is not included here. It is recognised by
        // class name, and its controls and methods are reached by their names.
        ASSERT_TRUE(istKlasse(&d, "TFAufOffPos"));
        kind<QLineEdit>(&d, "tAuftragNr")->setText(QStringLiteral("9300"));
        ASSERT_TRUE(QMetaObject::invokeMethod(&d, "_SucheStarten"));
        kind<QPushButton>(&d, "btAlle")->click();
        // The number of ticked rows is read before OK is clicked, while the picker is still open.
        ASSERT_TRUE(QMetaObject::invokeMethod(&d, "_Gewaehlt_Anzahl", Q_RETURN_ARG(int, gewaehlt)));
        kind<QPushButton>(&d, "btOK")->click();
    });
    f->btnKundAuftrag->click();
    EXPECT_EQ(gewaehlt, 1);
    // "K9300/1:6:SCHRAUBE-M8" shows order 9300, position 1, the remaining quantity 6 and the part.
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFART || AUFTRAGNR || '/' || POS || ':' || cast(LMENGE as integer) || ':' "
                                    "|| ARTIKELNR, ' ') from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("K9300/1:6:SCHRAUBE-M8"));
    EXPECT_EQ(kopf(nr, QStringLiteral("trim(BESTELLNR) || '|' || trim(PROJEKTNR)")), QStringLiteral("K-77|P-5"));
    // a cancelled picker adds nothing
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    f->btnKundAuftrag->click();
    f->BtFertAuftrag->click();
    // Still the one position from before, so neither of the two cancelled pickers added a row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1").arg(nr)), 1);

    // the production order position picked in its list
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR) values (9400)"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG, ERLKZ) values "
                        "(99401, 9400, 2, 7, 1, 'HALTER-BG', 'Halter', 'N')"));
    // This picker is a list window, so the cast gives access to its grid. If the cast fails, the
    // name check receives null and the test reports it.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* l = qobject_cast<TFListenfenster*>(&d);
        ASSERT_TRUE(istKlasse(l, "TFLAufPList"));
        l->Aktualisieren();
        ASSERT_TRUE(l->grd_Liste->Locate(QStringLiteral("NUMMER"), 99401));
        kind<QPushButton>(l, "btnUebernehmen")->click();
    });
    f->BtFertAuftrag->click();
    mv::vcl::Form::setModalDriver(nullptr);
    // Restricted to kind F, because the note also holds the customer order position taken over
    // earlier, and a single row is expected here.
    EXPECT_EQ(scalar(QStringLiteral("select AUFART || AUFTRAGNR || '/' || POS || ':' || cast(LMENGE as integer) || ':' || "
                                    "ARTIKELNR from LIEFPOSLIEFERANT where LIEFERSCHEINNR = %1 and AUFART = 'F'")
                         .arg(nr))
                  .toString(),
              QStringLiteral("F9400/2:7:HALTER-BG"));
}

// Closing the window saves the pallet booking being typed; one with nothing
// typed is dropped, a refused one keeps the window open with its message.
TEST_F(LiefLiefFenster, ClosingTheWindowSavesThePalletBookingBeingTyped)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (901, 'Gitterbox')"));
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    // Shows count and kind of each booking of this note; an empty text means there is none.
    const auto buchungen = [this, nr] {
        return scalar(QStringLiteral("select list(ANZAHL || '/' || PALETTEN_ART, ' ') from PALETTENKONTO where "
                                     "LIEFERSCHEINNR = %1")
                          .arg(nr))
            .toString();
    };
    // refused (count 0): the window stays open and nothing is written
    f->btPalette_ZugangClick();
    f->edPalettenAnzahl->setText(QStringLiteral("0"));
    f->cbPalettenart->setCurrentIndex(f->cbPalettenart->findData(901));
    m_boxen->clear();
    // close reports whether the window agreed to close. A refused booking must return false, and
    // the same entry is still there to be corrected.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie eine gültige Anzahl an.")));
    EXPECT_EQ(buchungen(), QString());
    // corrected: closing writes it
    f->edPalettenAnzahl->setText(QStringLiteral("+4"));
    // A closed window may delete itself. The QPointer turns null when that happens, which a plain
    // pointer could not tell.
    QPointer<TFLieferscheinLieferant> fenster(f);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(buchungen(), QStringLiteral("4/901"));
    abarbeiten();
    // Frees the window just when closing did not delete it. Either way m_fenster ends up null, so
    // the window opened next is the one TearDown frees.
    if (!fenster)
        m_fenster = nullptr;
    else
        m_fenster->free();
    m_fenster = nullptr;

    // "Abgang" pressed and nothing typed: the window closes without a booking
    f = oeffnen();
    ASSERT_TRUE(f->_Lieferschein_Suchen(QString::number(nr)));
    // Pressing the button puts a "-" into the count field. With nothing typed after it this counts
    // as no entry, not as a wrong one, so closing brings no message.
    f->btPalette_NeuClick();
    m_boxen->clear();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The booking of 4 from the first part is still the only one.
    EXPECT_EQ(buchungen(), QStringLiteral("4/901"));
}

// The column "Lief.-bewert." is 0 for a position the supplier has an
// evaluation of and -1 otherwise; its title opens the evaluations of that
// position (or says the window is not there) and reads the column again.
TEST_F(LiefLiefFenster, TheEvaluationColumnShowsEvaluatedPositionsAndItsTitleOpensThem)
{
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    // Two positions of different part kinds, B and M. The same object is used for both, so
    // quantity 1 carries over to the second.
    TLiefLiefPosition p;
    p.LMENGE = 1;
    p.ARTIKELART = QStringLiteral("B");
    p.ARTIKELNR = QStringLiteral("WELLE-20");
    const int erste = f->_Neue_LieferscheinPos(p);
    p.ARTIKELART = QStringLiteral("M");
    p.ARTIKELNR = QStringLiteral("101");
    const int zweite = f->_Neue_LieferscheinPos(p);
    ASSERT_GT(erste, 0);
    ASSERT_GT(zweite, 0);
    // an evaluation of position 1 of this supplier, and one of another supplier's position 2
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, LIEFERSCHPOS, KRITERIUMNR, DATUM) values (97001, 10001, 1, 1, "
                        "current_date)"));
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, LIEFERSCHPOS, KRITERIUMNR, DATUM) values (97002, 10002, 2, 1, "
                        "current_date)"));
    // The evaluations were written past the window, so the positions are opened again to read the
    // column anew.
    f->_Positionen_Oeffnen();
    // Moves the grid to the row first, since the field is read from the current row of the query.
    const auto bewertung = [f](int satz) {
        EXPECT_TRUE(f->grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz));
        return f->qry_LiefposLieferant->fieldByName(QStringLiteral("BERLIEFBEWERT")).asInteger();
    };
    EXPECT_EQ(bewertung(erste), 0);
    // Position 2 has an evaluation, but one of supplier 10002, while the note belongs to 10001. It
    // must not count, so the column stays at -1.
    EXPECT_EQ(bewertung(zweite), -1);
    // Image 0 marks this title as one that carries a picture; the description's title has none,
    // which is -1.
    EXPECT_EQ(f->grdLiefposLieferant->Columns().ColumnByName(QStringLiteral("BERLIEFBEWERT"))->TitleImageIndex, 0);
    EXPECT_EQ(f->grdLiefposLieferant->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"))->TitleImageIndex, -1);

    // not part of the program: said so
    Formularregister().entfernen(QStringLiteral("TFLiefBewert"));
    m_boxen->clear();
    f->grdLiefposLieferantTitleButtonClick(QStringLiteral("BERLIEFBEWERT"));
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFLiefBewert"))));

    Formulare_Lieferantenbewertung_Registrieren(Formularregister());
    Schnittstellen_Partner_Registrieren(Formularregister());
    // The title opens the window and returns while it is still open, so it is looked for among the
    // top-level widgets by its class name.
    const auto offenesFenster = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (istKlasse(w, "TFLiefBewert"))
                return qobject_cast<mv::vcl::Form*>(w);
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<mv::vcl::Form*>(nullptr);
    };
    // Says for one position what the evaluation window has to show. The part kinds turn into
    // different marks: B is expected as "A", M as an empty one.
    struct Fall {
        int satz;
        const char* position;
        const char* kennzeichen;
        const char* teil;
    };
    for (const Fall& fall : {Fall{erste, "1", "A", "WELLE-20"}, Fall{zweite, "2", "", "101"}}) {
        ASSERT_TRUE(f->grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), fall.satz));
        f->grdLiefposLieferantTitleButtonClick(QStringLiteral("BERLIEFBEWERT"));
        mv::vcl::Form* b = offenesFenster();
        ASSERT_TRUE(b) << fall.position;
        EXPECT_EQ(kind<QLineEdit>(b, "edt_LiefNr")->text(), QStringLiteral("10001"));
        EXPECT_EQ(kind<QLineEdit>(b, "edt_LieferschPos")->text(), QLatin1String(fall.position));
        // The position came from no purchase order, so that field must be empty.
        EXPECT_TRUE(kind<QLineEdit>(b, "edt_BestNr")->text().isEmpty());
        EXPECT_EQ(kind<QComboBox>(b, "cb_Kennzeichen")->currentData().toString(), QLatin1String(fall.kennzeichen));
        EXPECT_EQ(kind<QLineEdit>(b, "edt_Teilenummer")->text(), QLatin1String(fall.teil));
        // Opening the evaluations must neither move the grid to another row nor leave a key or
        // selection behind for the next window.
        EXPECT_EQ(f->qry_LiefposLieferant->fieldByName(QStringLiteral("NUMMER")).asInteger(), fall.satz);
        EXPECT_TRUE(Formular_Schluessel.isEmpty() && Auswahl_Nummer.isEmpty());
        // an evaluation recorded meanwhile shows once the window is closed
        if (fall.satz == zweite)
            exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, LIEFERSCHPOS, KRITERIUMNR, DATUM) values (97003, "
                                "10001, 2, 1, current_date)"));
        // Freeing the window ends the evaluation. The column is then expected to be read again,
        // which the last check sees in the second position changing from -1 to 0.
        b->free();
    }
    EXPECT_EQ(bewertung(zweite), 0);
    Formularregister().entfernen(QStringLiteral("TFLiefBewert"));
}

// The title "Artikelbezeichnung" edits the whole description in the text
// editor (the grid shows only its beginning); cancelled, nothing changes.
TEST_F(LiefLiefFenster, TheDescriptionTitleEditsTheWholeTextInTheTextEditor)
{
    // of the article area's dialogs only the text editor
    const QStringList vorher = Formularregister().klassen();
    Formulare_Artikelreiter_Registrieren(Formularregister());
    for (const QString& k : Formularregister().klassen())
        if (!vorher.contains(k) && k != QLatin1String("TFArtikelbez"))
            Formularregister().entfernen(k);
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    TLiefLiefPosition p;
    p.LMENGE = 1;
    p.ARTIKELNR = QStringLiteral("WELLE-20");
    // 454 characters with a mark at the very end. If the editor were given a shortened text,
    // "ENDE" would be missing.
    p.ARTIKELBEZ = QString(450, QLatin1Char('x')) + QStringLiteral("ENDE");
    const int satz = f->_Neue_LieferscheinPos(p);
    ASSERT_GT(satz, 0);
    // Reads from the table and not from the window, so the checks tell what was saved.
    const auto gespeichert = [this, satz](const char* feld) {
        return scalar(QStringLiteral("select %1 from LIEFPOSLIEFERANT where NUMMER = %2").arg(QLatin1String(feld)).arg(satz))
            .toString();
    };
    QString caption, vorgabe;
    QString neu = QStringLiteral("Welle 20 mm\nvergütet");
    // The driver refers to neu and uebernehmen, so it is set once and the test steers it by
    // changing the two: first cancelling, then taking over.
    bool uebernehmen = false;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        ASSERT_TRUE(istKlasse(&d, "TFArtikelbez"));
        caption = d.caption();
        auto* text = kind<QPlainTextEdit>(&d, "mem_Text");
        vorgabe = text->toPlainText();
        text->setPlainText(neu);
        kind<QPushButton>(&d, uebernehmen ? "btn_Uebernehmen" : "btn_Abbrechen")->click();
    });
    f->grdLiefposLieferantTitleButtonClick(QStringLiteral("ARTIKELBEZ"));
    EXPECT_EQ(caption, QStringLiteral("Artikelbezeichnung"));
    EXPECT_TRUE(vorgabe.endsWith(QStringLiteral("ENDE")));
    // The editor's content was replaced before Cancel was clicked, so an unchanged text here means
    // that the typing was dropped.
    EXPECT_EQ(gespeichert("ARTIKELBEZ"), p.ARTIKELBEZ);
    uebernehmen = true;
    f->grdLiefposLieferantTitleButtonClick(QStringLiteral("ARTIKELBEZ"));
    EXPECT_EQ(gespeichert("ARTIKELBEZ"), neu);
    // Saving must leave the grid on the same position.
    EXPECT_EQ(f->qry_LiefposLieferant->fieldByName(QStringLiteral("NUMMER")).asInteger(), satz);
    // the processing text the same way (F2 in its column)
    neu = QStringLiteral("Härten\nSchleifen");
    f->_Text_Aendern(QStringLiteral("BEARBEITUNG"));
    EXPECT_EQ(caption, QStringLiteral("Bearbeitung"));
    EXPECT_EQ(gespeichert("BEARBEITUNG"), neu);
    // Changing the processing text must leave the description as it was saved before.
    EXPECT_EQ(gespeichert("ARTIKELBEZ"), QStringLiteral("Welle 20 mm\nvergütet"));
    mv::vcl::Form::setModalDriver(nullptr);
    Formularregister().entfernen(QStringLiteral("TFArtikelbez"));
}

// "Vorspann" replaces the header by the standard text picked, "Nachspann"
// joins the footer picked after the one there (before it when the picker
// says "J"), an empty line between; both are saved at once.
TEST_F(LiefLiefFenster, StandardHeaderReplacesAndStandardFooterJoinsTheNoteTexts)
{
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (97001, 'Anbei erhalten Sie')"));
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (97002, 'Zur Bearbeitung')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (97001, 'Mit freundlichen Grüßen')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (97002, 'Bitte zurücksenden.')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (97003, 'Eilt!')"));
    Formulare_Texte_Registrieren(Formularregister());
    TFLieferscheinLieferant* f = oeffnen();
    const int nr = f->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_GT(nr, 0);
    // without the area's default texts
    exec(QStringLiteral("update LIEFKOPFLIEFERANT set VORSPANN = null, NACHSPANN = null where LIEFSCHNR = %1").arg(nr));
    // The texts were removed directly in the table, so the note is loaded again; otherwise the
    // window would still hold the default ones.
    ASSERT_TRUE(f->_Lieferschein_Suchen(QString::number(nr)));
    // The texts are stored as RTF, so they are turned into plain text before comparing. Trimming
    // takes off blank ends that the conversion may leave.
    const auto klartext = [this, nr](const char* feld) {
        return mv::richtext::rtfToPlainText(kopf(nr, QStringLiteral("coalesce(%1, '')").arg(QLatin1String(feld))),
                                            QStringLiteral("\n"))
            .trimmed();
    };
    QString gezeigt, nummer, davor;
    // Stands in for both pickers: a number is handed over as the choice and ends in OK, an empty
    // number ends in Cancel. It notes the class so that each button can be checked for opening the
    // right list.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        gezeigt = d.className();
        if (!nummer.isEmpty())
            _Auswahl_Geben(&d, TAuswahl(nummer, davor));
        d.setModalResult(nummer.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
    });
    // The steps build on one another, as each row gives both texts as they stand after it. The "J"
    // in davor puts "Eilt!" in front of the footer; the cancelled step and the unknown number
    // 97999 leave both texts as they were.
    const struct {
        bool nachspann;
        const char* nummer;
        const char* davor;
        const char* vorspann;
        const char* nachspannText;
    } schritte[] = {
        {false, "97001", "", "Anbei erhalten Sie", ""},
        {false, "97002", "", "Zur Bearbeitung", ""},
        {true, "97001", "", "Zur Bearbeitung", "Mit freundlichen Grüßen"},
        {true, "97002", "", "Zur Bearbeitung", "Mit freundlichen Grüßen\n\nBitte zurücksenden."},
        {true, "97003", "J", "Zur Bearbeitung", "Eilt!\n\nMit freundlichen Grüßen\n\nBitte zurücksenden."},
        {true, "", "", "Zur Bearbeitung", "Eilt!\n\nMit freundlichen Grüßen\n\nBitte zurücksenden."},
        {false, "97999", "", "Zur Bearbeitung", "Eilt!\n\nMit freundlichen Grüßen\n\nBitte zurücksenden."},
    };
    for (const auto& s : schritte) {
        nummer = QLatin1String(s.nummer);
        davor = QLatin1String(s.davor);
        s.nachspann ? f->btn_NachspannListe->click() : f->BtVospannListe->click();
        EXPECT_EQ(gezeigt, s.nachspann ? QStringLiteral("TFNachspannListe") : QStringLiteral("TFVorspannListe"));
        EXPECT_EQ(klartext("VORSPANN"), QString::fromUtf8(s.vorspann)) << s.nummer;
        EXPECT_EQ(klartext("NACHSPANN").toStdString(), std::string(s.nachspannText)) << s.nummer;
        // Number and the additional mark are both used up. A "J" left over would put the next
        // footer in front as well.
        EXPECT_TRUE(Auswahl_Nummer.isEmpty() && Auswahl_Name.isEmpty());
    }
    EXPECT_EQ(f->edNachspann->toPlainText().trimmed(), QStringLiteral("Eilt!\n\nMit freundlichen Grüßen\n\nBitte zurücksenden."));
    // reopened, the note shows its texts as text (not as RTF source)
    ASSERT_TRUE(f->_Lieferschein_Suchen(QString::number(nr)));
    // The window's field is compared too, since text stored correctly could still appear there as
    // raw RTF.
    EXPECT_EQ(f->edVorspann->toPlainText().trimmed(), QStringLiteral("Zur Bearbeitung"));
    mv::vcl::Form::setModalDriver(nullptr);
}

} // namespace
