// The stock form of one article or material.
#include "stock/lagerform/flager.h"

#include <QAction>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "stock/lagerform/flagerumbuchung.h"
#include "platform/vcl/waitcursor.h"
#include "stock/chargen/chargenauswahl.h"
#include "stock/daten/datachargen.h"
#include "stock/chargen/fchargen.h"
#include "stock/lagerform/flagerauswertung.h"
#include "stock/lagerform/lagerumschlag.h"

using fensterbau::benannt;

namespace {

// German formatting brings a decimal comma and thousands points, so 1234.5 becomes "1.234,50". The
// text is for display; a number read back from it has to be parsed with the German locale too.
QString zwei(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }
// Three decimals, for quantities: 1234.5 becomes "1.234,500". bestaendeLesen() parses this text
// again to pick its colours, so the locale and the number of decimals matter there as well.
QString drei(double v) { return QLocale(QLocale::German).toString(v, 'f', 3); }

void info(const QString& text) { mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK); }

// Describes one table column. feld is the query column that fuellen() looks up by name, titel is
// UTF-8 text in which '~' marks a line break, and art selects the formatting and alignment of the
// cells.
struct Spalte {
    const char* feld;
    const char* titel;
    char art;  // 't' text, 'd' date and time, '2' / '3' decimals, 'i' integer
};

// Builds a read-only table whose columns describe themselves: field name and kind are stored on
// the widget as the dynamic properties "feld0", "art0", "feld1" and so on. fuellen() and the
// header click handler need nothing but the table. The order of the list still matters, because
// several handlers address columns by fixed index.
QTableWidget* tabelle(QWidget* eltern, const char* name, std::initializer_list<Spalte> spalten)
{
    auto* t = benannt(new QTableWidget(eltern), name);
    t->setColumnCount(int(spalten.size()));
    QStringList titel;
    int i = 0;
    for (const Spalte& s : spalten) {
        // The line break from '~' keeps the columns narrow: "Chargen-~nummer" is shown on two
        // lines.
        titel << QString::fromUtf8(s.titel).replace(QLatin1Char('~'), QLatin1Char('\n'));
        t->setProperty(QByteArray("feld") + QByteArray::number(i), QLatin1String(s.feld));
        t->setProperty(QByteArray("art") + QByteArray::number(i), QChar::fromLatin1(s.art));
        ++i;
    }
    t->setHorizontalHeaderLabels(titel);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

// the rows of the open query into the table; a location without name shows
// "<Lagerort unbekannt (nr)>"
void fuellen(QTableWidget* t, mv::db::Query* q)
{
    // Dropping all rows first also deletes the old items together with the location numbers stored
    // in them, so nothing of the previous part remains.
    t->setRowCount(0);
    for (int zeile = 0; !q->eof(); q->next(), ++zeile) {
        t->insertRow(zeile);
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString feld = t->property(QByteArray("feld") + QByteArray::number(c)).toString();
            const QChar art = t->property(QByteArray("art") + QByteArray::number(c)).toChar();
            // A column that the query does not deliver, or that is null, gives an empty cell
            // instead of an error. A misspelt field name in a column list therefore shows up only
            // as a blank column.
            const mv::db::Field* f = q->findField(feld);
            QString text;
            if (f && !f->isNull()) {
                if (art == QLatin1Char('d'))
                    text = f->asDateTime().toString(QStringLiteral("dd.MM.yy hh:mm"));
                else if (art == QLatin1Char('2'))
                    text = zwei(f->asDouble());
                else if (art == QLatin1Char('3'))
                    text = drei(f->asDouble());
                else
                    text = f->asString();
            }
            // The placeholder needs the number from the same record: an empty name with LAGERORTNR
            // 17 reads "<Lagerort unbekannt (17)>". If the query has no LAGERORTNR column the cell
            // stays empty.
            if (feld == QLatin1String("LAGERORT") && text.trimmed().isEmpty())
                if (const mv::db::Field* nr = q->findField(QStringLiteral("LAGERORTNR")))
                    text = QStringLiteral("<Lagerort unbekannt (") + nr->asString() + QStringLiteral(")>");
            auto* item = new QTableWidgetItem(text);
            if (art == QLatin1Char('2') || art == QLatin1Char('3') || art == QLatin1Char('i'))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item, so nothing here has to delete it.
            t->setItem(zeile, c, item);
        }
        // the row's location, for the actions on it
        if (const mv::db::Field* nr = q->findField(QStringLiteral("LAGERORTNR")); nr && t->item(zeile, 0))
            t->item(zeile, 0)->setData(Qt::UserRole, nr->isNull() ? -1 : nr->asInteger());
    }
    q->close();
}

QLabel* wertLabel(QWidget* eltern, const char* name)
{
    auto* l = benannt(new QLabel(QStringLiteral("0,00"), eltern), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Builds the whole window in code and connects it, but reads no data. Widgets come first and
// connections last, so the initial settings made along the way, such as the checked radio button,
// do not set off any handler.
TFLager::TFLager(QWidget* owner) : TFSatzfenster(owner)
{
    // the record is the stock of one part, keyed by its number (the kind
    // beside it); the window reads it through TLagerformDaten and saves
    // nothing itself: bookings and reservations are written at once
    Satz_Eigener_Kopf(QStringLiteral("TFLager"), QStringLiteral("Lager: Artikel / Material"), QStringLiteral("LAGERBEW"),
                      QStringLiteral("TEILENR"));
    Speicherknoepfe_Aus();
    // the launcher hands over number and kind; the part is read when the window is shown
    Beim_Erzeugen_Nicht_Laden();
    resize(1100, 760);
    m_daten = new TLagerformDaten(this);

    auto* pnlLager = benannt(new QWidget(this), "pnlLager");
    auto* v = new QVBoxLayout(pnlLager);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QLabel(QStringLiteral(
                                "Hier werden die Lager- / Bestandsdaten das ausgewählten Artikels bzw. Materials angezeigt. "
                                "Sie haben die Möglichkeit, manuelle Lagerbuchungen durchzuführen, Reservierungenh für "
                                "Aufträge zu bearbeiten und eine Auswertung des Lagerumschlages durchzuführen."),
                            pnlLager);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* teil = new QHBoxLayout;
    teil->addWidget(new QLabel(QStringLiteral("Teilenummer"), pnlLager));
    tTeileNr = benannt(new QLineEdit(pnlLager), "tTeileNr");
    teil->addWidget(tTeileNr);
    rbArtikel = benannt(new QRadioButton(QStringLiteral("Artikel"), pnlLager), "rbArtikel");
    rbMaterial = benannt(new QRadioButton(QStringLiteral("Material"), pnlLager), "rbMaterial");
    // Both radio buttons have the same parent, so Qt makes them exclusive: checking one unchecks
    // the other. teileArt() relies on this and looks at rbMaterial alone.
    rbArtikel->setChecked(true);
    teil->addWidget(rbArtikel);
    teil->addWidget(rbMaterial);
    // The buttons of the head row are enabled and disabled through this object's Freigeben(), not
    // directly on the button, wherever the form changes their state.
    m_teilzeile = new TKnopfzeile(this, teil, pnlLager);
    btnAktualisieren = m_teilzeile->Knopf("btnAktualisieren", QStringLiteral("Aktualisieren"), [this] { btnAktualisierenClick(); });
    btnListe = m_teilzeile->Knopf("btnListe", QStringLiteral("Liste F8"), [this] { btnListeClick(); });
    btnTeilAufrufen = m_teilzeile->Knopf("btnTeilAufrufen", QStringLiteral("Artikel aufrufen"), [this] { teilAufrufen(); });
    btnInventur = m_teilzeile->Knopf("btnInventur", QStringLiteral("Inventur"), [this] { btnInventurClick(); });
    btnSchliessen = m_teilzeile->Knopf("btnSchliessen", QStringLiteral("Schließen"), [this] { close(); });
    lblModus = benannt(new QLabel(pnlLager), "lblModus");
    lblModus->setToolTip(QStringLiteral("F2 wechselt zwischen Scanner- und Textmodus. Im Scannermodus leiten die Zeichen X, "
                                        "M, F, A und P gescannte Codes ein; zum Eintippen dieser Zeichen in den Textmodus "
                                        "wechseln."));
    teil->addWidget(lblModus);
    teil->addStretch();
    v->addLayout(teil);

    auto* oben = new QHBoxLayout;
    auto* teiledaten = benannt(new QGroupBox(QStringLiteral("Teiledaten"), pnlLager), "pnlTeiledaten");
    auto* td = new QFormLayout(teiledaten);
    lblTeilebezeichnung = benannt(new QLabel(teiledaten), "lblTeilebezeichnung");
    lblLagerort = benannt(new QLabel(teiledaten), "lblLagerort");
    lblGewicht = wertLabel(teiledaten, "lblGewicht");
    td->addRow(QStringLiteral("Teilebezeichnung"), lblTeilebezeichnung);
    td->addRow(QStringLiteral("Lagerort"), lblLagerort);
    td->addRow(QStringLiteral("Gewicht (kg)"), lblGewicht);
    btnLagerbestandZuteilen =
        fensterbau::knopf(teiledaten, QStringLiteral("btnLagerbestandZuteilen"),
                          QStringLiteral("Lagerbestand\r\nzuteilen"));
    btnLagerbestandZuteilen->setToolTip(QStringLiteral("Lagerbestand auf offene Reservierungen verteilen"));
    td->addRow(QString(), btnLagerbestandZuteilen);
    oben->addWidget(teiledaten, 1);

    auto* zahlen = benannt(new QGroupBox(QStringLiteral("Bestände"), pnlLager), "pnlBestaende");
    auto* z = new QFormLayout(zahlen);
    z->setVerticalSpacing(2);
    lblMindestbestand = wertLabel(zahlen, "lblMindestbestand");
    lblMaximalbestand = wertLabel(zahlen, "lblMaximalbestand");
    lblMeldebestand = wertLabel(zahlen, "lblMeldebestand");
    lblLagerbestand = wertLabel(zahlen, "lblLagerbestand");
    lblReserviert = wertLabel(zahlen, "lblReserviert");
    lblInFertigung = wertLabel(zahlen, "lblInFertigung");
    lblBestellt = wertLabel(zahlen, "lblBestellt");
    lblBestellEinheit = benannt(new QLabel(zahlen), "lblBestellEinheit");
    lblVerfuegbar = wertLabel(zahlen, "lblVerfuegbar");
    z->addRow(QStringLiteral("Mindestbestand"), lblMindestbestand);
    z->addRow(QStringLiteral("Maximalbestand"), lblMaximalbestand);
    z->addRow(QStringLiteral("Meldebestand"), lblMeldebestand);
    z->addRow(QStringLiteral("Lagerbestand"), lblLagerbestand);
    z->addRow(QStringLiteral("- Reserviert"), lblReserviert);
    z->addRow(QStringLiteral("+ In Fertigung"), lblInFertigung);
    auto* bestellt = new QHBoxLayout;
    bestellt->addWidget(lblBestellt, 1);
    bestellt->addWidget(lblBestellEinheit);
    btnBestellungen = fensterbau::knopf(zahlen, QStringLiteral("btnBestellungen"), QStringLiteral("..."));
    btnBestellungen->setToolTip(QStringLiteral("offene Bestellungen dieses Teils"));
    btnBestellungen->setMaximumWidth(30);
    bestellt->addWidget(btnBestellungen);
    connect(btnBestellungen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnBestellungenClick(); }); });
    z->addRow(QStringLiteral("+ Bestellt"), bestellt);
    z->addRow(QStringLiteral("= Verfügbarer\r\n   Bestand"), lblVerfuegbar);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis:\r\nNachträgliche Inventurbuchungen berichtigen alle Bestände von "
                                              "nachfolgenden\r\nBuchungen, jedoch nur bis zur nächsten Inventurbuchung oder "
                                              "Berichtigungsbuchung."),
                               zahlen);
    hinweis->setWordWrap(true);
    oben->addWidget(zahlen);

    // the stocks per location beside the stocktaking stocks, the note on
    // stocktaking bookings below them: the part's data stays low
    auto* orte = new QVBoxLayout;
    auto* orteSpalten = new QHBoxLayout;
    auto* bestandsorte = new QVBoxLayout;
    bestandsorte->addWidget(new QLabel(QStringLiteral("Bestände an Lagerorten"), pnlLager));
    // The column order is fixed by other code: bestaendeLesen() takes the stock from column 2, and
    // Manuelle_Umbuchung() takes the location number that fuellen() attaches to the cell in column
    // 0.
    grdBestandLagerort = tabelle(pnlLager, "grdBestandLagerort",
                                 {{"LAGERORT", "Lagerort", 't'}, {"CHARGENNUMMER", "Chargen-~nummer", 'i'},
                                  {"BESTAND_LAGERORT", "Bestand", '3'}});
    mi_UmbuchungBestand = umbuchungsmenue(grdBestandLagerort, "mi_UmbuchungBestand");
    bestandsorte->addWidget(grdBestandLagerort, 1);
    cbNullBestaende = benannt(new QCheckBox(QStringLiteral("Null-Bestände anzeigen"), pnlLager), "cbNullBestaende");
    bestandsorte->addWidget(cbNullBestaende);
    orteSpalten->addLayout(bestandsorte, 1);
    auto* inventurorte = new QVBoxLayout;
    inventurorte->addWidget(new QLabel(QStringLiteral("Inventurbestände"), pnlLager));
    grdInvBestaende = tabelle(pnlLager, "grdInvBestaende",
                              {{"LAGERORT", "Lagerort", 't'}, {"CHARGENNUMMER", "Chargen-~nummer", 'i'},
                               {"INVENTUR_DATUM", "Inventur-~datum", 'd'}, {"INVENTUR_BESTAND", "Inventur-~bestand", '3'},
                               {"MITARBEITER", "Mitarbeiter", 't'}});
    inventurorte->addWidget(grdInvBestaende, 1);
    orteSpalten->addLayout(inventurorte, 1);
    orte->addLayout(orteSpalten, 1);
    // The label was created as a child of the figures box but is laid out beside it under the
    // location tables, so it has to become a child of the panel that holds that layout.
    hinweis->setParent(pnlLager);
    orte->addWidget(hinweis);
    oben->addLayout(orte, 1);
    v->addLayout(oben);

    pcLager = benannt(new QTabWidget(pnlLager), "pcLager");
    v->addWidget(pcLager, 1);
    Kopf_Einsetzen(pnlLager);
    // The stretch can only be set once Kopf_Einsetzen() has put the panel into the window's
    // layout. The cast is unchecked and depends on that layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(pnlLager, 1);

    // --- movements and the manual booking ------------------------------------------------
    auto* seiteBew = benannt(new QWidget(pcLager), "tsLagerbewegungen");
    pcLager->addTab(seiteBew, QStringLiteral("Lagerbewegungen"));
    auto* sb = new QVBoxLayout(seiteBew);
    sb->setContentsMargins(4, 4, 4, 4);
    pnlManuelleBuchung = benannt(new QGroupBox(QStringLiteral("Manuelle Lagerbuchung"), seiteBew), "pnlManuelleBuchung");
    auto* mb = new QGridLayout(pnlManuelleBuchung);
    mb->setVerticalSpacing(2);
    tMenge = benannt(new QLineEdit(pnlManuelleBuchung), "tMenge");
    tBemerkung = benannt(new QLineEdit(pnlManuelleBuchung), "tBemerkung");
    LCLagerBuchungsGrund = benannt(new QComboBox(pnlManuelleBuchung), "LCLagerBuchungsGrund");
    lcPersonal = benannt(new QComboBox(pnlManuelleBuchung), "lcPersonal");
    edAuftragNr = benannt(new QLineEdit(pnlManuelleBuchung), "edAuftragNr");
    edAufpos = benannt(new QLineEdit(pnlManuelleBuchung), "edAufpos");
    fcTreeCombo_Lagerorte = benannt(new QComboBox(pnlManuelleBuchung), "fcTreeCombo_Lagerorte");
    // The batch list is filled by this callback and not in auswahllistenFuellen(), because it
    // depends on the part number that stands in tTeileNr at that moment.
    dbc_ChargenNr = fensterbau::aufklapp<QComboBox>(pnlManuelleBuchung, "dbc_ChargenNr", [this] {
        mv::vcl::guarded([this] { Chargenliste_Fuellen(); });
    });
    // Being editable, the box also accepts a typed batch number. btnBuchenClick() reads the
    // current text for that reason, not the selected entry.
    dbc_ChargenNr->setEditable(true);
    tCharge = benannt(new QLineEdit(pnlManuelleBuchung), "tCharge");
    btnBuchen = fensterbau::knopf(pnlManuelleBuchung, QStringLiteral("btnBuchen"), QStringLiteral("Buchen (F6)"));
    // Stays off until a quantity or an order number is entered, see buchbar below.
    btnBuchen->setEnabled(false);
    // The position in this list is the grid column: labels go into row 0 and fields into row 1.
    // With nine entries the booking button lands in column 9, right after the last field.
    const QList<QPair<QString, QWidget*>> felder = {
        {QStringLiteral("Menge (+/-)"), tMenge},     {QStringLiteral("Bemerkung"), tBemerkung},
        {QStringLiteral("Grund"), LCLagerBuchungsGrund}, {QStringLiteral("Person"), lcPersonal},
        {QStringLiteral("Auftrag"), edAuftragNr},    {QStringLiteral("Position"), edAufpos},
        {QStringLiteral("Lagerort"), fcTreeCombo_Lagerorte}, {QStringLiteral("Chargennummer"), dbc_ChargenNr},
        {QStringLiteral("Chargennummer Lieferant"), tCharge}};
    for (int i = 0; i < felder.size(); ++i) {
        mb->addWidget(new QLabel(felder[i].first, pnlManuelleBuchung), 0, i);
        mb->addWidget(felder[i].second, 1, i);
    }
    mb->addWidget(btnBuchen, 1, int(felder.size()));
    sb->addWidget(pnlManuelleBuchung);
    // The double-click handler below uses columns 9 (BELEGART) and 10 (BELEGNR) by number, so
    // inserting a column before them means adjusting those indexes. The cell in column 0 also
    // carries the row's location number for the transfer action.
    brLagerBew = tabelle(seiteBew, "brLagerBew",
                         {{"NUMMER", "Laufende~Nummer", 'i'}, {"DATUM", "Buchungs-~datum", 'd'}, {"MENGE", "Menge", '3'},
                          {"LAGERORT", "Lagerort", 't'}, {"CHARGENNUMMER", "Chargen-~nummer *", 'i'},
                          {"BESTAND_LAGERORT", "Bestand~am Lagerort", '3'}, {"BUCHUNGSGRUNDBEZ", "Buchungsgrund", 't'},
                          {"BEMERKUNG", "Bemerkung", 't'}, {"BENUTZER", "Anwender", 't'}, {"BELEGART", "Belegart", 't'},
                          {"BELEGNR", "Beleg-~nummer", 'i'}, {"BELEGPOS", "Beleg-~position", 'i'},
                          {"NACHNAME", "Person", 't'}, {"CHARGE", "Chargennummer~Lieferant", 't'}});
    mi_UmbuchungBewegung = umbuchungsmenue(brLagerBew, "mi_UmbuchungBewegung");
    brLagerBew->setMinimumHeight(110);
    sb->addWidget(brLagerBew, 1);

    // --- reservations ---------------------------------------------------------------------
    auto* seiteRes = benannt(new QWidget(pcLager), "tsReservierungen");
    pcLager->addTab(seiteRes, QStringLiteral("Reservierungen für Aufträge"));
    auto* sr = new QVBoxLayout(seiteRes);
    auto* pnlRes = benannt(new QGroupBox(QStringLiteral("Manuelle Reservierung"), seiteRes), "pnlManuelleReservierung");
    auto* rr = new QHBoxLayout(pnlRes);
    edResMenge = benannt(new QLineEdit(pnlRes), "edResMenge");
    edResAuftrag = benannt(new QLineEdit(pnlRes), "edResAuftrag");
    edResAufpos = benannt(new QLineEdit(pnlRes), "edResAufpos");
    rr->addWidget(new QLabel(QStringLiteral("Menge (+/-)"), pnlRes));
    rr->addWidget(edResMenge);
    rr->addWidget(new QLabel(QStringLiteral("Auftrag"), pnlRes));
    rr->addWidget(edResAuftrag);
    rr->addWidget(new QLabel(QStringLiteral("Position"), pnlRes));
    rr->addWidget(edResAufpos);
    btnReservierungErzeugen =
        fensterbau::knopf(pnlRes, QStringLiteral("btnReservierungErzeugen"),
                          QStringLiteral("Reservierung\r\nerzeugen"));
    btnReservierungLoeschen =
        fensterbau::knopf(pnlRes, QStringLiteral("btnReservierungLoeschen"), QStringLiteral("Reservierung\r\nlöschen"));
    cbErledigteReservierungen = benannt(new QCheckBox(QStringLiteral("Erledigte Reservierungen anzeigen"), pnlRes),
                                        "cbErledigteReservierungen");
    rr->addWidget(btnReservierungErzeugen);
    rr->addWidget(btnReservierungLoeschen);
    rr->addWidget(cbErledigteReservierungen);
    sr->addWidget(pnlRes);
    // Columns 2 and 3 (kind and number of the order) are read by the double-click handler and
    // column 9 (NUMMER) by the delete button, all by fixed index.
    brLagerRes = tabelle(seiteRes, "brLagerRes",
                         {{"DATUM", "Datum", 'd'}, {"RESERVIERUNGSMENGE", "Reservierungs-~menge", '3'},
                          {"OBERAUFART", "Kz", 't'}, {"OBERAUFNR", "Auftrag *", 'i'}, {"OBERAUFPOS", "Pos", 'i'},
                          {"SUCHNAME", "Kunde", 't'}, {"TERMIN", "Termin", 'd'}, {"ZUTEILUNGSMENGE", "Zugeteilte~Menge", '3'},
                          {"ERLEDIGT", "erl.", 't'}, {"NUMMER", "Nummer", 'i'}});
    // The reservation's number is hidden from the user but must stay in the table:
    // btnReservierungLoeschenClick() takes the key of the record to delete from it.
    brLagerRes->setColumnHidden(9, true);
    sr->addWidget(brLagerRes, 1);

    // --- turnover and stock values --------------------------------------------------------
    auto* seiteUm = benannt(new QWidget(pcLager), "tsLagerumschlag");
    pcLager->addTab(seiteUm, QStringLiteral("Lagerumschlag"));
    auto* su = new QVBoxLayout(seiteUm);
    // This table is not built with tabelle(), since its rows are calculated by umschlagLesen() and
    // do not come from a query that fuellen() could show.
    sgLagerumschlag = benannt(new QTableWidget(seiteUm), "sgLagerumschlag");
    sgLagerumschlag->setColumnCount(3);
    sgLagerumschlag->setHorizontalHeaderLabels({QStringLiteral("Monat"), QStringLiteral("Zugang"), QStringLiteral("Abgang")});
    sgLagerumschlag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgLagerumschlag->verticalHeader()->hide();
    su->addWidget(sgLagerumschlag, 1);
    btnLagerumschlagDiagramm =
        fensterbau::knopf(seiteUm, QStringLiteral("btnLagerumschlagDiagramm"),
                          QStringLiteral("Lagerumschlag als Diagramm"));
    su->addWidget(btnLagerumschlagDiagramm, 0, Qt::AlignLeft);
    auto* seiteWerte = benannt(new QWidget(pcLager), "tsLagerkennwerte");
    pcLager->addTab(seiteWerte, QStringLiteral("Lagerkennwerte"));
    auto* sw = new QFormLayout(seiteWerte);
    lblLagerwertProTeil = wertLabel(seiteWerte, "lblLagerwertProTeil");
    lblEkWert = wertLabel(seiteWerte, "lblEkWert");
    lblInventurwert = wertLabel(seiteWerte, "lblInventurwert");
    lblKalkEkWert = wertLabel(seiteWerte, "lblKalkEkWert");
    sw->addRow(QStringLiteral("Durchschnittlicher Lagerwert pro Teil"), lblLagerwertProTeil);
    sw->addRow(QStringLiteral("Aktueller EK-Wert / HK-Wert"), lblEkWert);
    sw->addRow(QStringLiteral("Inventurwert"), lblInventurwert);
    sw->addRow(QStringLiteral("Kalkulierter EK-Wert"), lblKalkEkWert);

    // Connects a button to a parameterless method and runs the method inside guarded(), like the
    // other actions of this form. The method pointer is captured by value, because klick and its
    // parameters are gone by the time a click arrives.
    auto klick = [this](QPushButton* b, void (TFLager::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btnBuchen, &TFLager::btnBuchenClick);
    klick(btnReservierungErzeugen, &TFLager::btnReservierungErzeugenClick);
    klick(btnReservierungLoeschen, &TFLager::btnReservierungLoeschenClick);
    klick(btnLagerbestandZuteilen, &TFLager::btnLagerbestandZuteilenClick);
    // the document of a movement (its number column) and the order of a
    // reservation
    connect(brLagerBew, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        // Only a double click on the document number opens something. The document kind in column
        // 9 then decides which window it is; a kind that maps to Keins does nothing.
        if (c != 10 || !brLagerBew->item(r, 9) || !brLagerBew->item(r, 10))
            return;
        const QString nr = brLagerBew->item(r, 10)->text();
        switch (_Belegziel(brLagerBew->item(r, 9)->text())) {
        case TBelegziel::Kundenauftrag:
            _Auftrag_Oeffnen_Text(nr);
            break;
        case TBelegziel::Fertigungsauftrag:
            _Lagerauftrag_Oeffnen(nr.toInt());
            break;
        case TBelegziel::Bestellung:
            _Bestellung_Oeffnen(nr.toInt());
            break;
        case TBelegziel::Keins:
            break;
        }
    });
    connect(brLagerRes, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        // Only the order number reacts. Kind "K" passes the number on as text to the customer
        // order, kind "F" converts it to an integer for the production order, and other kinds are
        // ignored.
        if (c != 3 || !brLagerRes->item(r, 2) || !brLagerRes->item(r, 3))
            return;
        const QString art = brLagerRes->item(r, 2)->text().trimmed();
        if (art == QLatin1String("K"))
            _Auftrag_Oeffnen_Text(brLagerRes->item(r, 3)->text());
        else if (art == QLatin1String("F"))
            _Lagerauftrag_Oeffnen(brLagerRes->item(r, 3)->text().toInt());
    });
    connect(btnLagerumschlagDiagramm, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            const QString nr = tTeileNr->text().trimmed();
            if (nr.isEmpty())
                return;
            // The evaluation window gets part number and kind before it is shown. showModal()
            // returns when the window is closed, so free() may follow directly.
            auto* f = mv::vcl::createForm<TFLagerAuswertung>(this);
            f->Teil_Setzen(nr, teileArt());
            f->showModal();
            f->free();
        });
    });
    connect(tTeileNr, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    // activated is sent for a choice by the user only. Refilling the list or setting its text
    // inside Charge_Gewaehlt() therefore does not call that method again.
    connect(dbc_ChargenNr, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { mv::vcl::guarded([this, i] { Charge_Gewaehlt(i); }); });
    // the title "Chargen-nummer" of the movements and of both location grids opens the batch
    for (QTableWidget* t : {brLagerBew, grdBestandLagerort, grdInvBestaende})
        connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, t](int spalte) {
            // The stored field name identifies the batch column, so one handler serves three
            // tables in which it stands at different positions: index 4 in the movements, index 1
            // in the two location tables.
            if (t->property(QByteArray("feld") + QByteArray::number(spalte)).toString() != QLatin1String("CHARGENNUMMER"))
                return;
            // The click lands on the header, so the batch comes from the table's current row.
            // Without a current row nothing opens, and an empty cell converts to 0, which
            // Charge_Oeffnen() turns away.
            const int r = t->currentRow();
            if (r >= 0 && t->item(r, spalte))
                mv::vcl::guarded([this, t, r, spalte] { Charge_Oeffnen(t->item(r, spalte)->text().toInt()); });
        });
    // toggled is sent when the button is switched on and when it is switched off, so this one
    // connection keeps the caption right for both kinds.
    connect(rbMaterial, &QRadioButton::toggled, this, [this](bool an) {
        btnTeilAufrufen->setText(an ? QStringLiteral("Material aufrufen") : QStringLiteral("Artikel aufrufen"));
    });
    connect(cbNullBestaende, &QCheckBox::toggled, this, [this] { mv::vcl::guarded([this] { bestaendeLesen(); }); });
    connect(cbErledigteReservierungen, &QCheckBox::toggled, this,
            [this] { mv::vcl::guarded([this] { reservierungenLesen(); }); });
    // A quantity or an order number alone is enough to enable booking; whether the entries are
    // complete and valid is decided later by Manuelle_Buchung_Pruefen(). The lambda is copied into
    // each connection and captures nothing but the form.
    auto buchbar = [this] {
        btnBuchen->setEnabled(!tMenge->text().trimmed().isEmpty() || !edAuftragNr->text().trimmed().isEmpty());
    };
    // The reason is suggested when the entry is finished, not on each keystroke, so a half-typed
    // quantity does not make the selection jump.
    connect(tMenge, &QLineEdit::editingFinished, this, [this, buchbar] {
        Buchungsgrund_Vorschlagen();
        buchbar();
    });
    // textChanged is also sent when the code changes the text. Clearing the fields after a booking
    // thus switches the button off again.
    connect(tMenge, &QLineEdit::textChanged, this, buchbar);
    connect(edAuftragNr, &QLineEdit::textChanged, this, buchbar);
    // No manual booking without a loaded part: anzeigen() opens the panel once m_geladen is set.
    pnlManuelleBuchung->setEnabled(false);
    // "Inventur" is turned off once the rights were noted (FormCreate)
}

// The base class has to run first; after that the stocktaking button follows m_geladen, the same
// rule that anzeigen() applies on each refresh.
void TFLager::FormCreate()
{
    TFSatzfenster::FormCreate();
    m_teilzeile->Freigeben(btnInventur, m_geladen);
}

// Compares number and kind, because an article and a material may carry the same number. It
// refreshes through anzeigen() and does not load the part again, so entries the user has begun in
// the booking fields are kept.
void TFLager::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // a booking of the shown part, from this or another window, shows at
    // once (the notice names the movement; its typed key names the part)
    const aenderung::Lagerbuchung b = aenderung::schluessel<aenderung::Lagerbuchung>(Aenderung);
    if (m_geladen && b.TeileNr == m_teil.TeileNr && b.TeileArt == m_teil.TeileArt)
        anzeigen();
}

TFLager::~TFLager() = default;

// Gives the kind chosen on the form. After a click on the other radio button it can differ from
// m_teil.TeileArt until the part is loaded again, so code that acts on the loaded part uses
// m_teil.
QString TFLager::teileArt() const { return rbMaterial->isChecked() ? QStringLiteral("M") : QStringLiteral("A"); }

// Adds the transfer action to a table's context menu. Qt builds that menu from the widget's
// actions under ActionsContextMenu. The table is the action's parent and owns it; the returned
// pointer serves anzeigen() for enabling it.
QAction* TFLager::umbuchungsmenue(QTableWidget* Tabelle, const char* Name)
{
    auto* a = new QAction(QStringLiteral("Manuelle Umbuchung"), Tabelle);
    a->setObjectName(QLatin1String(Name));
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, Tabelle] { mv::vcl::guarded([this, Tabelle] { Manuelle_Umbuchung(Tabelle); }); });
    Tabelle->addAction(a);
    Tabelle->setContextMenuPolicy(Qt::ActionsContextMenu);
    return a;
}

void TFLager::auswahllistenFuellen()
{
    mv::db::Transaction* t = m_daten->TransactionView;
    // Refills one combo box and keeps the selection by number, not by position, since entries may
    // have been added or moved. Column 0 of the query is the number stored with the entry and
    // column 1 the text shown. If the old number is gone, the first entry is selected.
    auto liste = [t](QComboBox* c, const QString& sql, bool leer) {
        const QVariant alt = c->currentData();
        c->clear();
        // The blank entry carries -1, which btnBuchenClick() understands as nothing chosen.
        if (leer)
            c->addItem(QString(), -1);
        auto q = datenzugriff::abfrage(t, sql);
        q->open();
        for (; !q->eof(); q->next())
            c->addItem(q->field(1).asString(), q->field(0).asInteger());
        q->close();
        const int i = c->findData(alt);
        c->setCurrentIndex(i >= 0 ? i : 0);
    };
    // Must come before the three lists, whose queries run in this transaction.
    datenzugriff::gebunden(t)->ensureActive();
    // Booking reason 2 is left out and so cannot be picked for a manual booking.
    liste(LCLagerBuchungsGrund,
          QStringLiteral("select LBG.NUMMER, LBG.BEZEICHNUNG from LAGERBUCHUNGSGRUND LBG where LBG.NUMMER <> 2 order by "
                         "LBG.NUMMER"),
          true);
    liste(lcPersonal,
          QStringLiteral("select p.PERSNR, trim(coalesce(p.NACHNAME, '')) || ' ' || trim(coalesce(p.VORNAME, '')) from "
                         "PERSONAL p order by p.NACHNAME"),
          true);
    liste(fcTreeCombo_Lagerorte, QStringLiteral("select lo.NUMMER, lo.LAGERORT from LAGERORT lo order by lo.LAGERORT"), true);
}

void TFLager::doShow()
{
    TFSatzfenster::doShow();
    // the setting: 0 scanner, 1 (or none) text, anything else keeps the mode
    const int modus = _dataGlobal ? _dataGlobal->LAGER_MODUS : 1;
    Scannermodus_Setzen(modus == 0 ? true : modus == 1 ? false : Scannermodus());
    mv::vcl::guarded([this] {
        // The lists have to be filled before the part is loaded, because Kopf_Laden() preselects
        // the part's location by searching for its name in fcTreeCombo_Lagerorte.
        auswahllistenFuellen();
        // the part handed over is loaded on the first show only
        const TFormularSchluessel s = m_schluesselGenommen ? TFormularSchluessel() : _Formularschluessel(this);
        // From now on each further show works with an empty key, so the part the user has since
        // moved to is not replaced by the one handed over at the start.
        m_schluesselGenommen = true;
        // Number and kind are both needed. They are written into the head fields first, as loading
        // reads the part from there; a kind other than "M" counts as an article.
        if (!s.Schluessel.isEmpty() && !s.Schluessel_2.isEmpty()) {
            (s.Schluessel_2 == QLatin1String("M") ? rbMaterial : rbArtikel)->setChecked(true);
            tTeileNr->setText(s.Schluessel);
            btnAktualisierenClick();
        }
        pcLager->setCurrentIndex(0);
        if (tTeileNr->text().isEmpty())
            tTeileNr->setFocus();
    });
}

void TFLager::doDestroy()
{
    // Finishes the view transaction while m_daten is still available, before the base class goes
    // on with the destruction.
    fensterbau::abschliessen(m_daten->TransactionView);
    TFSatzfenster::doDestroy();
}

// Handles F2, F6 and F8 and passes other keys to the base class. F8 belongs to the form only while
// the part number has the focus; F6 is consumed even when nothing can be booked.
void TFLager::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F2) {
        args.handled = true;
        Scannermodus_Setzen(!Scannermodus());
        return;
    }
    if (args.key == Qt::Key_F8 && tTeileNr->hasFocus()) {
        args.handled = true;
        mv::vcl::guarded([this] { btnListeClick(); });
        return;
    }
    if (args.key == Qt::Key_F6) {
        args.handled = true;
        // The key obeys the same locks as the button: a stock part must be loaded and a quantity
        // or order number entered.
        if (btnBuchen->isEnabled() && pnlManuelleBuchung->isEnabled())
            mv::vcl::guarded([this] { btnBuchenClick(); });
        return;
    }
    TFSatzfenster::keyDown(args);
}

// The common way to load or reload the part in tTeileNr; bookings, stocktaking, transfers and the
// selection list end here too. Laden() receives the trimmed number and m_geladen tells afterwards
// whether a stock part was found.
void TFLager::btnAktualisierenClick()
{
    Laden(tTeileNr->text().trimmed());
    // the key is the part shown, as it is stored; none when no stock part was found
    const QString gezeigt = m_geladen ? m_teil.TeileNr.trimmed() : QString();
    // Typed and stored spelling can differ. If the key is "x1" and the part comes back as "X1",
    // Kopf_Gezeigt() receives "X1"; if no stock part was found, it receives an empty key.
    if (Schluessel() != gezeigt)
        Kopf_Gezeigt(gezeigt);
}

// Loads the part record and then fills the window. It returns true on each path, also for an empty
// key or a part that was not found; whether a stock part is shown is recorded in m_geladen.
bool TFLager::Kopf_Laden(const QString& Schluessel)
{
    tTeileNr->setText(Schluessel);
    // Locked for the duration of the load, since a message box shown below keeps processing events
    // and a second click could otherwise start another load inside this one.
    m_teilzeile->Freigeben(btnAktualisieren, false);
    // Reset before anything can fail, so a load that breaks off leaves no part marked as loaded
    // and the booking panel closed.
    m_geladen = false;
    pnlManuelleBuchung->setEnabled(false);
    // Enables the button again in its destructor, which covers the early return for an empty key,
    // the normal end and an exception alike.
    struct Wieder {
        TKnopfzeile* z;
        QPushButton* b;
        ~Wieder() { z->Freigeben(b, true); }
    } wieder{m_teilzeile, btnAktualisieren};
    if (Schluessel.isEmpty())
        return true;
    mv::vcl::WaitCursor sanduhr;
    // art goes in as the kind chosen on the form and is read again after the call; the radio
    // buttons are then set from it, so they agree with the kind Teil_Laden() worked with.
    QString art = teileArt(), meldung;
    const TTeilLaden e = m_daten->Teil_Laden(tTeileNr->text(), art, m_teil, meldung);
    (art == QLatin1String("M") ? rbMaterial : rbArtikel)->setChecked(true);
    if (!meldung.isEmpty())
        info(meldung);
    // Only the result Geladen counts as a stock part. With another result the message, if there is
    // one, has been shown and booking stays locked.
    m_geladen = e == TTeilLaden::Geladen;
    if (m_geladen) {
        tTeileNr->setText(m_teil.TeileNr);
        const TErgebnis<QString> ort = m_daten->Lager()->_Lag_Lagerort_Bezeichnung(m_teil.TeileArt, m_teil.TeileNr);
        if (_Ergebnis_Zeigen(ort, QStringLiteral("T_dataLager._Lag_Lagerort_Bezeichnung()"))) {
            // The part's usual location is preselected for the manual booking. The search goes by
            // text, so the name must match an entry of the list exactly.
            const int i = fcTreeCombo_Lagerorte->findText(*ort);
            if (i >= 0)
                fcTreeCombo_Lagerorte->setCurrentIndex(i);
            lblLagerort->setText(*ort);
        }
    }
    anzeigen();
    // Has to follow anzeigen(), which enables the booking panel; a disabled field could not take
    // the focus.
    if (m_geladen) {
        pcLager->setCurrentIndex(0);
        tMenge->setFocus();
    }
    return true;
}

// Shows everything anew from m_teil without reading the part record again. Kopf_Laden() calls it
// after loading and Aenderung_Gemeldet() after a booking. It also runs when no stock part was
// found and then locks booking, stocktaking and the transfer actions.
void TFLager::anzeigen()
{
    lblTeilebezeichnung->setText(m_teil.Bezeichnung);
    if (!m_geladen)
        lblLagerort->clear();
    pnlManuelleBuchung->setEnabled(m_geladen);
    m_teilzeile->Freigeben(btnInventur, m_geladen);
    for (QAction* a : {mi_UmbuchungBewegung, mi_UmbuchungBestand})
        a->setEnabled(m_geladen);
    kennzahlenAnzeigen();
    inventurbestaendeLesen();
    reservierungenLesen();
    umschlagLesen();
    bewegungenLesen();
    bestaendeLesen();
}

// Reads the calculated figures into m_zahlen and shows them. m_zahlen is kept because
// btnBuchenClick() values a booking with its Einheitswert, and m_zahlenGelesen tells whether that
// value may be used.
void TFLager::kennzahlenAnzeigen()
{
    // figures that could not be read are shown empty, not as 0 of the part
    m_zahlen = TLagerKennzahlen();
    // Without a loaded part there is nothing to read, so this does not count as a failure and the
    // labels show the default figures instead of blanks.
    m_zahlenGelesen = true;
    if (m_geladen) {
        const TErgebnis<TLagerKennzahlen> zahlen = m_daten->Kennzahlen(m_teil);
        m_zahlenGelesen = _Ergebnis_Zeigen(zahlen, QStringLiteral("TFLager.kennzahlenAnzeigen"));
        if (m_zahlenGelesen)
            m_zahlen = *zahlen;
    }
    const auto zahl = [this](double v) { return m_zahlenGelesen ? zwei(v) : QString(); };
    // The three limits come from the part record in m_teil, so they appear even when reading the
    // figures has failed.
    lblMindestbestand->setText(zwei(m_teil.MinBestand));
    lblMaximalbestand->setText(zwei(m_teil.MaxBestand));
    lblMeldebestand->setText(zwei(m_teil.MeldeBestand));
    lblLagerbestand->setText(zahl(m_zahlen.Bestand));
    lblReserviert->setText(zahl(m_zahlen.Reserviert));
    lblInFertigung->setText(zahl(m_zahlen.InFertigung));
    lblBestellt->setText(zahl(m_zahlen.Bestellt));
    lblBestellEinheit->setText(m_zahlen.BestellEinheit);
    lblVerfuegbar->setText(zahl(m_zahlen.Verfuegbar));
    lblLagerwertProTeil->setText(zahl(m_zahlen.LagerwertProTeil));
    lblEkWert->setText(zahl(m_zahlen.EkWert));
    lblInventurwert->setText(zahl(m_zahlen.Inventurwert));
    lblKalkEkWert->setText(zahl(m_zahlen.KalkEkWert));
    lblGewicht->setText(zahl(m_zahlen.Gewicht));
}

void TFLager::bewegungenLesen()
{
    mv::db::Query q;
    m_daten->Bewegungen_Oeffnen(&q, m_teil);
    fuellen(brLagerBew, &q);
}

void TFLager::reservierungenLesen()
{
    mv::db::Query q;
    m_daten->Reservierungen_Oeffnen(&q, m_teil, cbErledigteReservierungen->isChecked());
    fuellen(brLagerRes, &q);
    // Deleting needs a row, so an empty list switches the button off.
    btnReservierungLoeschen->setEnabled(brLagerRes->rowCount() > 0);
}

void TFLager::bestaendeLesen()
{
    mv::db::Query q;
    m_daten->Bestaende_Oeffnen(&q, m_teil, cbNullBestaende->isChecked());
    fuellen(grdBestandLagerort, &q);
    // The colour follows the number as displayed, which is read back from the cell: a stock of
    // 0.0004 is shown as "0,000" and counts as zero. Negative stocks become olive, zero stocks
    // grey. An empty cell parses to 0 as well.
    for (int r = 0; r < grdBestandLagerort->rowCount(); ++r) {
        const double b = QLocale(QLocale::German).toDouble(grdBestandLagerort->item(r, 2)->text());
        if (b < 0 || b == 0)
            grdBestandLagerort->item(r, 2)->setForeground(b < 0 ? QColor(128, 128, 0) : QColor(Qt::gray));
    }
}

void TFLager::inventurbestaendeLesen()
{
    mv::db::Query q;
    m_daten->Inventurbestaende_Oeffnen(&q, m_teil);
    fuellen(grdInvBestaende, &q);
}

// Reads the movements a second time as raw dates and quantities instead of using the texts of
// brLagerBew, and leaves the grouping into months to _Lagerumschlag_Berechnen(). The inner block
// ends the query before the calculation starts.
void TFLager::umschlagLesen()
{
    QList<TUmschlagBewegung> bewegungen;
    {
        mv::db::Query q;
        m_daten->Bewegungen_Oeffnen(&q, m_teil);
        for (; !q.eof(); q.next())
            bewegungen.append({q.fieldByName(QStringLiteral("DATUM")).asDateTime(),
                               q.fieldByName(QStringLiteral("MENGE")).asDouble()});
        q.close();
    }
    const TLagerumschlag u = _Lagerumschlag_Berechnen(bewegungen);
    sgLagerumschlag->setRowCount(int(u.Zeilen.size()));
    for (int r = 0; r < u.Zeilen.size(); ++r) {
        const TUmschlagZeile& z = u.Zeilen[r];
        const QStringList texte = {z.Monat, _Umschlag_Zahl(z.Zugang), _Umschlag_Zahl(z.Abgang)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Sum rows get a grey background. As the background is fixed, the text colour is fixed
            // too, so the table stays readable whatever colours the desktop uses.
            item->setBackground(z.Summe ? QColor(192, 192, 192) : QColor(Qt::white));
            item->setForeground(QColor(Qt::black));
            sgLagerumschlag->setItem(r, c, item);
        }
    }
}

// Picks the booking reason from the sign of the quantity: "-5" selects the first entry starting
// with "lagerabgang", "5" or "0" the first starting with "lagerzugang", ignoring upper and lower
// case. It replaces a reason chosen earlier; without a matching entry the selection stays.
void TFLager::Buchungsgrund_Vorschlagen()
{
    if (tMenge->text().trimmed().isEmpty())
        return;
    double menge = 0;
    TLagerformDaten::Menge_Lesen(tMenge->text(), menge);
    const QString name = menge >= 0 ? QStringLiteral("lagerzugang") : QStringLiteral("lagerabgang");
    for (int i = 0; i < LCLagerBuchungsGrund->count(); ++i)
        if (LCLagerBuchungsGrund->itemText(i).toLower().startsWith(name)) {
            LCLagerBuchungsGrund->setCurrentIndex(i);
            return;
        }
}

// Collects the entries, has them checked, books, clears the fields and reloads the part. Until the
// check is passed each exit leaves the entries in place, so the user can correct them.
void TFLager::btnBuchenClick()
{
    TManuelleBuchung e;
    e.Menge = tMenge->text();
    e.Bemerkung = tBemerkung->text();
    // The blank entry's -1 becomes 0 here and for the person below, whereas a missing location
    // stays -1.
    e.Buchungsgrund = qMax(0, LCLagerBuchungsGrund->currentData().toInt());
    e.Person = lcPersonal->currentData().toInt() > 0 ? lcPersonal->currentText() : QString();
    e.PersonalNr = qMax(0, lcPersonal->currentData().toInt());
    e.AuftragNr = edAuftragNr->text();
    e.Position = edAufpos->text();
    e.LagerortNr = fcTreeCombo_Lagerorte->currentData().isValid() ? fcTreeCombo_Lagerorte->currentData().toInt() : -1;
    e.ChargenNr = dbc_ChargenNr->currentText();
    e.Charge = tCharge->text();
    // the booking's value is the unit value of the figures: read again when it could not be
    if (!m_zahlenGelesen) {
        kennzahlenAnzeigen();
        if (!m_zahlenGelesen)
            return;
    }
    TLagerbewegung b;
    // Checks the raw texts and fills b with the movement to book. An empty message means the
    // entries were accepted.
    const QString meldung = m_daten->Manuelle_Buchung_Pruefen(e, m_teil, m_zahlen.Einheitswert, b);
    if (!meldung.isEmpty()) {
        info(meldung);
        // The comparison needs the exact wording that the check returns. If that message is
        // changed there, it must be changed here as well, or the focus no longer moves to the
        // location.
        if (e.LagerortNr < 0 && meldung == QLatin1String("Bitte geben Sie einen Lagerort an."))
            fcTreeCombo_Lagerorte->setFocus();
        return;
    }
    transaktionBehalten(m_daten->TransactionView);
    const QString routine = QStringLiteral("TFLager.btnBuchenClick()");
    _Ergebnis_Zeigen(_Mit_Rueckfrage(
                         [&](bool ja) -> TErgebnis<int> {
                             // The user's answer must be in b before the location check and the
                             // booking read it; b is captured by reference for this. A failed
                             // location check returns its error at once and nothing is booked.
                             b.NegativBestaetigt = ja;
                             if (const TErgebnis<> ort = m_daten->Ort_Pruefen(b); !ort)
                                 return ort;
                             return m_daten->Lager()->_Lagerbuchung(nullptr, b);
                         },
                         routine),
                     routine);
    // Emptying quantity and order number disables the booking button through textChanged, so
    // pressing F6 again does not book the same movement twice.
    for (QLineEdit* l : {tMenge, edAuftragNr, edAufpos, tCharge, tBemerkung})
        l->clear();
    lcPersonal->setCurrentIndex(0);
    LCLagerBuchungsGrund->setCurrentIndex(0);
    dbc_ChargenNr->setCurrentText(QString());
    // The location is not reset above because this reload preselects the part's own location
    // again.
    btnAktualisierenClick();
}

void TFLager::btnReservierungErzeugenClick()
{
    // The texts are passed on as typed and the data class checks them. An empty message means
    // success; otherwise the entries stay for correction and the list is not read again.
    const QString meldung =
        m_daten->Reservierung_Anlegen(edResMenge->text(), edResAuftrag->text(), edResAufpos->text(), m_teil);
    if (!meldung.isEmpty()) {
        info(meldung);
        return;
    }
    reservierungenLesen();
    for (QLineEdit* l : {edResMenge, edResAuftrag, edResAufpos})
        l->clear();
}

void TFLager::btnReservierungLoeschenClick()
{
    // The current row is taken before the question appears, and without one nothing is asked. The
    // record to delete is then identified by the number in hidden column 9.
    const int r = brLagerRes->currentRow();
    if (r < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die ausgewählte Reservierung löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    m_daten->Reservierung_Loeschen(brLagerRes->item(r, 9)->text().toInt());
    reservierungenLesen();
}

void TFLager::btnLagerbestandZuteilenClick()
{
    // The part number comes first and the kind second here, while _Lag_Lagerort_Bezeichnung()
    // takes the kind first. Keep an eye on the order when changing either call.
    _Ergebnis_Zeigen(m_daten->Lager()->_Lagerbestand_Zuteilen(m_teil.TeileNr, m_teil.TeileArt),
                     QStringLiteral("_LAGERBESTAND_ZUTEILEN"));
}

void TFLager::btnInventurClick()
{
    if (tTeileNr->text().trimmed().isEmpty()) {
        info(QStringLiteral("Bitte geben Sie eine Teilenummer an,\r\nbevor Sie eine Inventurbuchung ausführen."));
        return;
    }
    // A number may be entered whose part is not a stock part. Only a loaded part supplies the
    // location and price that the stocktaking booking is opened with.
    if (!m_geladen) {
        info(QStringLiteral("Der gewählte Artikel ist kein Lagerteil.\r\nEs kann hierfür keine Inventurbuchung\r\n"
                            "ausgeführt werden."));
        return;
    }
    _Inventurbuchung_Oeffnen(this, 0, m_teil.TeileNr, m_teil.TeileArt, 0, m_teil.LagerortNr, 0, m_teil.Inventurpreis,
                             QStringLiteral("Inventur"));
    btnAktualisierenClick();
}

// Works with the number and kind on the form and not with m_teil, so a part that is not kept in
// stock can be opened as well.
void TFLager::teilAufrufen()
{
    const QString nr = tTeileNr->text().trimmed();
    if (nr.isEmpty())
        return;
    if (rbMaterial->isChecked())
        _Material_Oeffnen_Text(nr);
    else
        _Artikel_Oeffnen(nr, -1, -1);
}

namespace {
bool g_lagerScannermodus = false;  // one mode for every open stock form
} // namespace

bool TFLager::Scannermodus() { return g_lagerScannermodus; }

// The one place that writes the shared flag, so this window's mode label changes together with it.
void TFLager::Scannermodus_Setzen(bool An)
{
    g_lagerScannermodus = An;
    lblModus->setText(An ? QStringLiteral("Scanner") : QStringLiteral("Text"));
}

// In scanner mode a capital prefix letter sends the scanned code to its field, wherever the focus
// is. Scanning "X4711" checks Artikel, empties tTeileNr and moves the focus there, so "4711" lands
// in it. "M" does the same for a material, "F" and "A" fill the order number and "P" the position.
// Lower-case letters pass through as ordinary input.
void TFLager::keyPress(mv::vcl::KeyPressArgs& args)
{
    if (g_lagerScannermodus) {
        QLineEdit* ziel = nullptr;
        switch (args.key.unicode()) {
        case 'X':
        case 'M':
            (args.key == QLatin1Char('X') ? rbArtikel : rbMaterial)->setChecked(true);
            ziel = tTeileNr;
            break;
        case 'F':
        case 'A':
            ziel = edAuftragNr;
            break;
        case 'P':
            ziel = edAufpos;
            break;
        default:
            break;
        }
        if (ziel) {
            // Clearing the key swallows the prefix, so it does not become part of the number. The
            // old content is removed too, otherwise the scanned digits would be added to it.
            args.key = QChar();
            ziel->clear();
            ziel->setFocus();
            return;
        }
    }
    TFSatzfenster::keyPress(args);
}

void TFLager::btnBestellungenClick()
{
    // the purchase positions of the part, in the purchasing area's overview
    _Bestelluebersicht_Oeffnen(tTeileNr->text().trimmed());
}

// Opens the transfer dialog for the row current in the given table and reloads the part
// afterwards, so both tables show the new stocks.
void TFLager::Manuelle_Umbuchung(QTableWidget* Tabelle)
{
    if (!m_geladen)
        return;
    const int zeile = Tabelle->currentRow();
    // The location number sits in the first cell of the row, where fuellen() stored it. -1 is
    // passed on when no row is current or the record has no location.
    const int ort = zeile >= 0 && Tabelle->item(zeile, 0) ? Tabelle->item(zeile, 0)->data(Qt::UserRole).toInt() : -1;
    auto* dialog = mv::vcl::createForm<TFLager_UmbuchungLagerort>(_Hauptfenster());
    dialog->_Setzen(tTeileNr->text().trimmed(), teileArt(), ort);
    dialog->showModal();
    dialog->free();
    btnAktualisierenClick();
}

void TFLager::btnListeClick()
{
    const bool material = rbMaterial->isChecked();
    const QString klasse = material ? QStringLiteral("TFMatlist") : QStringLiteral("TFArtListe");
    // The list classes are created by name through the register. If this program does not contain
    // the class, the user is told so and nothing is created.
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    // each list is made once, owned by the main window, and kept
    mv::vcl::Form* liste = Formularregister().letzteInstanz(klasse);
    if (!liste)
        liste = Formularregister().erzeugen(klasse, _Hauptfenster());
    if (!liste)
        return;
    // the list stays for the next call
    const QString nr = _Auswahl_Modal(liste, false).Nummer.trimmed();
    // An empty number means nothing was chosen; the part on display then stays untouched.
    if (nr.isEmpty())
        return;
    tTeileNr->setText(nr);
    btnAktualisierenClick();
}

void TFLager::Chargenliste_Fuellen()
{
    // The batch data object is created on first use and then kept, here and in Charge_Gewaehlt(),
    // whichever of the two runs first.
    if (!m_chargen)
        m_chargen = new T_dataChargen(this);
    chargenauswahl::Fuellen(dbc_ChargenNr, m_chargen, tTeileNr->text());
}

// Entries up to and including chargenauswahl::Trenner are commands or the separator, those after
// it are batch numbers. Both kinds end the same way: batch number into the box, the supplier's
// number into tCharge.
void TFLager::Charge_Gewaehlt(int Index)
{
    if (!m_chargen)
        m_chargen = new T_dataChargen(this);
    int nr = -1;
    if (Index <= chargenauswahl::Trenner) {
        // Activating an entry puts its caption into the edit line. It is removed at once, so a
        // command's caption is not left behind as a batch number when the user cancels.
        dbc_ChargenNr->setEditText(QString());
        if (Index == chargenauswahl::Neu) {
            nr = chargenauswahl::Neue_Charge(TFChargen::Create_Teil(this, true, tCharge->text(), teileArt(),
                                                                    tTeileNr->text().trimmed(), -1, 0, nullptr));
        } else if (Index == chargenauswahl::Auswaehlen) {
            if (!_Chargenliste_Auswahl(this, tTeileNr->text().trimmed(), nr))
                nr = -1;
        }
        // Covers a cancelled dialog and a click on the separator, for which nr is still -1. The
        // batch field stays empty.
        if (nr <= 0)
            return;
    } else {
        bool ok = false;
        nr = dbc_ChargenNr->itemText(Index).toInt(&ok);
        if (!ok)
            return;
    }
    // After a batch was created or picked from the list window the entries are read again so that
    // it can appear among them. This comes before the text is set, as refilling the box could
    // change its edit line.
    if (Index <= chargenauswahl::Auswaehlen)
        Chargenliste_Fuellen();
    dbc_ChargenNr->setEditText(QString::number(nr));
    tCharge->setText(m_chargen->_Get_ChargenNr_Lieferant(nr));
}

void TFLager::Charge_Oeffnen(int ChargenNr)
{
    // Rows without a batch arrive here as 0, because an empty cell text converts to 0.
    if (ChargenNr <= 0)
        return;
    TFChargen* f = TFChargen::Create_Teil(this, false, QString(), QString(), QString(), ChargenNr, 1, nullptr);
    // Shown without waiting, so the stock form stays usable beside the batch window.
    f->show();
}
