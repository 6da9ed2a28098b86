// Planning and shop-floor windows as the demo user meets them: the
// work-centre loading with its details and the forms it leads to.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "components/diagramme/diagrammdruck.h"
#include "orders/auftragsform/fauftrag.h"
#include "output/lists/filterform.h"
#include "output/lists/filterpanel.h"
#include "planning/loading/fbelegungtext.h"
#include "partners/kostenstellen/fkostlist.h"
#include "planning/overview/ffertigungsuebersicht2.h"
#include "planning/scheduling/fterminierungmatrix.h"
#include "planning/loading/fkoststbelegung.h"
#include "platform/testing/emfdatei.h"
#include "platform/vcl/screen.h"
#include "shopfloor/terminal/fkostbetriebsart.h"
#include "shopfloor/leitstand/fleitstand.h"
#include "tests/e2e/installation.h"

namespace {

using Planungsweg = mv::e2e::Installation;

// Separators are left out and the order is kept, so comparing the result with a fixed list checks
// wording, order and completeness of a menu in one step. Entries of submenus are not included; a
// submenu appears with its own title.
QStringList menuetexte(const QMenu* m)
{
    QStringList l;
    for (const QAction* a : m->actions())
        if (!a->isSeparator())
            l << a->text();
    return l;
}

// Finds the first action of this menu whose text matches exactly; it does not descend into
// submenus. A miss is recorded as a non-fatal failure that names the text, and the result is then
// null.
QAction* eintrag(const QMenu* m, const QString& text)
{
    for (QAction* a : m->actions())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << "kein Eintrag " << text.toStdString();
    return nullptr;
}

// One string for each row, top to bottom, so an index in the list is also a row of the grid. A
// cell without an item gives an empty string instead of shortening the list, which keeps that
// match intact.
QStringList spalte(const QTableWidget* g, int s)
{
    QStringList l;
    for (int z = 0; z < g->rowCount(); ++z)
        l << (g->item(z, s) ? g->item(z, s)->text() : QString());
    return l;
}

// Looks the column up by its header, so the tests do not depend on column positions. The title
// must match exactly, including the " *" some headers end with. Without a match a failure is
// recorded and -1 returned.
int titelSpalte(const QTableWidget* g, const QString& titel)
{
    for (int s = 0; s < g->columnCount(); ++s)
        if (g->horizontalHeaderItem(s)->text() == titel)
            return s;
    ADD_FAILURE() << "keine Spalte " << titel.toStdString();
    return -1;
}

// Order 26003/1 (500 angles) has its cutting and bending scheduled, with
// sheet 1 below the angle; sheet 1 has the purchase orders 5020 and 5021
// open. The angle is made an assembly here, so its sheet is a sub-part too.
TEST_F(Planungsweg, DieKostenstellenBelegungZeigtDetailsUndOeffnetDieFormulare)
{
    // Written before the program starts, so the window cannot have read the article with its
    // former type.
    ausfuehren(QStringLiteral("update ARTIKEL set TYP = 'B' where ARTIKELNR = 'WINKEL-40'"));
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belegung")});
    auto* f = fenster<TFKostStBelegung>();
    ASSERT_NE(f, nullptr);
    f->BtAktualisieren->click();
    mv::vcl::processMessages();
    QTableWidget* g = f->gridKostStBelegung;
    // The loop runs on after a match, so the last fitting row wins; -1 remains if there is none.
    // The index found in Zeilen() is used below as the grid row, so both must have the same order.
    int zeile = -1;
    for (int z = 0; z < f->Zeilen().size(); ++z)
        if (f->Zeilen()[z].AuftragNr == 26003 && f->Zeilen()[z].Kostenstelle == 100)
            zeile = z;
    // Stops the test here when the row is missing, because the index is used further down to read
    // Zeilen() and cells. The message shows how many rows were loaded.
    ASSERT_GE(zeile, 0) << f->Zeilen().size();
    // The detail pages are checked for this operation, so its row has to be the current one before
    // they are read.
    g->setCurrentCell(zeile, 1);
    mv::vcl::processMessages();

    // the three detail pages of the row
    QTabWidget* d = f->pcDetails;
    ASSERT_EQ(d->count(), 3);
    EXPECT_EQ(d->tabText(0), QStringLiteral("Unterteile der Baugruppe"));
    EXPECT_EQ(d->tabText(1), QStringLiteral("Material-Detail"));
    EXPECT_EQ(d->tabText(2), QStringLiteral("off. Bestell."));
    EXPECT_EQ(d->tabToolTip(2), QStringLiteral("laufende Bestellungen"));
    EXPECT_TRUE(d->isTabEnabled(0));
    EXPECT_TRUE(d->isTabEnabled(1));
    // Brings page 0 to the front. This also prepares the click test below, where the change to
    // page 1 must come from the click itself.
    d->setCurrentIndex(0);
    mv::vcl::processMessages();
    ASSERT_EQ(f->grdUnterteile->rowCount(), 1);
    // Comparing the whole column with a one-element list checks the value and the number of rows
    // together.
    EXPECT_EQ(spalte(f->grdUnterteile, titelSpalte(f->grdUnterteile, QStringLiteral("Teile-Nr."))),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(spalte(f->grdUnterteile, titelSpalte(f->grdUnterteile, QStringLiteral("T.Art"))),
              QStringList{QStringLiteral("M")});
    EXPECT_EQ(spalte(f->grdUnterteile, titelSpalte(f->grdUnterteile, QStringLiteral("Bedarf"))),
              QStringList{QStringLiteral("4,17")});

    // a click on the material's detail cell shows the sheet with its stock
    emit g->cellClicked(zeile, titelSpalte(g, QStringLiteral("Detail")));
    mv::vcl::processMessages();
    EXPECT_EQ(d->currentIndex(), 1);
    ASSERT_EQ(f->grdMaterial->rowCount(), 1);
    const QTableWidget* m = f->grdMaterial;
    EXPECT_EQ(m->item(0, titelSpalte(m, QStringLiteral("Mat.Nr.")))->text(), QStringLiteral("1"));
    EXPECT_EQ(m->item(0, titelSpalte(m, QStringLiteral("Mat.Bezeichnung")))->text(),
              wert(QStringLiteral("select MATBEZEICH from MATSTAMM where MATERIALNR = 1")).toString());
    // The expected stock comes from the database procedure rather than a fixed number, so the
    // check holds whatever stock the demo data give.
    const double bestand =
        wert(QStringLiteral("select coalesce(FBESTAND, 0) from LAGERBESTAND_DATUM('M', '1', 'NOW')")).toDouble();
    // The cell holds text in German notation with two decimals: a stock of 1234.5 would have to
    // read "1.234,50".
    EXPECT_EQ(m->item(0, titelSpalte(m, QStringLiteral("Lagerbestand")))->text(),
              QLocale(QLocale::German).toString(bestand, 'f', 2));

    // the open purchase orders of the sheet, with their supplier
    d->setCurrentIndex(2);
    mv::vcl::processMessages();
    const QTableWidget* b = f->grdBestellungen;
    const QStringList bestellungen = spalte(b, titelSpalte(b, QStringLiteral("Bestell-Nr. *")));
    EXPECT_TRUE(bestellungen.contains(QStringLiteral("5020/1"))) << bestellungen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(bestellungen.contains(QStringLiteral("5021/1")));
    // The two orders above must be present, but others may be too. Counting the undelivered
    // positions of material 1 in the database shows that the grid leaves none out and adds none.
    EXPECT_EQ(bestellungen.size(),
              wert(QStringLiteral("select count(*) from BESTPOS where TEILENR = '1' and KENNZEICHEN = 'M' and "
                                  "LIEFERKZ = 'N'"))
                  .toInt());
    // The position in the column list is the row of purchase order 5020, because spalte() returns
    // one entry for each row.
    const int z5020 = bestellungen.indexOf(QStringLiteral("5020/1"));
    EXPECT_EQ(b->item(z5020, titelSpalte(b, QStringLiteral("Lieferant")))->text(),
              wert(QStringLiteral("select SUCHNAME from LIEFERST where LIEFNR = 10000")).toString());
    // This purchase order belongs to no customer order, so the cell stays empty.
    EXPECT_EQ(b->item(z5020, titelSpalte(b, QStringLiteral("Auftrag")))->text(), QString());
    // A header click carries a column number but no row, so the row of 5020 is made current before
    // the signal is sent.
    f->grdBestellungen->setCurrentCell(z5020, 0);
    emit f->grdBestellungen->horizontalHeader()->sectionClicked(1);
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFBestell")), nullptr);

    // the grid's menu
    ASSERT_NE(f->popupBelegung, nullptr);
    EXPECT_EQ(menuetexte(f->popupBelegung),
              (QStringList{QStringLiteral("Auftrag öffnen"), QStringLiteral("Kunde öffnen"), QStringLiteral("Artikel öffnen"),
                           QStringLiteral("Disposition öffnen"), QStringLiteral("CSV-Export")}));
    // Triggering the action runs its slot without opening the popup menu, so no mouse or menu loop
    // is involved.
    eintrag(f->popupBelegung, QStringLiteral("Kunde öffnen"))->trigger();
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFKunden")), nullptr);
    eintrag(f->popupBelegung, QStringLiteral("Artikel öffnen"))->trigger();
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFArtikel")), nullptr);
    QString dispo;
    // The handler notes class and caption of the dialog and then sets a modal result, which ends
    // it; the test can go on only once the dialog has closed. It must be in place before the menu
    // entry is triggered.
    m_dialog = [&](mv::vcl::Form& x) {
        dispo = x.className() + QLatin1Char('|') + x.caption();
        x.setModalResult(mv::vcl::mrCancel);
    };
    // Other forms have been opened since the row was chosen, so it is made current again before
    // the menu acts on it.
    g->setCurrentCell(zeile, 1);
    eintrag(f->popupBelegung, QStringLiteral("Disposition öffnen"))->trigger();
    mv::vcl::processMessages();
    // The quantity is taken from the row and formatted the German way. With a Sollmenge of 500 the
    // caption reads "Disposition Fertigung von Auftrag 26003-1 500,00 WINKEL-40".
    EXPECT_EQ(dispo, QStringLiteral("TFDispoFertigung|Disposition Fertigung von Auftrag 26003-1 ")
                         + QLocale(QLocale::German).toString(f->Zeilen()[zeile].Sollmenge, 'f', 2)
                         + QStringLiteral(" WINKEL-40"));

    // F2 on the description shows the operation's text
    QString text;
    // The text is filled by a TFBelegungText alone. If another dialog comes up it is cancelled as
    // well, the string stays empty and the comparison below fails.
    m_dialog = [&](mv::vcl::Form& x) {
        if (auto* t = qobject_cast<TFBelegungText*>(&x))
            text = x.caption() + QLatin1Char('|') + t->reText->toPlainText();
        x.setModalResult(mv::vcl::mrCancel);
    };
    // F2 depends on the current column, and the grid needs the focus to be the target of the key,
    // so both are set before it is sent.
    g->setCurrentCell(zeile, titelSpalte(g, QStringLiteral("Beschreibung *")));
    g->setFocus();
    mv::vcl::sendKeyClick(g, Qt::Key_F2);
    mv::vcl::processMessages();
    EXPECT_EQ(text, QStringLiteral("Beschreibung|Zuschnitt lasern"));
    // The handler holds references to local strings and would also answer later dialogs, so it is
    // taken away once the text has been read.
    m_dialog = nullptr;

    // the order positions' branches
    f->pcBelegung->setCurrentIndex(1);
    f->BtAktualisieren->click();
    mv::vcl::processMessages();
    // Same search as for the work centre: -1 means not found, and the index serves as the row of
    // grdAuftrag.
    int pos = -1;
    for (int z = 0; z < f->Auftraege().size(); ++z)
        if (f->Auftraege()[z].AuftragNr == 26003 && f->Auftraege()[z].AufPos == 1)
            pos = z;
    ASSERT_GE(pos, 0);
    f->grdAuftrag->setCurrentCell(pos, 0);
    // The branches sit in a submenu, which eintrag() would not search from the popup itself. It is
    // therefore fetched by its object name and then handled like a menu of its own.
    auto* verzweigung = f->popupAuftrag->findChild<QMenu*>(QStringLiteral("mnuVerzweigung"));
    ASSERT_NE(verzweigung, nullptr);
    EXPECT_EQ(verzweigung->title(), QStringLiteral("Verzweigung"));
    EXPECT_EQ(menuetexte(verzweigung),
              (QStringList{QStringLiteral("zur Disposition"), QStringLiteral("zum Auftrag"),
                           QStringLiteral("zum Hauptartikel des Auftrags"), QStringLiteral("zum Kunden")}));
    eintrag(verzweigung, QStringLiteral("zum Auftrag"))->trigger();
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFAuftrag")), nullptr);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// The production overview keeps the user's filters under a name: every
// section comes back as it was saved; the planning groups' menu selects,
// clears, opens the groups' window and reads the groups anew.
TEST_F(Planungsweg, DieFertigungsuebersichtSpeichertBenannteFilterUndHatEinGruppenmenue)
{
    starten();
    // the order form leads there with its order number
    const auto oeffnen = [this] {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
        auto* auftrag = fenster<TFAuftrag>();
        EXPECT_NE(auftrag, nullptr);
        if (!auftrag)
            return static_cast<TFFertigungsuebersicht2*>(nullptr);
        auftrag->edt_suchtxt->setText(QStringLiteral("26003"));
        mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
        mv::vcl::processMessages();
        auftrag->btnFertUeber->click();
        mv::vcl::processMessages();
        return fenster<TFFertigungsuebersicht2>();
    };
    auto* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->fpFertigungsuebersicht, nullptr);
    // Nothing was typed in the overview itself, so the number must have come along from the order
    // form.
    EXPECT_EQ(f->edt_AuftragNr->text(), QStringLiteral("26003"));
    EXPECT_EQ(f->fpFertigungsuebersicht->Title(), QStringLiteral("Filter Einstellungen"));

    // the groups' menu
    QMenu* m = f->ppm_KostStGruppenPlanung;
    EXPECT_EQ(menuetexte(m), (QStringList{QStringLiteral("Alles auswählen"), QStringLiteral("Auswahl aufheben"),
                                          QStringLiteral("Kostenstellengruppen (Planung) öffnen"),
                                          QStringLiteral("Kostenstellengruppen (Planung) aktualisieren")}));
    QTableWidget* gruppen = f->grd_KostStGruppenPlanung;
    // Groups numbered 0 or below are not offered in the grid and must not be counted. At least two
    // are needed because row 1, the second one, is selected for the filter later.
    const int anzahl = wert(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG where NUMMER > 0")).toInt();
    ASSERT_GE(anzahl, 2);
    ASSERT_EQ(gruppen->rowCount(), anzahl);
    eintrag(m, QStringLiteral("Alles auswählen"))->trigger();
    EXPECT_EQ(gruppen->selectionModel()->selectedRows().size(), anzahl);
    eintrag(m, QStringLiteral("Auswahl aufheben"))->trigger();
    EXPECT_TRUE(gruppen->selectionModel()->selectedRows().isEmpty());
    // The new group goes straight into the database, past the window. The row count can therefore
    // grow to anzahl + 1 only if the menu entry really reads the table again.
    ausfuehren(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values "
                              "(gen_id(GEN_KOSTENSTGRUPPE_PLN_ID, 1), 3, 'Lackieren')"));
    eintrag(m, QStringLiteral("Kostenstellengruppen (Planung) aktualisieren"))->trigger();
    EXPECT_EQ(gruppen->rowCount(), anzahl + 1);
    eintrag(m, QStringLiteral("Kostenstellengruppen (Planung) öffnen"))->trigger();
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFKostenstellenGruppenPlanung")), nullptr);

    // a filter over every section, saved under a name
    f->edt_ArtikelNr->setText(QStringLiteral("WINKEL%"));
    f->cbFertigungsstatus->setCurrentIndex(0);
    f->rbn_MitKostenstellengruppen->setChecked(true);
    f->cbAuftrag_Kostgruppe_relevant->setChecked(false);
    f->rb_Absteigend->setChecked(true);
    f->lvw_Spalten->item(1)->setCheckState(Qt::Unchecked);  // "Kunde"
    // The text is read before the move. From an order A, B, C the button makes B, A, C, so B must
    // be on top again once the filter is loaded.
    const QString zweiteSortierung = f->lvw_Sortierung->item(1)->text();
    f->lvw_Sortierung->setCurrentRow(1);
    f->btn_MoveItemUp->click();
    // Selected after the groups were read anew, so the selection belongs to the refreshed rows.
    gruppen->selectRow(1);
    // SaveFilter() asks for the name in a dialog, so the answer has to be ready before the call. A
    // failed ASSERT inside leaves just this handler, not the test.
    m_dialog = [](mv::vcl::Form& x) {
        auto* d = qobject_cast<TqvcFilterForm*>(&x);
        ASSERT_NE(d, nullptr) << x.className().toStdString();
        d->edtBezeichnung->setText(QStringLiteral("Winkel in Gruppen"));
        d->btnOK->click();
    };
    f->fpFertigungsuebersicht->SaveFilter();
    m_dialog = nullptr;
    // With the old window gone, the values checked below can come only from the stored filter.
    fensterSchliessen();

    // a new window shows the defaults; choosing the filter brings it back
    f = oeffnen();
    ASSERT_NE(f, nullptr);
    // These two defaults show that the new window did not simply take over the last settings by
    // itself.
    EXPECT_TRUE(f->edt_ArtikelNr->text().isEmpty());
    EXPECT_TRUE(f->rbn_NurAuftraege->isChecked());
    // Saved filters appear as actions of the load submenu with their name as text. The pointer
    // stays null if the name is missing, and the test then stops before triggering it.
    QAction* laden = nullptr;
    for (QAction* a : f->fpFertigungsuebersicht->LoadSubMenu()->actions())
        if (a->text() == QLatin1String("Winkel in Gruppen"))
            laden = a;
    ASSERT_NE(laden, nullptr);
    laden->trigger();
    mv::vcl::processMessages();
    EXPECT_EQ(f->edt_ArtikelNr->text(), QStringLiteral("WINKEL%"));
    EXPECT_EQ(f->cbFertigungsstatus->currentIndex(), 0);
    EXPECT_TRUE(f->rbn_MitKostenstellengruppen->isChecked());
    EXPECT_FALSE(f->cbAuftrag_Kostgruppe_relevant->isChecked());
    EXPECT_TRUE(f->rb_Absteigend->isChecked());
    EXPECT_EQ(f->lvw_Spalten->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f->lvw_Sortierung->item(0)->text(), zweiteSortierung);
    // Exactly one selected row is expected, so a load that selected further groups would fail too.
    const QModelIndexList gewaehlt = f->grd_KostStGruppenPlanung->selectionModel()->selectedRows();
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.first().row(), 1);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// The load matrix: the work centre is picked from the work-centre list, and
// every filter is cleared by its own button.
TEST_F(Planungsweg, DieBelegungsmatrixWaehltDieKostenstelleUndLeertJedenFilter)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belegung (Terminierung)")});
    auto* f = fenster<TFrm_Terminierung_Matrix>();
    ASSERT_NE(f, nullptr);
    // the deferred start the window's timer runs after showing it
    f->Timer_StartTimer();
    mv::vcl::processMessages();
    EXPECT_EQ(f->btn_Kostenstelle->toolTip(), QStringLiteral("Kunden-Liste anzeigen"));
    QString liste;
    // Plays the user in the list: the number is entered, the query run and its messages processed
    // before the choice is accepted, so that the row taken over is the one found for 200. The
    // caption is kept for the failure message below.
    m_dialog = [&](mv::vcl::Form& x) {
        auto* l = qobject_cast<TFKostlist*>(&x);
        ASSERT_NE(l, nullptr) << x.className().toStdString();
        liste = x.caption();
        l->ed_Kostenstelle->setText(QStringLiteral("200"));
        l->_SQLStarten();
        mv::vcl::processMessages();
        l->btn_Uebernehmen->click();
    };
    f->btn_Kostenstelle->click();
    mv::vcl::processMessages();
    m_dialog = nullptr;
    EXPECT_EQ(f->TKostenstelle->text(), QStringLiteral("200")) << liste.toStdString();

    // Both dates are moved off their defaults. Run on 10 May, the test sets 5 May and 15 May, and
    // clearing must bring back 10 May and 18 August, which is 100 days later.
    const QDate heute = QDate::currentDate();
    f->TVonDatum->setDate(heute.addDays(-5));
    f->TBisDatum->setDate(heute.addDays(5));
    // With a single tab the index is 0 already and there is nothing to move away from.
    if (f->tcGruppe->count() > 1)
        f->tcGruppe->setCurrentIndex(1);
    // Index 0 stands for no filter, so a further entry is needed to have something to clear.
    ASSERT_GT(f->wDBLcbKSTGruppePlanung->count(), 1);
    f->wDBLcbKSTGruppePlanung->setCurrentIndex(1);
    // Four buttons clear five fields, because the date button resets both the start and the end
    // date.
    for (QPushButton* b : {f->btn_DatumLeeren, f->btn_KostenstelleLeeren, f->btn_GruppeLeeren, f->btn_GruppePlanungLeeren}) {
        EXPECT_EQ(b->toolTip(), QStringLiteral("Filter löschen"));
        b->click();
    }
    EXPECT_EQ(f->TVonDatum->date(), heute);
    EXPECT_EQ(f->TBisDatum->date(), heute.addDays(100));
    EXPECT_TRUE(f->TKostenstelle->text().isEmpty());
    EXPECT_EQ(f->tcGruppe->currentIndex(), 0);
    EXPECT_EQ(f->wDBLcbKSTGruppePlanung->currentIndex(), 0);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// Pictures of operating states in the Windows metafile format: one stored
// in the table is shown, and a picture file in that format is taken over
// as a bitmap.
TEST_F(Planungsweg, BetriebszustaendeZeigenUndUebernehmenMetafileBilder)
{
    const QByteArray emf = mv::testing::emfRechteck(Qt::red);
    // The form is expected to open on the lowest number, so the picture is put into that row; the
    // check after opening confirms that this row is shown.
    const int erste = wert(QStringLiteral("select min(NUMMER) from BELEGUNGSART")).toInt();
    // The picture travels inside the statement as a hexadecimal literal. Hex digits contain no
    // percent sign, so filling in the number afterwards cannot hit anything within the picture.
    ausfuehren(QStringLiteral("update BELEGUNGSART set SYMBOLBILD = x'%1' where NUMMER = %2")
                   .arg(QString::fromLatin1(emf.toHex()))
                   .arg(erste));
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Betriebszustand Kostenstelle")});
    auto* f = fenster<TFKostBetriebsart>();
    ASSERT_NE(f, nullptr);
    mv::vcl::processMessages();
    ASSERT_EQ(f->qry_Liste->fieldByName(QStringLiteral("NUMMER")).asInteger(), erste);
    // Reads the colour in the middle of the shown picture. Before anything is drawn the image is
    // null and an invalid colour comes back, which equals neither red nor green, so the waiting
    // loops simply continue.
    const auto mitte = [f] {
        const QImage bild = f->imgSymbol->pixmap().toImage();
        return bild.isNull() ? QColor() : QColor(bild.pixel(bild.width() / 2, bild.height() / 2));
    };
    // drawn away from the window, shown once drawn
    EXPECT_TRUE(QTest::qWaitFor([&] { return mitte() == QColor(Qt::red); }, 20000)) << mitte().name().toStdString();

    // a metafile picked with "Datei öffnen" is stored as a bitmap
    const QString datei = m_ordner + QStringLiteral("/zustand.emf");
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(mv::testing::emfRechteck(Qt::green));
    // Closing writes out buffered bytes, so the form reads a complete file.
    d.close();
    ASSERT_TRUE(f->Bild_Laden(datei));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mitte() == QColor(Qt::green); }, 20000)) << mitte().name().toStdString();
    // A bitmap file begins with the letters "BM", which tells it from stored metafile data.
    // Reading the two bytes as octets keeps the database from converting them as text.
    EXPECT_EQ(wert(QStringLiteral("select cast(substring(SYMBOLBILD from 1 for 2) as varchar(2) character set octets) "
                                  "from BELEGUNGSART where NUMMER = %1")
                       .arg(erste))
                  .toByteArray(),
              QByteArray("BM"));
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// The control station over the demo's booked times of the last days: the
// menu of the time grid acts on the chosen bar, the two pie charts print,
// and the chosen work centres' list says how it is edited.
TEST_F(Planungsweg, DerLeitstandZeigtMenueUndDrucktDieGrafiken)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Leitstand")});
    auto* f = fenster<TFLeitstand>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dbGridBestimmteKst->toolTip(),
              QStringLiteral("Hinzufügen: Kontextmenü \"Zu bestimmten Kostenstellen\" in der Kostenstellenliste\r\n"
                             "Löschen: Kontextmenü \"Kostenstelle entfernen\""));
    // The number of days is set before the refresh, which then loads the time table for it. An
    // empty table would leave no bar to choose, hence the ASSERT.
    f->spineditTageVor->setValue(3);
    f->btAktualisieren->click();
    mv::vcl::processMessages();
    ASSERT_FALSE(f->Zeittafel().Eintraege.isEmpty());

    // without a chosen bar the menu offers nothing
    ASSERT_NE(f->popupTime, nullptr);
    // The entries are enabled or disabled when the menu is about to show. Emitting that signal
    // runs this step without opening the popup, which would wait for the user.
    f->_Details_Leeren();
    emit f->popupTime->aboutToShow();
    EXPECT_EQ(menuetexte(f->popupTime), (QStringList{QStringLiteral("Fertigungsauftrag anzeigen"),
                                                     QStringLiteral("Zeiterfassung anzeigen"),
                                                     QStringLiteral("Artikel anzeigen")}));
    for (const QAction* a : f->popupTime->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // The loop condition ends the search at the first booked entry, and -1 remains if there is
    // none.
    int gebucht = -1;
    for (int i = 0; i < f->Zeittafel().Eintraege.size() && gebucht < 0; ++i)
        if (f->Zeittafel().Eintraege[i].Typ == QLatin1String("gebucht"))
            gebucht = i;
    ASSERT_GE(gebucht, 0);
    // Once the bar is chosen the signal must be sent again, since the menu's state is still that
    // of the empty selection.
    f->Eintrag_Zeigen(gebucht);
    emit f->popupTime->aboutToShow();
    for (const QAction* a : f->popupTime->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    eintrag(f->popupTime, QStringLiteral("Zeiterfassung anzeigen"))->trigger();
    mv::vcl::processMessages();
    EXPECT_NE(fenster(QStringLiteral("TFZeitErf")), nullptr);

    // the statistics: both charts go to their print preview and onto paper
    f->aopgr_Zeiten->setCurrentIndex(2);
    f->btAktualisieren->click();
    mv::vcl::processMessages();
    QStringList vorschauen;
    // Each preview is printed into a file of its own, numbered by the entries so far: grafik0.pdf,
    // then grafik1.pdf. The entry is the caption followed by 1 for a file with content, or 0 for
    // an empty or absent one.
    m_dialog = [&](mv::vcl::Form& x) {
        if (auto* v = qobject_cast<TFDiagrammVorschau*>(&x)) {
            const QString datei = m_ordner + QStringLiteral("/grafik%1.pdf").arg(vorschauen.size());
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(datei);
            v->Seite_Drucken(&p);
            vorschauen << x.caption() + QLatin1Char('|') + QString::number(QFileInfo(datei).size() > 0);
        }
        x.setModalResult(mv::vcl::mrCancel);
    };
    // Clicking a disabled button does nothing in Qt, so this is checked first; otherwise the
    // failure would show up merely as missing previews.
    ASSERT_TRUE(f->btnDruckBzGrafik->isEnabled());
    ASSERT_TRUE(f->btnDruckLaGrafik->isEnabled());
    EXPECT_EQ(f->btnDruckBzGrafik->text(), QStringLiteral("Grafik drucken"));
    f->btnDruckBzGrafik->click();
    f->btnDruckLaGrafik->click();
    mv::vcl::processMessages();
    // The entries stand in the order of the two clicks, and the trailing 1 shows that each chart
    // reached its PDF file.
    EXPECT_EQ(vorschauen, (QStringList{QStringLiteral("Grafik Betriebszustand drucken|1"),
                                       QStringLiteral("Grafik Laufzeitarten drucken|1")}));
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
