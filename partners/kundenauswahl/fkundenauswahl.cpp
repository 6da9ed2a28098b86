/*
 * Builds the window in which customers and prospects are filtered, searched, marked and then
 * exported, printed or copied into a contact pool. The check box cbAnsprech chooses between two
 * parallel modes, and Ergebnis and Ergebnisraster hand the query and the grid of the current mode
 * to the other methods. A search gathers the controls into a TKundenAuswahlFilter, lets
 * kundenauswahl build SQL and values from it, and opens the query on the shared transaction
 * ta_Auswahl. E-mail export, pool and print then work on row copies taken from that open query.
 * Buttons follow the query only through knoepfeSteuern, which has to run after an open, a close or
 * a change of mode.
 */
#include "partners/kundenauswahl/fkundenauswahl.h"
#include "partners/daten/telefonwahl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "admin/lookup/datalookup.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/kontaktpools.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/druckhistorie.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/memorydataset.h"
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

const QString kKopftext = QStringLiteral(
    "Stellen Sie hier eine Auswahl von Kunden und Interessenten (auf Wunsch mit ihren Ansprechpartnern) zusammen, "
    "um sie zu drucken, zu exportieren oder in einen Kontaktpool zu übernehmen. Die Liste ist nach dem Suchnamen "
    "sortiert; ein Klick auf den Titel der Spalte \"Kundennummer\" öffnet die Stammdaten des Kunden.");
const QString kWarten = QStringLiteral("Die Abfrage wird ausgeführt. Bitte warten Sie,\r\nbis der Vorgang abgeschlossen ist...");
// Shown until btn_Anzahl is pressed, and again as soon as _Suche_Starten closes the results, since
// a count from the previous search would no longer fit.
const QString kAnzahlOffen = QStringLiteral("Anzahl Datensätze:\r\n<noch nicht berechnet>");

// the fields a label shows
const QStringList kEtikettenfelder = {QStringLiteral("KUNDENNR"), QStringLiteral("NAME"), QStringLiteral("BEZEICHNUNG"),
                                      QStringLiteral("STRASSE"),  QStringLiteral("PLZ"),  QStringLiteral("ORT"),
                                      QStringLiteral("LAND"),     QStringLiteral("ANSPRECH_NAME")};

// The order of the entries is a contract: index 0 is no restriction, 1 is "mit", 2 is "ohne".
// janein decodes these positions, Drucken tests for 1 and _Filter_Loeschen goes back to 0, so a
// new entry must not shift them.
QComboBox* janeinBox(QWidget* eltern, const char* name, const QString& mit, const QString& ohne)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItem(QString());
    c->addItem(mit);
    c->addItem(ohne);
    return c;
}

// Index 0 and the -1 of a box without a choice both end in Egal, so an untouched box never narrows
// the search.
TMitOhne janein(const QComboBox* c)
{
    return c->currentIndex() == 1 ? TMitOhne::Mit : c->currentIndex() == 2 ? TMitOhne::Ohne : TMitOhne::Egal;
}

// "dd.mm.yyyy"; invalid when the field is empty or holds no date
QDate datum(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    // The patterns are tried in turn and the first valid date wins: "05.03.2024" fits the first,
    // "5.3.2024" the second, "05.03.24" the third.
    for (const char* muster : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(muster));
        // Qt reads a two-digit year as 19xx. Years before 1950 are therefore moved up a century:
        // "05.03.24" is read as 1924 and becomes 2024, while "05.03.75" stays 1975.
        if (d.isValid())
            return d.year() < 1950 ? d.addYears(100) : d;
    }
    // Empty and unreadable text end alike in an invalid QDate, so callers have to test isValid
    // rather than expect an error.
    return QDate();
}

// A plain line edit that accepts any text up to the ten characters of "TT.MM.JJJJ"; nothing is
// checked while typing, the text is read by datum when a search collects its filter.
QLineEdit* datumsfeld(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    e->setMaxLength(10);
    return e;
}

QLineEdit* grossfeld(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    // textEdited reports typing only, not setText, so rewriting the text in here does not call the
    // handler again. Text set by the program is for the same reason not converted.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end. Without putting it back, a letter typed into
            // the middle of a name would make the next one land behind the last character.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// Shared set-up of the two result grids, so both allow several marks and colour rows the same way.
// The colouring reads BERART, which means a grid set up here needs that column; grd_KundenTemp has
// none and is set up without this function.
mv::comp::TwowDBGrid* raster(mv::comp::TwowDBGrid* g, mv::db::DataSource* ds, const QList<TRasterSpalte>& s)
{
    _Raster_Einrichten(g, ds, s);
    g->MultiSelect = true;
    // prospects in blue
    g->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& grid, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift, QFont&,
                             bool&) {
        // The handler runs per cell while the grid paints, so the value is taken by the display
        // index of the row being drawn and not from the query's current record, which may be a
        // different row.
        if (grid.GetAsStringByIndex(grid.DataLink().DisplayIndex, QStringLiteral("BERART")) == QLatin1String("I"))
            stift.setColor(Qt::blue);
    };
    return g;
}

// Takes a copy of the current record that stays valid when the cursor moves or the query closes.
// Names are put in upper case because the readers of these maps look up keys such as "KUNDENNR"
// literally, and QVariantMap distinguishes case.
QVariantMap zeileAus(const mv::db::DataSet& d)
{
    QVariantMap z;
    for (int i = 0; i < d.fieldCount(); ++i)
        z.insert(d.field(i).fieldName().toUpper(), d.field(i).value());
    return z;
}

} // namespace

TFKundenAuswahl::TFKundenAuswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKundenAuswahl"), QStringLiteral("Auswahl für Kunden / Interessenten"), kKopftext);
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1200, 800);
    ta_Liste->setObjectName(QStringLiteral("ta_Auswahl"));
    // Creates a query and its data source as children of the window and ties the query to
    // ta_Auswahl. The data source comes back through the reference parameter, so the caller's
    // pointer is set as a side effect of the call.
    const auto abfrage = [this](const char* name, const char* quelle, mv::db::DataSource*& ds) {
        auto* q = benannt(new mv::db::Query(this), name);
        q->setTransaction(ta_Auswahl);
        ds = benannt(new mv::db::DataSource(this), quelle);
        ds->setDataSet(q);
        return q;
    };
    qry_Liste->setObjectName(QStringLiteral("qryKunden"));
    qry_Liste->setTransaction(ta_Auswahl);
    ds_Liste->setObjectName(QStringLiteral("dsKunden"));
    qryKundenAsp = abfrage("qryKundenAsp", "dsKundenAsp", dsKundenAsp);
    // Only the query is used later on; the data source belongs to the window as its parent, so
    // this local pointer may go out of scope.
    mv::db::DataSource* druck = nullptr;
    qryDruckdaten = abfrage("qryDruckdaten", "dsDruckdaten", druck);
    // The statement is fixed for the life of the window. What changes per print run is the
    // parameter BENUTZER, which druckVorbereiten sets before opening.
    qryDruckdaten->setSql(kundenauswahl::Druckdaten);
    mt_Kunden = benannt(new mv::db::MemoryDataSet(this), "mt_Kunden");
    // A size of -1 marks a number: {"UMSATZ", -1} becomes a Float field of size 0, while {"PLZ",
    // 10} becomes a String of 10. The names have to match the columns of the search result, since
    // emailExport copies value by value under these names and cuts strings to these sizes.
    for (const auto& [feld, groesse] : {std::pair{"KUNDENNR", 5}, {"ART", 20}, {"SUCHNAME", 50}, {"NAME", 100},
                                        {"BEZEICHNUNG", 100}, {"STRASSE", 100}, {"PLZ", 10}, {"ORT", 100}, {"LAND", 3},
                                        {"TELEFON", 20}, {"FAX", 20}, {"EMAIL", 40}, {"AUFTRAGSSPERRE", 4},
                                        {"LIEFERSPERRE", 4}, {"KUNDE_WEIHNACHTSGESCHENK", 4},
                                        {"KUNDE_WEIHNACHTSKARTE", 4}, {"UMSATZ", -1}, {"WARENGRUPPE", 40}})
        mt_Kunden->addFieldDef(QLatin1String(feld), groesse < 0 ? mv::db::FieldType::Float : mv::db::FieldType::String,
                               groesse < 0 ? 0 : groesse);
    // The counterpart for the mode with contacts, built by the same rule. It also holds the
    // customer fields that grd_KundenTemp shows, so that the one hidden grid can display either
    // data set.
    mt_KundenAnsprech = benannt(new mv::db::MemoryDataSet(this), "mt_KundenAnsprech");
    for (const auto& [feld, groesse] :
         {std::pair{"KUNDENNR", 5}, {"SUCHNAME", 50}, {"ART", 20}, {"BRIEFANREDE", 100}, {"ANSPRECH_NAME", 30},
          {"ANSPRECH_FUNKTION", 30}, {"ANSPRECH_WEIHNACHTSGESCHENK", 1}, {"ANSPRECH_WEIHNACHTSKARTE", 1},
          {"ANSPRECH_TELEFON", 30}, {"ANSPRECH_FAX", 30}, {"ANSPRECH_EMAIL", 100}, {"NAME", 100}, {"BEZEICHNUNG", 100},
          {"STRASSE", 100}, {"PLZ", 10}, {"ORT", 100}, {"LAND", 3}, {"EMAIL", 40}, {"FAX", 20}, {"TELEFON", 20},
          {"KUNDE_WEIHNACHTSKARTE", 1}, {"KUNDE_WEIHNACHTSGESCHENK", 1}, {"LIEFERSPERRE", 1}, {"AUFTRAGSSPERRE", 1},
          {"UMSATZ", -1}, {"WARENGRUPPE", 40}})
        mt_KundenAnsprech->addFieldDef(QLatin1String(feld),
                                       groesse < 0 ? mv::db::FieldType::Float : mv::db::FieldType::String,
                                       groesse < 0 ? 0 : groesse);
    // No fields are defined here; _Etiketten_Dreireihig gets this data set together with the rows
    // and the field list at the start of each print run.
    mt_Etiketten = benannt(new mv::db::MemoryDataSet(this), "mt_Etiketten");
    dsKundenTemp = benannt(new mv::db::DataSource(this), "dsKundenTemp");
    // Only the starting state: emailExport points this source at the data set of the current mode
    // each time it runs.
    dsKundenTemp->setDataSet(mt_Kunden);


    // --- filter pages ---
    auto* oben = new QHBoxLayout;
    pc_Filter = benannt(new QTabWidget(this), "pc_Filter");
    auto* seiteSuchname = benannt(new QWidget(pc_Filter), "ts_Suchname");
    {
        auto* l = new QHBoxLayout(seiteSuchname);
        l->addWidget(new QLabel(QStringLiteral("Suchname"), seiteSuchname));
        tSuchname = grossfeld(seiteSuchname, "tSuchname");
        l->addWidget(tSuchname, 1);
        l->addStretch(2);
    }
    auto* seiteKunde = benannt(new QWidget(pc_Filter), "ts_Kunde");
    {
        auto* g = new QGridLayout(seiteKunde);
        const auto titel = [&](int r, int c, const QString& t) { g->addWidget(new QLabel(t, seiteKunde), r, c); };
        lcFilterArt = benannt(new QComboBox(seiteKunde), "lcFilterArt");
        // Filterwerte passes the position on as Art, so 0 has to remain the entry without a
        // choice, followed by customers and then prospects.
        lcFilterArt->addItems({QStringLiteral("<Keine Auswahl>"), QStringLiteral("Kunden"), QStringLiteral("Interessenten")});
        edFilterSuchname = grossfeld(seiteKunde, "edFilterSuchname");
        edFilterBez = benannt(new QLineEdit(seiteKunde), "edFilterBez");
        cbx_Land = benannt(new QComboBox(seiteKunde), "cbx_Land");
        cb_not_Land = benannt(new QCheckBox(QStringLiteral("nicht aus"), seiteKunde), "cb_not_Land");
        edFilterPlzVon = benannt(new QLineEdit(seiteKunde), "edFilterPlzVon");
        edFilterPlzBis = benannt(new QLineEdit(seiteKunde), "edFilterPlzBis");
        edFilterOrt = benannt(new QLineEdit(seiteKunde), "edFilterOrt");
        cbFilterKundeAuftragssperre = janeinBox(seiteKunde, "cbFilterKundeAuftragssperre",
                                                QStringLiteral("mit Auftragssperre"), QStringLiteral("ohne Auftragssperre"));
        cbFilterKundeLiefersperre = janeinBox(seiteKunde, "cbFilterKundeLiefersperre", QStringLiteral("mit Liefersperre"),
                                              QStringLiteral("ohne Liefersperre"));
        cbFilterKundeWeihGeschenk = janeinBox(seiteKunde, "cbFilterKundeWeihGeschenk", QStringLiteral("mit Geschenk"),
                                              QStringLiteral("ohne Geschenk"));
        cbFilterKundeWeihKarte = janeinBox(seiteKunde, "cbFilterKundeWeihKarte", QStringLiteral("mit Karte"),
                                           QStringLiteral("ohne Karte"));
        dtp_Kunde_seit = datumsfeld(seiteKunde, "dtp_Kunde_seit");
        dtp_Kunde_bis = datumsfeld(seiteKunde, "dtp_Kunde_bis");
        dtp_Erfasst_von = datumsfeld(seiteKunde, "dtp_Erfasst_von");
        dtp_Erfasst_bis = datumsfeld(seiteKunde, "dtp_Erfasst_bis");
        dbc_Kundengruppen = benannt(new QComboBox(seiteKunde), "dbc_Kundengruppen");
        cb_GruppeAusser = benannt(new QCheckBox(QStringLiteral("Alle außer gewählte Kundengruppe"), seiteKunde),
                                  "cb_GruppeAusser");
        chbx_Umsatz = benannt(new QCheckBox(QStringLiteral("Umsatz auswerten"), seiteKunde), "chbx_Umsatz");
        dbc_UmsatzRelation = benannt(new QComboBox(seiteKunde), "dbc_UmsatzRelation");
        // Filterwerte takes the text of the entry, not its position, as the relation, so these
        // strings have to stay plain comparison signs. Position 3, set below, is ">=".
        dbc_UmsatzRelation->addItems({QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">="),
                                      QStringLiteral(">")});
        dbc_UmsatzRelation->setCurrentIndex(3);
        ed_UmsatzWert = benannt(new QLineEdit(seiteKunde), "ed_UmsatzWert");
        dtp_Umsatz_von = datumsfeld(seiteKunde, "dtp_Umsatz_von");
        dtp_Umsatz_bis = datumsfeld(seiteKunde, "dtp_Umsatz_bis");
        tcWarenGruppe = benannt(new QComboBox(seiteKunde), "tcWarenGruppe");
        // a group can be typed: leaving the field picks the group of that name
        tcWarenGruppe->setEditable(true);
        // Without this policy, Enter on an unknown name would add it to the list as an entry with
        // no group number behind it.
        tcWarenGruppe->setInsertPolicy(QComboBox::NoInsert);
        // editingFinished comes on Enter and when the field loses focus, so the typed name is
        // resolved once at the end and not after each letter.
        connect(tcWarenGruppe->lineEdit(), &QLineEdit::editingFinished, this, [this] { _Warengruppe_Getippt(); });
        cb_AlleWarengruppen = benannt(new QCheckBox(QStringLiteral("Alle Warengruppen"), seiteKunde), "cb_AlleWarengruppen");

        titel(0, 0, QStringLiteral("Art"));
        g->addWidget(lcFilterArt, 0, 1);
        titel(0, 2, QStringLiteral("Suchname%"));
        g->addWidget(edFilterSuchname, 0, 3);
        titel(0, 4, QStringLiteral("Bezeichnung%"));
        g->addWidget(edFilterBez, 0, 5);
        titel(0, 6, QStringLiteral("Land"));
        g->addWidget(cbx_Land, 0, 7);
        g->addWidget(cb_not_Land, 0, 8);
        titel(1, 0, QStringLiteral("PLZ von"));
        g->addWidget(edFilterPlzVon, 1, 1);
        titel(1, 2, QStringLiteral("bis"));
        g->addWidget(edFilterPlzBis, 1, 3);
        titel(1, 4, QStringLiteral("Ort%"));
        g->addWidget(edFilterOrt, 1, 5);
        titel(1, 6, QStringLiteral("Kundengruppe"));
        g->addWidget(dbc_Kundengruppen, 1, 7);
        g->addWidget(cb_GruppeAusser, 1, 8);
        titel(2, 0, QStringLiteral("Sperre"));
        g->addWidget(cbFilterKundeAuftragssperre, 2, 1);
        g->addWidget(cbFilterKundeLiefersperre, 2, 3);
        titel(2, 4, QStringLiteral("Weihnachten"));
        g->addWidget(cbFilterKundeWeihGeschenk, 2, 5);
        g->addWidget(cbFilterKundeWeihKarte, 2, 7);
        titel(3, 0, QStringLiteral("Kunde seit"));
        g->addWidget(dtp_Kunde_seit, 3, 1);
        titel(3, 2, QStringLiteral("bis"));
        g->addWidget(dtp_Kunde_bis, 3, 3);
        titel(3, 4, QStringLiteral("Erfasst vom"));
        g->addWidget(dtp_Erfasst_von, 3, 5);
        titel(3, 6, QStringLiteral("bis"));
        g->addWidget(dtp_Erfasst_bis, 3, 7);
        g->addWidget(chbx_Umsatz, 4, 0);
        g->addWidget(dbc_UmsatzRelation, 4, 1);
        titel(4, 2, QStringLiteral("Wert"));
        g->addWidget(ed_UmsatzWert, 4, 3);
        titel(4, 4, QStringLiteral("von"));
        g->addWidget(dtp_Umsatz_von, 4, 5);
        titel(4, 6, QStringLiteral("bis"));
        g->addWidget(dtp_Umsatz_bis, 4, 7);
        titel(5, 0, QStringLiteral("Warengruppe"));
        g->addWidget(tcWarenGruppe, 5, 1, 1, 3);
        g->addWidget(cb_AlleWarengruppen, 5, 5);
    }
    auto* seiteAnsprech = benannt(new QWidget(pc_Filter), "ts_Ansprechpartner");
    {
        auto* g = new QGridLayout(seiteAnsprech);
        cbAnsprech = benannt(new QCheckBox(QStringLiteral("Mit Ansprechpartner"), seiteAnsprech), "cbAnsprech");
        edFilterAspName = benannt(new QLineEdit(seiteAnsprech), "edFilterAspName");
        edFilterAspFunktion = benannt(new QLineEdit(seiteAnsprech), "edFilterAspFunktion");
        cbFilterAspWeihGeschenk = janeinBox(seiteAnsprech, "cbFilterAspWeihGeschenk", QStringLiteral("mit Geschenk"),
                                            QStringLiteral("ohne Geschenk"));
        cbFilterAspWeihKarte = janeinBox(seiteAnsprech, "cbFilterAspWeihKarte", QStringLiteral("mit Karte"),
                                         QStringLiteral("ohne Karte"));
        g->addWidget(cbAnsprech, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Name%"), seiteAnsprech), 1, 0);
        g->addWidget(edFilterAspName, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Funktion%"), seiteAnsprech), 1, 2);
        g->addWidget(edFilterAspFunktion, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Weihnachten"), seiteAnsprech), 2, 0);
        g->addWidget(cbFilterAspWeihGeschenk, 2, 1);
        g->addWidget(cbFilterAspWeihKarte, 2, 3);
        g->setRowStretch(3, 1);
    }
    pc_Filter->addTab(seiteSuchname, QStringLiteral("Suchname"));
    pc_Filter->addTab(seiteKunde, QStringLiteral("Kunde"));
    pc_Filter->addTab(seiteAnsprech, QStringLiteral("Ansprechpartner"));
    // The page is chosen after all three have been added, because a tab widget can only switch to
    // a page it already contains.
    pc_Filter->setCurrentWidget(seiteKunde);
    oben->addWidget(pc_Filter, 4);
    auto* sortierung = new QVBoxLayout;
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung"), this));
    lb_Sortierung = benannt(new QListWidget(this), "lb_Sortierung");
    // Dragging entries within the list is how the user ranks the sort keys: Filterwerte reads the
    // ticked ones from top to bottom.
    lb_Sortierung->setDragDropMode(QAbstractItemView::InternalMove);
    sortierung->addWidget(lb_Sortierung);
    oben->addLayout(sortierung, 1);
    // the filter pages and the sort order fill the kit's filter row
    auto* pnl_Oben = benannt(new QWidget(this), "pnl_Oben");
    pnl_Oben->setLayout(oben);
    oben->setContentsMargins(0, 0, 0, 0);
    Filterfeld(QString(), pnl_Oben);
    Filterleiste()->setStretchFactor(pnl_Oben, 1);

    // --- commands ---
    QBoxLayout* knoepfe = Filterzeile_Neu();
    btFilterStarten->setObjectName(QStringLiteral("btFilterStarten"));
    btFilterStarten->setToolTip(QStringLiteral("Suche starten (F5)"));
    // From here on the row holds commands that act on the filter or the marks; those that produce
    // output go to the button bar further down.
    btn_FilterLoeschen = mv::vcl::button(this, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Filter löschen"));
    btn_AllesAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btn_Anzahl = mv::vcl::button(this, QStringLiteral("btn_Anzahl"), QStringLiteral("Anzahl Datensätze"));
    lbl_Anzahl = benannt(new QLabel(kAnzahlOffen, this), "lbl_Anzahl");
    Action_Exportieren->setText(QStringLiteral("Export"));
    btn_Export->setObjectName(QStringLiteral("btn_Export"));
    btn_Export->setText(QStringLiteral("Export"));
    btn_ExportKontaktpoolEMail = mv::vcl::button(ip_Fuss, QStringLiteral("btn_ExportKontaktpoolEMail"),
                                                 QStringLiteral("Kontaktpool"),
                                                 QStringLiteral("Markierte Datensätze mit gültiger E-Mail-Adresse in "
                                                                "einen Kontaktpool übernehmen"));
    btn_Drucken->setToolTip(QStringLiteral("Markierte (!) oder alle Datensätze drucken"));
    for (QWidget* w : std::initializer_list<QWidget*>{btn_FilterLoeschen, btn_AllesAuswaehlen, btn_AuswahlAufheben,
                                                      btn_Anzahl, lbl_Anzahl})
        knoepfe->addWidget(w);
    knoepfe->addStretch(1);
    // "Export", "Kontaktpool", "Drucken" as the window always had them
    Knopfleiste()->removeWidget(btn_Export);
    // Each button is inserted directly before "Drucken", and the position is looked up anew each
    // time. After the first insert the order is Export, Drucken; after the second it is Export,
    // Kontaktpool, Drucken. Swapping the two calls would swap the two buttons.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Drucken), btn_Export);
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Drucken), btn_ExportKontaktpoolEMail);
    // Both result grids get this menu as their popup further down, so one menu serves both modes.
    pm_Export = benannt(new QMenu(this), "pm_Export");
    pm_Export->addAction(QStringLiteral("Export"), this, [this] { mv::vcl::guarded([this] { _Export(); }); });
    pm_Export->addAction(QStringLiteral("Export nur mit gültigen E-Mail-Adressen"), this, [this] {
        mv::vcl::guarded([this] {
            // The mode is read at the moment of the click and not when the menu is built, because
            // the user can switch it at any time in between.
            if (MitAnsprech())
                _EMail_Export_Ansprechpartner();
            else
                _EMail_Export_Kunden();
        });
    });

    // --- results ---
    pnl_Warten = benannt(new QLabel(kWarten, this), "pnl_Warten");
    pnl_Warten->setAlignment(Qt::AlignCenter);
    // Hidden until _Suche_Starten shows it; suchen and modusGewechselt hide it again.
    pnl_Warten->hide();
    QBoxLayout* warten = Filterzeile_Neu();
    warten->addWidget(pnl_Warten);
    // the running circle while the search waits for its timer
    pb_Warten = benannt(new QProgressBar(this), "pb_Warten");
    // Equal limits of 0 put a QProgressBar into its busy state, which suits a query whose progress
    // cannot be measured.
    pb_Warten->setRange(0, 0);
    pb_Warten->setTextVisible(false);
    pb_Warten->hide();
    warten->addWidget(pb_Warten);
    // The six columns both result grids begin with. Each grid's list starts as a copy and appends
    // its own, so a change here shows in both modes.
    const QList<TRasterSpalte> kunde = {{QStringLiteral("BERART"), QStringLiteral("Art"), false, {}, 3},
                                        {QStringLiteral("UMSATZ"), QStringLiteral("Umsatz")},
                                        {QStringLiteral("KUNDENNR"), QStringLiteral("Kundennummer")},
                                        {QStringLiteral("SUCHNAME"), QStringLiteral("Suchname")},
                                        {QStringLiteral("NAME"), QStringLiteral("Name")},
                                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")}};
    QList<TRasterSpalte> kunden = kunde;
    kunden << TRasterSpalte{QStringLiteral("LAND"), QStringLiteral("Land")}
           << TRasterSpalte{QStringLiteral("STRASSE"), QStringLiteral("Straße")}
           << TRasterSpalte{QStringLiteral("PLZ"), QStringLiteral("PLZ")}
           << TRasterSpalte{QStringLiteral("ORT"), QStringLiteral("Ort")}
           << TRasterSpalte{QStringLiteral("AUFTRAGSSPERRE"), QStringLiteral("Auftragssperre")}
           << TRasterSpalte{QStringLiteral("LIEFERSPERRE"), QStringLiteral("Liefersperre")}
           << TRasterSpalte{QStringLiteral("KUNDE_WEIHNACHTSGESCHENK"), QStringLiteral("Weihnachtsgeschenk")}
           << TRasterSpalte{QStringLiteral("KUNDE_WEIHNACHTSKARTE"), QStringLiteral("Weihnachtskarte")}
           << TRasterSpalte{QStringLiteral("DATUM_ERFASST"), QStringLiteral("Erfasst am")}
           << TRasterSpalte{QStringLiteral("DATUM_KUNDE"), QStringLiteral("Kunde seit")}
           << TRasterSpalte{QStringLiteral("TELEFON"), QStringLiteral("Telefon")}
           << TRasterSpalte{QStringLiteral("EMAIL"), QStringLiteral("E-Mail")}
           << TRasterSpalte{QStringLiteral("FAX"), QStringLiteral("Fax")}
           << TRasterSpalte{QStringLiteral("DEBITORNR"), QStringLiteral("Debitornummer")}
           << TRasterSpalte{QStringLiteral("ZAHLZIELNR"), QStringLiteral("Zahlungsziel")}
           << TRasterSpalte{QStringLiteral("UST_IDENT"), QStringLiteral("Umsatzsteuer-Identnummer")}
           << TRasterSpalte{QStringLiteral("BANKNAME"), QStringLiteral("Bank")}
           << TRasterSpalte{QStringLiteral("BANK_BIC"), QStringLiteral("BIC")}
           << TRasterSpalte{QStringLiteral("BANK_IBAN"), QStringLiteral("IBAN")}
           << TRasterSpalte{QStringLiteral("BANKKONTO"), QStringLiteral("Kontonummer")}
           << TRasterSpalte{QStringLiteral("BANKBLZ"), QStringLiteral("BLZ")}
           << TRasterSpalte{QStringLiteral("WARENGRUPPE"), QStringLiteral("Warengruppe")};
    grd_Liste->setObjectName(QStringLiteral("grdKunden"));
    // The column UMSATZ is always part of the list; umsatzSteuern shows or hides it instead of
    // rebuilding the columns.
    raster(grd_Liste, dsKunden, kunden);
    QList<TRasterSpalte> ansprech = kunde;
    ansprech << TRasterSpalte{QStringLiteral("STRASSE"), QStringLiteral("Straße")}
             << TRasterSpalte{QStringLiteral("PLZ"), QStringLiteral("PLZ")}
             << TRasterSpalte{QStringLiteral("ORT"), QStringLiteral("Ort")}
             << TRasterSpalte{QStringLiteral("AUFTRAGSSPERRE"), QStringLiteral("Auftragssperre")}
             << TRasterSpalte{QStringLiteral("LIEFERSPERRE"), QStringLiteral("Liefersperre")}
             << TRasterSpalte{QStringLiteral("KUNDE_WEIHNACHTSGESCHENK"), QStringLiteral("Weihnachtsgeschenk")}
             << TRasterSpalte{QStringLiteral("KUNDE_WEIHNACHTSKARTE"), QStringLiteral("Weihnachtskarte")}
             << TRasterSpalte{QStringLiteral("DATUM_KUNDE"), QStringLiteral("Kunde seit")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_NAME"), QStringLiteral("Ansprechpartner")}
             << TRasterSpalte{QStringLiteral("BRIEFANREDE"), QStringLiteral("Briefanrede")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_FUNKTION"), QStringLiteral("Funktion")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK"), QStringLiteral("Weihnachtsgeschenk (Asp.)")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_WEIHNACHTSKARTE"), QStringLiteral("Weihnachtskarte (Asp.)")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_TELEFON"), QStringLiteral("Telefon")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_FAX"), QStringLiteral("Fax")}
             << TRasterSpalte{QStringLiteral("ANSPRECH_EMAIL"), QStringLiteral("E-Mail")}
             << TRasterSpalte{QStringLiteral("WARENGRUPPE"), QStringLiteral("Warengruppe")};
    // The second result grid shares the place of the first. modusGewechselt and suchen keep
    // exactly one of the two visible, depending on the mode.
    grdKundenAnsprech = raster(benannt(new mv::comp::TwowDBGrid(this), "grdKundenAnsprech"), dsKundenAsp, ansprech);
    Seitenbereich_Setzen(grdKundenAnsprech, true);
    grd_KundenTemp = benannt(new mv::comp::TwowDBGrid(this), "grd_KundenTemp");
    // A grid that is never shown and only serves as the source for GridExportieren. Its columns
    // name fields that exist in both mt_Kunden and mt_KundenAnsprech; a column found in just one
    // of them would have no field to read in the other mode.
    _Raster_Einrichten(grd_KundenTemp, dsKundenTemp,
                       {{QStringLiteral("KUNDENNR"), QStringLiteral("Kundennummer")},
                        {QStringLiteral("ART"), QStringLiteral("Art")},
                        {QStringLiteral("SUCHNAME"), QStringLiteral("Suchname")},
                        {QStringLiteral("NAME"), QStringLiteral("Name")},
                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                        {QStringLiteral("STRASSE"), QStringLiteral("Straße")},
                        {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
                        {QStringLiteral("ORT"), QStringLiteral("Ort")},
                        {QStringLiteral("LAND"), QStringLiteral("Land")},
                        {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
                        {QStringLiteral("FAX"), QStringLiteral("Fax")},
                        {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")},
                        {QStringLiteral("AUFTRAGSSPERRE"), QStringLiteral("Auftragssperre")},
                        {QStringLiteral("LIEFERSPERRE"), QStringLiteral("Liefersperre")},
                        {QStringLiteral("KUNDE_WEIHNACHTSGESCHENK"), QStringLiteral("Weihnachtsgeschenk")},
                        {QStringLiteral("KUNDE_WEIHNACHTSKARTE"), QStringLiteral("Weihnachtskarte")},
                        {QStringLiteral("UMSATZ"), QStringLiteral("Umsatz")}});
    grd_KundenTemp->MultiSelect = true;
    grd_KundenTemp->hide();
    rpd_Auswahl = benannt(new TRavePrintDialog(this), "rpd_Auswahl");
    tm_Suche = benannt(new QTimer(this), "tm_Suche");
    // Single shot means that one start leads to one search; a repeating timer would run the query
    // again and again until something stopped it.
    tm_Suche->setSingleShot(true);

    // --- wiring ---
    connect(tm_Suche, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { _Suchen(); }); });
    // the kit's actions run this window's search, export and print
    const auto umleiten = [this](QAction* a, std::function<void()> ausfuehren) {
        disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, [this, a, ausfuehren] {
            mv::vcl::guarded([this, a, &ausfuehren] {
                // The right is tested when the action fires, so it also covers a call through a
                // shortcut or a menu and not only the button.
                if (Recht_Pruefen(a))
                    ausfuehren();
            });
        });
    };
    // Refreshing goes through _Suche_Starten with its waiting display and timer, not straight to
    // _Suchen.
    umleiten(Action_Aktualisieren, [this] { _Suche_Starten(); });
    umleiten(Action_Exportieren, [this] { _Export(); });
    umleiten(Action_Drucken, [this] { Drucken(); });
    Aktion_Anbieten(Action_Exportieren, true);
    Aktion_Anbieten(Action_Drucken, true);
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { _Filter_Loeschen(); });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { _Alles_Auswaehlen(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { _Auswahl_Aufheben(); });
    connect(btn_Anzahl, &QPushButton::clicked, this, [this] { _Anzahl_Anzeigen(); });
    connect(btn_ExportKontaktpoolEMail, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Kontaktpool(); }); });
    // the quick filter searches after every keystroke
    connect(tSuchname, &QLineEdit::textChanged, this, [this] { mv::vcl::guarded([this] { _Suchen(); }); });
    // Switching the mode swaps grids and sort keys but runs no query; the user starts the search
    // for the new mode.
    connect(cbAnsprech, &QCheckBox::toggled, this, [this] { modusGewechselt(); });
    connect(chbx_Umsatz, &QCheckBox::toggled, this, [this] { umsatzSteuern(); });
    // Both grids get the same menu, double click and title handling, so that neither mode lacks a
    // shortcut of the other.
    for (mv::comp::TwowDBGrid* g : {grdKunden, grdKundenAnsprech}) {
        g->PopupMenu = pm_Export;
        g->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Kunde_Oeffnen(); }); };
        // Chosen once per grid and captured by value, so a click on a title works on the query
        // behind that very grid, whatever the mode check box says.
        mv::db::Query* ergebnis = g == grdKunden ? qryKunden : qryKundenAsp;
        // Titles act as commands on the current row: KUNDENNR opens the customer, the two
        // telephone columns start a call, and other titles do nothing here. The comparison ignores
        // case, so the spelling the grid passes does not matter.
        g->OnTitleClick = [this, ergebnis](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
            if (spalte.compare(QLatin1String("KUNDENNR"), Qt::CaseInsensitive) == 0)
                mv::vcl::guarded([this] { _Kunde_Oeffnen(); });
            else if (spalte.compare(QLatin1String("TELEFON"), Qt::CaseInsensitive) == 0
                     || spalte.compare(QLatin1String("ANSPRECH_TELEFON"), Qt::CaseInsensitive) == 0)
                mv::vcl::guarded([&] { anrufen(*ergebnis, spalte.toUpper() == QLatin1String("ANSPRECH_TELEFON")); });
        };
    }
    // a customer saved or deleted elsewhere shows at once in a list already searched
    aenderung::abonnieren<aenderung::Kunde>(this, [this](const aenderung::Kunde&, const TAenderung&) {
        if (qryKunden->active() || qryKundenAsp->active())
            mv::vcl::guarded([this] { _Suchen(); });
    });
}

TFKundenAuswahl::~TFKundenAuswahl() = default;

// The order matters: the base class comes first, then the queries are attached and the transaction
// is started, because the look-up lists read through it. The control methods follow, and at the
// end the print list of the current login name is emptied so that the window begins without rows
// from an earlier run.
void TFKundenAuswahl::FormCreate()
{
    TFListenfenster::FormCreate();
    fensterbau::anbinden({ta_Auswahl}, {qryKundenAsp, qryDruckdaten});
    datenzugriff::gebunden(ta_Auswahl);
    if (!ta_Auswahl->active())
        ta_Auswahl->start();
    nachschlagenFuellen();
    sortierungFuellen();
    modusGewechselt();
    umsatzSteuern();
    knoepfeSteuern();
    _Druckliste_Leeren();
}

void TFKundenAuswahl::doShow()
{
    TFListenfenster::doShow();
    // The part below runs on the first showing only. modusGewechselt rebuilds the sort list, so
    // repeating it on each showing would throw away the ticks and the order the user has set.
    if (m_geoeffnet)
        return;
    m_geoeffnet = true;
    modusGewechselt();
    umsatzSteuern();
}

// The window closes its own data sets and extra queries before the base class continues with the
// close, so nothing opened here is still reading at that point.
void TFKundenAuswahl::doClose(mv::vcl::CloseAction& action)
{
    mt_Kunden->close();
    mt_KundenAnsprech->close();
    mt_Etiketten->close();
    for (mv::db::Query* q : {qryKundenAsp, qryDruckdaten})
        q->close();
    TFListenfenster::doClose(action);
}

void TFKundenAuswahl::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        args.handled = true;
        // Clicking the button rather than calling the search keeps F5 and mouse on one path, and a
        // disabled button ignores the key. Marking the event as handled and returning keeps the
        // base class from acting on F5 a second time.
        btFilterStarten->click();
        return;
    }
    TFListenfenster::keyDown(args);
}

// --- set-up --------------------------------------------------------------------------------------

void TFKundenAuswahl::nachschlagenFuellen()
{
    cbx_Land->clear();
    // The blank first entry carries an empty code, and that is what Filterwerte passes on when no
    // country is chosen.
    cbx_Land->addItem(QString(), QString());
    tcWarenGruppe->clear();
    // The blank entry carries -1. Filterwerte accepts only numbers above 0 as a group, so this one
    // stands for no restriction.
    tcWarenGruppe->addItem(QString(), -1);
    // Maps each article group to its parent, with 0 for the top level. It is filled along with the
    // combo box, and Filterwerte needs it to find the subgroups of the chosen group.
    m_obergruppe.clear();
    try {
        auto l = datenzugriff::abfrage(ta_Auswahl, QStringLiteral("select BEZEICHNUNG, KENNZEICH from LAND order by "
                                                                "BEZEICHNUNG"));
        // The user reads "Österreich (A)", while the entry's data holds just "A". Both parts are
        // trimmed so that padding from the database does not reach the filter value.
        for (l->open(); !l->eof(); l->next())
            cbx_Land->addItem(l->field(0).asString().trimmed() + QStringLiteral(" (") + l->field(1).asString().trimmed()
                                  + QLatin1Char(')'),
                              l->field(1).asString().trimmed());
        l->close();
        // the article groups as a tree: each group below its parent; from the
        // lookup cache's tree when the program has the cache
        if (_dataLookUp) {
            // The cache knows how to fill a tree widget, so an invisible one on the stack receives
            // the groups and is discarded after they have been copied.
            QTreeWidget baum;
            _dataLookUp->_Get_Artikelgruppen_Baum(&baum, 0);
            _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
            // Walks the tree depth first, so each group is followed directly by its subgroups.
            // Three blanks per level show the nesting: a group at depth 2 gets six. It is a
            // std::function because a lambda held by auto could not call itself by name.
            std::function<void(QTreeWidgetItem*, int, int)> knoten = [&](QTreeWidgetItem* k, int ober, int tiefe) {
                const int nr = k->data(0, Qt::UserRole).toInt();
                tcWarenGruppe->addItem(QString(tiefe * 3, QLatin1Char(' ')) + k->text(0).trimmed(), nr);
                m_obergruppe.insert(nr, ober);
                for (int i = 0; i < k->childCount(); ++i)
                    knoten(k->child(i), nr, tiefe + 1);
            };
            for (int i = 0; i < baum.topLevelItemCount(); ++i)
                knoten(baum.topLevelItem(i), 0, 0);
        } else {
            // The path without the cache: groups are first collected under the number of their
            // parent and then written out branch by branch, giving the same indented list.
            QMultiMap<int, QPair<int, QString>> kinder;
            // The descending order is deliberate. QMultiMap returns the values of a key with the
            // latest insert first, so rows read as C, B, A come out as A, B, C. Sorting upwards
            // here would turn the list round.
            auto g = datenzugriff::abfrage(ta_Auswahl, QStringLiteral("select NUMMER, GRUPPENNAME, coalesce(OBERNUMMER, 0) "
                                                                    "from ARTIKELGRUPPEN order by GRUPPENNAME desc"));
            for (g->open(); !g->eof(); g->next()) {
                kinder.insert(g->field(2).asInteger(), {g->field(0).asInteger(), g->field(1).asString().trimmed()});
                m_obergruppe.insert(g->field(0).asInteger(), g->field(2).asInteger());
            }
            g->close();
            std::function<void(int, int)> zweig = [&](int ober, int tiefe) {
                for (const auto& k : kinder.values(ober)) {
                    // Both tests end the recursion when the numbers do not form a proper tree: a
                    // group listed as its own parent is skipped, and nothing deeper than level 20
                    // is added.
                    if (k.first == ober || tiefe > 20)
                        continue;
                    tcWarenGruppe->addItem(QString(tiefe * 3, QLatin1Char(' ')) + k.second, k.first);
                    zweig(k.first, tiefe + 1);
                }
            };
            // Groups without a parent were read as 0 by the coalesce, so 0 is where the top level
            // hangs.
            zweig(0, 0);
        }
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKundenAuswahl.FormCreate()"),
                                        QStringLiteral("Problem beim Öffnen der Nachschlagelisten.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        QString(), &e);
    }
    _FillCombo_Kundengruppen();
}

void TFKundenAuswahl::_Warengruppe_Getippt()
{
    const QString getippt = tcWarenGruppe->currentText().trimmed();
    // An emptied field means the blank entry at 0 straight away; -1 means still searching and
    // keeps the loop going until a match sets a position.
    int platz = getippt.isEmpty() ? 0 : -1;
    for (int i = 1; platz < 0 && i < tcWarenGruppe->count(); ++i)
        if (tcWarenGruppe->itemText(i).trimmed() == getippt)
            platz = i;
    // a name no group has leaves the choice as it was
    if (platz < 0)
        platz = qMax(0, tcWarenGruppe->currentIndex());
    // Index and text are set together, so the field shows the entry that Filterwerte will use and
    // not an unknown name left over from typing. With no earlier choice, qMax turns -1 into the
    // blank entry 0.
    tcWarenGruppe->setCurrentIndex(platz);
    tcWarenGruppe->setEditText(tcWarenGruppe->itemText(platz));
}

void TFKundenAuswahl::_FillCombo_Kundengruppen()
{
    dbc_Kundengruppen->clear();
    dbc_Kundengruppen->addItem(QString(), QString());
    // Three cases have to be told apart: empty data means no filter on the group, "-1" asks for
    // customers without one, and other values are the code of a group. Filterwerte treats "-1" as
    // a choice because it is not empty.
    dbc_Kundengruppen->addItem(QStringLiteral("<Ohne Angabe>"), QStringLiteral("-1"));
    try {
        auto q = datenzugriff::abfrage(ta_Auswahl, QStringLiteral("select g.KENNZEICH, g.BEZEICHNUNG from GRUPPE g order by "
                                                                "g.KENNZEICH"));
        for (q->open(); !q->eof(); q->next())
            dbc_Kundengruppen->addItem(q->field(1).asString().trimmed(), q->field(0).asString().trimmed());
        q->close();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKundenAuswahl._FillCombo_Kundengruppen()"),
                                        QStringLiteral("Problem beim Ermitteln der Kundengruppen für Filter.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        QString(), &e);
    }
}

void TFKundenAuswahl::sortierungFuellen()
{
    lb_Sortierung->clear();
    // The available keys depend on the mode, so the list is rebuilt from scratch and begins with
    // "Suchname" ticked alone. Ticks and order set by the user do not survive a change of mode.
    for (const auto& k : kundenauswahl::Sortierkriterien(MitAnsprech())) {
        auto* i = new QListWidgetItem(k.first, lb_Sortierung);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(k.first == QLatin1String("Suchname") ? Qt::Checked : Qt::Unchecked);
    }
}

bool TFKundenAuswahl::MitAnsprech() const { return cbAnsprech->isChecked(); }

// Brings everything that depends on the mode into line: sort keys, contact filters, visible grid
// and buttons. Results are not closed, so rows found earlier in the mode switched to appear again,
// and the buttons are set by that query.
void TFKundenAuswahl::modusGewechselt()
{
    const bool asp = MitAnsprech();
    sortierungFuellen();
    for (QWidget* w : std::initializer_list<QWidget*>{edFilterAspName, edFilterAspFunktion, cbFilterAspWeihGeschenk,
                                                      cbFilterAspWeihKarte})
        w->setEnabled(asp);
    grdKunden->setVisible(!asp);
    grdKundenAnsprech->setVisible(asp);
    pnl_Warten->hide();
    pb_Warten->hide();
    knoepfeSteuern();
}

void TFKundenAuswahl::umsatzSteuern()
{
    const bool an = chbx_Umsatz->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{dbc_UmsatzRelation, ed_UmsatzWert, dtp_Umsatz_von, dtp_Umsatz_bis})
        w->setEnabled(an);
    // Both grids are treated, not just the visible one, so that the column is already right when
    // the mode changes. ColumnByName is tested because it may return no column.
    for (mv::comp::TwowDBGrid* g : {grdKunden, grdKundenAnsprech})
        if (mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QStringLiteral("UMSATZ")))
            c->SetVisible(an);
}

// Looks at the query of the current mode only and is not told when that changes. Code that opens
// or closes a query or switches the mode has to call it, otherwise the buttons keep the earlier
// state.
void TFKundenAuswahl::knoepfeSteuern()
{
    mv::db::Query* q = Ergebnis();
    const bool zeilen = q->active() && !q->isEmpty();
    for (QAction* a : {Action_Drucken, Action_Exportieren})
        a->setEnabled(zeilen);
    for (QPushButton* b : {btn_AllesAuswaehlen, btn_AuswahlAufheben})
        b->setEnabled(zeilen);
}

// --- search ----------------------------------------------------------------------------------------

TKundenAuswahlFilter TFKundenAuswahl::Filterwerte() const
{
    // Takes a snapshot of the controls and leaves the texts as typed. Nothing is checked here;
    // turning the values into conditions is the job of _Suche_Bauen.
    TKundenAuswahlFilter f;
    f.MitAnsprech = MitAnsprech();
    f.Schnellsuche = tSuchname->text();
    f.Art = lcFilterArt->currentIndex() < 0 ? 0 : lcFilterArt->currentIndex();
    f.Suchname = edFilterSuchname->text();
    f.Bezeichnung = edFilterBez->text();
    f.Land = cbx_Land->currentData().toString();
    f.NichtLand = cb_not_Land->isChecked();
    f.PlzVon = edFilterPlzVon->text();
    f.PlzBis = edFilterPlzBis->text();
    f.Ort = edFilterOrt->text();
    f.Auftragssperre = janein(cbFilterKundeAuftragssperre);
    f.Liefersperre = janein(cbFilterKundeLiefersperre);
    f.WeihGeschenk = janein(cbFilterKundeWeihGeschenk);
    f.WeihKarte = janein(cbFilterKundeWeihKarte);
    f.KundeSeit = datum(dtp_Kunde_seit);
    f.KundeBis = datum(dtp_Kunde_bis);
    f.ErfasstVon = datum(dtp_Erfasst_von);
    f.ErfasstBis = datum(dtp_Erfasst_bis);
    // Kept apart from the code itself so that "-1", the entry without a group, also counts as
    // chosen. Only the blank first entry gives false.
    f.GruppeGewaehlt = !dbc_Kundengruppen->currentData().toString().isEmpty();
    f.Gruppe = dbc_Kundengruppen->currentData().toString();
    f.GruppeAusser = cb_GruppeAusser->isChecked();
    f.Umsatz = chbx_Umsatz->isChecked();
    f.UmsatzRelation = dbc_UmsatzRelation->currentText();
    f.UmsatzWert = ed_UmsatzWert->text();
    f.UmsatzVon = datum(dtp_Umsatz_von);
    f.UmsatzBis = datum(dtp_Umsatz_bis);
    // a chosen group stands for its branch
    const int gruppe = tcWarenGruppe->currentData().toInt();
    if (gruppe > 0) {
        f.Warengruppen << gruppe;
        // The list grows while it is walked, which collects all levels without recursion. With 7
        // and 8 below 5, and 9 below 7, it goes from [5] to [5, 7, 8] and then to [5, 7, 8, 9].
        // The index is needed because appending may invalidate iterators, and contains keeps a
        // loop in the data from running forever.
        for (int i = 0; i < f.Warengruppen.size(); ++i)
            for (auto it = m_obergruppe.cbegin(); it != m_obergruppe.cend(); ++it)
                if (it.value() == f.Warengruppen[i] && !f.Warengruppen.contains(it.key()))
                    f.Warengruppen << it.key();
    }
    f.AlleWarengruppen = cb_AlleWarengruppen->isChecked();
    f.AspName = edFilterAspName->text();
    f.AspFunktion = edFilterAspFunktion->text();
    f.AspWeihGeschenk = janein(cbFilterAspWeihGeschenk);
    f.AspWeihKarte = janein(cbFilterAspWeihKarte);
    // The position in the list gives the rank. With "Ort" dragged above "Suchname" and both
    // ticked, the result is sorted by place first and by search name within a place.
    for (int i = 0; i < lb_Sortierung->count(); ++i)
        if (lb_Sortierung->item(i)->checkState() == Qt::Checked)
            f.Sortierung << lb_Sortierung->item(i)->text();
    return f;
}

// The one place that decides which result counts. It follows the check box, so after a change of
// mode it names the other query even though no search has run there yet.
mv::db::Query* TFKundenAuswahl::Ergebnis() const { return MitAnsprech() ? qryKundenAsp : qryKunden; }

mv::comp::TwowDBGrid* TFKundenAuswahl::Ergebnisraster() const
{
    return MitAnsprech() ? grdKundenAnsprech : grdKunden;
}

// Closes both results at once, so no old rows can be printed or exported while the new search is
// pending. The query itself runs from the timer: control returns to the event loop first, which
// gives the waiting display a chance to be painted.
void TFKundenAuswahl::_Suche_Starten()
{
    qryKunden->close();
    qryKundenAsp->close();
    knoepfeSteuern();
    lbl_Anzahl->setText(kAnzahlOffen);
    pnl_Warten->show();
    pnl_Warten->raise();
    pb_Warten->show();
    // A negative delay is raised to 0, which still goes through the event loop. Pressing the
    // button again while the timer runs restarts it and does not add a second search.
    tm_Suche->start(qMax(0, Suchverzoegerung));
}

void TFKundenAuswahl::_Suchen()
{
    // The quick filter and the change notice come here without the timer. Stopping it drops a
    // search that is still pending and would only repeat this one.
    tm_Suche->stop();
    if (MitAnsprech())
        _KundenAnsprechSuchen();
    else
        _KundenSuchen();
}

void TFKundenAuswahl::_KundenSuchen() { suchen(false); }

void TFKundenAuswahl::_KundenAnsprechSuchen() { suchen(true); }

void TFKundenAuswahl::suchen(bool asp)
{
    mv::db::Query* q = asp ? qryKundenAsp : qryKunden;
    mv::comp::TwowDBGrid* g = asp ? grdKundenAnsprech : grdKunden;
    const QString routine = asp ? QStringLiteral("TFKundenAuswahl._KundenAnsprechSuchen()")
                                : QStringLiteral("TFKundenAuswahl._KundenSuchen()");
    TKundenAuswahlFilter f = Filterwerte();
    // The argument decides, not the check box, so that the SQL always fits the query and the grid
    // chosen above.
    f.MitAnsprech = asp;
    // The marks belong to the rows of the old result and are dropped before the query closes.
    g->SelectNone();
    q->close();
    // Held in an optional so that the wait cursor can be ended early. In the error branches it has
    // to be gone before the message appears; the later reset on an empty optional does nothing.
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    try {
        QString sql;
        QVariantMap werte;
        kundenauswahl::_Suche_Bauen(f, sql, werte);
        datenzugriff::gebunden(ta_Auswahl);
        // An earlier step may have ended the transaction, so it is started again when needed
        // before the query relies on it.
        if (!ta_Auswahl->active())
            ta_Auswahl->start();
        q->setSql(sql);
        // The parameters exist only once the statement is set, so the values follow setSql. Filter
        // texts that _Suche_Bauen puts into werte travel as parameters and not as part of the SQL.
        fensterbau::parameterSetzen(q, werte);
        // _SQL_Anzeigen receives the finished statement and decides: when it returns false the
        // query stays closed, and the steps at the end treat that like any search without a
        // result.
        if (_SQL_Anzeigen(zQuorSQLAnzeige(), sql))
            q->open();
    } catch (const mv::db::Error& e) {
        // After a failure the query is closed, so that Ergebnis reports no rows and the buttons go
        // off instead of working on a half-opened result.
        q->close();
        sanduhr.reset();
        if (_dataGlobal)
            _Fehlermeldung_Query(
                q, routine,
                (asp ? QStringLiteral("Datenbankproblem beim Ausführen der Abfrage (Kunden mit Ansprechpartnern suchen).\r\n")
                     : QStringLiteral("Datenbankproblem beim Ausführen der Abfrage (Kunden suchen).\r\n"))
                    + datenzugriff::fehlerText(e),
                &e);
    } catch (const std::exception& e) {
        q->close();
        sanduhr.reset();
        if (_dataGlobal)
            _Fehlermeldung_Query(
                q, routine,
                (asp ? QStringLiteral("Fehler beim Ausführen der Abfrage (Kunden mit Ansprechpartnern suchen).\r\n")
                     : QStringLiteral("Problem beim Ausführen der Abfrage (Kunden suchen).\r\n"))
                    + datenzugriff::fehlerText(e),
                &e);
    }
    sanduhr.reset();
    // Reached after success and after a handled error alike, so the waiting display never outlasts
    // the search and the buttons match what is there.
    pnl_Warten->hide();
    pb_Warten->hide();
    grdKunden->setVisible(!asp);
    grdKundenAnsprech->setVisible(asp);
    g->raise();
    knoepfeSteuern();
}

// Resets controls only: no search starts and the rows on display stay until the next one.
void TFKundenAuswahl::_Filter_Loeschen()
{
    lcFilterArt->setCurrentIndex(0);
    for (QLineEdit* e : {edFilterSuchname, edFilterBez, edFilterPlzVon, edFilterPlzBis, edFilterOrt, edFilterAspName,
                         edFilterAspFunktion})
        e->clear();
    cbx_Land->setCurrentIndex(0);
    for (QComboBox* c : {cbFilterKundeAuftragssperre, cbFilterKundeLiefersperre, cbFilterKundeWeihGeschenk,
                         cbFilterKundeWeihKarte, cbFilterAspWeihGeschenk, cbFilterAspWeihKarte})
        c->setCurrentIndex(0);
    cb_AlleWarengruppen->setChecked(false);
    // The tick at "Suchname" goes too, so unlike after a change of mode, the next search passes an
    // empty sort list unless the user ticks something.
    for (int i = 0; i < lb_Sortierung->count(); ++i)
        lb_Sortierung->item(i)->setCheckState(Qt::Unchecked);
}

void TFKundenAuswahl::_Alles_Auswaehlen()
{
    if (Ergebnis()->active())
        Ergebnisraster()->SelectAll();
}

void TFKundenAuswahl::_Auswahl_Aufheben() { Ergebnisraster()->SelectNone(); }

void TFKundenAuswahl::_Anzahl_Anzeigen()
{
    mv::db::Query* q = Ergebnis();
    // Counts the rows of the open result and never runs a query for it; without a search the label
    // shows 0.
    lbl_Anzahl->setText(QStringLiteral("Anzahl Datensätze:\r\n") + QString::number(q->active() ? q->recordCount() : 0));
}

// Returns copies of the marked rows in the order of the grid. An empty list can mean no result or
// no marks, and callers differ: the e-mail export asks for a selection, printing takes the whole
// result instead.
QList<QVariantMap> TFKundenAuswahl::Markierte_Zeilen() const
{
    QList<QVariantMap> zeilen;
    mv::db::Query* q = Ergebnis();
    mv::comp::TwowDBGrid* g = Ergebnisraster();
    if (!q->active() || q->isEmpty())
        return zeilen;
    // Reading a row means moving the query to it, although the method is const. The bookmark
    // brings the user's current row back at the end.
    const auto zeile = q->bookmark();
    for (int i = 0; i < g->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        // Only marked nodes that stand for a record count. Record numbers start at 1, so a node
        // with a smaller one has no row behind it.
        if (!g->DataLink().GetNodeByIndex(i, n) || !n.Selected || n.RecNo < 1)
            continue;
        q->setRecNo(n.RecNo);
        zeilen << zeileAus(*q);
    }
    q->gotoBookmark(zeile);
    return zeilen;
}

void TFKundenAuswahl::_Kunde_Oeffnen()
{
    mv::db::Query* q = Ergebnis();
    // A double click on an empty grid ends here quietly, before a field of a missing row is read.
    if (!q->active() || q->isEmpty())
        return;
    const QString nr = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
    if (nr.isEmpty())
        return;
    _Kunde_Oeffnen_Text(nr);
}

// --- export ------------------------------------------------------------------------------------------

void TFKundenAuswahl::_Export()
{
    mv::db::Query* q = Ergebnis();
    if (!q->active() || q->isEmpty() || !_Listendienst_Da(Listendienste().Exportieren))
        return;
    // With contacts, one customer can fill several rows, so KUNDENNR would not lead back to the
    // same one; there the row is remembered by NR.
    const QString schluessel = MitAnsprech() ? QStringLiteral("NR") : QStringLiteral("KUNDENNR");
    const QString wert = q->fieldByName(schluessel).asString();
    // The export gets the live query and may move its cursor, so the key is read before and the
    // row looked up again after. The test for active covers an export that leaves the query
    // closed.
    Listendienste().Exportieren(q, caption());
    if (q->active())
        q->locate(schluessel, wert);
}

void TFKundenAuswahl::_EMail_Export_Kunden() { emailExport(false); }

void TFKundenAuswahl::_EMail_Export_Ansprechpartner() { emailExport(true); }

// Copies the marked rows with a valid address into the memory data set of the mode and exports it
// through the hidden grid. The steps end early with a message when there is no result, no
// selection or no valid address.
void TFKundenAuswahl::emailExport(bool asp)
{
    mv::db::MemoryDataSet* mt = asp ? mt_KundenAnsprech : mt_Kunden;
    // The grid's source is switched before anything else, because the previous export may have
    // been made in the other mode.
    dsKundenTemp->setDataSet(mt);
    // Created on first use and again after doClose; otherwise the open data set is reused and just
    // emptied, so rows of the previous export cannot mix with the new ones.
    if (!mt->active())
        mt->createDataSet();
    mt->emptyDataSet();
    mv::db::Query* q = Ergebnis();
    if (!q->active() || q->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Export vorhanden.\r\n\r\nBitte führen Sie "
                                           "gegebenefalls die Abfrage aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QList<QVariantMap> zeilen = Markierte_Zeilen();
    if (zeilen.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte treffen Sie eine Auswahl."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    for (const QVariantMap& z : zeilen) {
        if (!kundenauswahl::_Export_EMail_Gueltig(z, asp))
            continue;
        mt->append();
        // Walks the fields of the target and fetches each value by name, so the order of columns
        // does not matter. A name the result lacks gives an empty QVariant and thus 0 or an empty
        // text. Strings are trimmed and cut to the field size: a NAME of 120 characters keeps its
        // first 100.
        for (const auto& d : mt->fieldDefs()) {
            const QVariant v = z.value(d.name);
            if (d.type == mv::db::FieldType::Float)
                mt->fieldByName(d.name).setAsFloat(v.toDouble());
            else
                mt->fieldByName(d.name).setAsString(v.isNull() ? QString() : v.toString().trimmed().left(d.size));
        }
        mt->post();
    }
    // Rows were marked, but none passed the address test. That gets a message of its own, so the
    // user does not look for the cause in the selection.
    if (mt->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurden keine Datensätze mit gültiger E-Mail-Adresse gefunden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_Listendienst_Da(Listendienste().GridExportieren))
        return;
    // The hidden grid has marks of its own, independent of those in the result grid. All rows are
    // marked for the export and released afterwards, while the user's selection stays as it was.
    grd_KundenTemp->SelectAll();
    Listendienste().GridExportieren(grd_KundenTemp, Aktuelles_Benutzerverzeichnis);
    grd_KundenTemp->SelectNone();
}

// Goes from question to selection, address test and pool dialog before anything is stored. Every
// early exit lies before Pool_Anlegen, so cancelling or having no valid address leaves no empty
// pool behind.
void TFKundenAuswahl::_Kontaktpool()
{
    const bool asp = MitAnsprech();
    if (mv::vcl::messageDlg(QStringLiteral("Aus der getroffenen Auswahl werden alle Datensätze mit gültiger "
                                           "E-Mail-Adresse\r\nin einen Kontaktpool für den E-Mail-/Newsletter-Versand "
                                           "exportiert.\r\n\r\nMöchten Sie den Vorgang fortsetzen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    mv::db::Query* q = Ergebnis();
    if (!q->active() || q->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind (noch) keine Daten ermittelt worden.\r\nBitte führen Sie die Suche "
                                           "aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (Ergebnisraster()->SelectedCount() == 0) {
        if (mv::vcl::messageDlg(QStringLiteral("Es wurden keine Auswahl getroffen.\r\nSollen alle Datensätze "
                                               "berücksichtigt werden?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel)
            != mv::vcl::mrOk)
            return;
        // Agreeing to take everything is carried out by marking everything, because the rows below
        // are fetched through Markierte_Zeilen, which knows only marks.
        Ergebnisraster()->SelectAll();
    }
    // The rows are copied before the modal dialog opens, so what goes into the pool is fixed at
    // this point, even if a change notice repeats the search while the dialog is open.
    QList<QVariantMap> gueltig;
    for (const QVariantMap& z : Markierte_Zeilen())
        if (kundenauswahl::_Gueltige_EMail(z, asp))
            gueltig << z;
    if (gueltig.isEmpty()) {
        mv::vcl::messageDlg(asp ? QStringLiteral("Es wurden keine Ansprechpartnerkontakte mit gültiger E-Mail-\r\nAdresse "
                                                 "ermittelt und daher kein Kontaktpool-Export durchgeführt.")
                                : QStringLiteral("Es wurden keine Kundenkontakte mit gültiger E-Mail-Adresse\r\nermittelt "
                                                 "und daher kein Kontaktpool-Export durchgeführt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        Ergebnisraster()->SelectNone();
        return;
    }
    // the pool dialog is the e-mail area's, reached by name; the pool's
    // storage through its interface
    if (!Formularregister().vorhanden(QStringLiteral("TFEMailPoolDefinition"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFEMailPoolDefinition"));
        return;
    }
    mv::vcl::Form* dialog = Formularregister().erzeugen(QStringLiteral("TFEMailPoolDefinition"), this);
    if (!dialog)
        return;
    dialog->showModal();
    // The dialog answers through two dynamic properties, which have to be read before free. If it
    // does not set "Uebernommen", the value reads as false and counts as cancelled.
    const bool uebernommen = dialog->property("Uebernommen").toBool();
    const QVariantMap pool = dialog->property("Pool").toMap();
    dialog->free();
    if (!uebernommen) {
        Ergebnisraster()->SelectNone();
        return;
    }
    IKontaktpools& pools = Schnittstelle<IKontaktpools>();
    // The pool comes first because each member needs its number. If this fails, the error is shown
    // and no member is written.
    const TErgebnis<int> neu = pools.Pool_Anlegen({pool.value(QStringLiteral("POOLNAME")).toString(),
                                                   pool.value(QStringLiteral("ART")).toString(),
                                                   pool.value(QStringLiteral("BESCHREIBUNG")).toString(),
                                                   pool.value(QStringLiteral("ZWECK")).toString()});
    if (_Ergebnis_Zeigen(neu, QStringLiteral("T_dataEMail._Pool_Speichern()"))) {
        for (const QVariantMap& z : gueltig) {
            // without a salutation the e-mail area gives the firm's or the one the name gives
            TKontaktpoolMitglied kontakt;
            kontakt.PoolNummer = *neu;
            kontakt.Anrede = asp ? z.value(QStringLiteral("BRIEFANREDE")).toString() : QString();
            kontakt.Name = asp ? z.value(QStringLiteral("ANSPRECH_NAME")).toString() : QString();
            // The address is taken from the same mode that chose the row: the contact's own in
            // one, the customer's in the other. Mixing them up could store an address that was
            // never tested.
            kontakt.EMailAdresse =
                z.value(asp ? QStringLiteral("ANSPRECH_EMAIL") : QStringLiteral("EMAIL")).toString().trimmed();
            kontakt.Suchname = z.value(QStringLiteral("SUCHNAME")).toString();
            // One failed member does not stop the rest: the user is told the address and the loop
            // goes on, so the pool may end up with fewer members than rows were valid.
            if (!_Ergebnis_Zeigen(pools.Mitglied_Anlegen(kontakt), QStringLiteral("T_dataEMail._Kontakt_Speichern()")))
                mv::vcl::messageDlg(QStringLiteral("Achtung: Eine Kontaktadresse konnte nicht gespeichert werden:\r\n")
                                        + kontakt.EMailAdresse,
                                    mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        }
    }
    Ergebnisraster()->SelectNone();
}

// --- print -------------------------------------------------------------------------------------------

void TFKundenAuswahl::_Druckliste_Leeren()
{
    // The list is kept per login name, so clearing it concerns the rows under Anmeldename and not
    // those under other names.
    _Ergebnis_Zeigen(kundenauswahl::_Druckliste_Leeren(ta_Auswahl, Anmeldename),
                     QStringLiteral("TFKundenAuswahl._Druckliste_Leeren"));
}

// Returns the data set the reports read and fills zeilen with the same rows: the result query when
// nothing is marked, qryDruckdaten when there are marks, nullptr when the list could not be
// filled. The caller must have made sure that the result is open and not empty.
mv::db::DataSet* TFKundenAuswahl::druckVorbereiten(QList<QVariantMap>& zeilen)
{
    const bool asp = MitAnsprech();
    mv::db::Query* q = Ergebnis();
    // Closed first because the print list behind it is about to be rewritten; left open, it would
    // keep showing the previous run.
    qryDruckdaten->close();
    zeilen = Markierte_Zeilen();
    if (zeilen.isEmpty()) {
        // without marks the whole result
        const auto zeile = q->bookmark();
        // Runs through the result once for the label rows, then goes back to the user's row. The
        // print list is not used on this path, and m_druckId gets no new value.
        for (q->first(); !q->eof(); q->next())
            zeilen << zeileAus(*q);
        q->gotoBookmark(zeile);
        return q;
    }
    // Emptied before filling, so that rows of an earlier run cannot be printed along with the
    // marked ones.
    _Druckliste_Leeren();
    if (!_Ergebnis_Zeigen(kundenauswahl::_Druckliste_Fuellen(ta_Auswahl, Anmeldename, zeilen, asp),
                          QStringLiteral("TFKundenAuswahl._Druckliste_Fuellen")))
        return nullptr;
    qryDruckdaten->paramByName(QStringLiteral("BENUTZER")).setAsString(Anmeldename);
    qryDruckdaten->open();
    if (_dataReport) {
        QStringList schluessel;
        // The keys follow the mode as in _Export: NR identifies a row with a contact, KUNDENNR a
        // customer.
        for (const QVariantMap& z : zeilen)
            schluessel << z.value(asp ? QStringLiteral("NR") : QStringLiteral("KUNDENNR")).toString().trimmed();
        // The number is kept in the window because several later steps need it: the dialog's
        // settings, the preparation of a report and the clean-up.
        m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(schluessel));
    }
    return qryDruckdaten;
}

// Prepares the rows, loads the dialog with reports and callbacks, and cleans up once it returns.
// The callbacks are assigned anew on each run, since they capture data of that run.
void TFKundenAuswahl::Drucken()
{
    mv::db::Query* q = Ergebnis();
    if (!q->active() || q->isEmpty())
        return;
    const bool asp = MitAnsprech();
    QList<QVariantMap> zeilen;
    mv::db::DataSet* daten = druckVorbereiten(zeilen);
    if (!daten)
        return;
    // Built from the same rows the other reports print, so labels and lists agree whether or not
    // rows were marked.
    kundenauswahl::_Etiketten_Dreireihig(*mt_Etiketten, zeilen, kEtikettenfelder);

    // Each entry is a report name and a tag, as the first line says. Reports with contacts carry
    // 2, the others 1.
    rpd_Auswahl->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("KundenAuswahlKunden;1"),
                             QStringLiteral("KundenAuswahlAsp;2"), QStringLiteral("KundenEtiketten;1"),
                             QStringLiteral("KundenEtikettenAnsprech;2"), QStringLiteral("KundenEtikett_3_reihig;1"),
                             QStringLiteral("KundenEtikettAnsprech_3_reihig;2")});
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(rpd_Auswahl);
    rpd_Auswahl->CurrentUser = Anmeldename;
    rpd_Auswahl->BereichName = QStringLiteral("Kundenübersicht");
    rpd_Auswahl->BereichNummer = QString::number(m_druckId);
    rpd_Auswahl->ReportGruppe = QStringLiteral("RGKundenübersicht");
    rpd_Auswahl->ReportUntergruppe = asp ? QStringLiteral("Mit Ansprechpartner") : QStringLiteral("Ohne Ansprechpartner");
    // The history entry names the customer of the first row. value(0) returns an empty map for an
    // empty list, so this cannot run past the end.
    rpd_Auswahl->SetHistorieDaten(QStringLiteral("TFKundenAuswahl"),
                                  zeilen.value(0).value(QStringLiteral("KUNDENNR")).toString().trimmed());
    rpd_Auswahl->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
        QString text;
        if (_dataReport)
            _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
    };
    // the filter texts and the boxes set to "mit ..."
    QVariantMap parameter = {{QStringLiteral("FilterSuchname"), edFilterSuchname->text()},
                             {QStringLiteral("FilterBezeichnung"), edFilterBez->text()},
                             {QStringLiteral("FilterLand"), cbx_Land->currentText()},
                             {QStringLiteral("FilterPlzVon"), edFilterPlzVon->text()},
                             {QStringLiteral("FilterPlzBis"), edFilterPlzBis->text()},
                             {QStringLiteral("FilterOrt"), edFilterOrt->text()},
                             {QStringLiteral("FilterAspName"), edFilterAspName->text()},
                             {QStringLiteral("FilterAspFunktion"), edFilterAspFunktion->text()}};
    // A parameter gets its letter only for position 1, "mit"; "ohne" and no choice both send an
    // empty text. With "mit Geschenk" chosen for the customer, FilterWeihGesch is "G".
    for (const auto& [name, box, kennung] :
         {std::tuple{"FilterWeihGesch", cbFilterKundeWeihGeschenk, "G"}, {"FilterWeihKarte", cbFilterKundeWeihKarte, "K"},
          {"FilterAuftragssperre", cbFilterKundeAuftragssperre, "A"},
          {"FilterLiefersperre", cbFilterKundeLiefersperre, "L"}, {"FilterAspWeihGesch", cbFilterAspWeihGeschenk, "G"},
          {"FilterAspWeihKarte", cbFilterAspWeihKarte, "K"}})
        parameter.insert(QLatin1String(name), box->currentIndex() == 1 ? QLatin1String(kennung) : QString());
    // A copy for the callback below: the clean-up sets m_druckId to 0, while a report prepared in
    // this run has to keep the number it started with.
    const int druckId = m_druckId;
    rpd_Auswahl->OnReportPrepare = [this, daten, parameter, druckId](TRavePrintDialog&, mv::report::Project& p,
                                                                      mv::report::ReportSystem&,
                                                                      TRaveReportSettingsObject* einstellungen, bool&) {
        // The settings object can be null, and a number of 0 means that no temporary print rows
        // belong to this run; in both cases nothing is entered.
        if (einstellungen && druckId > 0)
            einstellungen->DruckID = druckId;
        // either mode's reports read the rows of this run
        p.setDataConnection(QStringLiteral("RvKunden"), {daten, {}, {}, {}});
        // The same data set serves both connection names, so a report finds its rows under
        // whichever one it was drawn with.
        p.setDataConnection(QStringLiteral("RvKundenAsp"), {daten, {}, {}, {}});
        p.setDataConnection(QStringLiteral("RvEtiketten3"), {mt_Etiketten, {}, {}, {}});
        for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
            p.setParameter(it.key(), it.value());
    };
    rpd_Auswahl->OnEnding = [this](TRavePrintDialog&) {
        // The same clean-up follows once more after Print. Setting m_druckId to 0 here keeps the
        // second pass from deleting the temporary rows twice.
        _Druckliste_Leeren();
        if (m_druckId > 0 && _dataReport)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
        m_druckId = 0;
    };
    druckhistorieAnbinden(rpd_Auswahl, QStringLiteral("TFKundenAuswahl.rpd_AuswahlHistorieAppend"));
    rpd_Auswahl->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    rpd_Auswahl->Print();
    // the run's rows go in any case, also when the dialog was cancelled
    qryDruckdaten->close();
    // Comes after the close of qryDruckdaten, so the print list is not emptied under an open
    // query.
    _Druckliste_Leeren();
    if (m_druckId > 0 && _dataReport)
        _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
    // Back to 0, so that a later run without marks, which gets no number of its own, does not
    // carry this one into its settings.
    m_druckId = 0;
}

void TFKundenAuswahl::anrufen(mv::db::DataSet& Ergebnis, bool Ansprechpartner)
{
    // A click on a column title is possible with no rows in the grid, so this test comes before
    // any field is read.
    if (!Ergebnis.active() || Ergebnis.isEmpty())
        return;
    const auto f = [&Ergebnis](const char* n) { return Ergebnis.fieldByName(QLatin1String(n)).asString().trimmed(); };
    // For a contact the second argument joins salutation and name, so "Frau" and "Muster" become
    // "Frau Muster"; for a customer it is empty. The firm's name and place are passed in both
    // cases.
    if (Ansprechpartner)
        _Partner_Anrufen(f("ANSPRECH_TELEFON"), f("BRIEFANREDE") + QLatin1Char(' ') + f("ANSPRECH_NAME"), f("NAME"),
                         f("BEZEICHNUNG"), f("PLZ"), f("ORT"));
    else
        _Partner_Anrufen(f("TELEFON"), QString(), f("NAME"), f("BEZEICHNUNG"), f("PLZ"), f("ORT"));
}
