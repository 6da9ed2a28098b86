// The delivery-note picker: filters, the list of notes and the result.
#include "shipping/lieferschein/lieferscheinliste.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/zeilen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Base of the head panel's title; Geladen appends the number of rows to it after a read.
const QString kTitel = QStringLiteral("Lieferscheine");

} // namespace

// Builds on the list, filter bar and buttons of TFListenfenster: the base's objects get this
// window's object names and a second pointer, then the grid moves onto the first page of a tab
// widget. Rows are read later, through doShow or a refresh.
TFLieferscheinListe::TFLieferscheinListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLieferscheinListe"), QStringLiteral("Auswahlliste Lieferscheine"),
                     QStringLiteral("Wählen Sie hier Lieferscheine aus."));
    setObjectName(QStringLiteral("TFLieferscheinListe"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(900, 600);
    // IBTransView and ta_Liste point to the same object, as do the query, data source, grid and
    // button pairs below. A change made through one name shows under the other, so no second
    // object may be created for these members.
    IBTransView = ta_Liste;
    ta_Liste->setObjectName(QStringLiteral("IBTransView"));
    qry_Lieferscheine = qry_Liste;
    qry_Liste->setObjectName(QStringLiteral("qry_Lieferscheine"));
    ds_Lieferscheine = ds_Liste;
    ds_Liste->setObjectName(QStringLiteral("ds_Lieferscheine"));
    // the notes' notices read the list again (a new search starts at the
    // newest note; a notice keeps the highlighted one)
    Beobachten<aenderung::Lieferschein>();

    QWidget* fp = pnl_Filter;
    QBoxLayout* filter = Filterleiste();
    cb_Kunde = benannt(new QComboBox(fp), "cb_Kunde");
    cb_Berechnet = benannt(new QComboBox(fp), "cb_Berechnet");
    // Abfrage_Bilden tests the item data 0, 1 and 2, not the texts or positions. This entry must
    // also stay at index 0, because the reset button selects that index.
    cb_Berechnet->addItem(QStringLiteral("<Keine Auswahl>"), 0);
    cb_Berechnet->addItem(QStringLiteral("Ja"), 1);
    cb_Berechnet->addItem(QStringLiteral("Nein"), 2);
    edt_LieferscheinNr = benannt(new QLineEdit(fp), "edt_LieferscheinNr");
    btnAktualisieren = btn_Aktualisieren;
    btn_Aktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btnZuruecksetzen = fensterbau::knopf(fp, "btnZuruecksetzen", QStringLiteral("Zurücksetzen"));
    btnZuruecksetzen->setToolTip(QStringLiteral("Filtereinstellungen zurücksetzen"));
    filter->addWidget(new QLabel(QStringLiteral("Kunde"), fp));
    filter->addWidget(cb_Kunde, 2);
    filter->addWidget(new QLabel(QStringLiteral("Berechnet"), fp));
    filter->addWidget(cb_Berechnet);
    filter->addWidget(new QLabel(QStringLiteral("Lieferschein-\r\nnummer"), fp));
    filter->addWidget(edt_LieferscheinNr);
    filter->addWidget(btn_Aktualisieren);
    filter->addWidget(btnZuruecksetzen);
    lbl_Hinweis = benannt(new QLabel(QStringLiteral("Hinweis: Die Filterung der Lieferscheine wurde systemseitig optimiert "
                                                    "und auf\r\nmaximal 100 Lieferscheine beschränkt. Bitte geben Sie "
                                                    "weitere Filterkriterien an."),
                                     fp),
                          "lbl_Hinweis");
    Filterzeile_Neu()->addWidget(lbl_Hinweis);

    grd_Lieferscheine = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("grd_Lieferscheine"));
    grd_Liste->KeyField = QStringLiteral("LIEFSCHNR");
    Spalte(QStringLiteral("LIEFSCHNR"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("KUNDENR"), QStringLiteral("Kunde~Nummer"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Kunde~Name"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Druckdatum"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    Spalte(QStringLiteral("VERSANDDATUM"), QStringLiteral("Versanddatum"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    Spalte(QStringLiteral("BERECHNET"), QStringLiteral("Berechnet"))
        ->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // an empty list takes nothing over, silently; one or several notes by
    // the caller's mode (_Set_Auswahlmodus)
    Auswahl_Einrichten(false, QString(), QString(), "btnUebernehmen", "btnAbbrechen");
    btnUebernehmen = btn_Uebernehmen;
    btnAbbrechen = btn_Abbrechen;
    grd_Liste->ColumnSelector.SetEnabled(true);

    // the list on the first page, the marked notes' positions on the second
    pcSeiten = benannt(new QTabWidget(this), "pcSeiten");
    // The tab widget takes the grid's place in the layout while the grid still has its old parent.
    // After the setParent below, parentWidget() would return the new page and the old layout could
    // no longer be reached this way.
    grd_Liste->parentWidget()->layout()->replaceWidget(grd_Liste, pcSeiten);
    auto* seiteScheine = new QWidget(pcSeiten);
    auto* vs = new QVBoxLayout(seiteScheine);
    grd_Liste->setParent(seiteScheine);
    vs->addWidget(grd_Liste, 1);
    pcSeiten->addTab(seiteScheine, QStringLiteral("Lieferscheine"));
    auto* seitePos = new QWidget(pcSeiten);
    auto* hp = new QHBoxLayout(seitePos);
    grd_Bestellnummern = benannt(new QTableWidget(0, 1, seitePos), "grd_Bestellnummern");
    grd_Bestellnummern->setHorizontalHeaderLabels({QStringLiteral("Bestellnummer")});
    grd_Bestellnummern->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // MultiSelection lets a plain click add or remove a row, so several order numbers can be
    // marked without a modifier key. SelectRows makes the state of one cell stand for its whole
    // row, which the loops testing isSelected() on column 0 depend on.
    grd_Bestellnummern->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_Bestellnummern->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The column positions are fixed knowledge elsewhere: _Positionen_Laden fills them in this
    // order, _Bestellnummern_Markieren compares column 2, and Auswahl_Zulassen reads column 6.
    // Moving a column means changing all of these.
    grd_Positionen = benannt(new QTableWidget(0, 8, seitePos), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels(
        {QStringLiteral("Lieferschein\nNummer"), QStringLiteral("Lieferschein\nPosition"), QStringLiteral("Bestellnummer"),
         QStringLiteral("Artikel\nNummer *"), QStringLiteral("Liefer-\nmenge"), QStringLiteral("Offene\nMenge"),
         QStringLiteral("Rechnungsadresse\nNummer"), QStringLiteral("Rechnungsadresse\nName")});
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Positionen->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The billing address number stays out of sight but must be filled, since Auswahl_Zulassen
    // compares it between the marked positions.
    grd_Positionen->setColumnHidden(6, true);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Enthaltene Bestellnummern"), seitePos));
    links->addWidget(grd_Bestellnummern, 1);
    hp->addLayout(links, 1);
    hp->addWidget(grd_Positionen, 4);
    pcSeiten->addTab(seitePos, QStringLiteral("Lieferscheinpositionen"));
    // The positions are read again each time the second page is opened, so they match the notes
    // marked at that moment. Marks set there on an earlier visit are lost.
    connect(pcSeiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (i != 1)
            return;
        // the positions page needs at least one marked note
        if (markierteLieferscheine().isEmpty()) {
            // Going back to page 0 fires this handler a second time with i = 0, and that call
            // returns at once, so there is no loop.
            pcSeiten->setCurrentIndex(0);
            return;
        }
        _Positionen_Laden();
    });
    // Marking order numbers drives the marks in the positions table, not the other way round;
    // marks set by hand among the positions leave this list as it is.
    connect(grd_Bestellnummern, &QTableWidget::itemSelectionChanged, this, [this] { _Bestellnummern_Markieren(); });

    btnAlle = fensterbau::knopf(ip_Fuss, "btnAlle", QStringLiteral("Alle auswählen"));
    btnKeine = fensterbau::knopf(ip_Fuss, "btnKeine", QStringLiteral("Auswahl aufheben"));
    // Positions 0 and 1 put the two buttons ahead of those already in the bar.
    Knopfleiste()->insertWidget(0, btnAlle);
    Knopfleiste()->insertWidget(1, btnKeine);

    // Index 0 is the empty customer entry added in FormCreate and "<Keine Auswahl>" for the
    // invoiced state. The handler itself starts no search; the rows stay until the list is read
    // again.
    connect(btnZuruecksetzen, &QPushButton::clicked, this, [this] {
        cb_Kunde->setCurrentIndex(0);
        edt_LieferscheinNr->clear();
        cb_Berechnet->setCurrentIndex(0);
    });
    // Both buttons act on the list of notes, even while the positions page is in front.
    connect(btnAlle, &QPushButton::clicked, this, [this] { grd_Liste->SelectAll(); });
    connect(btnKeine, &QPushButton::clicked, this, [this] { grd_Liste->SelectNone(); });
}

TFLieferscheinListe::~TFLieferscheinListe() = default;

// Fills the customer filter before the window is used. The base runs first, and the settings below
// then have the last word on the filter panel.
void TFLieferscheinListe::FormCreate()
{
    TFListenfenster::FormCreate();
    // the filters are the window's own controls
    pnl_Filter->show();
    // Abfrage_Bilden decides on the hint with each search; until then there is nothing it could
    // refer to.
    lbl_Hinweis->hide();
    edt_LieferscheinNr->clear();
    // Emptied first so that a repeated call does not list the customers twice. The blank entry
    // that follows carries empty data, which Abfrage_Bilden takes as "no customer filter".
    cb_Kunde->clear();
    cb_Kunde->addItem(QString(), QString());
    // A failed read does not stop the window from opening: the customers added up to then stay in
    // the box, and the note number and invoiced filters do not depend on them.
    try {
        auto q = datenzugriff::abfrage(
            ta_Liste, QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.PLZ_ORT from KUNDEN k order by k.SUCHNAME"));
        q->open();
        // The visible text is search name, two spaces and place; the item data is the trimmed
        // customer number. doShow looks up the preset in that data and Abfrage_Bilden binds it, so
        // both sides rely on the trimming.
        for (; !q->eof(); q->next())
            cb_Kunde->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString() + QStringLiteral("  ")
                                  + q->fieldByName(QStringLiteral("PLZ_ORT")).asString(),
                              q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed());
        q->close();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferscheinListe.FormCreate()"),
                                        QStringLiteral("Fehler beim Lesen der Kunden."), datenzugriff::fehlerText(e), &e);
    }
    // Auswahlmodus is a public field, and a value written to it directly does not reach the grid.
    // This call brings the grid in line with whatever it holds by now.
    _Set_Auswahlmodus(Auswahlmodus);
}

// Mode 1 allows several marked notes; every other value, such as 0 or 2, means one. The grid and
// its selector column are switched together so they cannot disagree. The stored mode is read again
// in Auswahl_Uebergeben and for the name column of the positions.
void TFLieferscheinListe::_Set_Auswahlmodus(int Modus)
{
    Auswahlmodus = Modus;
    grd_Liste->MultiSelect = Modus == 1;
    grd_Liste->ColumnSelector.Multiselect = Modus == 1;
}

void TFLieferscheinListe::doShow()
{
    // The preset has to be in the box before the base class goes on, so that the read on showing
    // already filters by it. KundenNr 1042 is looked up as the text "1042"; 0 or a number missing
    // from the box leaves the current choice alone.
    if (KundenNr > 0) {
        const int i = cb_Kunde->findData(QString::number(KundenNr));
        if (i >= 0)
            cb_Kunde->setCurrentIndex(i);
    }
    // a picker reads its notes each time it is shown
    TFListenfenster::doShow();
}

bool TFLieferscheinListe::btnAktualisierenClick()
{
    // Cleared before the refresh, so a true result can only come from Geladen having run during
    // this call with an active query. If Abfrage_Bilden rejects the note number, the flag stays
    // false.
    m_geladen = false;
    Aktualisieren();
    return m_geladen;
}

// Turns the filter controls into the statement and its bound values. Number 4711 with "Ja" gives
// "Select ... Where (K.LIEFSCHNR > 0) and (K.LIEFSCHNR = :LIEFSCHNR) and (K.BERECHNET = 'J') order
// by ...", with 4711 bound to LIEFSCHNR. On false, Sql and Werte are left untouched.
bool TFLieferscheinListe::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // With no current entry in the box the choice counts as 2, the notes not invoiced.
    const int berechnet = cb_Berechnet->currentData().isValid() ? cb_Berechnet->currentData().toInt() : 2;
    const QString nummer = edt_LieferscheinNr->text().trimmed();
    const QString kunde = cb_Kunde->currentData().toString().trimmed();
    // One filter is enough to lift the limit of 100 rows. The hint follows the same flag, so it
    // shows exactly when the statement is limited.
    const bool gefiltert = !nummer.isEmpty() || !kunde.isEmpty() || berechnet == 1 || berechnet == 2;
    lbl_Hinweis->setVisible(!gefiltert);
    // the note number and customer are bound, never pasted into the text
    QString sql = gefiltert ? QStringLiteral("Select") : QStringLiteral("Select First(100)");
    // The condition on LIEFSCHNR guarantees a Where clause, so each filter below can simply append
    // its own "and", in any combination.
    sql += QStringLiteral("  K.LIEFSCHNR, K.NAME, K.KUNDENR,   K.DRUCKDATUM, K.VERSANDDATUM, K.BERECHNET "
                          "From LIEFKOPF K Where   (K.LIEFSCHNR > 0)");
    QVariantMap werte;
    if (!nummer.isEmpty()) {
        bool ok = false;
        // toInt fails for text such as "12a" and also for numbers beyond the int range; both end
        // in the message below.
        const int nr = nummer.toInt(&ok);
        if (!ok) {
            mv::vcl::messageDlg(QStringLiteral("Die Lieferscheinnummer ist ungültig."), mv::vcl::MsgType::Warning,
                                mv::vcl::mbOK);
            return false;
        }
        sql += QStringLiteral("  and (K.LIEFSCHNR = :LIEFSCHNR)");
        werte.insert(QStringLiteral("LIEFSCHNR"), nr);
    }
    if (!kunde.isEmpty()) {
        sql += QStringLiteral("  and (K.KUNDENR = :KUNDENR)");
        werte.insert(QStringLiteral("KUNDENR"), kunde);
    }
    if (berechnet == 1)
        sql += QStringLiteral("  and (K.BERECHNET = 'J')");
    else if (berechnet == 2)
        sql += QStringLiteral("  and (K.BERECHNET = 'N')");
    // The descending order also decides which rows the limit keeps: the 100 highest note numbers.
    sql += QStringLiteral(" order by   K.LIEFSCHNR desc");
    Sql = sql;
    Werte = werte;
    // Set once a valid statement has been built. From then on Aenderung_Gemeldet may repeat the
    // search; before that a notice would trigger a read nobody asked for.
    m_gesucht = true;
    return true;
}

// Records the outcome for btnAktualisierenClick and puts the row count into the title, for example
// "Lieferscheine [Anzahl: 37]". Without an active query the count is 0 and the grid is not asked.
void TFLieferscheinListe::Geladen()
{
    m_geladen = qry_Liste->active();
    const int anzahl = m_geladen ? grd_Liste->Count() : 0;
    ip_Kopf->SetTitle(kTitel + QStringLiteral(" [Anzahl: ") + QString::number(anzahl) + QLatin1Char(']'));
}

// Checks the marks on the positions page and prepares m_positionen for Auswahl_Uebergeben; false
// refuses the take-over. Marked addresses 5 and 7 are refused, 5 and 0 lead to a question, and 0
// alone passes without one.
bool TFLieferscheinListe::Auswahl_Zulassen()
{
    // Emptied before the page is checked. Otherwise positions from an earlier attempt would still
    // outrank the notes when the user has gone back to the first page.
    m_positionen.clear();
    if (pcSeiten->currentIndex() != 1)
        return true;
    QStringList nummern;
    int referenz = 0;
    bool ohneAdresse = false;
    for (int r = 0; r < grd_Positionen->rowCount(); ++r) {
        if (!grd_Positionen->item(r, 0)->isSelected())
            continue;
        // The hand-over uses the position's own NUMMER, stored under UserRole by
        // _Positionen_Laden, not the note number visible in the cell.
        nummern << grd_Positionen->item(r, 0)->data(Qt::UserRole).toString();
        // The query turns a missing address into 0, so 0 or less means "none". The first real
        // address becomes the reference for all later marked rows.
        const int adresse = grd_Positionen->item(r, 6)->text().toInt();
        if (adresse <= 0) {
            ohneAdresse = true;
        } else if (referenz == 0) {
            referenz = adresse;
        } else if (adresse != referenz) {
            mv::vcl::messageDlg(QStringLiteral("Es wurden Lieferscheinpositionen mit unterschiedlichen "
                                               "Rechnungsadressen ausgewählt.\rVorgang wurde abgebrochen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return false;
        }
    }
    if (nummern.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurde kein Satz ausgewählt."), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Asked only when both kinds are marked, which is why the loop has to finish first: a row
    // without an address may come before or after the first one with an address.
    if (ohneAdresse && referenz > 0
        && mv::vcl::messageDlg(QStringLiteral("Es wurden Lieferscheinpositionen mit und ohne Rechnungsadressen "
                                              "ausgewählt.\rMöchten Sie fortsetzen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return false;
    // Positions 11 and 12 become " in (11,12) ". The text is set only after all checks have
    // passed, so a refused choice leaves it empty.
    m_positionen = QStringLiteral(" in (") + nummern.join(QLatin1Char(',')) + QStringLiteral(") ");
    return true;
}

// Hands over the choice in one of three forms, with marked positions taking precedence over the
// notes in every mode. The earlier choice is withdrawn first, so a path that finds nothing leaves
// none behind.
void TFLieferscheinListe::Auswahl_Uebergeben()
{
    // the choice in its text forms: the positions (as the name), the marked
    // notes or the highlighted one; nothing when nothing was picked
    _Auswahl_Zuruecknehmen(this);
    if (!m_positionen.isEmpty()) {
        _Auswahl_Geben(this, TAuswahl(QString(), m_positionen));
        return;
    }
    // Several notes go over as one text, so 501 and 502 become " in (501,502) ". With no mark set
    // nothing is handed over; the highlighted row does not stand in for a mark.
    if (Auswahlmodus == 1) {
        QStringList nummern;
        if (grd_Liste->FindFirstSelected()) {
            do
                nummern << grd_Liste->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed();
            while (grd_Liste->FindNextSelected());
        }
        if (!nummern.isEmpty())
            _Auswahl_Geben(this, TAuswahl(QStringLiteral(" in (") + nummern.join(QLatin1Char(',')) + QStringLiteral(") ")));
    } else if (grd_Liste->Count() > 0) {
        // one note: its number as number and name
        const QString nr = grd_Liste->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed();
        _Auswahl_Geben(this, TAuswahl(nr, nr));
    }
}

void TFLieferscheinListe::btnUebernehmenClick()
{
    Uebernehmen();
}

void TFLieferscheinListe::btnAbbrechenClick()
{
    Auswahl_Abbrechen();
}

// Repeats the search after a change notice and restores the user's place by note number, since row
// positions may have shifted when notes were added or removed.
void TFLieferscheinListe::Aenderung_Gemeldet(const TAenderung&)
{
    if (!m_gesucht)
        return;
    // the search read again; the highlighted and the marked notes stay
    const QString aktuell = grd_Liste->Count() > 0 ? grd_Liste->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed() : QString();
    // Taken after the highlighted number on purpose: walking through the marked rows changes which
    // row GetAsString reads. Both have to be noted before the refresh replaces the rows.
    const QStringList markiert = markierteLieferscheine();
    if (!btnAktualisierenClick())
        return;
    // Row 0 is the fallback when the highlighted note is no longer in the result, for instance
    // because it no longer fits the filter. With the descending order that is the highest number.
    int zeile = 0;
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        const QString nr = grd_Liste->GetAsStringByIndex(i, QStringLiteral("LIEFSCHNR")).trimmed();
        if (markiert.contains(nr))
            grd_Liste->SetSelectedByIndex(i, true, false);
        if (nr == aktuell)
            zeile = i;
    }
    // An empty result has no row that could be highlighted.
    if (grd_Liste->Count() > 0)
        grd_Liste->SetIndex(zeile);
    grd_Liste->RefreshView(false, true);
}

// Walks the grid's marked rows and reads each through the row the grid has just found. Entries
// that are no whole number are skipped, which lets _Positionen_Laden convert the texts back to int
// without a further check.
QStringList TFLieferscheinListe::markierteLieferscheine()
{
    QStringList nummern;
    if (grd_Liste->FindFirstSelected()) {
        do {
            bool ok = false;
            const int nr = grd_Liste->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed().toInt(&ok);
            if (ok)
                nummern << QString::number(nr);
        } while (grd_Liste->FindNextSelected());
    }
    return nummern;
}

// Fills both tables of the second page from the marked notes, using one list of placeholders for
// two queries.
void TFLieferscheinListe::_Positionen_Laden()
{
    // Both tables are emptied before anything can return or fail, so rows of previously marked
    // notes do not remain.
    grd_Bestellnummern->setRowCount(0);
    grd_Positionen->setRowCount(0);
    const QStringList nummern = markierteLieferscheine();
    if (nummern.isEmpty())
        return;
    // one bound value per marked note (whole numbers only)
    QStringList namen;
    QVariantMap werte;
    // Each note gets its own placeholder: for 501 and 502 the list reads ":L0,:L1", with L0 = 501
    // and L1 = 502. Names and keys must be built from the same index, or a placeholder would have
    // no value.
    for (int i = 0; i < nummern.size(); ++i) {
        namen << QStringLiteral(":L%1").arg(i);
        werte.insert(QStringLiteral("L%1").arg(i), nummern.at(i).toInt());
    }
    const QString liste = namen.join(QLatin1Char(','));
    // a short read of its own: the list's transaction keeps its rows
    try {
        // Both reads run inside one transaction on ta_Schreiben, which is ended by festschreiben
        // once the two tables are filled.
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_Schreiben), TransaktionsBeginn::Neu);
        // Group By yields an order number once even if many positions share it. The outer join
        // keeps positions without a matching order; their missing order number appears as an empty
        // entry.
        const auto bestellnummern = lieferschein_intern::zeilenLesen(
            ta_Schreiben,
            QStringLiteral("Select A.BESTELLNR From LIEFPOS L Left Outer Join AUFSTAMM A On (A.AUFTRAGNR = L.AUFTRAGNR) "
                           "Where L.LIEFERSCHEINNR in (%1) Group By A.BESTELLNR Order By A.BESTELLNR")
                .arg(liste),
            werte);
        for (const QVariantMap& b : bestellnummern) {
            const int r = grd_Bestellnummern->rowCount();
            grd_Bestellnummern->insertRow(r);
            grd_Bestellnummern->setItem(r, 0, new QTableWidgetItem(b.value(QStringLiteral("BESTELLNR")).toString()));
        }
        const auto positionen = lieferschein_intern::zeilenLesen(
            ta_Schreiben,
            QStringLiteral("Select L.LIEFERSCHEINNR, L.LIEFERSCHEINPOS, L.ARTIKELNR, L.NUMMER, A.BESTELLNR, "
                           "Coalesce(A.RECHADRESS, 0) as RECHADRESS, coalesce(R.NAME, '') as RECHNAME, L.LMENGE, "
                           "coalesce((select sum(rp.RMENGE) from RECHPOS rp join RECHKOPF rk on (rk.RECHNR = rp.RECHNR) "
                           "where (rp.LIEFERSCHEINNR = L.LIEFERSCHEINNR) and (rp.LIEFERSCHEINPOS = L.LIEFERSCHEINPOS) "
                           "and (rk.STORNO = 'N')), 0) as MENGE_OFFEN From LIEFPOS L Left Outer Join AUFSTAMM A On "
                           "(A.AUFTRAGNR = L.AUFTRAGNR) Left Outer Join KDRECHAD R On (R.NUMMER = A.RECHADRESS) Where "
                           "L.LIEFERSCHEINNR in (%1) Order by A.AUFTRAGNR, L.LIEFERSCHEINNR, L.LIEFERSCHEINPOS")
                .arg(liste),
            werte);
        for (const QVariantMap& p : positionen) {
            const int r = grd_Positionen->rowCount();
            grd_Positionen->insertRow(r);
            // The order must match the eight headers set in the constructor. Columns 2 and 6 are
            // read back by their index, the order number for marking and the billing address for
            // the check on take-over.
            const QStringList texte{p.value(QStringLiteral("LIEFERSCHEINNR")).toString(),
                                    p.value(QStringLiteral("LIEFERSCHEINPOS")).toString(),
                                    p.value(QStringLiteral("BESTELLNR")).toString(),
                                    p.value(QStringLiteral("ARTIKELNR")).toString(),
                                    QString::number(p.value(QStringLiteral("LMENGE")).toDouble()),
                                    QString::number(p.value(QStringLiteral("MENGE_OFFEN")).toDouble()),
                                    p.value(QStringLiteral("RECHADRESS")).toString(),
                                    p.value(QStringLiteral("RECHNAME")).toString()};
            for (int c = 0; c < texte.size(); ++c)
                grd_Positionen->setItem(r, c, new QTableWidgetItem(texte.at(c)));
            // The position's key has no column of its own; it travels with the first cell so that
            // Auswahl_Zulassen can collect it.
            grd_Positionen->item(r, 0)->setData(Qt::UserRole, p.value(QStringLiteral("NUMMER")).toInt());
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferscheinListe.pcSeitenChange()"),
                                        QStringLiteral("Fehler beim Lesen der Lieferscheinpositionen."),
                                        datenzugriff::fehlerText(e), &e);
    }
    // The name of the billing address is shown only when several notes may be chosen. Standing
    // after the catch block, this also applies when the read has failed.
    grd_Positionen->setColumnHidden(7, Auswahlmodus != 1);
}

// Rebuilds the marks in the positions table from the marked order numbers. It starts from an empty
// selection, so positions marked by hand are dropped when the order number selection changes.
void TFLieferscheinListe::_Bestellnummern_Markieren()
{
    QStringList gewaehlt;
    for (int r = 0; r < grd_Bestellnummern->rowCount(); ++r)
        if (grd_Bestellnummern->item(r, 0)->isSelected())
            gewaehlt << grd_Bestellnummern->item(r, 0)->text();
    grd_Positionen->clearSelection();
    int erste = -1;
    // Order numbers are compared as displayed text. If "A-17" is marked and rows 1 and 2 carry it,
    // both are selected and the view scrolls to row 1. An empty entry likewise marks the positions
    // without an order number.
    for (int r = 0; r < grd_Positionen->rowCount(); ++r)
        if (gewaehlt.contains(grd_Positionen->item(r, 2)->text())) {
            grd_Positionen->selectRow(r);
            if (erste < 0)
                erste = r;
        }
    // When no position matches, erste is still -1 and the view stays where it is.
    if (erste >= 0)
        grd_Positionen->scrollToItem(grd_Positionen->item(erste, 0));
}
