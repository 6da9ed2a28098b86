/*
 * Lets the user search suppliers, alone or with their contacts, mark rows and print, export, open
 * or phone them. The contact check box decides the mode: each mode has its own query and grid, and
 * both queries share one transaction. Aktualisieren() turns the fields into a filter, has
 * T_dataLieferst build SQL and values from it, and opens the query of the mode. Printing filters
 * that same open query down to the marked rows by a text key, which is built once from the grid
 * and once from the data row. m_zuletzt remembers the query searched last and drives the buttons
 * that need rows.
 */
#include "partners/lieferantenauswahl/flieferantenauswahl.h"
#include "core/forms/ergebnisanzeige.h"
#include "partners/daten/telefonwahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "admin/basisdaten/databasisdaten.h"
#include "admin/basisdaten/gruppenbaum.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/druckhistorie.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the day an empty certification date stands for
const QDate kLeeresDatum(2000, 1, 1);

// Turns typed letters into capitals. textEdited comes from user input only, so the setText()
// inside does not call the handler again. setText() moves the cursor to the end, hence the saved
// position; without it, typing in the middle of a word would jump. The edit is returned so that
// the call can wrap its creation.
QLineEdit* grossschrift(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// Fills the calculated column from the row's supplier number. Without the data module the column
// stays empty; a failed lookup is shown to the user and also leaves it empty, so the row itself
// still appears.
void zertifizierungBerechnen(mv::db::DataSet& d)
{
    QString zertifizierungen;
    if (_dataGlobal) {
        const TErgebnis<QString> r =
            _dataGlobal->_Get_Zertifizierungen(d.fieldByName(QStringLiteral("LIEFNR")).asInteger());
        _Ergebnis_Zeigen(r, QStringLiteral("_Get_Zertifizierungen"));
        zertifizierungen = r.wertOder(QString());
    }
    d.fieldByName(QStringLiteral("ZERTIFIZIERUNG")).setAsString(zertifizierungen);
}

} // namespace

// Liste_Einrichten() comes first, since the code after it works on the query, grid, actions and
// button bar of the kit. The constructor only builds and connects; no search runs until the user
// asks for one.
TFLieferantenAuswahl::TFLieferantenAuswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLieferantenAuswahl"), QStringLiteral("Auswahl Lieferanten"),
                     QStringLiteral("Suchen Sie Lieferanten und ihre Ansprechpartner, markieren Sie "
                                    "die Zeilen und drucken oder exportieren Sie sie."));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1200, 760);
    // The kit's list objects get this window's own object names; the contact query, its data
    // source and its grid are added beside them.
    ta_Liste->setObjectName(QStringLiteral("ta_Lesen"));
    qry_Liste->setObjectName(QStringLiteral("qryLieferanten"));
    ds_Liste->setObjectName(QStringLiteral("dsLieferanten"));
    grd_Liste->setObjectName(QStringLiteral("grdLieferanten"));
    qryAnsprech = benannt(new mv::db::Query(this), "qryAnsprech");
    // Both queries read in the same transaction and carry the same calculated column, so the
    // certification appears in either mode. The field is added while the queries are still closed.
    for (mv::db::Query* q : {qryLieferanten, qryAnsprech}) {
        q->setTransaction(ta_Lesen);
        q->addCalculatedField(QStringLiteral("ZERTIFIZIERUNG"), mv::db::FieldType::String, 2000);
        q->onCalcFields = zertifizierungBerechnen;
    }
    dsAnsprech = benannt(new mv::db::DataSource(this), "dsAnsprech");
    dsAnsprech->setDataSet(qryAnsprech);
    rpd_Auswahl = benannt(new TRavePrintDialog(this), "rpd_Auswahl");

    // --- "Filtereinstellungen" ------------------------------------------------------------
    auto* gb = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "gb_Filter");
    auto* f = new QGridLayout(gb);
    auto titel = [gb, f](int r, int c, const QString& t) { f->addWidget(new QLabel(t, gb), r, c); };
    edSuchname = grossschrift(benannt(new QLineEdit(gb), "edSuchname"));
    edBezeichnung = benannt(new QLineEdit(gb), "edBezeichnung");
    edLand = grossschrift(benannt(new QLineEdit(gb), "edLand"));
    edLand->setMaxLength(3);
    edPlzOrt = benannt(new QLineEdit(gb), "edPlzOrt");
    cbABC = benannt(new QComboBox(gb), "cbABC");
    cbABC->addItems({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    cbGesperrt = benannt(new QComboBox(gb), "cbGesperrt");
    cbGesperrt->addItems({QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("<Keine Auswahl>")});
    // Filter() hands on the position, not the text, so the order of the items is part of the
    // contract with the SQL builder: 0 blocked, 1 not blocked, 2 no restriction.
    cbGesperrt->setCurrentIndex(2);
    cbZertifizierung = benannt(new QComboBox(gb), "cbZertifizierung");
    cbZertifizierung->addItems({QStringLiteral("Mit gültiger Zertifizierung bis"),
                                QStringLiteral("Ohne gültige Zertifizierung bis"), QStringLiteral("Nicht zertifiziert"),
                                QStringLiteral("<Keine Auswahl>")});
    // The positions count here too: 0 and 1 are measured against the date beside the box, which
    // Aktualisieren() tests as "below 2"; 2 needs no date and 3 switches the filter off.
    cbZertifizierung->setCurrentIndex(3);
    deZertifiziertBis = benannt(new QDateEdit(gb), "deZertifiziertBis");
    deZertifiziertBis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    deZertifiziertBis->setCalendarPopup(true);
    // QDateEdit shows the special text when the value equals the minimum. The minimum is therefore
    // the day that stands for "empty", and the field then looks blank. Changing one of these lines
    // alone would make 01.01.2000 visible.
    deZertifiziertBis->setMinimumDate(kLeeresDatum);
    deZertifiziertBis->setSpecialValueText(QStringLiteral(" "));
    deZertifiziertBis->setDate(kLeeresDatum);
    chkMitAnsprechpartner = benannt(new QCheckBox(QStringLiteral("Mit Ansprechpartner"), gb), "chkMitAnsprechpartner");
    edAspName = benannt(new QLineEdit(gb), "edAspName");
    edAspFunktion = benannt(new QLineEdit(gb), "edAspFunktion");
    tvBezugsquellen = benannt(new QTreeWidget(gb), "tvBezugsquellen");
    tvBezugsquellen->setHeaderHidden(true);
    tvBezugsquellen->setMaximumHeight(110);
    titel(0, 0, QStringLiteral("Suchname%"));
    f->addWidget(edSuchname, 0, 1);
    titel(1, 0, QStringLiteral("Bezeichnung%"));
    f->addWidget(edBezeichnung, 1, 1);
    titel(2, 0, QStringLiteral("Land"));
    f->addWidget(edLand, 2, 1);
    titel(3, 0, QStringLiteral("PLZ/Ort%"));
    f->addWidget(edPlzOrt, 3, 1);
    titel(0, 2, QStringLiteral("ABC-Einstufung"));
    f->addWidget(cbABC, 0, 3);
    titel(1, 2, QStringLiteral("Gesperrt"));
    f->addWidget(cbGesperrt, 1, 3);
    titel(2, 2, QStringLiteral("Zertifizierungen"));
    f->addWidget(cbZertifizierung, 2, 3);
    f->addWidget(deZertifiziertBis, 3, 3);
    titel(0, 4, QStringLiteral("Bezugsquellen"));
    f->addWidget(tvBezugsquellen, 1, 4, 3, 1);
    f->addWidget(chkMitAnsprechpartner, 0, 5);
    titel(1, 5, QStringLiteral("Name%"));
    f->addWidget(edAspName, 1, 6);
    titel(2, 5, QStringLiteral("Funktion%"));
    f->addWidget(edAspFunktion, 2, 6);
    // An empty holder with a layout: sortierungAufbauen() puts the sort panel into it and replaces
    // that panel whenever the mode changes.
    pnlSortierung = benannt(new QWidget(gb), "pnlSortierung");
    new QVBoxLayout(pnlSortierung);
    pnlSortierung->layout()->setContentsMargins(0, 0, 0, 0);
    pnlSortierung->setMinimumWidth(240);
    f->addWidget(pnlSortierung, 0, 7, 4, 1);
    // the filter box fills the kit's filter row, "Aktualisieren" on its right
    Filterfeld(QString(), gb);
    Filterleiste()->setStretchFactor(gb, 1);

    QBoxLayout* zeile = Filterzeile_Neu();
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btnAktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btnFilterZuruecksetzen = mv::vcl::button(pnl_Filter, QStringLiteral("btnFilterZuruecksetzen"),
                                             QStringLiteral("Filtereinstellungen zurückstellen"));
    edSchnellsuche = grossschrift(benannt(new QLineEdit(pnl_Filter), "edSchnellsuche"));
    zeile->addWidget(btnFilterZuruecksetzen);
    zeile->addSpacing(20);
    zeile->addWidget(new QLabel(QStringLiteral("Schnellsuche"), pnl_Filter));
    zeile->addWidget(edSchnellsuche);
    zeile->addStretch(1);

    // --- the two grids ------------------------------------------------------------------------
    QList<TRasterSpalte> spalten{{QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer")},
                                 {QStringLiteral("SUCHNAME"), QStringLiteral("Suchname")},
                                 {QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("STRASSE"), QStringLiteral("Strasse")},
                                 {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
                                 {QStringLiteral("ORT"), QStringLiteral("Ort")},
                                 {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
                                 {QStringLiteral("FAX"), QStringLiteral("Fax")},
                                 {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")},
                                 {QStringLiteral("WEBADRESSE"), QStringLiteral("Internet")},
                                 {QStringLiteral("ABC"), QStringLiteral("ABC")},
                                 {QStringLiteral("GESPERRT"), QStringLiteral("Sperre")},
                                 {QStringLiteral("GESPERRTVON"), QStringLiteral("Sperre~von")},
                                 {QStringLiteral("ZERTIFIZIERUNG"), QStringLiteral("Zertifizierung")}};
    // Copies the columns from LIEFNR to WEBADRESSE (positions 0 to 10); the next line adds ABC,
    // the two block columns and the certification (11 to 14). Both work by position, so a column
    // inserted above shifts them. The copy is taken before UST_IDENT is appended, which therefore
    // appears in the supplier grid only.
    QList<TRasterSpalte> ansprech = spalten.mid(0, 11);
    ansprech << spalten.at(11) << spalten.at(12) << spalten.at(13) << spalten.at(14);
    spalten << TRasterSpalte{QStringLiteral("UST_IDENT"), QStringLiteral("Ust-Ident-Nr.")};
    ansprech << TRasterSpalte{QStringLiteral("ANSPRECH_NAME"), QStringLiteral("Ansprechpartner")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_FUNKTION"), QStringLiteral("Funktion")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_TELEFON"), QStringLiteral("Telefon")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_EMAIL"), QStringLiteral("E-Mail")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_FAX"), QStringLiteral("Fax")};
    grdAnsprech = benannt(new mv::comp::TwowDBGrid(this), "grdAnsprech");
    _Raster_Einrichten(grdLieferanten, dsLieferanten, spalten);
    _Raster_Einrichten(grdAnsprech, dsAnsprech, ansprech);
    // the contact's number keys the marked rows
    mv::comp::TwowDBGridColumn* aspNr = grdAnsprech->Columns().Add();
    // The column stays hidden, but it must exist: Markierte_Schluessel() reads ASPNR through the
    // grid to tell two contacts of one supplier apart.
    aspNr->SetName(QStringLiteral("ASPNR"));
    aspNr->SetFieldName(QStringLiteral("ASPNR"));
    aspNr->SetVisible(false);
    // Both grids behave alike: rows are read-only and marked as a whole, several at a time,
    // because printing works on the marked rows.
    for (mv::comp::TwowDBGrid* g : {grdLieferanten, grdAnsprech}) {
        g->ReadOnly = true;
        g->MultiSelect = true;
        g->SetOptions(g->Options() | mv::comp::RowSelect);
        // blocked suppliers on the colour 8421631 (light red)
        g->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& grid, mv::comp::TwowDBGridColumn&, QBrush& pinsel, QPen&,
                                 QFont&, bool&) {
            // The row being painted is read through DisplayIndex, which need not be the current
            // row. Marked rows keep their marking colour, otherwise a blocked supplier would not
            // look selected.
            if (grid.GetAsStringByIndex(grid.DataLink().DisplayIndex, QStringLiteral("GESPERRT")) == QLatin1String("J")
                && !grid.GetSelected())
                pinsel.setColor(QColor(0xFF, 0x80, 0x80));
        };
        g->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { lieferantOeffnen(); }); };
        // the titles of the telephone columns dial the supplier's or the contact's number
        mv::db::Query* ergebnis = g == grdLieferanten ? qryLieferanten : qryAnsprech;
        // Each grid's handler keeps the query that feeds it, so a title click dials from the rows
        // the user sees. Titles other than the two telephone columns do nothing.
        g->OnTitleClick = [this, ergebnis](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
            if (spalte == QLatin1String("TELEFON") || spalte == QLatin1String("ANSPRECH_TELEFON"))
                mv::vcl::guarded([&] { anrufen(*ergebnis, spalte == QLatin1String("ANSPRECH_TELEFON")); });
        };
    }
    // the contact grid stands where the supplier grid stood
    Seitenbereich_Setzen(grdAnsprech, true);
    // The window starts in supplier mode, matching the unticked check box; from then on just one
    // of the two grids is visible.
    grdAnsprech->setVisible(false);

    lblLegende = benannt(new QLabel(QStringLiteral("Lieferant ist gesperrt"), ip_Fuss), "lblLegende");
    lblLegende->setAutoFillBackground(true);
    lblLegende->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblLegende->setStyleSheet(QStringLiteral("background-color: #FF8080; padding: 2px;"));
    btnAllesAuswaehlen = mv::vcl::button(ip_Fuss, QStringLiteral("btnAllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btnAuswahlAufheben = mv::vcl::button(ip_Fuss, QStringLiteral("btnAuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    Knopfleiste()->insertWidget(0, lblLegende);
    Knopfleiste()->insertWidget(1, btnAllesAuswaehlen);
    Knopfleiste()->insertWidget(2, btnAuswahlAufheben);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnDrucken->setToolTip(QStringLiteral("Dokumente drucken oder per E-Mail versenden"));
    Action_Exportieren->setText(QStringLiteral("CSV-Export"));
    btnCSVExport->setObjectName(QStringLiteral("btnCSVExport"));
    btnCSVExport->setText(QStringLiteral("CSV-Export"));
    btnCSVExport->setToolTip(QStringLiteral("ausgewählte Adressen exportieren"));
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    // the kit's actions run this window's search, print and export
    const auto umleiten = [this](QAction* a, void (TFLieferantenAuswahl::*ausfuehren)()) {
        disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, [this, a, ausfuehren] {
            mv::vcl::guarded([this, a, ausfuehren] {
                if (Recht_Pruefen(a))
                    (this->*ausfuehren)();
            });
        });
    };
    umleiten(Action_Aktualisieren, &TFLieferantenAuswahl::Aktualisieren);
    umleiten(Action_Drucken, &TFLieferantenAuswahl::Drucken);
    umleiten(Action_Exportieren, &TFLieferantenAuswahl::CSV_Export);
    Aktion_Anbieten(Action_Drucken, true);
    Aktion_Anbieten(Action_Exportieren, true);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btnFilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    connect(chkMitAnsprechpartner, &QCheckBox::toggled, this, [this] { Modus_Wechseln(); });
    connect(edSchnellsuche, &QLineEdit::textChanged, this, [this](const QString& t) { Schnellsuche(t); });
    connect(btnAllesAuswaehlen, &QPushButton::clicked, this, [this] { Alles_Auswaehlen(); });
    connect(btnAuswahlAufheben, &QPushButton::clicked, this, [this] { Auswahl_Aufheben(); });
    // The contact fields filter only in contact mode; Modus_Wechseln() enables them together with
    // the check box.
    edAspName->setEnabled(false);
    edAspFunktion->setEnabled(false);
    // Runs after all filter widgets exist, because it reads the check box and fills pnlSortierung.
    // knoepfeSetzen() then switches the row buttons off, since nothing has been searched yet.
    sortierungAufbauen();
    knoepfeSetzen();
    // a supplier saved or deleted elsewhere shows at once in a list already searched
    aenderung::abonnieren<aenderung::Lieferant>(this, [this](const aenderung::Lieferant&, const TAenderung&) {
        // Without an open query there is no list to refresh, and a change elsewhere must not start
        // a first search the user never asked for. The refresh uses the filter as it stands now
        // and drops the marks.
        if (qryLieferanten->active() || qryAnsprech->active())
            mv::vcl::guarded([this] { Aktualisieren(); });
    });
}

TFLieferantenAuswahl::~TFLieferantenAuswahl() = default;

// Fills the tree of source groups on the first show only, so a later show keeps the user's
// selection. The flag is set before the attempt, so a failed fill is reported once and not
// repeated.
void TFLieferantenAuswahl::doShow()
{
    TFListenfenster::doShow();
    if (!m_baumGefuellt) {
        m_baumGefuellt = true;
        if (_dataGlobal)
            _Ergebnis_Zeigen(_Basisdaten()->_Bezugsquellen_Baum_Fuellen(tvBezugsquellen), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
    }
}

void TFLieferantenAuswahl::doClose(mv::vcl::CloseAction& action)
{
    // The contact query belongs to this window, so it is closed here before the base class handles
    // its own closing.
    qryAnsprech->close();
    TFListenfenster::doClose(action);
}

// Builds the sort criteria anew for the current mode, as the contact fields may be offered only
// when contacts are searched. Any order the user had chosen is lost and the search name is preset
// again.
void TFLieferantenAuswahl::sortierungAufbauen()
{
    // the panel of the former criteria goes with them
    if (m_sortierung && m_sortierung->Panel())
        delete m_sortierung->Panel();
    m_sortierung.reset();
    // Without the sort service the window still works: m_sortierung stays empty and Filter() hands
    // on an empty order.
    if (!Listendienste().Sortierung)
        return;
    // The second text of each pair goes into the order of the SQL, so the prefixes L and A must
    // match the table aliases used by _Auswahl_Sql().
    QList<TSortfeld> felder{{QStringLiteral("Lieferantennummer"), QStringLiteral("L.LiefNr")},
                            {QStringLiteral("Suchname"), QStringLiteral("L.Suchname")},
                            {QStringLiteral("Name"), QStringLiteral("L.Name")},
                            {QStringLiteral("Bezeichnug"), QStringLiteral("L.Bezeichnung")},
                            {QStringLiteral("Strasse"), QStringLiteral("L.Strasse")},
                            {QStringLiteral("Land"), QStringLiteral("L.Land")},
                            {QStringLiteral("PLZ/Ort"), QStringLiteral("L.Plz_Ort")}};
    if (chkMitAnsprechpartner->isChecked())
        felder << TSortfeld{QStringLiteral("Ansprechpartner Name"), QStringLiteral("A.Name")}
               << TSortfeld{QStringLiteral("Ansprechpartner Funktion"), QStringLiteral("A.Funktion")};
    m_sortierung = Listendienste().Sortierung(pnlSortierung, felder, {});
    // The preset picks position 1, counted from 0, which is the search name in the list above. A
    // field inserted before it would change the preset.
    if (m_sortierung && m_sortierung->Panel()) {
        m_sortierung->Panel()->setObjectName(QStringLiteral("FrameSort"));
        pnlSortierung->layout()->addWidget(m_sortierung->Panel());
        // the search name is the preset order
        m_sortierung->Waehlen(1, false);
    }
}

// Collects the window's state into the filter for the SQL builder. Texts are trimmed, so a field
// holding only blanks counts as empty. It is not a mere getter: reading the source groups may show
// an error to the user.
TLieferantenAuswahlFilter TFLieferantenAuswahl::Filter() const
{
    TLieferantenAuswahlFilter f;
    f.MitAnsprechpartner = chkMitAnsprechpartner->isChecked();
    f.Suchname = edSuchname->text().trimmed();
    f.Bezeichnung = edBezeichnung->text().trimmed();
    f.Land = edLand->text().trimmed();
    f.PlzOrt = edPlzOrt->text().trimmed();
    // A tree can have a current item that is not selected, so both are tested; otherwise a group
    // would go on filtering after it was deselected.
    if (QTreeWidgetItem* k = tvBezugsquellen->currentItem(); k && k->isSelected() && _dataGlobal) {
        // no supplier at all when the groups cannot be read (the user is told)
        const TErgebnis<QString> ids =
            _Basisdaten()->_Gruppen_ID_Liste(TGruppenart::Bezugsquellen, k->data(0, kRolleGruppennummer).toInt());
        _Ergebnis_Zeigen(ids, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
        // -1 is handed on as the group list when the lookup fails. An empty list would mean no
        // restriction and would show every supplier instead of none.
        f.GruppenListe = ids.wertOder(QStringLiteral("-1"));
    }
    f.Abc = cbABC->currentText();
    f.Gesperrt = cbGesperrt->currentIndex();
    f.Zertifizierung = cbZertifizierung->currentIndex();
    // The placeholder day is not passed on as a real date; ZertifiziertBis then keeps its initial
    // value.
    if (deZertifiziertBis->date() != kLeeresDatum)
        f.ZertifiziertBis = deZertifiziertBis->date();
    f.AspName = edAspName->text().trimmed();
    f.AspFunktion = edAspFunktion->text().trimmed();
    f.Reihenfolge = m_sortierung ? m_sortierung->OrderBy() : QString();
    return f;
}

// Runs the search of the current mode. The query is closed, gets its SQL and values and is opened
// again; afterwards the matching grid is shown and the buttons follow the result. Without the data
// module nothing happens.
void TFLieferantenAuswahl::Aktualisieren()
{
    if (!_dataGlobal)
        return;
    const bool asp = chkMitAnsprechpartner->isChecked();
    // an empty date stands for today, and the field shows it
    if (cbZertifizierung->currentIndex() < 2 && deZertifiziertBis->date() == kLeeresDatum)
        deZertifiziertBis->setDate(QDate::currentDate());
    mv::db::Query* q = asp ? qryAnsprech : qryLieferanten;
    mv::comp::TwowDBGrid* g = asp ? grdAnsprech : grdLieferanten;
    // Held in an optional so that the catch block can end the wait cursor before the error message
    // waits for the user.
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    // The marks belong to the rows of the former result and must not carry over to other suppliers
    // at the same places.
    g->SelectNone();
    try {
        QVariantMap werte;
        const QString sql = T_dataLieferst::_Auswahl_Sql(Filter(), werte);
        q->close();
        datenzugriff::gebunden(ta_Lesen);
        // The transaction is shared by both queries and may still be running from an earlier
        // search, so it is started only when it is not active.
        if (!ta_Lesen->active())
            ta_Lesen->start();
        // The SQL comes first, since the values are bound to the parameters its text contains.
        q->setSql(sql);
        fensterbau::parameterSetzen(q, werte);
        // A false answer ends the search here, with the query prepared but not opened.
        if (!_SQL_Anzeigen(zQuorSQLAnzeige(), sql))
            return;
        // The two modes report a failed open differently: _DatasetOpen() returns the error as a
        // result that is shown at once, while a plain open() throws and lands in the catch block
        // below.
        if (asp) {
            if (!_Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(q, QStringLiteral("Problem beim Öffnen ")), QStringLiteral("_DatasetOpen")))
                q->close();
        } else {
            q->open();
        }
        // Set only when no exception came up. After a failed open in contact mode it points to a
        // closed query, which knoepfeSetzen() treats like an empty result.
        m_zuletzt = q;
    } catch (const std::exception& e) {
        sanduhr.reset();
        _Fehlermeldung_Query(
            q, asp ? QStringLiteral("TFLieferantenAuswahl._LieferantenAnsprechSuchen()")
                   : QStringLiteral("TFLieferantenAuswahl._LieferantenSuchen()"),
            (asp ? QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferantenansprechpartner suchen).\r\n")
                 : QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferanten suchen).\r\n"))
                + datenzugriff::fehlerText(e),
            &e);
    }
    // Runs after a caught error as well, so the visible grid and the buttons agree with the mode
    // even if nothing could be read.
    grdLieferanten->setVisible(!asp);
    grdAnsprech->setVisible(asp);
    knoepfeSetzen();
}

// Empties the text filters and rebuilds the sort panel, which brings back the search name as
// order. It starts no search; the rows on screen stay until the next Aktualisieren().
void TFLieferantenAuswahl::Filter_Zuruecksetzen()
{
    for (QLineEdit* e : {edSuchname, edBezeichnung, edLand, edPlzOrt, edAspName, edAspFunktion})
        e->clear();
    sortierungAufbauen();
}

// Switches between suppliers and contacts without searching. The check box already has its new
// state when this runs, and the rebuild of the sort criteria inside Filter_Zuruecksetzen() depends
// on that.
void TFLieferantenAuswahl::Modus_Wechseln()
{
    const bool asp = chkMitAnsprechpartner->isChecked();
    edAspName->setEnabled(asp);
    edAspFunktion->setEnabled(asp);
    Filter_Zuruecksetzen();
    grdLieferanten->setVisible(!asp);
    grdAnsprech->setVisible(asp);
    knoepfeSetzen();
}

// Has to follow the same check box as Sichtbare_Abfrage(), because callers combine the two: rows
// are marked in this grid and then printed from that query.
mv::comp::TwowDBGrid* TFLieferantenAuswahl::Sichtbares_Raster() const
{
    return chkMitAnsprechpartner->isChecked() ? grdAnsprech : grdLieferanten;
}

mv::db::Query* TFLieferantenAuswahl::Sichtbare_Abfrage() const
{
    return chkMitAnsprechpartner->isChecked() ? qryAnsprech : qryLieferanten;
}

// Marking, printing and exporting need rows, so they are enabled only while the query searched
// last is open and not empty. Before the first search m_zuletzt is null and all four stay off.
void TFLieferantenAuswahl::knoepfeSetzen()
{
    const bool zeilen = m_zuletzt && m_zuletzt->active() && !m_zuletzt->isEmpty();
    for (QAction* a : {Action_Drucken, Action_Exportieren})
        a->setEnabled(zeilen);
    for (QPushButton* b : {btnAllesAuswaehlen, btnAuswahlAufheben})
        b->setEnabled(zeilen);
}

// Moves to the first row, in the order shown, whose search name begins with the text. The
// comparison respects case; the field turns typed letters into capitals, so "al" becomes "AL" and
// stops at "ALU NORD". Without a hit the current row stays, and an empty text moves nothing.
void TFLieferantenAuswahl::Schnellsuche(const QString& Text)
{
    mv::db::Query* q = Sichtbare_Abfrage();
    if (Text.isEmpty() || !q->active() || q->isEmpty())
        return;
    mv::comp::TwowDBGrid* g = Sichtbares_Raster();
    for (int i = 0; i < g->Count(); ++i)
        if (g->GetAsStringByIndex(i, QStringLiteral("SUCHNAME")).startsWith(Text)) {
            g->SetIndex(i);
            g->ScrollIntoView(i);
            return;
        }
}

void TFLieferantenAuswahl::Alles_Auswaehlen()
{
    Sichtbares_Raster()->SelectAll();
}

void TFLieferantenAuswahl::Auswahl_Aufheben()
{
    Sichtbares_Raster()->SelectNone();
}

// Builds the text key of a data row, quotes included: "10001" for a supplier, "10001_7" for its
// contact 7. It is static because the print callback uses it without the window.
// Markierte_Schluessel() builds the same form from the grid; if the two differ in a single
// character, no row is printed.
QString TFLieferantenAuswahl::Schluessel(mv::db::DataSet& Zeile, bool MitAnsprechpartner)
{
    QString k = Zeile.fieldByName(QStringLiteral("LIEFNR")).asString().trimmed();
    if (MitAnsprechpartner)
        k += QLatin1Char('_') + Zeile.fieldByName(QStringLiteral("ASPNR")).asString().trimmed();
    return QLatin1Char('"') + k + QLatin1Char('"');
}

// Gathers the keys of the marked rows from the grid without moving the query. With contacts the
// number alone would not do: marking one contact of 10001 would print all of them.
QSet<QString> TFLieferantenAuswahl::Markierte_Schluessel() const
{
    QSet<QString> s;
    const bool asp = chkMitAnsprechpartner->isChecked();
    mv::comp::TwowDBGrid* g = Sichtbares_Raster();
    for (int i = 0; i < g->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        // The way to the mark goes from the shown position to the record number and from there to
        // its node. Positions without a record or node are skipped and count as not marked.
        const int satz = g->DataLink().RecNoOfIndex(i);
        if (satz < 0 || !g->DataLink().GetNodeByRecNo(satz, n) || !n.Selected)
            continue;
        // Same trimming and same separator as in Schluessel(). If ASPNR is empty, both sides yield
        // a key such as "10003_", so such a row can be marked and printed too.
        QString k = g->GetAsStringByIndex(i, QStringLiteral("LIEFNR")).trimmed();
        if (asp)
            k += QLatin1Char('_') + g->GetAsStringByIndex(i, QStringLiteral("ASPNR")).trimmed();
        s.insert(QLatin1Char('"') + k + QLatin1Char('"'));
    }
    return s;
}

void TFLieferantenAuswahl::CSV_Export()
{
    mv::db::Query* q = Sichtbare_Abfrage();
    // The service is asked for last, so _Listendienst_Da() is reached only when there are rows to
    // export.
    if (!q->active() || q->isEmpty() || !_Listendienst_Da(Listendienste().Exportieren))
        return;
    Listendienste().Exportieren(q, chkMitAnsprechpartner->isChecked()
                                       ? QStringLiteral("Lieferantenauswahl_mit_Ansprechpartner")
                                       : QStringLiteral("Lieferantenauswahl"));
}

// Prints the marked rows of the visible list. The marks and the filter texts are copied before the
// dialog opens; the dialog's callback then gives each report those copies and the open query.
void TFLieferantenAuswahl::Drucken()
{
    mv::db::Query* q = Sichtbare_Abfrage();
    if (!q->active() || q->isEmpty())
        return;
    const QSet<QString> schluessel = Markierte_Schluessel();
    // Nothing marked does not mean everything: the user is told to mark rows and no dialog opens.
    if (schluessel.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte zuerst die Datensätze markieren, die gedruckt werden sollen!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const bool asp = chkMitAnsprechpartner->isChecked();
    // Each entry joins a report name and its tag with a semicolon, and the first entry labels
    // these two parts. The contact list has a report of its own, and the certification reminder is
    // offered only without contacts.
    rpd_Auswahl->SetReports(asp ? QStringList{QStringLiteral("// Report; Tag"), QStringLiteral("LieferantenAuswahlAsp;2")}
                                : QStringList{QStringLiteral("// Report; Tag"), QStringLiteral("LieferantenAuswahl;1"),
                                              QStringLiteral("LieferantenAuswahlZertifiMahn;3")});
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(rpd_Auswahl);
    rpd_Auswahl->SetHistorieDaten(className(), QString());
    // The texts go to the report exactly as they stand in the fields, untrimmed, under the
    // parameter names the report must use.
    const QVariantMap filter{{QStringLiteral("FilterSuchname"), edSuchname->text()},
                             {QStringLiteral("FilterBezeichnung"), edBezeichnung->text()},
                             {QStringLiteral("FilterLand"), edLand->text()},
                             {QStringLiteral("FilterPlzOrt"), edPlzOrt->text()},
                             {QStringLiteral("FilterAspName"), edAspName->text()},
                             {QStringLiteral("FilterAspFunktion"), edAspFunktion->text()}};
    // The callback is stored in the dialog and may outlive this call, so the key set, mode and
    // filter are captured by value. The query is held as a pointer and belongs to the window.
    rpd_Auswahl->OnReportPrepare = [q, schluessel, asp, filter](TRavePrintDialog&, mv::report::Project& p,
                                                                mv::report::ReportSystem&, TRaveReportSettingsObject*,
                                                                bool&) {
        for (auto i = filter.cbegin(); i != filter.cend(); ++i)
            p.setParameter(i.key(), i.value());
        // the report sees the marked rows of the list, nothing else
        mv::report::DataConnection d;
        // The report runs over the query of the list itself, so no second search is needed and the
        // order stays the same.
        d.dataSet = q;
        // Called with a data row, it rebuilds the key and looks it up. With 10001 and 10003 marked
        // among three suppliers, the row of 10002 is turned away. The mode must be the one the
        // keys were built with.
        d.acceptRow = [schluessel, asp](mv::db::DataSet& zeile) { return schluessel.contains(Schluessel(zeile, asp)); };
        p.setDataConnection(QStringLiteral("RvLieferanten"), d);
    };
    druckhistorieAnbinden(rpd_Auswahl, QStringLiteral("TFLieferantenAuswahl.rpd_AuswahlHistorieAppend"));
    rpd_Auswahl->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    rpd_Auswahl->Print();
}

// Opens the supplier form for the current row, in contact mode as well, where the row's supplier
// is meant and not the contact. A row without a number opens nothing.
void TFLieferantenAuswahl::lieferantOeffnen()
{
    mv::db::Query* q = Sichtbare_Abfrage();
    if (!q->active() || q->isEmpty())
        return;
    const QString nr = Sichtbares_Raster()->GetAsString(QStringLiteral("LIEFNR")).trimmed();
    if (nr.isEmpty())
        return;
    // The register is asked first, so a program without the supplier form gives the user a message
    // instead of a click without effect.
    if (!Formularregister().vorhanden(QStringLiteral("TFLieferst"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFLieferst"));
        return;
    }
    // The number travels as the form's key, so the new window starts with this supplier. A null
    // result is simply not shown.
    if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFLieferst"), nullptr, TFormularSchluessel(nr)))
        f->show();
}

// Dials from the query's current row. For a contact, the contact's own number and the salutation
// with the name are passed; for a supplier the contact name stays empty. Company name, description
// and town go along in both cases.
void TFLieferantenAuswahl::anrufen(mv::db::DataSet& Ergebnis, bool Ansprechpartner)
{
    if (!Ergebnis.active() || Ergebnis.isEmpty())
        return;
    // A shorthand for the trimmed text of a field. It holds the data set by reference and is used
    // only within this call.
    const auto f = [&Ergebnis](const char* n) { return Ergebnis.fieldByName(QLatin1String(n)).asString().trimmed(); };
    if (Ansprechpartner)
        _Partner_Anrufen(f("ANSPRECH_TELEFON"), f("BRIEFANREDE") + QLatin1Char(' ') + f("ANSPRECH_NAME"), f("NAME"),
                         f("BEZEICHNUNG"), f("PLZ"), f("ORT"));
    else
        _Partner_Anrufen(f("TELEFON"), QString(), f("NAME"), f("BEZEICHNUNG"), f("PLZ"), f("ORT"));
}
