// The saved filters of the outgoing-invoice overview: the INI text, the
// window's save, choose and reset, and the public filters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTextEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/globals.h"
#include "invoicing/fibufenster/frechuebersicht.h"
#include "invoicing/fibufenster/rechfilter.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/lists/filtereigenschaften.h"
#include "output/lists/sortpanel.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/modaltreiber.h"

namespace {

// Checks the saved filters on three levels: the conversion between rechfilter::Werte and INI text,
// the rules of speichern, loeschen, aendern and neu called directly on a transaction, and the
// overview window with its filter box, buttons and properties dialog. The database tests read and
// write USERFILTER, where PERSID 0 marks a public filter and another number names the owner. Who
// is acting comes from the global Aktuelle_Benutzernummer in the window tests and from a parameter
// in the direct calls. Window tests set the fields, click, and then read the result back from the
// table and from the form.
TEST(RechFilter, IniTextKeepsOnlyWhatTheOverviewKnows)
{
    rechfilter::Werte w;
    w.DatumVon = QStringLiteral("01.01.2024");
    w.Kunde = QStringLiteral("10001");
    w.Art = QStringLiteral("G");
    w.BetragOperator = QStringLiteral(">");
    w.BetragBetrag = QStringLiteral("1000,50");
    w.FibuExportiert = QStringLiteral("1");
    // Each pair is the displayed name and its order clause; the list order is the sort priority,
    // so it has to survive the way into the text and back.
    w.Sortierung = {{QStringLiteral("Name"), QStringLiteral("rk.NAME desc")},
                    {QStringLiteral("Rechnungsnummer"), QStringLiteral("rk.RECHNR asc")}};
    const QString ini = rechfilter::alsIni(w);
    EXPECT_TRUE(ini.startsWith(QStringLiteral("[FILTER]\r\nFLT_DATUM_VON=01.01.2024\r\n"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("[FLT_SORTIERUNG_AUSWAHL]\r\nName=rk.NAME desc\r\nRechnungsnummer=rk.RECHNR asc")))
        << ini.toStdString();
    // The round trip compares whole Werte objects, so a field set above that gets lost in either
    // direction fails here.
    EXPECT_EQ(rechfilter::ausIni(ini), w);
    // a relation that is not on the list is dropped, unknown keys too
    const rechfilter::Werte b = rechfilter::ausIni(
        QStringLiteral("[FILTER]\nFLT_BETRAG_OPERATOR=1 or 1=1 --\nFLT_XYZ=1\nFLT_ART=R\n"));
    // This input ends its lines with a bare \n, unlike the \r\n that alsIni writes, and is still
    // read.
    EXPECT_TRUE(b.BetragOperator.isEmpty());
    EXPECT_EQ(b.Art, QStringLiteral("R"));
    // The text has no FLT_FIBU_EXPORTIERT, so the default "2" applies, the same index the window's
    // reset gives cbExportiert.
    EXPECT_EQ(b.FibuExportiert, QStringLiteral("2"));
}

class RechFilterFenster : public mv::testing::StammdatenTest {
protected:
    void TearDown() override
    {
        // The user number is a global that outlives the test; left at 7, it would make a later
        // test act as that user.
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
};

TEST_F(RechFilterFenster, SaveChooseResetAndPublicFilters)
{
    // Set before the form exists, so whatever the window loads is loaded for user 7.
    Aktuelle_Benutzernummer = 7;
    // PERSID 0 makes this row public. The \r\n are real line breaks in the stored text, so
    // FILTERDATEN can be read back as INI.
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERDATEN, FILTERBOXNAME) values "
                        "(900, 0, 'Alle', '[FILTER]\r\nFLT_FIBU_EXPORTIERT=0\r\n', 'WWDINSP_FILTER_VIEW_RECHUEBERSICHT')"));
    // QPointer becomes null if the form is deleted along the way, which is why free() is guarded
    // at the end.
    QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
    f->show();
    // User 7 has no filter of their own yet; the one entry is the public filter.
    ASSERT_EQ(f->lc_UserFilter->count(), 1);

    f->edDatumVon->setText(QStringLiteral("01.01.2024"));
    f->edBetrag->setText(QStringLiteral("500"));
    f->cbExportiert->setCurrentIndex(1);
    // The typed name is not in the list, so saving creates a new row owned by user 7 and the box
    // grows from 1 to 2 entries.
    f->lc_UserFilter->setEditText(QStringLiteral("Exportiert Januar"));
    f->btn_FilterSpeichern->click();
    EXPECT_EQ(f->lc_UserFilter->count(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select PERSID from USERFILTER where FILTERNAME = 'Exportiert Januar'")).toInt(), 7);

    // The fields have to be emptied first, otherwise the checks after choosing the filter would
    // pass on leftover values. The reset puts cbExportiert on 2, not on 0.
    f->btn_FilterAufheben->click();
    EXPECT_TRUE(f->edDatumVon->text().isEmpty());
    EXPECT_EQ(f->cbExportiert->currentIndex(), 2);
    f->_Filter_Auswaehlen(QStringLiteral("Exportiert Januar"));
    EXPECT_EQ(f->edDatumVon->text(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(f->edBetrag->text(), QStringLiteral("500"));
    EXPECT_EQ(f->cbExportiert->currentIndex(), 1);

    // the public filter is read, not changed, by user 7
    f->_Filter_Auswaehlen(QStringLiteral("Alle"));
    // The index goes from 1 to 0, the FLT_FIBU_EXPORTIERT=0 of the inserted row, which shows that
    // the public filter was really applied.
    EXPECT_EQ(f->cbExportiert->currentIndex(), 0);
    f->btn_FilterSpeichern->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Öffentliche Filter können nicht geändert werden.")));
    f->btn_FilterLoeschen->click();
    // Counted by NUMMER: the inserted row itself must have outlived the delete click.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where NUMMER = 900")), 1);

    // The owner may delete their own filter; the box then goes from 2 entries back to the public
    // one.
    f->lc_UserFilter->setEditText(QStringLiteral("Exportiert Januar"));
    f->btn_FilterLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where FILTERNAME = 'Exportiert Januar'")), 0);
    EXPECT_EQ(f->lc_UserFilter->count(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

// The filters' rules without a screen: a public filter is changed or
// deleted only by user 0, a name is taken once per owner; each refusal is
// the answer, nothing is shown and nothing written.
TEST_F(RechFilterFenster, RefusalsAreAnsweredAndWriteNothing)
{
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERDATEN, FILTERBOXNAME) values "
                        "(900, 0, 'Alle', 'x', 'WWDINSP_FILTER_VIEW_RECHUEBERSICHT')"));
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERDATEN, FILTERBOXNAME) values "
                        "(901, 7, 'Mein', 'x', 'WWDINSP_FILTER_VIEW_RECHUEBERSICHT')"));
    mv::db::Transaction* t = m_tr.get();
    const rechfilter::Werte w;
    const QString oeffentlich = QStringLiteral("Öffentliche Filter können nicht geändert werden.");
    // the name as typed, compared without case
    const QString vergeben = QStringLiteral("Es existiert bereits ein Filter unter der Bezeichnung \"mein\" .Geben Sie einen "
                                            "anderen Filternamen an.");
    // An empty meldung marks a call that must succeed; otherwise it is the exact text of the
    // refusal.
    struct Fall {
        const char* was;
        TErgebnis<> r;
        QString meldung;
    };
    // The calls run while this table is being built, from top to bottom, so all five are finished
    // before the loop looks at the first result. Only the last one may write: it gives filter 901
    // the name it already has.
    const Fall faelle[] = {
        {"save the public one", rechfilter::speichern(t, 7, QStringLiteral("Alle"), QString(), w), oeffentlich},
        {"delete the public one", rechfilter::loeschen(t, 7, QStringLiteral("Alle")), oeffentlich},
        {"change the public one", rechfilter::aendern(t, 7, 900, QStringLiteral("Alle"), QString(), w), oeffentlich},
        {"a new one of a taken name", rechfilter::neu(t, 7, QStringLiteral(" mein "), QString(), false, w), vergeben},
        {"rename to a taken name", rechfilter::aendern(t, 7, 901, QStringLiteral("Mein"), QString(), w), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.meldung.isEmpty()) {
            // its own name is no other filter's
            EXPECT_TRUE(f.r.ok()) << f.r.Meldung().toStdString();
            continue;
        }
        EXPECT_EQ(f.r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(f.r.Meldung(), f.meldung);
    }
    // list() joins the values of the matching rows, so a plain "x" means that row 900 is still
    // there and its data is untouched.
    EXPECT_EQ(scalar(QStringLiteral("select list(FILTERDATEN) from USERFILTER where NUMMER = 900")).toString(), QStringLiteral("x"));
    // Still the two inserted rows: neu added none and loeschen removed none.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 2);
    // user 0 may change the public one
    EXPECT_TRUE(rechfilter::speichern(t, 0, QStringLiteral("Alle"), QString(), w).ok());
    // The functions only return their message; showing it is left to the caller.
    EXPECT_EQ(m_boxen->count(), 0);
}

// what the properties dialog is given and answers
struct Dialogschritt {
    QString name;
    QString beschreibung;
    // Private by default, so a step written with just a name and a description does not make a
    // public filter.
    bool oeffentlich = false;
};

TEST_F(RechFilterFenster, PropertiesDialogAndSortCriteria)
{
    _Listendienste_Registrieren();
    Aktuelle_Benutzernummer = 7;
    exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (7, 'ANNA')"));
    QStringList titel;
    Dialogschritt schritt;
    // The driver answers each modal form while the click that opened it is still waiting. It holds
    // schritt by reference, so the value assigned just before a click is what gets typed into that
    // dialog. A form of another kind is cancelled, so the test cannot hang on it.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        auto* d = qobject_cast<TFFilterEigenschaften*>(&form);
        if (!d) {
            form.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // Records each properties dialog that opens; the last step relies on this list staying
        // empty.
        titel << d->caption() + QStringLiteral(" | ") + d->db_Filtername->text();
        d->db_Filtername->setText(schritt.name);
        d->memBeschreibung->setPlainText(schritt.beschreibung);
        d->wwCheckBox_OeffentlicherFilter->setChecked(schritt.oeffentlich);
        d->btnSpeichernClick();
    });
    QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
    f->show();
    auto* sp = qobject_cast<TqvcSortPanel*>(f->SortPanel);
    ASSERT_NE(sp, nullptr);
    // Gives the chosen criteria as text in their sort order, for example "Name desc" followed by
    // "Netto".
    const auto gewaehlt = [sp] {
        QStringList r;
        for (const TqvcSortItem* i : sp->ChosenItems())
            r << i->DisplayText() + (i->Direction() == sdDescending ? QStringLiteral(" desc") : QString());
        return r;
    };
    // The window starts with a criterion already chosen, so all are switched off before the test
    // picks its own.
    sp->Items()->SetAllActive(false);
    sp->Items()->FindItem("DisplayText", QStringLiteral("Name"))->SetDirection(sdDescending);
    // Name is activated before Netto, and the saved section and the restored choice are expected
    // in that order.
    sp->Items()->FindItem("DisplayText", QStringLiteral("Name"))->SetActive(true);
    sp->Items()->FindItem("DisplayText", QStringLiteral("Netto"))->SetActive(true);
    f->cbArt->setCurrentIndex(2);

    // "Speichern" without a name asks for a new one
    schritt = {QStringLiteral("Gutschriften"), QStringLiteral("alle\r\nGutschriften")};
    f->btn_FilterSpeichern->click();
    // The expected text reads as owner 7, an empty FILTERTYP between the slashes, then the
    // description. In SQL, || with a null gives null, so FILTERTYP has to be stored as an empty
    // text. The typed \r\n comes back from the text edit as \n.
    EXPECT_EQ(scalar(QStringLiteral("select PERSID || '/' || FILTERTYP || '/' || BESCHREIBUNG from USERFILTER "
                                    "where FILTERNAME = 'Gutschriften'"))
                  .toString(),
              QStringLiteral("7//alle\nGutschriften"));
    EXPECT_TRUE(scalar(QStringLiteral("select FILTERDATEN from USERFILTER where FILTERNAME = 'Gutschriften'"))
                    .toString()
                    .contains(QStringLiteral("[FLT_SORTIERUNG_AUSWAHL]\r\nName=rk.NAME desc\r\nNetto=rk.NETTOSUMME")));
    EXPECT_EQ(f->lc_UserFilter->currentText(), QStringLiteral("Gutschriften"));
    // The tooltip shows the description on one line, with the line break turned into a space.
    EXPECT_EQ(f->lc_UserFilter->itemData(f->lc_UserFilter->currentIndex(), Qt::ToolTipRole).toString(),
              QStringLiteral("alle Gutschriften"));

    // choosing it again brings back the criteria in their order
    f->btn_FilterAufheben->click();
    sp->Items()->SetAllActive(false);
    // A criterion that is not part of the filter is made active, so choosing the filter has to
    // replace the current sort order, not add to it.
    sp->Items()->FindItem("DisplayText", QStringLiteral("Fällig"))->SetActive(true);
    f->_Filter_Auswaehlen(QStringLiteral("Gutschriften"));
    EXPECT_EQ(gewaehlt(), (QStringList{QStringLiteral("Name desc"), QStringLiteral("Netto")}));
    EXPECT_EQ(f->cbArt->currentIndex(), 2);

    // a copy as a public filter
    schritt = {QStringLiteral("Für alle"), QString(), true};
    // The copy is made by user 7 but stored under PERSID 0, because the dialog ticked it as
    // public.
    f->btn_FilterKopie->click();
    EXPECT_EQ(scalar(QStringLiteral("select PERSID || '/' || FILTERTYP from USERFILTER where FILTERNAME = 'Für alle'"))
                  .toString(),
              QStringLiteral("0/Öffentlich"));

    // properties: renamed, but not onto another of the owner's names
    f->lc_UserFilter->setEditText(QStringLiteral("Gutschriften"));
    schritt = {QStringLiteral("Nur Gutschriften"), QStringLiteral("neu")};
    f->btn_FilterEigenschaften->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where FILTERNAME = 'Nur Gutschriften' and "
                                    "BESCHREIBUNG = 'neu' and PERSID = 7")),
              1);
    // The rename changed the existing row: there are still just "Nur Gutschriften" and "Für alle".
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 2);
    schritt = {QStringLiteral("Zweiter"), QString()};
    // This second filter of user 7 is needed for the name clash below; after the copy it is the
    // one the properties button works on.
    f->btn_FilterKopie->click();
    m_boxen->clear();
    // Differs from "Nur Gutschriften" only in case, which already counts as the same name for this
    // owner.
    schritt = {QStringLiteral("nur gutschriften"), QString()};
    f->btn_FilterEigenschaften->click();
    // value(0) gives an empty text when no box appeared, so the check fails cleanly without
    // reading past the list.
    EXPECT_TRUE(m_boxen->texts().value(0).startsWith(QStringLiteral("Es existiert bereits ein Filter")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where FILTERNAME = 'Zweiter'")), 1);

    // the public one is not changed by user 7, and no dialog opens for it
    m_boxen->clear();
    // Drops the titles of the earlier dialogs, so an empty list afterwards proves that this click
    // opened none.
    titel.clear();
    f->lc_UserFilter->setEditText(QStringLiteral("Für alle"));
    f->btn_FilterEigenschaften->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Öffentliche Filter können nicht geändert werden.")});
    EXPECT_TRUE(titel.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

} // namespace
