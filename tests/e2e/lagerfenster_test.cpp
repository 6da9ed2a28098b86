// Stock windows as the demo user meets them from the menu "Lager": the
// count lists' window with its caption and its list menu (status reset,
// delete), the stock monitoring's colour legend, the stocktaking
// evaluation's lists with every column, its resets, export and menu.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/forms/fensterbau.h"
#include "platform/vcl/form.h"
#include "stock/inventur/finventur.h"
#include "stock/inventurauswertung/finventurauswertung.h"
#include "stock/ueberwachung/flagerueberwachung.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/installation.h"

namespace {

// "Aktualisieren" and the wait panel's timer that runs the evaluation
void aktualisieren(TInventurAuswertungSeite* s)
{
    // The click only starts the wait. The timer behind it fires while events are processed, so a
    // plain sleep here would never let the evaluation run.
    s->btn_Aktualisieren->click();
    QElapsedTimer uhr;
    uhr.start();
    // Ends as soon as the panel no longer waits, or after kGeduldMs. Running out of time reports
    // nothing here; the caller notices it by the rows or the title it checks afterwards.
    while (s->Laden->Wartet() && uhr.elapsed() < mv::e2e::kGeduldMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

using LagerFenster = mv::e2e::Installation;

// Looks through the actions attached directly to the widget, not those of submenus, and compares
// the whole text. It serves the list and a QMenu alike, because both keep their entries as widget
// actions. The first match wins; nullptr means the entry is missing, so callers check it before
// they trigger it.
QAction* eintrag(QWidget* w, const QString& text)
{
    for (QAction* a : w->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Takes one list through the states J, N and J again, reading the database after each step, and
// then deletes a second list made for the purpose. The demo list thus ends as done and is not
// deleted.
TEST_F(LagerFenster, ZaehllistenTitelErledigtStatusZuruecksetzenUndLoeschen)
{
    starten();
    const int demo = wert(QStringLiteral("select min(NUMMER) from INVENTUR_KOPF")).toInt();
    ASSERT_GT(demo, 0);
    // Written straight to the table before the window opens, so that the reset finds a done list
    // whatever status the demo data has.
    ausfuehren(QStringLiteral("update INVENTUR_KOPF set ERLEDIGT = 'J' where NUMMER = %1").arg(demo));
    menue({QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Stammlager"),
           QStringLiteral("Inventurzähllisten")});
    auto* f = fenster<TFInventur>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Inventurlisten (Zähllisten)"));
    f->edt_InventurNr->setText(QString::number(demo));
    // setText does not emit editingFinished, so the signal is sent by hand as if the user had left
    // the field. Only then can the window load the list, which Kopfnummer confirms.
    emit f->edt_InventurNr->editingFinished();
    ASSERT_EQ(f->Kopfnummer(), demo);

    // the list's menu and the drop-down of "Erledigt" open a done list again
    QAction* zuruecksetzen = eintrag(f->wowgrd_InventurListe, QStringLiteral("Erledigt-Status zurücksetzen"));
    // The pointer is triggered below, so a missing entry has to end the test here.
    ASSERT_NE(zuruecksetzen, nullptr);
    ASSERT_NE(f->btn_ErledigtAuswahl->menu(), nullptr);
    EXPECT_NE(eintrag(f->btn_ErledigtAuswahl->menu(), QStringLiteral("Erledigt-Status zurücksetzen")), nullptr);
    const QString frage = QStringLiteral("Hiermit wird der Status der Inventurzählliste zurückgesetzt.\r\n\r\n"
                                         "Möchten Sie den Vorgang fortsetzen?");
    // Queries the table anew on each call, so the checks compare what was stored and not what the
    // window shows.
    const auto erledigt = [&] {
        return wert(QStringLiteral("select ERLEDIGT from INVENTUR_KOPF where NUMMER = %1").arg(demo)).toString();
    };
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrNo);
    // "Nein" has to leave the status at J. This also shows that the later change to N comes from
    // the confirmed question and not from the menu entry alone.
    zuruecksetzen->trigger();
    EXPECT_EQ(m_boxen.texts(), QStringList{frage});
    EXPECT_EQ(erledigt(), QStringLiteral("J"));
    m_boxen.answer(mv::vcl::mrYes);
    zuruecksetzen->trigger();
    EXPECT_EQ(erledigt(), QStringLiteral("N"));
    // The window must follow the database without the list being loaded again.
    EXPECT_FALSE(f->lbl_Status->text().contains(QStringLiteral("Erledigt"))) << f->lbl_Status->text().toStdString();
    // "Erledigt" sets it again after its own question
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrYes);
    f->btn_Erledigt->click();
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Hiermit wird der Status der Inventurzählliste\r\nauf "
                                                          "Erledigt / Geschlossen gesetzt.\r\n\r\nMöchten Sie den "
                                                          "Vorgang fortsetzen?")});
    EXPECT_EQ(erledigt(), QStringLiteral("J"));

    // "Inventurzählliste löschen": an old list after its question
    const int alt = wert(QStringLiteral("select max(NUMMER) + 1 from INVENTUR_KOPF")).toInt();
    // The number is one above the highest, for example 13 after 12, so it is free and the deletion
    // below cannot hit a list of the demo data. The row is inserted while the window is open and
    // therefore has to be loaded through the number field first.
    ausfuehren(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERLEDIGT, LISTE_FUER_TEILEART) values "
                              "(%1, 2015, 'Altliste', 'J', 'A')")
                   .arg(alt));
    f->edt_InventurNr->setText(QString::number(alt));
    emit f->edt_InventurNr->editingFinished();
    ASSERT_EQ(f->Kopfnummer(), alt);
    QAction* loeschen = eintrag(f->wowgrd_InventurListe, QStringLiteral("Inventurzählliste löschen"));
    ASSERT_NE(loeschen, nullptr);
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrYes);
    loeschen->trigger();
    EXPECT_EQ(m_boxen.texts(),
              QStringList{QStringLiteral("Möchten Sie die Inventur-Zählliste mit der Nummer %1 wirklich löschen?").arg(alt)});
    // Checks both sides of the deletion: the row is gone from the table, and the window has let go
    // of the list, which shows as Kopfnummer 0.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from INVENTUR_KOPF where NUMMER = %1").arg(alt)).toInt(), 0);
    EXPECT_EQ(f->Kopfnummer(), 0);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// Each legend entry is a pair of labels, a colour patch and its explanation, whose object names
// end in the same colour word. The loop builds both names from Fall::name, so renaming one of
// these labels in the window breaks the lookup.
TEST_F(LagerFenster, LagerueberwachungZeigtDieLegendeDerStatusfarben)
{
    starten();
    menue({QStringLiteral("Lager"), QStringLiteral("Lager-Überwachung Test")});
    auto* f = fenster<TFLagerUeberwachung>();
    ASSERT_NE(f, nullptr);
    auto* legende = f->findChild<QLabel*>(QStringLiteral("lbl_Legende"));
    ASSERT_NE(legende, nullptr);
    EXPECT_EQ(legende->text(), QStringLiteral("Legende:"));
    struct Fall {
        const char* name;
        // Example: 8421631 is $8080FF, which gives blue 80, green 80 and red FF, hence
        // QColor(0xFF, 0x80, 0x80). The byte order is the reverse of QColor's arguments.
        QColor farbe;  // the colour values 8421631, 8454143, 8454016 as $00BBGGRR
        const char* text;
    };
    for (const Fall& fall :
         {Fall{"Rot", QColor(0xFF, 0x80, 0x80), "Die verfügbare Menge ist kleiner als der Mindestbestand."},
          Fall{"Gelb", QColor(0xFF, 0xFF, 0x80),
               "Die verfügbare Menge ist gleich oder kleiner als der Meldebestand , der Mindestbestand ist jedoch noch "
               "nicht erreicht."},
          Fall{"Gruen", QColor(0x80, 0xFF, 0x80), "Die verfügbare Menge ist größer als der Meldebestand"}}) {
        // Adds the colour word to a failure message, since all three cases run through the same
        // checks.
        SCOPED_TRACE(fall.name);
        auto* fleck = f->findChild<QLabel*>(QStringLiteral("shp_Legende") + QLatin1String(fall.name));
        auto* text = f->findChild<QLabel*>(QStringLiteral("lbl_Legende") + QLatin1String(fall.name));
        ASSERT_NE(fleck, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(fleck->isVisible());
        // The patch is a plain label, so its colour is read from the Window role of its palette.
        EXPECT_EQ(fleck->palette().color(QPalette::Window), fall.farbe);
        // The expected texts contain umlauts and need fromUtf8; the colour words are pure ASCII,
        // so QLatin1String is enough for the names above.
        EXPECT_EQ(text->text(), QString::fromUtf8(fall.text));
    }
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// Returns the column titles from left to right with each line break turned into "~", so a title of
// several lines compares as one string: "Laufende", break, "Nummer" becomes "Laufende~Nummer".
// Every column needs a header item.
QStringList titel(QTableWidget* t)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << t->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char('~'));
    return l;
}

// Finds the column by its title in the "~" form of titel(), so the checks do not depend on column
// positions. The first match wins: "Nummer *" stands twice on the article page, at 1 and 24, and
// yields column 1. An unknown title returns a text beginning with "<" instead of an empty one, so
// it cannot pass for an empty cell. The cell itself must have an item.
QString zelle(QTableWidget* t, int zeile, const QString& titel_)
{
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char('~')) == titel_)
            return t->item(zeile, c)->text();
    return QStringLiteral("<keine Spalte ") + titel_ + QLatin1Char('>');
}

// Follows one window through its states, and the order matters: the export is tried before a page
// is chosen, the article page is evaluated before its titles are clicked, and the resets come last
// because they change the filters the evaluation uses. The material page then repeats the main
// checks with its own columns and its own default.
TEST_F(LagerFenster, InventurauswertungMitAllenSpaltenRuecksetzungenExportUndMenue)
{
    starten();
    menue({QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur-Auswertung")});
    auto* f = fenster<TFInventurAuswertung>();
    ASSERT_NE(f, nullptr);
    // no page chosen yet
    m_boxen.clear();
    // Without a chosen page the export may only report that no area was selected; the same button
    // is pressed again further down, when a page is open.
    f->btn_CSVExport->click();
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Datenexport nicht möglich:\r\nEs wurde kein Bereich ausgewählt.")});

    QTreeWidgetItem* wurzel = f->fctv_InventurAuswertungStruktur->topLevelItem(0);
    // Choosing a tree entry switches the stacked pages: child 0 shows the article page, child 1
    // the material page.
    f->fctv_InventurAuswertungStruktur->setCurrentItem(wurzel->child(0));
    TInventurAuswertungSeite* a = f->Artikel;
    ASSERT_EQ(f->aopgr_InventurAuswertung->currentWidget(), a);
    // Compares the complete list, so an added, missing or moved column fails. The order counts for
    // the code below, which addresses columns 1 and 24 by number; these are the two titled "Nummer
    // *".
    EXPECT_EQ(titel(a->grdInvAuswert),
              (QStringList{QStringLiteral("Laufende~Nummer"), QStringLiteral("Nummer *"), QStringLiteral("Bezeichnung"),
                           QStringLiteral("Typ"), QStringLiteral("Lagerort"), QStringLiteral("Chargen-~nummer"),
                           QStringLiteral("Bestand am~Lagerort"), QStringLiteral("Buchungsdatum"),
                           QStringLiteral("Buchungsgrund"), QStringLiteral("Artikelart"), QStringLiteral("Warengruppe"),
                           QStringLiteral("Werkstoff-~gruppe"), QStringLiteral("Artikel-~gewicht"),
                           QStringLiteral("Mittlerer~Verkaufspreis"), QStringLiteral("Stammartikel"),
                           QStringLiteral("Vorkalkulations-~artikel"), QStringLiteral("Verkaufspreis~aus letztem~Auftrag"),
                           QStringLiteral("Kalkulierter~Einkaufspreis"),
                           QStringLiteral("Aktueller~allgemeiner~Verkaufspreis"),
                           QStringLiteral("Aktueller~allgemeiner~Einkaufspreis"), QStringLiteral("Inventurpreis"),
                           QStringLiteral("Einkaufspreis aus~letzter Bestellung~pro Einheit"),
                           QStringLiteral("Grad~Bewertung"), QStringLiteral("Inventur-~wert"), QStringLiteral("Nummer *"),
                           QStringLiteral("Druckatum")}));

    // the sums appear with the shown value; entering a date of a mode chooses it
    EXPECT_FALSE(a->findChild<QWidget*>(QStringLiteral("ip_SummeLagerwerte"))->isVisible());
    // Two clicks bring a two-state box back to where it started, yet the sum must go from hidden
    // to visible. The page has to react to the clicks; setChecked with the state it already has
    // would emit nothing.
    a->chbx_MitLagerwert->click();
    a->chbx_MitLagerwert->click();
    EXPECT_TRUE(a->findChild<QWidget*>(QStringLiteral("ip_SummeLagerwerte"))->isVisible());
    EXPECT_TRUE(a->cbLagerwert->isEnabled());
    // the page opens on the stocktaking bookings, sorted ascending
    EXPECT_TRUE(a->rbn_StichtagInvBuchungen->isChecked());
    EXPECT_TRUE(a->rbn_SortAsc->isChecked());
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent directly to the line edit inside the date field, as if the user had tabbed into it, so
    // the test needs no real change of focus. The page must answer by moving its choice from
    // rbn_StichtagInvBuchungen to rbn_Stichtag.
    QApplication::sendEvent(a->cbInventurDatum->findChild<QLineEdit*>(), &hinein);
    // every movement up to today: the rows, counted in the title
    EXPECT_TRUE(a->rbn_Stichtag->isChecked());
    // Places with a stock of zero are to be listed too, so the filter does not thin out the rows.
    a->chbx_Keine0Bestaende->setChecked(false);
    aktualisieren(a);
    const int zeilen = a->grdInvAuswert->rowCount();
    // The loops and the click on row 0 need at least one row. On failure the message boxes shown
    // so far are printed, as they may name the reason.
    ASSERT_GT(zeilen, 0) << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a->lbl_Liste->text(), QStringLiteral("Inventurauswertung [Anzahl: %1]").arg(zeilen));
    // the master data's figures stand in their columns
    for (int r = 0; r < zeilen; ++r) {
        // The article number of the row is the key for the master data queries that supply the
        // expected values.
        const QString nr = zelle(a->grdInvAuswert, r, QStringLiteral("Nummer *"));
        SCOPED_TRACE(nr.toStdString());
        EXPECT_EQ(zelle(a->grdInvAuswert, r, QStringLiteral("Typ")),
                  wert(QStringLiteral("select TYP from ARTIKEL where ARTIKELNR = '%1'").arg(nr)).toString().trimmed());
        // The expected text is formatted as the grid must show it, German with two decimals:
        // 1234.5 becomes "1.234,50", and an empty price becomes "0,00" through coalesce.
        EXPECT_EQ(zelle(a->grdInvAuswert, r, QStringLiteral("Inventurpreis")),
                  QLocale(QLocale::German)
                      .toString(wert(QStringLiteral("select coalesce(INVENTURPREIS, 0) from ARTIKEL where ARTIKELNR = '%1'")
                                         .arg(nr))
                                    .toDouble(),
                                'f', 2));
        // A leading "<" is how zelle() reports a missing column, so this checks that the booking
        // reason was found, whatever its text is.
        EXPECT_FALSE(zelle(a->grdInvAuswert, r, QStringLiteral("Buchungsgrund")).startsWith(QLatin1Char('<')));
    }
    // the titles marked "*" open the row's article and its last invoice
    a->grdInvAuswert->setCurrentCell(0, 0);
    emit a->grdInvAuswert->horizontalHeader()->sectionClicked(1);
    mv::vcl::processMessages();
    // Looked up by class name, which spares the test the header of the article window.
    EXPECT_NE(fenster(QStringLiteral("TFArtikel")), nullptr);
    int mitRechnung = -1;
    // Stops at the first row whose second "Nummer *" column is filled. If rows 0 and 1 are blank
    // and row 2 holds a number, mitRechnung becomes 2; it stays -1 when no row has one.
    for (int r = 0; r < zeilen && mitRechnung < 0; ++r)
        if (!a->grdInvAuswert->item(r, 24)->text().trimmed().isEmpty())
            mitRechnung = r;
    ASSERT_GE(mitRechnung, 0) << "no article of the demo was ever invoiced";
    a->grdInvAuswert->setCurrentCell(mitRechnung, 0);
    emit a->grdInvAuswert->horizontalHeader()->sectionClicked(24);
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFRechnung")), nullptr);
    // with a page the export offers its dialog
    m_abgebrocheneDialoge.clear();
    // The list of cancelled dialogs was emptied just before, so an entry in it now can only come
    // from this click.
    f->btn_CSVExport->click();
    EXPECT_FALSE(m_abgebrocheneDialoge.isEmpty());

    // the resets of the key dates, the valuation and the zero stocks
    const auto knopf = [&](TInventurAuswertungSeite* s, const QString& hinweis) -> QPushButton* {
        for (QPushButton* b : s->findChildren<QPushButton*>())
            if (b->toolTip() == hinweis)
                return b;
        return nullptr;
    };
    // Checks that all nine buttons exist before the code below uses the results of knopf()
    // directly.
    for (const char* hinweis : {"Filter Stichtag zurücksetzen", "Filter Inventurbuchungen zum Stichtag zurücksetzen",
                                "Filter Lagerwertanzeige zurücksetzen", "Filter Keine 0-Bestände anzeigen zurücksetzen",
                                "Filter Artikelart zurücksetzen", "Filter Artikeltyp zurücksetzen",
                                "Filter Warengruppe zurücksetzen", "Filter Lagerort zurücksetzen",
                                "Alle Filtereinstellungen zurücksetzen"})
        EXPECT_NE(knopf(a, QString::fromUtf8(hinweis)), nullptr) << hinweis;
    // All three dates are moved away from today, otherwise a reset to today could not be told from
    // no reset at all. The first reset must change the first two and leave the third at 1 June
    // 2024.
    a->cbInventurDatum->setDate(QDate(2024, 5, 1));
    a->cbInventurDatumAb->setDate(QDate(2024, 1, 1));
    a->cbInventurDatum_NurInvBuchungen->setDate(QDate(2024, 6, 1));
    knopf(a, QStringLiteral("Filter Stichtag zurücksetzen"))->click();
    EXPECT_EQ(a->cbInventurDatum->date(), QDate::currentDate());
    // The start date has no default day: after the reset it counts as empty, which
    // fensterbau::datum reports as an invalid QDate.
    EXPECT_FALSE(fensterbau::datum(a->cbInventurDatumAb).isValid());
    EXPECT_EQ(a->cbInventurDatum_NurInvBuchungen->date(), QDate(2024, 6, 1));
    knopf(a, QStringLiteral("Filter Inventurbuchungen zum Stichtag zurücksetzen"))->click();
    EXPECT_EQ(a->cbInventurDatum_NurInvBuchungen->date(), QDate::currentDate());
    // Entry 6 and the set check mark differ from what the reset must restore, entry 3 and no check
    // mark, so the checks below cannot pass by chance.
    a->cbLagerwert->setCurrentIndex(6);
    a->chbx_MitLagerwert->setChecked(true);
    knopf(a, QStringLiteral("Filter Lagerwertanzeige zurücksetzen"))->click();
    EXPECT_EQ(a->cbLagerwert->currentIndex(), 3);
    EXPECT_FALSE(a->chbx_MitLagerwert->isChecked());
    a->chbx_Keine0Bestaende->setChecked(true);
    knopf(a, QStringLiteral("Filter Keine 0-Bestände anzeigen zurücksetzen"))->click();
    EXPECT_FALSE(a->chbx_Keine0Bestaende->isChecked());
    EXPECT_TRUE(a->rbn_Stichtag->isChecked());  // the mode stays

    // the page's menu: the stored layout reset after its question
    ASSERT_NE(a->System.mi_AnzeigeZuruecksetzen, nullptr);
    EXPECT_EQ(a->System.mi_AnzeigeZuruecksetzen->text(), QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrNo);
    // Answered with "Nein", so this step checks the wording of the question and not the reset
    // itself.
    a->System.mi_AnzeigeZuruecksetzen->trigger();
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Sollen die Einstellungen des Formulars auf die\r\n"
                                                          "Standardeinstellungen zurückgesetzt werden?\r\n\r\nDie "
                                                          "Standardeinstellungen werden beim nächsten\r\nAufruf des "
                                                          "Formulars aktiv.")});

    // the material page with its columns
    f->fctv_InventurAuswertungStruktur->setCurrentItem(wurzel->child(1));
    TInventurAuswertungSeite* m = f->Material;
    ASSERT_EQ(f->aopgr_InventurAuswertung->currentWidget(), m);
    // The material page has its own 21 columns, and "Nummer *" stands there only once.
    EXPECT_EQ(titel(m->grdInvAuswert),
              (QStringList{QStringLiteral("Laufende~Nummer"), QStringLiteral("Nummer *"), QStringLiteral("Bezeichnung"),
                           QStringLiteral("Lagerort"), QStringLiteral("Chargen-~nummer"),
                           QStringLiteral("Bestand am~Lagerort"), QStringLiteral("Buchungsdatum"),
                           QStringLiteral("Buchungsgrund"), QStringLiteral("Werkstoff"), QStringLiteral("Mengen-~einheit"),
                           QStringLiteral("Preis-~mengen-~einheit"), QStringLiteral("Faktor"),
                           QStringLiteral("Materialgruppe"), QStringLiteral("Aktueller~Einkaufspreis"),
                           QStringLiteral("Kalkulierter~Einkaufspreis"),
                           QStringLiteral("Einkaufspreis aus~letzter Bestellung~pro Einheit"), QStringLiteral("ohne MGK"),
                           QStringLiteral("mit MGK"), QStringLiteral("Material~ist Rest"), QStringLiteral("Grad~Bewertung"),
                           QStringLiteral("Inventur-~wert")}));
    // Here the mode is chosen directly; that the date field chooses it was already shown on the
    // article page.
    m->rbn_Stichtag->setChecked(true);
    m->chbx_Keine0Bestaende->setChecked(false);
    aktualisieren(m);
    // Unlike the article page, this one may be empty: the title then has to read "[Anzahl: 0]" and
    // the loop below does not run.
    const int materialzeilen = m->grdInvAuswert->rowCount();
    EXPECT_EQ(m->lbl_Liste->text(), QStringLiteral("Inventurauswertung [Anzahl: %1]").arg(materialzeilen));
    for (int r = 0; r < materialzeilen; ++r) {
        const QString nr = zelle(m->grdInvAuswert, r, QStringLiteral("Nummer *"));
        SCOPED_TRACE(nr.toStdString());
        // The material number goes into the query without quotes, as a number, whereas ARTIKELNR
        // above is compared as text.
        EXPECT_EQ(zelle(m->grdInvAuswert, r, QStringLiteral("Werkstoff")),
                  wert(QStringLiteral("select MATWERKST from MATSTAMM where MATERIALNR = %1").arg(nr)).toString());
        // J stands for a material cut from another one, that is REST_VON_MATERIALNR above 0; both
        // 0 and null give N.
        EXPECT_EQ(zelle(m->grdInvAuswert, r, QStringLiteral("Material~ist Rest")),
                  wert(QStringLiteral("select iif(REST_VON_MATERIALNR > 0, 'J', 'N') from MATSTAMM where MATERIALNR = %1")
                           .arg(nr))
                      .toString());
    }
    // the material page's valuation reset goes back to its own entry
    m->cbLagerwert->setCurrentIndex(5);
    // The same tooltip leads to another default here: from 5 back to entry 2, where the article
    // page returns to 3.
    knopf(m, QStringLiteral("Filter Lagerwertanzeige zurücksetzen"))->click();
    EXPECT_EQ(m->cbLagerwert->currentIndex(), 2);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
