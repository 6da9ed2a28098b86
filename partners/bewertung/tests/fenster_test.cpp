// The supplier evaluation window offscreen: nothing before "Aktualisieren",
// a new evaluation from the filter fields, rows without supplier or
// criterion refused, deleting after the question.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/testing/werterledigt.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/launcher/formularregister.h"
#include "partners/bewertung/fliefbewert.h"
#include "partners/bewertung/bewertungsfenster.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"

// Called by the fixture to fill the register with the partner area's windows.
void Schnittstellen_Partner_Registrieren(TFormularRegister& r);

namespace {

// Starts each test with two criteria, one evaluation of supplier 10001 and a visible window whose
// list has not been read yet. Reading it is left to the tests, since that first state is itself
// checked.
class LiefBewertFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Schnittstellen_Partner_Registrieren(Formularregister());
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (1, 'Termin')"));
        exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (2, 'Qualität')"));
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, KRITERIUMNR, DATUM) values (1, 10001, 1, "
                            "'01.02.2024')"));
        // Fixes the numbering: the next evaluation stored gets 11, the number the first test looks
        // up.
        exec(QStringLiteral("set generator GEN_LIEFBEWERT to 10"));
        f = mv::vcl::createForm<TFLiefBewert>(nullptr);
        f->show();
    }
    void TearDown() override
    {
        f->free();
        // Deferred deletions are delivered explicitly, and repeatedly because one can cause
        // another, so that no window is left when the process control is deleted.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        StammdatenTest::TearDown();
    }
    TFLiefBewert* f = nullptr;
};

TEST_F(LiefBewertFenster, NewEvaluationFromAPurchasePositionNeedsACriterion)
{
    EXPECT_FALSE(f->qry_LiefBewert->active()) << "opened empty";
    f->edt_LiefNr->setText(QStringLiteral("10000"));
    f->edt_BestNr->setText(QStringLiteral("5"));
    f->edt_BestPos->setText(QStringLiteral("2"));
    f->cb_Kennzeichen->setCurrentIndex(1);
    f->edt_Teilenummer->setText(QStringLiteral("WINKEL-40"));
    // Supplier 10000 has no evaluation, hence the count of 0. The refresh also opens the list,
    // which Neu needs to add a row to.
    f->_Bereich_Einstellen();
    EXPECT_EQ(f->lbl_Titel->text(), QStringLiteral("Lieferantenbewertungen [Anzahl: 0]"));
    f->Neu();

    // The refusal shows a message box, so its answer must be ready before Speichern is called.
    m_boxen->answer(mv::vcl::mrOk);
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Folgende Mindestangaben fehlen:\r\nKriterium  "));
    // Still only the row from SetUp: the refused one did not reach the table.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 1);

    f->cb_Kriterium->setCurrentIndex(f->cb_Kriterium->findText(QStringLiteral("Qualität")));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends the signal itself to get the criterion into the row.
    emit f->cb_Kriterium->activated(f->cb_Kriterium->currentIndex());
    ASSERT_TRUE(f->Speichern());
    // In SQL a single null makes the whole concatenation null, so one field not taken over fails
    // the comparison. The 2 after the part number is the criterion "Qualität"; J and today's date
    // come from neueWerte and not from a filter field.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || '|' || BESTNR || '|' || BESTPOS || '|' || KENNZEICHEN || '|' || "
                                    "ARTIKELNR || '|' || KRITERIUMNR || '|' || MELDUNG || '|' || "
                                    "iif(DATUM = current_date, 'heute', 'anders') from LIEFBEWERT where NUMMER = 11"))
                  .toString()
                  .trimmed(),
              QStringLiteral("10000|5|2|A|WINKEL-40|2|J|heute"));
}

TEST_F(LiefBewertFenster, RowWithoutSupplierIsRefusedAndDeleteAsks)
{
    // With all filter fields empty the list shows every evaluation, here one, and a new row has no
    // supplier to take over.
    f->_Bereich_Einstellen();
    EXPECT_EQ(f->qry_LiefBewert->recordCount(), 1);
    f->Neu();
    m_boxen->answer(mv::vcl::mrOk);
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Folgende Mindestangaben fehlen:\r\nLieferant  Kriterium  "));
    // "Aktualisieren" keeps the refused row to be corrected
    EXPECT_TRUE(f->edt_LiefNr->isVisible());
    // A second answer is needed because the refresh first tries to store the pending row and is
    // refused again.
    m_boxen->answer(mv::vcl::mrOk);
    f->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Folgende Mindestangaben fehlen:\r\nLieferant  Kriterium  "));
    EXPECT_TRUE(f->qry_LiefBewert->isEditing());
    // Discards the incomplete row; while it is pending, each further refresh would meet the same
    // refusal.
    f->qry_LiefBewert->cancel();

    // a filter that is not a number
    f->edt_LiefNr->setText(QStringLiteral("10001 or 1=1"));
    // The text does not convert to a number, so the filter is turned down with a message before
    // any statement is run.
    m_boxen->answer(mv::vcl::mrOk);
    f->_Bereich_Einstellen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ungültige Angabe in Filterfeld!"));
    f->edt_LiefNr->setText(QStringLiteral("10001"));
    f->_Bereich_Einstellen();
    ASSERT_EQ(f->qry_LiefBewert->recordCount(), 1);
    // "Nein" is tried first, while the row still exists; only the second call with "Ja" may bring
    // the count to 0.
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die aktuelle Bewertung wirklich gelöscht werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 0);
}

TEST_F(LiefBewertFenster, OpenedFromAMasterRecordWithItsFilterAndWithoutNewOrDelete)
{
    // Differs from row 1 in supplier, kind and part number, so each of the two filters below finds
    // exactly one row.
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, KRITERIUMNR, DATUM, KENNZEICHEN, ARTIKELNR) values "
                        "(2, 10002, 2, '02.02.2024', 'M', '7')"));
    const QString klasse = QStringLiteral("TFLiefBewert");
    // Taken out of the register first, to test the opener while the window's class is unknown.
    Formularregister().entfernen(klasse);
    // without the window: the answer says so, the opener shows no box itself
    const TErgebnis<> ohne = stammdaten::bewertungenZeigen({{QStringLiteral("edt_LiefNr"), QStringLiteral("10001")}});
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohne.Meldung(), _Nicht_Enthalten_Text(klasse));
    EXPECT_EQ(m_boxen->count(), 0);

    // felder pairs the object name of an input field with the text it should receive; kennzeichen
    // is the data value expected in the combo box, empty for no restriction.
    struct Fall {
        const char* name;
        QList<QPair<QString, QString>> felder;
        const char* kennzeichen;
        const char* titel;
    };
    const Fall faelle[] = {
        {"a supplier", {{QStringLiteral("edt_LiefNr"), QStringLiteral("10001")}}, "",
         "Lieferantenbewertungen [Anzahl: 1]"},
        {"a material", {{QStringLiteral("edt_Teilenummer"), QStringLiteral("7")}}, "M",
         "Lieferantenbewertungen [Anzahl: 1]"},
    };
    Formularregister().registrieren<TFLiefBewert>(klasse);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // This time the class is registered, so the call must report success and leave a window
        // behind.
        EXPECT_TRUE(mv::testing::erledigt(stammdaten::bewertungenZeigen(fall.felder,
                                                                        QString::fromUtf8(fall.kennzeichen))));
        auto* w = qobject_cast<TFLiefBewert*>(Formularregister().letzteInstanz(klasse));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // The fields are looked up by object name, the same names the opener was given, so
        // renaming a field in the form breaks both.
        for (const auto& [name, text] : fall.felder)
            EXPECT_EQ(w->findChild<QLineEdit*>(name)->text(), text);
        EXPECT_EQ(w->cb_Kennzeichen->currentData().toString(), QString::fromUtf8(fall.kennzeichen));
        // A window opened from a master record only shows its evaluations; adding and deleting
        // stay locked.
        EXPECT_FALSE(w->btn_Neu->isEnabled());
        EXPECT_FALSE(w->btn_Loeschen->isEnabled());
        EXPECT_EQ(w->lbl_Titel->text(), QString::fromUtf8(fall.titel));
        // The deletion is carried out at once, so the next case finds its own window as the last
        // instance and not this one.
        w->free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Formularregister().entfernen(klasse);
}

} // namespace
