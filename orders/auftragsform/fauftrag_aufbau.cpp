// The controls and datasets of the order form.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularregister.h"
#include "orders/auftragsform/auftragskopf.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/auftragsform/positionsregeln.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// The query gets besitzer as its QObject parent, so the form deletes it and no member has to. It
// is only prepared here, not opened. The transaction pointer is handed over as it stands at the
// call, which is why the transactions must exist before the first abfrage().
mv::db::Query* abfrage(QObject* besitzer, const char* name, mv::db::Transaction* t, const QString& sql)
{
    auto* q = benannt(new mv::db::Query(besitzer), name);
    q->setTransaction(t);
    q->setSql(sql);
    return q;
}

// Links a dataset to the controls: they bind to the returned source, never to the query itself.
// Besitzer owns the source, so a caller can create one inside an argument list, as kopfAufbauen()
// does for the lookup lists, without keeping the pointer.
mv::db::DataSource* quelle(QObject* besitzer, const char* name, mv::db::DataSet* ds)
{
    auto* s = benannt(new mv::db::DataSource(besitzer), name);
    s->setDataSet(ds);
    return s;
}

// Two data sources meet in this combo box. The list source supplies the choices, with schluessel
// as the key column and anzeige as the visible one, while ds and feld name the order's column that
// the choice belongs to. For lcVertreter that is NUMMER and BERVERTRETER on the list side and
// VERTRETERNR on the order side. The list side is set up completely before bind() attaches the
// order's field.
mv::vcl::DBLookupComboBox* nachschlagen(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld,
                                        mv::db::DataSource* liste, const char* schluessel, const char* anzeige)
{
    auto* c = benannt(new mv::vcl::DBLookupComboBox(eltern), name);
    c->setListSource(liste);
    c->setKeyField(QLatin1String(schluessel));
    c->setListField(QLatin1String(anzeige));
    c->bind(ds, QLatin1String(feld));
    return c;
}

// Binds straight to the column and leaves the field writable. Callers that only want to show a
// date set it read-only afterwards, as kopfAufbauen() does for BESTDATUM and AUFBESTDAT.
mv::vcl::DBDateEdit* datum(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld)
{
    auto* d = benannt(new mv::vcl::DBDateEdit(eltern), name);
    d->bind(ds, QLatin1String(feld));
    return d;
}

mv::vcl::DBMemo* memo(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld)
{
    auto* m = benannt(new mv::vcl::DBMemo(eltern), name);
    m->bind(ds, QLatin1String(feld));
    return m;
}

// The label gets no object name and no member, so it can't be found or changed later. Labels that
// other code has to reach are made with benannt() instead, such as lRaLaufzeitVon or lbl_LiefAdNr.
QLabel* beschriftung(QWidget* eltern, const QString& text)
{
    return new QLabel(text, eltern);
}

} // namespace

// Creates the transactions, then the queries and sources on them, then the two rule objects. It
// has to run once and before aufbauen(), because the controls there are bound with the current
// values of dsAufstamm, dsAufpos and dsKdRechAd. A source created later would not reach controls
// that are already bound.
void TFAuftrag::datenAufbauen()
{
    // The work is split by transaction: the order head alone on ta_Aufstamm, the positions and the
    // customer's addresses on ta_Lokal, the contacts and lookup lists on ta_View. Ending one of
    // them therefore leaves the datasets of the others alone, but hits every query that shares it.
    // ta_Exec gets no query here. When adding a query, choose its transaction by what it may be
    // committed or rolled back with.
    ta_Aufstamm = fensterbau::transaktion(this, "ta_Aufstamm");
    ta_View = fensterbau::transaktion(this, "ta_View");
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ta_Exec = fensterbau::transaktion(this, "ta_Exec");
    // One order by its number. AuftragNr has to be set before each opening, and a change of order
    // means closing, setting the parameter and opening again. Nearly every head control is bound
    // to columns of this row through dsAufstamm, so a column dropped from AUFSTAMM shows up as a
    // broken control, not as an error in this statement.
    qryAufstamm = abfrage(this, "qryAufstamm", ta_Aufstamm,
                          QStringLiteral("select * from AUFSTAMM where AUFTRAGNR = :AuftragNr"));
    dsAufstamm = quelle(this, "dsAufstamm", qryAufstamm);
    // The positions' statement is not fixed here, so it has to be set before QAufpos is opened.
    // Whatever it selects must deliver the columns that the grid in positionenAufbauen() lists,
    // including NUMMER, its key.
    QAufpos = abfrage(this, "QAufpos", ta_Lokal, QString());
    dsAufpos = quelle(this, "dsAufpos", QAufpos);
    QKdLiefAd = abfrage(this, "QKdLiefAd", ta_Lokal, QStringLiteral("select * from KdLiefAd where NUMMER=:iNummer"));
    dsKdLiefAd = quelle(this, "dsKdLiefAd", QKdLiefAd);
    QKdRechAd = abfrage(this, "QKdRechAd", ta_Lokal, QStringLiteral("select * from KdRechAd where NUMMER=:iNummer"));
    dsKdRechAd = quelle(this, "dsKdRechAd", QKdRechAd);
    // NAME in the result is the joined name, while the bare surname is returned as NACHNAME.
    // Coalesce keeps a null part from turning the whole concatenation null, and the outer Trim
    // removes the space that a missing part leaves: surname null and first name 'B' give ' B',
    // then 'B'. The Besteller list reads this joined NAME.
    QAnsprech = abfrage(this, "QAnsprech", ta_View,
                        QStringLiteral("select NR, KUNDENNR, NAME as NACHNAME, VORNAME, BRIEFANREDE, "
                                       "Trim(Trim(Coalesce(NAME, '') || ' ' || Trim(Coalesce(VORNAME, '')))) as NAME "
                                       "from ANSPRECH where KUNDENNR = :CKUNDENNR order by NAME"));
    qry_LpZahlungsziele = abfrage(this, "qry_LpZahlungsziele", ta_View,
                                  QStringLiteral("select NUMMER, BEZEICHNUNGAB from ZAHLUNGSZIELE order by NUMMER"));
    qry_LpLieferbedingungen = abfrage(this, "qry_LpLieferbedingungen", ta_View,
                                      QStringLiteral("select NUMMER, BEZEICHNUNG from LIEFERBED order by NUMMER"));
    qry_LpVersandarten = abfrage(this, "qry_LpVersandarten", ta_View,
                                 QStringLiteral("select * from VERSANDARTEN order by BEZEICHNUNG"));
    // BERVERTRETER is the text that the Vertreter list shows. With NACHNAME 'A' and VORNAME 'B' it
    // is 'A, B', with an empty or null VORNAME just 'A'. Without the Coalesce a null VORNAME would
    // fail the comparison, fall into the else branch and make the whole text null, leaving a blank
    // entry in the list.
    qry_LpVertreter = abfrage(this, "qry_LpVertreter", ta_View,
                              QStringLiteral("select NUMMER, NACHNAME, VORNAME, case when Coalesce(VORNAME, '') = '' "
                                             "then NACHNAME else NACHNAME || ', ' || VORNAME end as BERVERTRETER "
                                             "from VERTRETER order by NACHNAME, VORNAME"));
    ibUser = abfrage(this, "ibUser", ta_View, QStringLiteral("select NUMMER, NAME from USERDATEN order by NAME"));
    // The rule objects are created last and get the form itself, so its transactions, queries and
    // sources are already in place when their constructors run. The controls are not: aufbauen()
    // comes later, so these constructors can't rely on any of them.
    Positionsregeln = new TAufposRegeln(this);
    Positionsregeln->setObjectName(QStringLiteral("Positionsregeln"));
    Kopfregeln = new TAuftragskopf(this);
    Kopfregeln->setObjectName(QStringLiteral("Kopfregeln"));
}

// Puts the window together in a fixed order. knopfleisteAufbauen() also creates IP_EDI_Main and
// kopfAufbauen() creates panOben and ip_TypWeiteres, so both must have run before the head area
// collects the three. Likewise aopgr_Auftragspositionen exists only after positionenAufbauen() and
// is handed to the base after that.
void TFAuftrag::aufbauen()
{
    // on the document base: the number bar in its head panel, the head's
    // parts in its head area, the positions pages in its positions area
    knopfleisteAufbauen(this);
    kopfAufbauen(this);
    // The three head parts were created as children of the form. Adding them to this widget's
    // layout makes them its children, so they move, hide and are deleted together with
    // kopfbereich. The order of the addWidget() calls is the order from top to bottom: EDI line,
    // head data with its pages, then the kind of order and further values.
    auto* kopfbereich = benannt(new QWidget(this), "pnl_Auftragskopf");
    auto* kopf = new QVBoxLayout(kopfbereich);
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->addWidget(IP_EDI_Main);
    kopf->addWidget(panOben);
    kopf->addWidget(ip_TypWeiteres);
    Kopf_Einsetzen(kopfbereich);
    positionenAufbauen(this);
    Positionen_Eigene(aopgr_Auftragspositionen);
}

// Fills the head panel with the search field and the browsing buttons, then the base's action row,
// and finally creates the EDI line, which aufbauen() places later. No clicks are connected here.
// Code that connects them has to run after this method, since the button members are not set
// before it.
void TFAuftrag::knopfleisteAufbauen(QWidget* eltern)
{
    // the base's head panel under the form's name holds the number bar
    InfoPanel7 = ip_Kopf;
    // InfoPanel7 is a second pointer to the base's ip_Kopf, not a new panel. Renaming it changes
    // the one object, so a search by object name finds it as InfoPanel7 from here on, and whatever
    // is done through either pointer affects both.
    InfoPanel7->setObjectName(QStringLiteral("InfoPanel7"));
    InfoPanel7->SetTitle(QStringLiteral("Aufträge bearbeiten"));
    InfoPanel7->setMinimumHeight(40);
    // Passing the panel to the constructor installs the layout on it. A QWidget takes only one
    // layout, so the panel has to come without one and this method may run only once per form.
    auto* zeile = new QHBoxLayout(InfoPanel7);
    zeile->addWidget(beschriftung(InfoPanel7, QStringLiteral("Auftragsnummer")));
    edt_suchtxt = benannt(new QLineEdit(InfoPanel7), "edt_suchtxt");
    edt_suchtxt->setMaximumWidth(110);
    zeile->addWidget(edt_suchtxt);
    // Creates the button on the panel and appends it to the row, so the order of the calls below
    // is the order on screen from left to right. The stretch after the last call keeps the buttons
    // together on the left.
    auto knopf = [this, zeile](const char* name, const QString& text) {
        QPushButton* b = mv::vcl::button(InfoPanel7, QLatin1String(name), text);
        zeile->addWidget(b);
        return b;
    };
    btn_Liste = knopf("btn_Liste", QStringLiteral("Liste F8"));
    btn_suchenneu1 = knopf("btn_suchenneu1", QStringLiteral("Aktualisieren"));
    btn_prev1 = knopf("btn_prev1", QStringLiteral("<"));
    btn_next1 = knopf("btn_next1", QStringLiteral(">"));
    zeile->addStretch(1);

    // the order's actions in the base's row, "Ausgabe" its output button; the
    // form checks their rights itself
    Ausgabe_Anbieten("btn_print1", QStringLiteral("Ausgabe"));
    // This row belongs to the base. It is only extended here, so buttons the base put there stay,
    // and positions must be worked out from the widgets in it instead of fixed numbers.
    QBoxLayout* aktionen = Belegaktionen()->Zeile();
    // With vorAusgabe the button goes directly in front of btn_Ausgabe, whose index is looked up
    // anew on each call. If Ausgabe stands at 0, Neu takes 0 and pushes it to 1, Kopieren takes 1,
    // Löschen takes 2, so the three keep the order of the calls. The output button must be in the
    // row by then: indexOf() gives -1 for a widget that isn't, and insertWidget() then appends at
    // the end.
    const auto aktion = [this, aktionen](const char* name, const QString& text, bool vorAusgabe = false) {
        QPushButton* b = fensterbau::knopf(this, QLatin1String(name), text);
        if (vorAusgabe)
            aktionen->insertWidget(aktionen->indexOf(btn_Ausgabe), b);
        else
            aktionen->addWidget(b);
        return b;
    };
    btn_new1 = aktion("btn_new1", QStringLiteral("Neu"), true);
    btn_kopieren = aktion("btn_kopieren", QStringLiteral("Kopieren"), true);
    btn_loeschen1 = aktion("btn_loeschen1", QStringLiteral("Löschen"), true);
    LMDButton1 = aktion("LMDButton1", QStringLiteral("Neuer Beleg"));
    btnFertUeber = aktion("btnFertUeber", QStringLiteral("Fertigungsübersicht"));
    BtFertigungsbelegedrucken = aktion("BtFertigungsbelegedrucken", QStringLiteral("Fertigungsbelege"));
    btn_Dispo_Alle = aktion("btn_Dispo_Alle", QStringLiteral("Dispo alle"));
    BtLiefUebersicht = aktion("BtLiefUebersicht", QStringLiteral("Lieferungen"));
    BtRechUebersicht = aktion("BtRechUebersicht", QStringLiteral("Rechnungen"));
    AdvGlowBtn_Vorgang = aktion("AdvGlowBtn_Vorgang", QStringLiteral("Vorgang"));
    btn_EmpbUebersicht = aktion("btn_EmpbUebersicht", QStringLiteral("Erstmusterprüfberichte-Übersicht"));
    // The gap sets Schließen apart from the order's actions. An action added after this line would
    // land behind the gap, next to or beyond the closing button.
    aktionen->addSpacing(12);
    btn_close1 = aktion("btn_close1", QStringLiteral("Schließen"));

    // Built here but not placed: eltern is only the first parent, and aufbauen() puts the line at
    // the top of the head area. Both labels start without text, so their number and status have to
    // be filled in when an order is shown.
    IP_EDI_Main = benannt(new QWidget(eltern), "IP_EDI_Main");
    auto* edi = new QHBoxLayout(IP_EDI_Main);
    Label_EDI_Nummer = benannt(new QLabel(IP_EDI_Main), "Label_EDI_Nummer");
    Lbl_EDI_Status = benannt(new QLabel(IP_EDI_Main), "Lbl_EDI_Status");
    edi->addWidget(Label_EDI_Nummer);
    edi->addWidget(Lbl_EDI_Status);
    edi->addStretch(1);
}

// Builds two blocks that aufbauen() places one below the other: panOben with the main fields and
// the tab pages, and ip_TypWeiteres with the kind of order, dates and value. Nearly all controls
// bind to dsAufstamm, so they follow the one open order row. The invoice address page is the
// exception and reads dsKdRechAd.
void TFAuftrag::kopfAufbauen(QWidget* eltern)
{
    panOben = benannt(new QWidget(eltern), "panOben");
    auto* oben = new QVBoxLayout(panOben);
    oben->setContentsMargins(0, 0, 0, 0);
    panKopfdaten = benannt(new QWidget(panOben), "panKopfdaten");
    auto* kopf = new QGridLayout(panKopfdaten);
    tKundenum = fensterbau::dbFeld(panKopfdaten, "tKundenum", dsAufstamm, "KUNDENUM");
    // The form sees the events of the customer field before the field does, so its eventFilter()
    // can react to or swallow keys here. The same filter also serves brAufpos, so it has to tell
    // the two apart by the watched object.
    tKundenum->installEventFilter(this);
    BtKundenNr = mv::vcl::button(panKopfdaten, QStringLiteral("BtKundenNr"), QStringLiteral("F8"));
    tBestellNr = fensterbau::dbFeld(panKopfdaten, "tBestellNr", dsAufstamm, "BESTELLNR");
    tProjektNr = fensterbau::dbFeld(panKopfdaten, "tProjektNr", dsAufstamm, "PROJEKTNR");
    cbxUser = benannt(new mv::vcl::DBComboBox(panKopfdaten), "cbxUser");
    cbxUser->bind(dsAufstamm, QStringLiteral("BEARBEITER"));
    cbxZustaendig = benannt(new mv::vcl::DBComboBox(panKopfdaten), "cbxZustaendig");
    cbxZustaendig->bind(dsAufstamm, QStringLiteral("ZUSTAENDIG"));
    // The order stores the user's NUMMER and the list shows NAME. The source dsUser is created
    // inside the call and owned by the form. No member points to it, so later code reaches the
    // list through ibUser or by object name.
    lcZustaendig_Fertigung = nachschlagen(panKopfdaten, "lcZustaendig_Fertigung", dsAufstamm, "ZUSTAENDIG_FERTIGUNG",
                                          quelle(this, "dsUser", ibUser), "NUMMER", "NAME");
    // This button sits in the same panel as the fields. Code that folds the head data away must
    // leave panKopfdaten itself visible, or the button to bring them back disappears too.
    btn_OpenCloseKopfdaten = mv::vcl::button(panKopfdaten, QStringLiteral("btn_OpenCloseKopfdaten"), QStringLiteral("^"),
                                             QStringLiteral("Auftragskopfdaten ausblenden"));
    kopf->addWidget(beschriftung(panKopfdaten, QStringLiteral("Kunde")), 0, 0);
    kopf->addWidget(tKundenum, 0, 1);
    kopf->addWidget(BtKundenNr, 0, 2);
    kopf->addWidget(beschriftung(panKopfdaten, QStringLiteral("Bestellnummer")), 0, 3);
    kopf->addWidget(tBestellNr, 0, 4);
    kopf->addWidget(beschriftung(panKopfdaten, QStringLiteral("Projektnummer")), 0, 5);
    kopf->addWidget(tProjektNr, 0, 6);
    kopf->addWidget(btn_OpenCloseKopfdaten, 0, 7);
    kopf->addWidget(beschriftung(panKopfdaten, QStringLiteral("Erfasst von")), 1, 0);
    kopf->addWidget(cbxUser, 1, 1, 1, 2);
    kopf->addWidget(beschriftung(panKopfdaten, QStringLiteral("Zuständig")), 1, 3);
    kopf->addWidget(cbxZustaendig, 1, 4);
    kopf->addWidget(beschriftung(panKopfdaten, QStringLiteral("Zuständig Fertigung")), 1, 5);
    kopf->addWidget(lcZustaendig_Fertigung, 1, 6);
    oben->addWidget(panKopfdaten);

    PageControl1 = benannt(new QTabWidget(panOben), "PageControl1");
    // The stretch of 1 gives spare height to the pages, while panKopfdaten above keeps the height
    // its fields need.
    oben->addWidget(PageControl1, 1);
    // Each call appends a page, so the order of the calls fixes the tab indexes: Kundendaten is 0,
    // Bemerkung 3, Automatische Hinweise 5. A page inserted in between shifts all later ones, so
    // code that switches pages does better with the widget pointers than with numbers.
    auto seite = [this](const char* name, const QString& titel) {
        auto* w = benannt(new QWidget(PageControl1), name);
        PageControl1->addTab(w, titel);
        return w;
    };
    TSKundenAdresse = seite("TSKundenAdresse", QStringLiteral("Kundendaten"));
    TSLieferAdresse = seite("TSLieferAdresse", QStringLiteral("Lieferadresse"));
    TSRechnungsAdresse = seite("TSRechnungsAdresse", QStringLiteral("Rechnungsadresse"));
    TSBemerkung = seite("TSBemerkung", QStringLiteral("Bemerkung"));
    TSAufgaben = seite("TSAufgaben", QStringLiteral("Aufgaben/Termine"));
    TSAutoHinweise = seite("TSAutoHinweise", QStringLiteral("Automatische Hinweise"));

    // Kundendaten
    auto* kd = new QGridLayout(TSKundenAdresse);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Name")), 0, 0);
    kd->addWidget(fensterbau::dbFeld(TSKundenAdresse, "dbe_Name", dsAufstamm, "NAME"), 0, 1);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Bezeichnung")), 1, 0);
    kd->addWidget(fensterbau::dbFeld(TSKundenAdresse, "dbe_Bezeichnung", dsAufstamm, "BEZEICHNUNG"), 1, 1);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Straße")), 2, 0);
    kd->addWidget(fensterbau::dbFeld(TSKundenAdresse, "dbe_Strasse", dsAufstamm, "STRASSE"), 2, 1);
    // Two views of the same place share one grid cell. Page 0 holds postcode and town in one
    // field, PLZ_ORT, page 1 has LAND, PLZ and ORT apart. Page 0 shows first, and the indexes
    // follow from the order of the two addWidget() calls below. Both pages stay bound whichever is
    // visible.
    NB_Knd_Adresse = benannt(new QStackedWidget(TSKundenAdresse), "NB_Knd_Adresse");
    auto* s0 = new QWidget(NB_Knd_Adresse);
    auto* l0 = new QHBoxLayout(s0);
    l0->addWidget(fensterbau::dbFeld(s0, "dbe_PlzOrt", dsAufstamm, "PLZ_ORT"));
    auto* s1 = new QWidget(NB_Knd_Adresse);
    auto* l1 = new QHBoxLayout(s1);
    l1->addWidget(fensterbau::dbFeld(s1, "dbe_Land", dsAufstamm, "LAND"));
    l1->addWidget(fensterbau::dbFeld(s1, "dbe_Plz", dsAufstamm, "PLZ"));
    l1->addWidget(fensterbau::dbFeld(s1, "dbe_Ort", dsAufstamm, "ORT"), 1);
    NB_Knd_Adresse->addWidget(s0);
    NB_Knd_Adresse->addWidget(s1);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Land / PLZ / Ort")), 3, 0);
    kd->addWidget(NB_Knd_Adresse, 3, 1);
    // the contacts of the order's customer, read each time the list opens
    cbAnsprech = fensterbau::aufklapp<mv::vcl::DBComboBox>(TSKundenAdresse, "cbAnsprech", [this] {
        // Runs when the list is opened, not while the form is built. By then cbAnsprech is set and
        // the customer number is read afresh from the order head, so a changed customer gets his
        // own contacts without any reset.
        QStringList namen;
        try {
            ta_View->ensureActive();
            // Closing first is what makes the new customer number count. A query that stayed open
            // would keep the rows of the last customer, since a parameter takes effect only when
            // the statement is run again.
            QAnsprech->close();
            QAnsprech->paramByName(QStringLiteral("CKUNDENNR")).setAsString(kopfFeld("KUNDENUM"));
            QAnsprech->open();
            for (QAnsprech->first(); !QAnsprech->eof(); QAnsprech->next())
                namen << QAnsprech->fieldByName(QStringLiteral("NAME")).asString();
        } catch (const std::exception&) {
            // an empty list; the field keeps its text
        }
        // Stands after the try block so that it runs on failure as well. Otherwise the contacts of
        // a previously shown customer would stay in the list after an unsuccessful read.
        cbAnsprech->setItems(namen);
    });
    // Free text is allowed because the order keeps the contact as text in BESTELLER and not as a
    // key into ANSPRECH. A name that is in no contact record, or whose record was deleted later,
    // can still stand in the order.
    cbAnsprech->setEditableText(true);
    cbAnsprech->bind(dsAufstamm, QStringLiteral("BESTELLER"));
    dbc_Briefanrede = benannt(new mv::vcl::DBComboBox(TSKundenAdresse), "dbc_Briefanrede");
    dbc_Briefanrede->setEditableText(true);
    dbc_Briefanrede->bind(dsAufstamm, QStringLiteral("BRIEF_ANREDE"));
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Besteller")), 0, 2);
    kd->addWidget(cbAnsprech, 0, 3);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Briefanrede")), 1, 2);
    kd->addWidget(dbc_Briefanrede, 1, 3);
    // The three lists below follow one pattern: the order keeps only the number of the condition
    // and the text comes from the lookup query. If such a query is not open, there is no text to
    // show for the number, so all of them have to be opened before an order is displayed.
    dblpLieferbed = nachschlagen(TSKundenAdresse, "dblpLieferbed", dsAufstamm, "LIEFERBEDNR",
                                 quelle(this, "dsLpLieferbedingungen", qry_LpLieferbedingungen), "NUMMER",
                                 "BEZEICHNUNG");
    dblpZahlungsziele = nachschlagen(TSKundenAdresse, "dblpZahlungsziele", dsAufstamm, "ZAHLZIELNR",
                                     quelle(this, "dsLpZahlungsziele", qry_LpZahlungsziele), "NUMMER",
                                     "BEZEICHNUNGAB");
    dblpVERSANDART = nachschlagen(TSKundenAdresse, "dblpVERSANDART", dsAufstamm, "VERSANDARTNR",
                                  quelle(this, "dsLpVersandarten", qry_LpVersandarten), "NUMMER", "BEZEICHNUNG");
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Lieferbedingung")), 2, 2);
    kd->addWidget(dblpLieferbed, 2, 3);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Zahlungsziel")), 3, 2);
    kd->addWidget(dblpZahlungsziele, 3, 3);
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Versandart")), 4, 2);
    kd->addWidget(dblpVERSANDART, 4, 3);
    cbVersandtermin = benannt(new mv::vcl::DBComboBox(TSKundenAdresse), "cbVersandtermin");
    cbVersandtermin->setItems({QStringLiteral("Keine Angabe\t "), QStringLiteral("Termin ist Versandtermin"),
                               QStringLiteral("Termin ist eintreffend beim Kunden")});
    cbVersandtermin->bind(dsAufstamm, QStringLiteral("VERSANDTERMIN"));
    kd->addWidget(beschriftung(TSKundenAdresse, QStringLiteral("Versandtermin")), 4, 0);
    kd->addWidget(cbVersandtermin, 4, 1);
    dbcb_Komplettlieferung =
        fensterbau::haken(TSKundenAdresse, "dbcb_Komplettlieferung", QStringLiteral("Komplettlieferung"), dsAufstamm,
                          "KOMPLETTLIEFERUNG");
    kd->addWidget(dbcb_Komplettlieferung, 5, 1);
    btKundenFenster = mv::vcl::button(TSKundenAdresse, QStringLiteral("btKundenFenster"), QStringLiteral("Kundenstamm"));
    kd->addWidget(btKundenFenster, 5, 3);

    // Lieferadresse
    auto* la = new QGridLayout(TSLieferAdresse);
    // Each entry holds object name, column of AUFSTAMM and label, in that order. The delivery
    // address is part of the order row itself, in the LIEFAD_ columns, so these fields stay
    // editable and a change applies to this order only.
    const char* liefFelder[][3] = {{"dbe_LiefAdAnrede", "LIEFAD_ANREDE", "Anrede"},
                                   {"dbe_LiefAdName", "LIEFAD_NAME", "Name"},
                                   {"dbe_LiefAdBezeichnung", "LIEFAD_BEZEICHNUNG", "Bezeichnung"},
                                   {"dbe_LiefAdStrasse", "LIEFAD_STRASSE", "Straße"}};
    int r = 0;
    for (const auto& f : liefFelder) {
        // The label text goes through fromUtf8() because it can hold characters outside ASCII.
        // Read as Latin-1, the two bytes of the ß in "Straße" would become two wrong characters.
        // The object and column names in the other two places are plain ASCII and don't need it.
        la->addWidget(beschriftung(TSLieferAdresse, QString::fromUtf8(f[2])), r, 0);
        la->addWidget(fensterbau::dbFeld(TSLieferAdresse, f[0], dsAufstamm, f[1]), r, 1);
        ++r;
    }
    // The same pair of views as for the customer's address: joined field on page 0, separate
    // fields on page 1. After the loop r is 4, so the stack goes into row 4 and the address number
    // below it into row 5. A further entry in liefFelder moves both down by itself.
    NB_Lief_Adresse = benannt(new QStackedWidget(TSLieferAdresse), "NB_Lief_Adresse");
    auto* t0 = new QWidget(NB_Lief_Adresse);
    (new QHBoxLayout(t0))->addWidget(fensterbau::dbFeld(t0, "dbe_LiefAdPlzOrt", dsAufstamm, "LIEFAD_PLZ_ORT"));
    auto* t1 = new QWidget(NB_Lief_Adresse);
    auto* lt1 = new QHBoxLayout(t1);
    lt1->addWidget(fensterbau::dbFeld(t1, "dbe_LiefAdLand", dsAufstamm, "LIEFAD_LAND"));
    lt1->addWidget(fensterbau::dbFeld(t1, "dbe_LiefAdPlz", dsAufstamm, "LIEFAD_PLZ"));
    lt1->addWidget(fensterbau::dbFeld(t1, "dbe_LiefAdOrt", dsAufstamm, "LIEFAD_ORT"), 1);
    NB_Lief_Adresse->addWidget(t0);
    NB_Lief_Adresse->addWidget(t1);
    la->addWidget(beschriftung(TSLieferAdresse, QStringLiteral("Land / PLZ / Ort")), r, 0);
    la->addWidget(NB_Lief_Adresse, r, 1);
    ++r;
    lbl_LiefAdNr = benannt(new QLabel(QStringLiteral("Lieferadresse Nr."), TSLieferAdresse), "lbl_LiefAdNr");
    dbe_LiefAdNr = fensterbau::dbFeld(TSLieferAdresse, "dbe_LiefAdNr", dsAufstamm, "LIEFADNR");
    // The number says which customer address the fields were taken from. It can't be typed,
    // because a typed number would change only the reference and leave the address fields beside
    // it as they were.
    dbe_LiefAdNr->setReadOnly(true);
    la->addWidget(lbl_LiefAdNr, r, 0);
    la->addWidget(dbe_LiefAdNr, r, 1);
    BtLieferadress = mv::vcl::button(TSLieferAdresse, QStringLiteral("BtLieferadress"), QStringLiteral("Auswählen"));
    btLoescheLieferAdresse =
        mv::vcl::button(TSLieferAdresse, QStringLiteral("btLoescheLieferAdresse"), QStringLiteral("Löschen"));
    btn_KundStLiefAdEdit =
        mv::vcl::button(TSLieferAdresse, QStringLiteral("btn_KundStLiefAdEdit"), QStringLiteral("Kundenstamm"));
    la->addWidget(BtLieferadress, 0, 2);
    la->addWidget(btLoescheLieferAdresse, 1, 2);
    la->addWidget(btn_KundStLiefAdEdit, 2, 2);

    // Rechnungsadresse
    auto* ra = new QGridLayout(TSRechnungsAdresse);
    // Unlike the delivery address, these values come from the customer's record in KdRechAd
    // through dsKdRechAd. They show what the query last read for its iNummer, so the query has to
    // be opened again whenever the order or its invoice address changes.
    const char* rechFelder[][3] = {{"dbt_RechAdName", "NAME", "Name"},
                                   {"dbt_RechAdBezeichnung", "BEZEICHNUNG", "Bezeichnung"},
                                   {"dbt_RechAdStrasse", "STRASSE", "Straße"},
                                   {"dbt_RechAdLand", "LAND", "Land"},
                                   {"dbt_RechAdPlz", "PLZ", "PLZ"},
                                   {"dbt_RechAdOrt", "ORT", "Ort"}};
    r = 0;
    for (const auto& f : rechFelder) {
        ra->addWidget(beschriftung(TSRechnungsAdresse, QString::fromUtf8(f[2])), r, 0);
        mv::vcl::DBEdit* e = fensterbau::dbFeld(TSRechnungsAdresse, f[0], dsKdRechAd, f[1]);
        // Read-only because typing here would change the customer's master record, and with it
        // other orders that refer to the same address. The loop sets this for each field, so a new
        // entry in rechFelder is protected as well.
        e->setReadOnly(true);
        ra->addWidget(e, r, 1);
        ++r;
    }
    BtRechAd = mv::vcl::button(TSRechnungsAdresse, QStringLiteral("BtRechAd"), QStringLiteral("Auswählen"));
    BtRechnungsAdresseLoeschen =
        mv::vcl::button(TSRechnungsAdresse, QStringLiteral("BtRechnungsAdresseLoeschen"), QStringLiteral("Löschen"));
    btn_KundStRechAdEdit =
        mv::vcl::button(TSRechnungsAdresse, QStringLiteral("btn_KundStRechAdEdit"), QStringLiteral("Kundenstamm"));
    ra->addWidget(BtRechAd, 0, 2);
    ra->addWidget(BtRechnungsAdresseLoeschen, 1, 2);
    ra->addWidget(btn_KundStRechAdEdit, 2, 2);

    // Bemerkung; tasks and notices belong to the tasks area
    auto* bm = new QVBoxLayout(TSBemerkung);
    dbm_Bemerkung = memo(TSBemerkung, "dbm_Bemerkung", dsAufstamm, "BEMERKUNG");
    bm->addWidget(dbm_Bemerkung);
    // Called once the pages exist, since it fills an area that belongs to one of them. This method
    // puts nothing on TSAufgaben itself.
    aufgabenAufbauen();
    {
        auto* l = new QVBoxLayout(TSAutoHinweise);
        l->setContentsMargins(0, 0, 0, 0);
        // The container is a widget of its own, with a member, so that its content can be
        // exchanged later while the page and its layout stay as they are. The label gets an object
        // name so it can be found and removed then.
        IP_AutoHinweise_Container = benannt(new QWidget(TSAutoHinweise), "IP_AutoHinweise_Container");
        auto* c = new QVBoxLayout(IP_AutoHinweise_Container);
        // while the notices' window is not made (it names a missing one)
        auto* t = new QLabel(_Nicht_Enthalten_Text(QStringLiteral("TFAutomatische_Hinweise")), IP_AutoHinweise_Container);
        t->setObjectName(QStringLiteral("lbl_NichtVerfuegbar_TSAutoHinweise"));
        t->setAlignment(Qt::AlignCenter);
        c->addWidget(t);
        l->addWidget(IP_AutoHinweise_Container);
    }

    // kind and further head values
    ip_TypWeiteres = benannt(new QWidget(eltern), "ip_TypWeiteres");
    auto* tw = new QGridLayout(ip_TypWeiteres);
    ip_AuftragTyp = benannt(new QWidget(ip_TypWeiteres), "ip_AuftragTyp");
    // A plain child widget does not paint a background of its own and lets the parent show
    // through. With this flag the frame and the label inside it fill themselves with their
    // palette's colour, so a colour set there becomes visible.
    ip_AuftragTyp->setAutoFillBackground(true);
    auto* at = new QHBoxLayout(ip_AuftragTyp);
    at->setContentsMargins(2, 2, 2, 2);
    lbl_AuftragTyp = benannt(new QLabel(ip_AuftragTyp), "lbl_AuftragTyp");
    lbl_AuftragTyp->setAutoFillBackground(true);
    lbl_AuftragTyp->setMinimumWidth(150);
    lbl_TypAendern = mv::vcl::button(ip_AuftragTyp, QStringLiteral("lbl_TypAendern"), QStringLiteral("Ändern"));
    at->addWidget(lbl_AuftragTyp, 1);
    at->addWidget(lbl_TypAendern);
    // Spans one row and two columns, 0 and 1, so the next label in this row starts at column 2.
    // Row 1 uses the same two columns for the label and field of the net value.
    tw->addWidget(ip_AuftragTyp, 0, 0, 1, 2);
    dbBestDatum = datum(ip_TypWeiteres, "dbBestDatum", dsAufstamm, "BESTDATUM");
    dbBestDatum->setReadOnly(true);
    tw->addWidget(beschriftung(ip_TypWeiteres, QStringLiteral("Eingabedatum")), 0, 2);
    tw->addWidget(dbBestDatum, 0, 3);
    dtp_AufBestDatum = datum(ip_TypWeiteres, "dtp_AufBestDatum", dsAufstamm, "AUFBESTDAT");
    dtp_AufBestDatum->setReadOnly(true);
    // the print date is stamped by printing; its own menu unlocks it
    PopABDatum = benannt(new QMenu(this), "PopABDatum");
    pmi_ABDatumAendern = PopABDatum->addAction(QStringLiteral("Druckdatum der Auftragsbestätigung ändern"));
    pmi_ABDatumAendern->setObjectName(QStringLiteral("pmi_ABDatumAendern"));
    connect(pmi_ABDatumAendern, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { abDatumFreigeben(); }); });
    // Only with this policy does the widget send customContextMenuRequested instead of handling
    // the right click itself. The signal gives the point in the field's own coordinates, and
    // popup() needs screen coordinates, hence mapToGlobal().
    dtp_AufBestDatum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dtp_AufBestDatum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopABDatum->popup(dtp_AufBestDatum->mapToGlobal(p)); });
    tw->addWidget(beschriftung(ip_TypWeiteres, QStringLiteral("Auftragsbestätigung\r\ngedruckt am")), 0, 4);
    tw->addWidget(dtp_AufBestDatum, 0, 5);
    lcVertreter = nachschlagen(ip_TypWeiteres, "lcVertreter", dsAufstamm, "VERTRETERNR",
                               quelle(this, "dsLpVertreter", qry_LpVertreter), "NUMMER", "BERVERTRETER");
    tw->addWidget(beschriftung(ip_TypWeiteres, QStringLiteral("Vertreter")), 0, 6);
    tw->addWidget(lcVertreter, 0, 7);
    edNETTOSUMME = fensterbau::dbFeld(ip_TypWeiteres, "edNETTOSUMME", dsAufstamm, "NETTOSUMME");
    // The net value is shown, not entered: a typed sum could contradict the positions.
    edNETTOSUMME->setReadOnly(true);
    tw->addWidget(beschriftung(ip_TypWeiteres, QStringLiteral("Auftragswert netto")), 1, 0);
    tw->addWidget(edNETTOSUMME, 1, 1);
    // These two labels are members, unlike the other captions of this block, so that they can be
    // shown, hidden or renamed together with the two date fields next to them.
    lRaLaufzeitVon = benannt(new QLabel(QStringLiteral("Laufzeitbeginn"), ip_TypWeiteres), "lRaLaufzeitVon");
    LRaLaufzeitBis = benannt(new QLabel(QStringLiteral("Laufzeitende"), ip_TypWeiteres), "LRaLaufzeitBis");
    dbRaLaufzeitVon = datum(ip_TypWeiteres, "dbRaLaufzeitVon", dsAufstamm, "RALAUFZEITVON");
    dbRaLaufzeitBis = datum(ip_TypWeiteres, "dbRaLaufzeitBis", dsAufstamm, "RALAUFZEITBIS");
    tw->addWidget(lRaLaufzeitVon, 1, 2);
    tw->addWidget(dbRaLaufzeitVon, 1, 3);
    tw->addWidget(LRaLaufzeitBis, 1, 4);
    tw->addWidget(dbRaLaufzeitBis, 1, 5);
    dbTarv_VorgangID = fensterbau::dbFeld(ip_TypWeiteres, "dbTarv_VorgangID", dsAufstamm, "TARV_VORGANGID_STR");
    tw->addWidget(beschriftung(ip_TypWeiteres, QStringLiteral("Vorgangs-ID")), 1, 6);
    tw->addWidget(dbTarv_VorgangID, 1, 7);
}

// Builds a tab widget with the texts page and the positions page. The positions page stacks two
// button rows, the grid, and the display options with the counts. The grid and its editing depend
// on QAufpos and dsAufpos, so datenAufbauen() must have run.
void TFAuftrag::positionenAufbauen(QWidget* eltern)
{
    aopgr_Auftragspositionen = benannt(new QTabWidget(eltern), "aopgr_Auftragspositionen");
    aop_VorspannNachspann = benannt(new QWidget(aopgr_Auftragspositionen), "aop_VorspannNachspann");
    aop_Positionen = benannt(new QWidget(aopgr_Auftragspositionen), "aop_Positionen");
    // The texts page is added first and therefore has index 0 and is the one QTabWidget shows at
    // the start. Whoever wants the positions in front has to select aop_Positionen explicitly.
    aopgr_Auftragspositionen->addTab(aop_VorspannNachspann, QStringLiteral("Vorspanntext / Nachspanntext"));
    aopgr_Auftragspositionen->addTab(aop_Positionen, QStringLiteral("Auftragspositionen"));

    auto* vn = new QVBoxLayout(aop_VorspannNachspann);
    ip_Vorspann = benannt(new QWidget(aop_VorspannNachspann), "ip_Vorspann");
    ip_Nachspann = benannt(new QWidget(aop_VorspannNachspann), "ip_Nachspann");
    auto* lv = new QVBoxLayout(ip_Vorspann);
    btn_VorspannListe = mv::vcl::button(ip_Vorspann, QStringLiteral("btn_VorspannListe"), QStringLiteral("Vorspann"));
    lv->addWidget(btn_VorspannListe);
    dbred_Vorspann = memo(ip_Vorspann, "dbred_Vorspann", dsAufstamm, "AUFBESTVORSPANN");
    lv->addWidget(dbred_Vorspann);
    auto* ln = new QVBoxLayout(ip_Nachspann);
    btn_NachspannListe =
        mv::vcl::button(ip_Nachspann, QStringLiteral("btn_NachspannListe"), QStringLiteral("Nachspann"));
    ln->addWidget(btn_NachspannListe);
    dbred_Nachspann = memo(ip_Nachspann, "dbred_Nachspann", dsAufstamm, "AUFBESTNACHSPANN");
    ln->addWidget(dbred_Nachspann);
    // Equal stretch factors share the height evenly between the leading and the closing text,
    // whatever their length.
    vn->addWidget(ip_Vorspann, 1);
    vn->addWidget(ip_Nachspann, 1);

    auto* pl = new QVBoxLayout(aop_Positionen);
    GroupBoxPos = benannt(new QGroupBox(QStringLiteral("Auftragspositionen"), aop_Positionen), "GroupBoxPos");
    pl->addWidget(GroupBoxPos, 1);
    auto* gb = new QVBoxLayout(GroupBoxPos);
    // the buttons in two rows: in one they made the window wider than a
    // screen of 1366 pixels, and moving through the head with Tab scrolled it
    // sideways under the mouse
    auto* knoepfe = new QHBoxLayout;
    auto* knoepfe2 = new QHBoxLayout;
    // The lambda below captures this pointer by reference, not by value. Setting it to another
    // layout redirects all later calls, so the place of a knopf() call relative to the switch
    // decides its row. Captured by value, every button would end up in the first row.
    QHBoxLayout* reihe = knoepfe;
    auto knopf = [this, &reihe](const char* name, const QString& text, const QString& hinweis = QString()) {
        QPushButton* b = mv::vcl::button(GroupBoxPos, QLatin1String(name), text, hinweis);
        reihe->addWidget(b);
        return b;
    };
    btArtikelListe = knopf("btArtikelListe", QStringLiteral("+ Artikel"),
                           QStringLiteral("Artikel aus Stamm-Artikel-Liste wählen (F8)"));
    btnZusatzArtikel = knopf("btnZusatzArtikel", QStringLiteral("+ Zusatz-\r\nartikel"),
                             QStringLiteral("Zusatzkosten auswählen"));
    btnRAPos = knopf("btnRAPos", QStringLiteral("+ Mengen-\r\nkontraktartikel"),
                     QStringLiteral("Artikel aus Liste der Mengenkontrakte wählen (F9)"));
    btnAbrufe = knopf("btnAbrufe", QStringLiteral("Abrufe"), QStringLiteral("Liste der Abrufaufträge von diesem MK."));
    BtPosLoesch = knopf("BtPosLoesch", QStringLiteral("Position löschen"));
    BtDispo = knopf("BtDispo", QStringLiteral("Disposition"), QStringLiteral("Disposition / Reservierung"));
    BtLagerBuchen = knopf("BtLagerBuchen", QStringLiteral("Lager-\r\nbuchung"),
                          QStringLiteral("Fertigungsmenge auf Lager buchen"));
    BtFertAuf = knopf("BtFertAuf", QStringLiteral("Fertigungs-\r\nauftrag"),
                      QStringLiteral("Zum Fertigungsauftrag der\r\naktuellen Auftragsposition"));
    BtNachkalk = knopf("BtNachkalk", QStringLiteral("Nachkalkulation\r\nAuftrag"), QStringLiteral("Nachkalkulation"));
    BtVorkalkulation = knopf("BtVorkalkulation", QStringLiteral("Vorkalkulation\r\nArtikel"),
                             QStringLiteral("Vorkalkulation des Artikels aufrufen."));
    knoepfe->addStretch(1);
    // From here on the buttons go into the second row. The first row was closed with a stretch
    // just before, so its buttons stay on the left.
    reihe = knoepfe2;
    BtZeiterfassung = knopf("BtZeiterfassung", QStringLiteral("Zeit-\r\nerfassung"),
                            QStringLiteral("Sprung in Zeiterfassung \r\nmit Zeiten für diese Auftragsposition"));
    btMaterialverbrauch = knopf("btMaterialverbrauch", QStringLiteral("Materialverbrauch\r\nbuchen"));
    btn_UebernahmeReklamation = knopf("btn_UebernahmeReklamation", QStringLiteral("Übernahme Reklamation"));
    AdvGlowBtn_Seriennummern = knopf("AdvGlowBtn_Seriennummern", QStringLiteral("Serien-\r\nnummern"),
                                     QStringLiteral("Anzeige / Erfassung von Seriennummern"));
    btn_EmpbErzeugen = knopf("btn_EmpbErzeugen", QStringLiteral("Neuer Erst-\r\nmusterprüfbericht"));
    // The stretch comes before the navigation buttons, so the working buttons of this row stay on
    // the left and the four for first, previous, next and last move to the right edge.
    knoepfe2->addStretch(1);
    btn_AufPosFirst = knopf("btn_AufPosFirst", QStringLiteral("|<"), QStringLiteral("erster Datensatz"));
    btn_AufPosPrior = knopf("btn_AufPosPrior", QStringLiteral("<"), QStringLiteral("vorheriger Datensatz"));
    btn_AufPosNext = knopf("btn_AufPosNext", QStringLiteral(">"), QStringLiteral("nächster Datensatz"));
    btn_AufPosLast = knopf("btn_AufPosLast", QStringLiteral(">|"), QStringLiteral("letzter Datensatz"));
    // Until now the two rows had no parent and nobody owned them. Adding them to the box layout
    // passes the ownership on and puts them above the grid. The buttons themselves already belong
    // to GroupBoxPos.
    gb->addLayout(knoepfe);
    gb->addLayout(knoepfe2);

    // The pairs give column name and title in display order. The last list adds two fields without
    // titles: ARTIKELBEZ_FREMDSPRACHE, which gets its title in the loop below, and NUMMER, which
    // serves as the row key. Neither may be dropped as unneeded.
    brAufpos = fensterbau::gitter(
        GroupBoxPos, "brAufpos", dsAufpos,
        {{"AUFPOS", QStringLiteral("Pos")},
         {"RAAUFTRAGNR", QStringLiteral("Nummer *")},
         {"RAAUFPOS", QStringLiteral("Position")},
         {"BESTPOS", QStringLiteral("Bestell-~position")},
         {"PREISART", QStringLiteral("Preisart")},
         {"BMENGE", QStringLiteral("Menge")},
         {"MEHNR", QStringLiteral("Mengen-~einheit")},
         {"SERIENNR_START", QStringLiteral("Seriennr.~Start")},
         {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
         {"AENDERINDEX", QStringLiteral("Änderungs-~index")},
         {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung * F2 ~Fremdsprache * F3")},
         {"BEMERKUNG", QStringLiteral("Bemerkung [F2] *")},
         {"TERMIN", QStringLiteral("Termin~*")},
         {"INTERNERTERMIN", QStringLiteral("Interner~Termin *")},
         {"MIN_START_TERMIN", QStringLiteral("Frühester~Starttermin")},
         {"PLANTERMIN", QStringLiteral("Plan")},
         {"PLANDIFFTAGETERMIN", QStringLiteral("Differenz")},
         {"EINZELPREIS", QStringLiteral("Einzel-~preis")},
         {"PREISMENGE", QStringLiteral("Preis-~menge")},
         {"RABATT", QStringLiteral("Rabatt (%)")},
         {"SUMME", QStringLiteral("Wert  €~(offen)")},
         {"REKLVORHANDEN", QStringLiteral("Rekla-~mation *")},
         {"REKLA_AUFTRAGNR", QStringLiteral("aus Auftrag *")},
         {"REKLA_AUFTRAGPOS", QStringLiteral("Pos.")},
         {"LIEFMENGE", QStringLiteral("Lieferung~/ Abruf")},
         {"DISPONIERT", QStringLiteral("Disponiert")},
         {"DECKUNG_DURCH_LAGERAUFTRAG", QStringLiteral("Deck. durch~Lag.-Auftrag")},
         {"BELEGE", QStringLiteral("Belege *")},
         {"ZUTEILUNGSMENGE", QStringLiteral("Lieferbar")},
         {"LIEFERKZ", QStringLiteral("Geliefert")},
         {"RECHKZ", QStringLiteral("Berechnet")},
         {"TYP", QStringLiteral("Status")},
         {"BESTELLWERT", QStringLiteral("Bestell-~wert")},
         {"RFERTIGUNGSGRAD", QStringLiteral("Fertigungs-~grad")},
         {"PRODUKTIONSBEMERKUNG", QStringLiteral("Produktions-~Info F2")},
         {"PLANFAUSERKZ", QString()},
         {"OIGESAMTKOSTEN_PROZENT", QStringLiteral("Kosten zu~Bestellwert")},
         {"ANGEBOTNR", QStringLiteral("Nummer *")},
         {"ANGEBOTPOS", QStringLiteral("Position")}},
        {QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"), QStringLiteral("NUMMER")});
    // Keys are written in capitals because the loop looks up the field name after toUpper(). A key
    // in small letters would never match. The columns that share a group title stand next to each
    // other in the list above, which should be kept when columns are moved.
    const QHash<QString, QString> gruppen{{QStringLiteral("RAAUFTRAGNR"), QStringLiteral("Mengenkontrakt/~Kanban")},
                                          {QStringLiteral("RAAUFPOS"), QStringLiteral("Mengenkontrakt/~Kanban")},
                                          {QStringLiteral("MIN_START_TERMIN"), QStringLiteral("Planung")},
                                          {QStringLiteral("PLANTERMIN"), QStringLiteral("Planung")},
                                          {QStringLiteral("PLANDIFFTAGETERMIN"), QStringLiteral("Planung")},
                                          {QStringLiteral("REKLA_AUFTRAGNR"), QStringLiteral("Reklamation")},
                                          {QStringLiteral("REKLA_AUFTRAGPOS"), QStringLiteral("Reklamation")},
                                          {QStringLiteral("ANGEBOTNR"), QStringLiteral("Angebot")},
                                          {QStringLiteral("ANGEBOTPOS"), QStringLiteral("Angebot")}};
    for (int i = 0; i < brAufpos->Columns().Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = brAufpos->Columns().Items(i);
        // value() gives an empty string for a field that is not in the table, so such a column is
        // left without a group. PLANTERMIN gets "Planung", BMENGE gets nothing.
        const QString g = gruppen.value(c->FieldName().toUpper());
        if (!g.isEmpty())
            c->SetGroupTitle(g);
        if (c->FieldName() == QLatin1String("ARTIKELBEZ_FREMDSPRACHE"))
            c->SetTitle(QStringLiteral("Bezeichnung * F2~Deutsch * F3"));
    }
    // Opens the grid as a whole for editing. The list of fields passed below then names the
    // columns meant for typing, so a new editable column has to be added there too. The dataset
    // passed with it must stay QAufpos, the one the grid shows through dsAufpos.
    brAufpos->ReadOnly = false;
    // The key is NUMMER and not the visible AUFPOS, so a row is identified independently of the
    // position number the user sees.
    brAufpos->KeyField = QStringLiteral("NUMMER");
    // what a user types into a position row: quantity, texts, dates, price
    // and discount, written into the position as typed
    _Raster_Bearbeitbar(brAufpos, QAufpos,
                        {QStringLiteral("BMENGE"), QStringLiteral("ARTIKELBEZ"), QStringLiteral("BEMERKUNG"),
                         QStringLiteral("TERMIN"), QStringLiteral("INTERNERTERMIN"), QStringLiteral("EINZELPREIS"),
                         QStringLiteral("PREISMENGE"), QStringLiteral("RABATT"),
                         QStringLiteral("PRODUKTIONSBEMERKUNG")});
    // Puts the form's eventFilter() in front of the grid, and the next line lets the grid take
    // part in drag and drop. Both are needed for the form to handle something dropped there, since
    // Qt offers drags only to widgets that accept them.
    brAufpos->installEventFilter(this);
    brAufpos->setAcceptDrops(true);
    gb->addWidget(brAufpos, 1);

    ip_AnzeigeAufposContainer = benannt(new QWidget(GroupBoxPos), "ip_AnzeigeAufposContainer");
    // two rows as well: the three marks, then the buttons and the counts
    auto* anzeige = new QVBoxLayout(ip_AnzeigeAufposContainer);
    anzeige->setContentsMargins(0, 0, 0, 0);
    auto* marken = new QHBoxLayout;
    auto* an = new QHBoxLayout;
    anzeige->addLayout(marken);
    anzeige->addLayout(an);
    // The three marks are not bound to any column. They start unchecked, so the wanted default has
    // to be set before the positions are first filtered by them.
    cb_AnzeigeDisponiert = benannt(new QCheckBox(QStringLiteral("Disponierte Positionen anzeigen"),
                                                 ip_AnzeigeAufposContainer),
                                   "cb_AnzeigeDisponiert");
    cb_AnzeigeGeliefert = benannt(new QCheckBox(QStringLiteral("Gelieferte Positionen anzeigen"),
                                                ip_AnzeigeAufposContainer),
                                  "cb_AnzeigeGeliefert");
    cb_AnzeigeBerechnet = benannt(new QCheckBox(QStringLiteral("Berechnete Positionen anzeigen"),
                                                ip_AnzeigeAufposContainer),
                                  "cb_AnzeigeBerechnet");
    btn_AnzeigeAlle = mv::vcl::button(ip_AnzeigeAufposContainer, QStringLiteral("btn_AnzeigeAlle"),
                                      QStringLiteral("Alle Positionen anzeigen"));
    btn_AnzeigeSystemvorgabe = mv::vcl::button(ip_AnzeigeAufposContainer, QStringLiteral("btn_AnzeigeSystemvorgabe"),
                                               QStringLiteral("Systemvorgabe verwenden"));
    // Both counts start as a literal 0 and don't follow the dataset by themselves. They have to be
    // written again after each reading or filtering of the positions, or they show the old
    // figures.
    lbl_AnzahlAufposGesamt = benannt(new QLabel(QStringLiteral("0"), ip_AnzeigeAufposContainer), "lbl_AnzahlAufposGesamt");
    lbl_AnzahlAufposAusgeblendet0 =
        benannt(new QLabel(QStringLiteral("ausgeblendet:"), ip_AnzeigeAufposContainer), "lbl_AnzahlAufposAusgeblendet0");
    lbl_AnzahlAufposAusgeblendet =
        benannt(new QLabel(QStringLiteral("0"), ip_AnzeigeAufposContainer), "lbl_AnzahlAufposAusgeblendet");
    // The element type is spelled out so that the pointers convert to QWidget*. With it the list
    // can also take widgets of other kinds, and the order in the braces is the order in the row.
    for (QWidget* w : std::initializer_list<QWidget*>{cb_AnzeigeDisponiert, cb_AnzeigeGeliefert, cb_AnzeigeBerechnet})
        marken->addWidget(w);
    marken->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{btn_AnzeigeAlle, btn_AnzeigeSystemvorgabe})
        an->addWidget(w);
    an->addStretch(1);
    an->addWidget(beschriftung(ip_AnzeigeAufposContainer, QStringLiteral("Positionen gesamt:")));
    an->addWidget(lbl_AnzahlAufposGesamt);
    an->addWidget(lbl_AnzahlAufposAusgeblendet0);
    an->addWidget(lbl_AnzahlAufposAusgeblendet);
    gb->addWidget(ip_AnzeigeAufposContainer);

    // The menu is created without entries and must exist before anything is appended to it.
    // dispoaktionenAnhaengen() is therefore the last step, when the menu, the grid and all buttons
    // of this page are set.
    PopGrid = new QMenu(this);
    PopGrid->setObjectName(QStringLiteral("PopGrid"));
    dispoaktionenAnhaengen();
}
