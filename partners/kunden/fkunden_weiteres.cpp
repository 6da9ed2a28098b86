// The customer form's tab group "Weiteres": the further master data of the
// current customer, every field bound to the customer list.
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "components/util/colors.h"
#include "admin/settings/rasterhilfen.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "partners/kunden/fensterteile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "partners/kunden/fkunden.h"
#include "partners/kunden/kundenstamm.h"
#include "partners/kunden/vertreter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the picks whose entries come from the database: field, statement (text,
// key[, first name for the agents])
struct TAuswahlliste {
    // Object name of the combo box. auswahllistenFuellen() finds the box through it, so it must
    // match the name given in weiteresAufbauen() letter for letter; an entry without a matching
    // box is passed over.
    const char* name;
    const char* feld;
    // Two columns are read as text and key. Three columns are read as last name, first name and
    // key, so the column order matters more than the column names.
    const char* sql;
};
// Boxes with fixed entries, such as the ABC ratings, are missing here because they get their items
// when they are built. dbc_Konsignationslager is missing because its entries depend on the current
// customer.
const TAuswahlliste kAuswahllisten[] = {
    {"dbc_Sprache", "SPRACHE", "select s.BEZEICHNUG, s.KENNZEICH from SPRACHE s order by s.BEZEICHNUG"},
    {"dbc_Gruppe", "GRUPPE", "select g.BEZEICHNUNG, g.KENNZEICH from GRUPPE g order by g.KENNZEICH"},
    {"dbc_Vertreter", "VERTRETERNR", "Select Nachname, Vorname, Nummer from Vertreter order by Nachname, Vorname"},
    {"dbc_ZustaendigAV", "ZUSTAENDIG_AV", "select Name, Nummer from Userdaten order by Name"},
    {"dbc_ZustaendigFertigung", "ZUSTAENDIG_FERTIGUNG", "select Name, Nummer from Userdaten order by Name"},
    {"dbc_ZustaendigKalkulation", "ZUSTAENDIG_KALK", "select Name, Nummer from Userdaten order by Name"},
    {"dbc_ZustaendigVerkauf", "ZUSTAENDIG_VERKAUF", "select Name, Nummer from Userdaten order by Name"},
    {"dbc_Lieferbedingung", "LIEFERBEDNR", "select lb.BEZEICHNUNG, lb.NUMMER from LIEFERBED lb order by lb.NUMMER"},
    {"dbc_Versandart", "VERSANDARTNR", "select va.BEZEICHNUNG, va.NUMMER from VERSANDARTEN va order by va.NUMMER"},
    {"dbc_Zahlungsziel", "ZAHLZIELNR", "select BEZEICHNUNG, NUMMER from ZAHLUNGSZIELE order by NUMMER"},
    {"dbc_Waehrung", "WAEHRUNGNR", "select BEZEICHNUNG, NUMMER from WAEHRUNG order by BEZEICHNUNG"},
};

// Creates a named combo box and binds it to a field of the data source. An entry can carry a text
// and a key with a tab between them, as in "berechnen wie Auftrag\tJ".
mv::vcl::DBComboBox* auswahl(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld,
                             const QStringList& eintraege = {})
{
    auto* c = benannt(new mv::vcl::DBComboBox(eltern), name);
    // Without entries the box stays empty for now; auswahllistenFuellen() or
    // _Konsignationslager_Fuellen() supplies them later under the same object name or through the
    // member.
    if (!eintraege.isEmpty())
        c->setItems(eintraege);
    c->bind(ds, QLatin1String(feld));
    return c;
}

mv::vcl::DBMemo* memo(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld)
{
    auto* m = benannt(new mv::vcl::DBMemo(eltern), name);
    m->bind(ds, QLatin1String(feld));
    return m;
}

} // namespace

// Builds the pages and connects their signals, but loads no pick lists. It has to run before
// auswahllistenFuellen() and _ZusatzInfo_Anwenden(), since both look up the widgets by the object
// names given here. dsKunden must already be set, because the fields are bound to it as they are
// created.
void TFKunden::weiteresAufbauen(QWidget* eltern)
{
    pc_Weiteres = benannt(new QTabWidget(eltern), "pc_Weiteres");
    // Adds a tab and returns the content widget inside it, not the page itself. The ts_ name stays
    // on the page, which is what currentWidget() delivers in the tab change handler below.
    const auto seite = [this](const char* name, const QString& titel) {
        auto* s = benannt(new QWidget(pc_Weiteres), name);
        pc_Weiteres->addTab(s, titel);
        // the page's fields go onto its rolling content
        return kundenfenster::seiteninhalt(s);
    };
    // The empty first entry lets the user take a rating back. Both ABC boxes on the next page
    // share this list.
    const QStringList abc = {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};

    // "Allgemeines"
    {
        QWidget* s = seite("ts_Allgemeines", QStringLiteral("Allgemeines"));
        auto* g = new QGridLayout(s);
        g->addWidget(new QLabel(QStringLiteral("Anrede"), s), 0, 0);
        g->addWidget(fensterbau::dbFeld(s, "dbe_Anrede", dsKunden, "ANREDE"), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("E-Mail"), s), 1, 0);
        g->addWidget(fensterbau::dbFeld(s, "dbe_EMail", dsKunden, "EMAIL"), 1, 1);
        btn_EMail = mv::vcl::button(s, QStringLiteral("btn_EMail"), QStringLiteral("@"), QStringLiteral("E-Mail senden"));
        g->addWidget(btn_EMail, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Internet"), s), 2, 0);
        g->addWidget(fensterbau::dbFeld(s, "dbe_Internet", dsKunden, "WEBADRESSE"), 2, 1);
        btn_Internet = mv::vcl::button(s, QStringLiteral("btn_Internet"), QStringLiteral("www"),
                                       QStringLiteral("Internetadresse öffnen"));
        g->addWidget(btn_Internet, 2, 2);
        g->addWidget(new QLabel(QStringLiteral("Sprache"), s), 3, 0);
        g->addWidget(auswahl(s, "dbc_Sprache", dsKunden, "SPRACHE"), 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Gruppe"), s), 4, 0);
        g->addWidget(auswahl(s, "dbc_Gruppe", dsKunden, "GRUPPE"), 4, 1);
        g->addWidget(new QLabel(QStringLiteral("Erfasst am"), s), 0, 3);
        auto* erfasst = fensterbau::dbFeld(s, "dbe_Erfasst", dsKunden, "DATUM_ERFASST");
        // The date of entry is for display; unlike "Kunde seit" it can't be typed over.
        erfasst->setReadOnly(true);
        g->addWidget(erfasst, 0, 4);
        g->addWidget(new QLabel(QStringLiteral("Kunde seit"), s), 1, 3);
        g->addWidget(fensterbau::dbFeld(s, "dbe_KundeSeit", dsKunden, "DATUM_KUNDE"), 1, 4);
        g->addWidget(new QLabel(QStringLiteral("Diverser Kunde"), s), 2, 3);
        g->addWidget(fensterbau::haken(s, "dbc_DiverserKunde", QStringLiteral("(Kennzeichen für Schnellangebot)"),
                                       dsKunden, "DIVERSER_KUNDE"),
                     2, 4);
        g->addWidget(new QLabel(QStringLiteral(" Weihnachtspräsent "), s), 3, 3);
        auto* weih = new QHBoxLayout;
        weih->addWidget(fensterbau::haken(s, "dbc_Weihnachtskarte", QStringLiteral("Karte"), dsKunden,
                                          "KUNDE_WEIHNACHTSKARTE"));
        weih->addWidget(fensterbau::haken(s, "dbc_Weihnachtsgeschenk", QStringLiteral("Geschenk"), dsKunden,
                                          "KUNDE_WEIHNACHTSGESCHENK"));
        g->addLayout(weih, 3, 4);
        pnl_Farbe = benannt(new QLabel(s), "pnl_Farbe");
        // A label doesn't paint its own background by default. Without this the Window colour that
        // farbeAnzeigen() puts into the palette would not show.
        pnl_Farbe->setAutoFillBackground(true);
        // The label has no text and so hardly any size of its own; the minimum keeps the colour
        // patch visible.
        pnl_Farbe->setMinimumSize(40, 20);
        btn_Farbauswahl = mv::vcl::button(s, QStringLiteral("btn_Farbauswahl"), QStringLiteral("&Farbauswahl"));
        btn_Umsatz = mv::vcl::button(s, QStringLiteral("btn_Umsatz"), QStringLiteral("Umsatz"));
        auto* farbe = new QHBoxLayout;
        farbe->addWidget(pnl_Farbe);
        farbe->addWidget(btn_Farbauswahl);
        farbe->addStretch(1);
        farbe->addWidget(btn_Umsatz);
        // Spans columns 3 and 4, so that patch and buttons use the width of both the label and the
        // field column.
        g->addLayout(farbe, 4, 3, 1, 2);
        // Row 5 holds nothing and takes up the spare height, which keeps rows 0 to 4 together at
        // the top.
        g->setRowStretch(5, 1);
    }
    // "Zuständigkeit"
    {
        QWidget* s = seite("ts_Zustaendigkeit", QStringLiteral("Zuständigkeit"));
        auto* f = new QFormLayout(s);
        f->addRow(QStringLiteral("Vertreter"), auswahl(s, "dbc_Vertreter", dsKunden, "VERTRETERNR"));
        f->addRow(QStringLiteral("Arbeitsvorbereitung"), auswahl(s, "dbc_ZustaendigAV", dsKunden, "ZUSTAENDIG_AV"));
        f->addRow(QStringLiteral("Fertigung"), auswahl(s, "dbc_ZustaendigFertigung", dsKunden, "ZUSTAENDIG_FERTIGUNG"));
        f->addRow(QStringLiteral("Kalkulation"), auswahl(s, "dbc_ZustaendigKalkulation", dsKunden, "ZUSTAENDIG_KALK"));
        f->addRow(QStringLiteral("Verkauf"), auswahl(s, "dbc_ZustaendigVerkauf", dsKunden, "ZUSTAENDIG_VERKAUF"));
        f->addRow(QStringLiteral("ABC-Einstufung des Kunden"), auswahl(s, "dbc_ABC", dsKunden, "ABC", abc));
        f->addRow(QStringLiteral("Unsere ABC-Einstufung des Kunden"),
                  auswahl(s, "dbc_ABC_Kunde", dsKunden, "ABC_KUNDE", abc));
    }
    // "Abwicklung"
    {
        QWidget* s = seite("ts_Abwicklung", QStringLiteral("Abwicklung"));
        auto* f = new QFormLayout(s);
        f->addRow(QStringLiteral("Berechnung von Reklamationen"),
                  auswahl(s, "dbc_Reklamation", dsKunden, "REKLAMATION_BERECHNEN",
                          {QStringLiteral("nicht berechnen\tN"), QStringLiteral("berechnen wie Auftrag\tJ")}));
        f->addRow(QStringLiteral("Lieferbedingung"), auswahl(s, "dbc_Lieferbedingung", dsKunden, "LIEFERBEDNR"));
        f->addRow(QStringLiteral("Versandart"), auswahl(s, "dbc_Versandart", dsKunden, "VERSANDARTNR"));
        // the transfer mark of the outside planning system: "Aktualisieren" sends
        // the customer again
        f->addRow(QStringLiteral("ZorIrevu"), auswahl(s, "dbc_ZorIrevu", dsKunden, "PLANFAUSERKZ",
                                                      {QStringLiteral("Aktualisieren"), QStringLiteral("OK")}));
        auto* debitor = fensterbau::dbFeld(s, "dbe_DebitorNr", dsKunden, "DEBITORNR");
        // Digits only, and the star also admits an empty field. That matters for the check below:
        // QLineEdit sends editingFinished on acceptable input, so clearing the number triggers it
        // too. The number is handled as text, so leading zeros pass. The validator belongs to the
        // field and is deleted with it.
        debitor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), debitor));
        f->addRow(QStringLiteral("Debitor-Nr."), debitor);
        f->addRow(QStringLiteral("Unsere Lief.Nr."), fensterbau::dbFeld(s, "dbe_UnsereLiefNr", dsKunden, "LIEFERANT"));
        f->addRow(QStringLiteral("Ust-Ident-Nr."), fensterbau::dbFeld(s, "dbe_UstIdent", dsKunden, "UST_IDENT"));
        // "Keine Angabe" has nothing after its tab, which makes it the entry with an empty key.
        // The other two have no tab and thus no separate key.
        f->addRow(QStringLiteral("Bewertung Versandtermin"),
                  auswahl(s, "dbc_Versandtermin", dsKunden, "VERSANDTERMIN",
                          {QStringLiteral("Keine Angabe\t"), QStringLiteral("Termin ist Versandtermin"),
                           QStringLiteral("Termin ist eintreffend beim Kunden")}));
        auto* bestpos = new QHBoxLayout;
        bestpos->addWidget(new QLabel(QStringLiteral("Startwert:"), s));
        bestpos->addWidget(fensterbau::dbFeld(s, "dbe_BestPosStartwert", dsKunden, "BESTPOSSTARTWERT"));
        bestpos->addWidget(new QLabel(QStringLiteral("Schrittweite:"), s));
        bestpos->addWidget(fensterbau::dbFeld(s, "dbe_BestPosSchrittweite", dsKunden, "BESTPOSSCHRITTWEITE"));
        f->addRow(QStringLiteral("Bestellposition"), bestpos);
        f->addRow(QString(), fensterbau::haken(s, "dbc_Komplettlieferung", QStringLiteral("Komplettlieferung"), dsKunden,
                                               "KOMPLETTLIEFERUNG"));
        // Runs when the user leaves the field or presses Return, not on each keystroke. The
        // outcome is handed to _Hinweis_Zeigen(); the handler itself neither changes the text nor
        // puts the focus back.
        connect(debitor, &QLineEdit::editingFinished, this,
                [debitor] {
                    mv::vcl::guarded([debitor] { _Hinweis_Zeigen(kundenstamm::_Debitornummer_Pruefen(debitor->text())); });
                });
    }
    // "Zahlungsverkehr"
    {
        QWidget* s = seite("ts_Zahlungsverkehr", QStringLiteral("Zahlungsverkehr"));
        auto* f = new QFormLayout(s);
        f->addRow(QStringLiteral("Zahlungsziel"), auswahl(s, "dbc_Zahlungsziel", dsKunden, "ZAHLZIELNR"));
        f->addRow(QStringLiteral("Währung"), auswahl(s, "dbc_Waehrung", dsKunden, "WAEHRUNGNR"));
        f->addRow(QStringLiteral("Kreditlimit"), fensterbau::dbFeld(s, "dbe_Kreditlimit", dsKunden, "KREDLIMIT"));
        f->addRow(QStringLiteral("Bankname"), fensterbau::dbFeld(s, "dbe_Bankname", dsKunden, "BANKNAME"));
        f->addRow(QStringLiteral("Bankleitzahl"), fensterbau::dbFeld(s, "dbe_Bankleitzahl", dsKunden, "BANKBLZ"));
        f->addRow(QStringLiteral("Kontonummer"), fensterbau::dbFeld(s, "dbe_Kontonummer", dsKunden, "BANKKONTO"));
        auto* iban = fensterbau::dbFeld(s, "dbe_IBAN", dsKunden, "BANK_IBAN");
        // 34 characters is the longest IBAN the standard allows. Blanks count as well: a German
        // IBAN of 22 characters typed in groups of four takes 27 places and still fits.
        iban->setMaxLength(34);
        f->addRow(QStringLiteral("IBAN"), iban);
        f->addRow(QString(), new QLabel(QStringLiteral("(maximal 34 Zeichen)"), s));
        auto* bic = fensterbau::dbFeld(s, "dbe_BIC", dsKunden, "BANK_BIC");
        // A BIC has 8 characters, or 11 with the branch code. The limit covers the upper end; the
        // lower one is told to the user by the label underneath.
        bic->setMaxLength(11);
        f->addRow(QStringLiteral("BIC"), bic);
        f->addRow(QString(), new QLabel(QStringLiteral("(8 bis maximal 11 Zeichen)"), s));
    }
    // "Rechnungsversand"
    {
        QWidget* s = seite("ts_Rechnungsversand", QStringLiteral("Rechnungsversand"));
        auto* f = new QFormLayout(s);
        f->addRow(QString(), fensterbau::haken(s, "dbc_RechnungEMail", QStringLiteral("Rechnung per E-Mail"), dsKunden,
                                               "RECHNUNG_EMAIL"));
        f->addRow(QStringLiteral("E-Mail-Adresse für Rechnungsversand"),
                  fensterbau::dbFeld(s, "dbe_RechnungEMailAdresse", dsKunden, "RECHNUNG_EMAIL_ADRESSE"));
    }
    // "Konsignation"
    {
        QWidget* s = seite("ts_Konsignation", QStringLiteral("Konsignation"));
        auto* f = new QFormLayout(s);
        f->addRow(QString(), fensterbau::haken(s, "dbc_Konsignationskunde", QStringLiteral("Konsignationskunde"), dsKunden,
                                               "KONSIGNATIONSKUNDE"));
        // Kept as a member because _Konsignationslager_Fuellen() replaces its entries for the
        // customer at hand, outside the general filling of the lists.
        dbc_Konsignationslager = auswahl(s, "dbc_Konsignationslager", dsKunden, "LAGERORTNR_KONSIGNATION");
        f->addRow(QStringLiteral("Standard-Konsignationslagerplatz"), dbc_Konsignationslager);
    }
    // "Zusatzinformationen"
    {
        QWidget* s = seite("ts_Zusatzinformationen", QStringLiteral("Zusatzinformationen"));
        auto* l = new QHBoxLayout(s);
        // Builds two like columns whose object names differ only in the final digit, or in the
        // digit before "_Hinweis". _ZusatzInfo_Anwenden() puts these names together again from the
        // number, so a renamed widget has to be changed there too. The title stays empty until
        // that method sets it.
        for (int n = 1; n <= 2; ++n) {
            auto* spalte = new QVBoxLayout;
            auto* kopf = new QHBoxLayout;
            auto* titel = benannt(new QLabel(s), n == 1 ? "lbl_ZusatzInfo1" : "lbl_ZusatzInfo2");
            auto* knopf = mv::vcl::button(s, n == 1 ? QStringLiteral("btn_ZusatzInfo1") : QStringLiteral("btn_ZusatzInfo2"),
                                          QStringLiteral("Aktivieren"));
            kopf->addWidget(titel, 1);
            kopf->addWidget(knopf);
            spalte->addLayout(kopf);
            auto* feld = memo(s, n == 1 ? "dbm_ZusatzInfo1" : "dbm_ZusatzInfo2", dsKunden,
                              n == 1 ? "ZUSATZINFO1" : "ZUSATZINFO2");
            spalte->addWidget(feld, 1);
            // Explains how to activate the field; _ZusatzInfo_Anwenden() hides it once the field
            // has a name.
            auto* hinweis = benannt(new QLabel(QStringLiteral("Dieses Feld kann für weitere Zusatzinformationen genutzt "
                                                              "werden. Indem Sie diesem Feld eine Bezeichnung geben, "
                                                              "aktivieren Sie das Feld für zukünftige Eingaben."),
                                               s),
                                    n == 1 ? "pnl_ZusatzInfo1_Hinweis" : "pnl_ZusatzInfo2_Hinweis");
            hinweis->setWordWrap(true);
            spalte->addWidget(hinweis);
            l->addLayout(spalte);
            // n is captured by value: the click comes long after the loop has ended, when a
            // reference to its counter would no longer be valid.
            connect(knopf, &QPushButton::clicked, this, [this, n] { mv::vcl::guarded([this, n] { _ZusatzInfo_Benennen(n); }); });
        }
    }

    connect(btn_Farbauswahl, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Farbauswahl(); }); });
    connect(btn_Umsatz, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Umsatz(); }); });
    // Connected after all pages are in place, because QTabWidget already sends currentChanged when
    // the first tab is added. The storage places are read again each time the user switches to the
    // page; a change of customer alone does not send this signal.
    connect(pc_Weiteres, &QTabWidget::currentChanged, this, [this](int) {
        mv::vcl::guarded([this] {
            // The page is recognised by its object name, not its index, so tabs can be moved or
            // inserted without touching this. currentWidget() is null when there are no tabs.
            if (pc_Weiteres->currentWidget() && pc_Weiteres->currentWidget()->objectName() == QLatin1String("ts_Konsignation"))
                _Konsignationslager_Fuellen();
        });
    });
}

// Fills the database-backed boxes and the country column of both address grids in one pass over
// ta_Filter. The boxes and the grids must exist by then. An exception ends the whole pass: lists
// set before it stay filled, later ones are not reached.
void TFKunden::auswahllistenFuellen()
{
    try {
        mv::db::Transaction* t = ta_Filter;
        datenzugriff::gebunden(t);
        // The transaction may already be running; starting it is left out in that case and the
        // queries join it.
        if (!t->active())
            t->start();
        for (const TAuswahlliste& a : kAuswahllisten) {
            // A box that isn't found costs nothing, as its statement is not run at all.
            auto* c = findChild<mv::vcl::DBComboBox*>(QLatin1String(a.name));
            if (!c)
                continue;
            // A lone tab is an entry with empty text and empty key, so each of these boxes offers
            // a blank choice at the top.
            QStringList eintraege = {QStringLiteral("\t")};
            auto q = datenzugriff::abfrage(t, QLatin1String(a.sql));
            for (q->open(); !q->eof(); q->next()) {
                // Both parts are trimmed, otherwise padding blanks from the database would become
                // part of the key.
                QString text = q->field(0).asString().trimmed();
                QString key = q->field(1).asString().trimmed();
                // Three columns mark the agents' statement. Column 1 is then the first name, so
                // the key taken from it above is replaced by column 2. A row with last name, first
                // name and 17 yields the display name built by _Anzeigename() and the key "17".
                if (q->fieldCount() == 3) {
                    text = TVertreterDienst::_Anzeigename(text, q->field(1).asString());
                    key = q->field(2).asString().trimmed();
                }
                // A group row with "Handel" and "H" becomes "Handel\tH", the same form as the
                // fixed entries.
                eintraege << text + QLatin1Char('\t') + key;
            }
            q->close();
            c->setItems(eintraege);
        }
        // the country of an address picked from the country list
        QStringList laender;
        // Built like the box entries, but without the blank one at the top.
        auto l = datenzugriff::abfrage(t, QStringLiteral("select BEZEICHNUNG, KENNZEICH from LAND order by BEZEICHNUNG"));
        for (l->open(); !l->eof(); l->next())
            laender << l->field(0).asString().trimmed() + QLatin1Char('\t') + l->field(1).asString().trimmed();
        l->close();
        // Both grids get the same list for their LAND column, so the countries are read just once.
        for (mv::comp::TwowDBGrid* g : {grd_Lieferadressen, grd_Rechnungsadressen})
            _Raster_Auswahl(g, QStringLiteral("LAND"), laender);
        // Reached only when all lists are read and their queries closed.
        transaktionFestschreiben(t);
    } catch (const std::exception& e) {
        // The exception is not passed on, so the caller carries on with the lists filled so far.
        // The message depends on _dataGlobal being there.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKunden.FormCreate"),
                                        QStringLiteral("Fehler beim Öffnen der Nachschlagelisten."), QString(), &e);
    }
}

// Offers the storage places of the current customer, with a blank entry first. Without a customer
// or without _dataGlobal the blank entry is all there is.
void TFKunden::_Konsignationslager_Fuellen()
{
    const QString nr = Aktuelle_Nummer();
    QStringList eintraege = {QStringLiteral("\t")};
    if (!nr.isEmpty() && _dataGlobal) {
        const TErgebnis<QStringList> plaetze = _dataGlobal->_Get_Konsignationslagerplaetze_Kunde(nr.toInt());
        _Ergebnis_Zeigen(plaetze, QStringLiteral("T_dataGlobal._Get_Konsignationslagerplaetze_Kunde()"));
        // Should the call have brought no value, the empty list stands in and the box keeps just
        // its blank entry; the result itself was already passed on for display.
        eintraege << plaetze.wertOder(QStringList());
    }
    // Set in every case, also without a customer, so that no places of the previous customer
    // remain on offer.
    dbc_Konsignationslager->setItems(eintraege);
}

// Brings both extra fields into line with their names in _dataGlobal. These names belong to the
// program as a whole, not to one customer. A field without a name is locked and shows "Zusatzinfo
// 1", "Aktivieren" and the hint; named "Tour" it shows "Tour" and "Ändern", can be edited and
// hides the hint.
void TFKunden::_ZusatzInfo_Anwenden()
{
    for (int n = 1; n <= 2; ++n) {
        // Trimmed before the test, so a name of nothing but blanks counts as no name.
        const QString bezeichnung = !_dataGlobal ? QString()
                                    : n == 1     ? _dataGlobal->Kunden_ZusatzInfo1_Bezeichnung.trimmed()
                                                 : _dataGlobal->Kunden_ZusatzInfo2_Bezeichnung.trimmed();
        const QString nummer = QString::number(n);
        auto* titel = findChild<QLabel*>(QStringLiteral("lbl_ZusatzInfo") + nummer);
        auto* knopf = findChild<QPushButton*>(QStringLiteral("btn_ZusatzInfo") + nummer);
        auto* feld = findChild<mv::vcl::DBMemo*>(QStringLiteral("dbm_ZusatzInfo") + nummer);
        auto* hinweis = findChild<QLabel*>(QStringLiteral("pnl_ZusatzInfo%1_Hinweis").arg(n));
        // A column is changed as a whole or not at all; a missing widget leaves its other parts as
        // they were.
        if (!titel || !knopf || !feld || !hinweis)
            continue;
        titel->setText(bezeichnung.isEmpty() ? QStringLiteral("Zusatzinfo ") + nummer : bezeichnung);
        knopf->setText(bezeichnung.isEmpty() ? QStringLiteral("Aktivieren") : QStringLiteral("Ändern"));
        feld->setEnabled(!bezeichnung.isEmpty());
        feld->setToolTip(bezeichnung.isEmpty() ? QString() : bezeichnung + QStringLiteral(" bearbeiten"));
        hinweis->setVisible(bezeichnung.isEmpty());
    }
}

// Asks for a new name for extra field 1 or 2 and stores it. The order matters: first the system
// parameter, then the copy in _dataGlobal, then the display, so a failed save leaves copy and
// display at the old name. An empty name is accepted and locks the field again; the customers'
// texts in it are not touched here.
void TFKunden::_ZusatzInfo_Benennen(int Nummer)
{
    auto* titel = findChild<QLabel*>(QStringLiteral("lbl_ZusatzInfo") + QString::number(Nummer));
    // The present name is the starting text of the dialog, so it can be corrected instead of typed
    // anew.
    QString name = _dataGlobal ? (Nummer == 1 ? _dataGlobal->Kunden_ZusatzInfo1_Bezeichnung
                                              : _dataGlobal->Kunden_ZusatzInfo2_Bezeichnung)
                               : QString();
    if (!mv::vcl::inputQuery((titel ? titel->text() : QString()) + QStringLiteral(": Neue Bezeichnung"),
                             QStringLiteral("Bitte geben Sie eine Bezeichnung ein:"), name))
        return;
    // The number goes into the parameter name: 2 gives "Kunden_ZusatzInfo2_Bezeichnung". Other
    // numbers than 1 and 2 must not be passed, since the choices by Nummer here treat everything
    // but 1 as field 2.
    const QString parameter = QStringLiteral("Kunden_ZusatzInfo%1_Bezeichnung").arg(Nummer);
    // Both objects are needed, one to save and one to hold the copy, so this is settled before
    // anything is written.
    if (!_dataSystem || !_dataGlobal) {
        _Nicht_Enthalten_Melden(_dataSystem ? QStringLiteral("_dataGlobal") : QStringLiteral("_dataSystem"));
        return;
    }
    try {
        _dataSystem->_Set_SystemParameter(parameter, _dataSystem->_Get_SystemParameter_Standardwert(parameter),
                                          name.trimmed(), QString());
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKunden._ZusatzInfo_Benennen"),
                                    QStringLiteral("Fehler beim Speichern der Bezeichnung."), QString(), &e);
        return;
    }
    (Nummer == 1 ? _dataGlobal->Kunden_ZusatzInfo1_Bezeichnung : _dataGlobal->Kunden_ZusatzInfo2_Bezeichnung) =
        name.trimmed();
    _ZusatzInfo_Anwenden();
}

// Colours the patch from the field FARBE. It is no bound field, so it has to be called again
// whenever the customer or the colour changes.
void TFKunden::farbeAnzeigen()
{
    // Without a customer the field is not read and 0 is used, which stands for "no colour" and
    // gives the button colour of the form.
    const int farbe = Aktuelle_Nummer().isEmpty() ? 0 : qryKunden->fieldByName(QStringLiteral("FARBE")).asInteger();
    QPalette p = pnl_Farbe->palette();
    p.setColor(QPalette::Window, farbe == 0 ? palette().color(QPalette::Button) : mv::comp::ToQColor(farbe));
    pnl_Farbe->setPalette(p);
}

// Lets the user pick the customer's colour and enters it in the current record. It does not post
// the record, so the new colour is still part of the open edit when the method returns.
void TFKunden::Farbauswahl()
{
    if (Aktuelle_Nummer().isEmpty())
        return;
    const int alt = qryKunden->fieldByName(QStringLiteral("FARBE")).asInteger();
    // With no colour set so far the dialog starts at white.
    const QColor farbe = QColorDialog::getColor(alt == 0 ? Qt::white : mv::comp::ToQColor(alt), this);
    // Cancelling the dialog returns an invalid colour; the record has not been put into edit mode
    // yet and stays untouched.
    if (!farbe.isValid())
        return;
    // The query must be in edit mode before a field value is set.
    qryKunden->edit();
    qryKunden->fieldByName(QStringLiteral("FARBE")).setAsInteger(mv::comp::FromQColor(farbe));
    farbeAnzeigen();
}

// Opens the turnover evaluation for the current customer, whose number is passed both as text and
// as a number. Without a customer the button does nothing.
void TFKunden::Umsatz()
{
    const QString nr = Aktuelle_Nummer();
    if (!nr.isEmpty())
        _Umsatzauswertung_Oeffnen(QStringLiteral("Kunde"), nr, nr.toInt());
}
