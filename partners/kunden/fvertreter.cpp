/*
 * Lets users maintain sales agents: a list window shows all agents with the customers and orders
 * of the highlighted one, and a modal dialog edits a single agent. The window opens the dialog
 * through bearbeiten and reads the number back from the dialog's Vertreter member after mrOk. In
 * the dialog, Setzen fills the controls and stores the agent as the comparison state, while
 * eingabe reads the controls back on top of it. In the window, scrolling in the list query reloads
 * both detail queries, which share the list's reading transaction; changes go through a service on
 * a transaction of their own.
 */
#include "partners/kunden/fvertreter.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "partners/kunden/fensterteile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// --- the dialog -------------------------------------------------------------------------------

TFVertreterBearbeiten::TFVertreterBearbeiten(QWidget* owner) : TFSatzfenster(owner)
{
    // Table and key field are named here, so the key that Kopf_Laden receives as text is
    // VERTRETER.NUMMER. An empty key stands for an agent that does not exist yet.
    Satz_Eigener_Kopf(QStringLiteral("TFVertreterBearbeiten"), QStringLiteral("Bearbeiten von Vertreter"),
                      QStringLiteral("VERTRETER"), QStringLiteral("NUMMER"));
    // The dialog brings its own "Speichern" and "Abbrechen" further down, so the record base's
    // save buttons are turned off.
    Speicherknoepfe_Aus();
    // the caller names the agent (Setzen or Laden) after creating the dialog
    Beim_Erzeugen_Nicht_Laden();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(460, 560);
    // The transaction has to exist before the service is built, because the service receives the
    // pointer in its constructor.
    ta_Vertreter = fensterbau::transaktion(this, "ta_Vertreter");
    fensterbau::anbinden({ta_Vertreter}, {});
    m_dienst = std::make_unique<TVertreterDienst>(ta_Vertreter);
    auto* inhalt = benannt(new QWidget(this), "pnl_Vertreter");
    auto* haupt = new QVBoxLayout(inhalt);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* karte = benannt(new QGroupBox(QStringLiteral("Personalkarte"), inhalt), "grp_Personalkarte");
    auto* f = new QFormLayout(karte);
    // Builds one labelled row of the form. QLineEdit cuts text at the maximum length, typed or set
    // by code, so a field's length here has to follow its database column.
    const auto feld = [&](const char* name, const QString& titel, int laenge) {
        auto* e = benannt(new QLineEdit(karte), name);
        e->setMaxLength(laenge);
        f->addRow(titel, e);
        return e;
    };
    edt_Nachname = feld("edt_Nachname", QStringLiteral("Nachname"), 40);
    edt_Vorname = feld("edt_Vorname", QStringLiteral("Vorname"), 40);
    edt_Strasse = feld("edt_Strasse", QStringLiteral("Strasse/Nr."), 50);
    // Postcode and town share one form row, which feld cannot build. The stretch factors 1 and 3
    // give the postcode a quarter of the width and the town three quarters.
    auto* plzOrt = new QHBoxLayout;
    edt_Plz = benannt(new QLineEdit(karte), "edt_Plz");
    edt_Plz->setMaxLength(10);
    edt_Ort = benannt(new QLineEdit(karte), "edt_Ort");
    edt_Ort->setMaxLength(100);
    plzOrt->addWidget(edt_Plz, 1);
    plzOrt->addWidget(edt_Ort, 3);
    f->addRow(QStringLiteral("Plz/Ort"), plzOrt);
    edt_Telefon = feld("edt_Telefon", QStringLiteral("Telefon"), 40);
    edt_Mobil = feld("edt_Mobil", QStringLiteral("Mobil"), 40);
    edt_Email = feld("edt_Email", QStringLiteral("E-Mail"), 100);
    edt_Fax = feld("edt_Fax", QStringLiteral("Fax"), 40);
    mem_Provision = benannt(new QPlainTextEdit(karte), "mem_Provision");
    mem_Bemerkung = benannt(new QPlainTextEdit(karte), "mem_Bemerkung");
    f->addRow(QStringLiteral("Provision"), mem_Provision);
    f->addRow(QStringLiteral("Bemerkung"), mem_Bemerkung);
    haupt->addWidget(karte, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnSpeichern = fensterbau::knopfInZeile(inhalt, knoepfe, "btnSpeichern", QStringLiteral("Speichern"));
    btnAbbrechen = fensterbau::knopfInZeile(inhalt, knoepfe, "btnAbbrechen", QStringLiteral("Abbrechen"));
    haupt->addLayout(knoepfe);
    Kopf_Einsetzen(inhalt);
    // setStretchFactor finds the widget only when it is already in the layout, so this has to come
    // after Kopf_Einsetzen. The cast relies on the base form using a QVBoxLayout as its top
    // layout.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(inhalt, 1);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnSpeichernClick(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// The body runs before the members are destroyed, so m_dienst still exists while its transaction
// is being finished.
TFVertreterBearbeiten::~TFVertreterBearbeiten() { fensterbau::abschliessen(ta_Vertreter); }

// Stores the agent first and then shows it, so that Vertreter and the controls agree afterwards.
// Kopf_Verwerfen passes the member itself: the assignment then changes nothing and the controls go
// back to the stored values. A number of 0 gives the head an empty key, the mark of a new agent.
void TFVertreterBearbeiten::Setzen(const TVertreter& v)
{
    Vertreter = v;
    edt_Nachname->setText(v.Nachname);
    edt_Vorname->setText(v.Vorname);
    edt_Strasse->setText(v.Strasse);
    edt_Plz->setText(v.Plz);
    edt_Ort->setText(v.Ort);
    edt_Telefon->setText(v.Telefon);
    edt_Mobil->setText(v.Mobil);
    edt_Email->setText(v.Email);
    edt_Fax->setText(v.Fax);
    mem_Provision->setPlainText(v.Provisionsvereinbarung);
    mem_Bemerkung->setPlainText(v.Bemerkung);
    Kopf_Gezeigt(v.Nummer > 0 ? QString::number(v.Nummer) : QString());
}

// Starts from a copy of the stored agent, so whatever has no control, above all Nummer, is carried
// over unchanged. The texts are taken exactly as typed, without trimming.
TVertreter TFVertreterBearbeiten::eingabe() const
{
    TVertreter v = Vertreter;
    v.Nachname = edt_Nachname->text();
    v.Vorname = edt_Vorname->text();
    v.Strasse = edt_Strasse->text();
    v.Plz = edt_Plz->text();
    v.Ort = edt_Ort->text();
    v.Telefon = edt_Telefon->text();
    v.Mobil = edt_Mobil->text();
    v.Email = edt_Email->text();
    v.Fax = edt_Fax->text();
    v.Provisionsvereinbarung = mem_Provision->toPlainText();
    v.Bemerkung = mem_Bemerkung->toPlainText();
    return v;
}

// Loads through the service only when there is a key; with an empty one the default-constructed
// agent clears the controls for a new entry. When the service fails or finds no such number,
// Setzen is not reached and the controls keep what they showed before.
bool TFVertreterBearbeiten::Kopf_Laden(const QString& Schluessel)
{
    TVertreter v;
    if (!Schluessel.isEmpty()) {
        const TErgebnis<bool> gefunden = m_dienst->_Vertreter_Laden(Schluessel.toInt(), v);
        // The order of the test matters: the found flag is read with *gefunden only after
        // _Ergebnis_Zeigen has returned true for the result.
        if (!_Ergebnis_Zeigen(gefunden, QStringLiteral("TFVertreter._Vertreter_Laden")) || !*gefunden)
            return false;
    }
    Setzen(v);
    return true;
}

// Compares the eleven values that have a control; Nummer is left out because eingabe copies it
// from Vertreter. A new field has to be added in Setzen, eingabe and here, otherwise a change to
// it goes unnoticed or is lost.
bool TFVertreterBearbeiten::Kopf_Geaendert() const
{
    const TVertreter v = eingabe();
    const TVertreter& a = Vertreter;
    return v.Nachname != a.Nachname || v.Vorname != a.Vorname || v.Strasse != a.Strasse || v.Plz != a.Plz
           || v.Ort != a.Ort || v.Telefon != a.Telefon || v.Mobil != a.Mobil || v.Email != a.Email || v.Fax != a.Fax
           || v.Provisionsvereinbarung != a.Provisionsvereinbarung || v.Bemerkung != a.Bemerkung;
}

// Calls the form class further up directly and so passes over TFSatzfenster's own closeQuery.
// Calling the direct base instead would bring its handling of unsaved input back into closing.
bool TFVertreterBearbeiten::closeQuery()
{
    return TFQuorForm_MV::closeQuery();
}

// Writes the typed agent and makes the saved state the new comparison state. Vertreter is replaced
// only after success, so after a failure Kopf_Geaendert still measures against the old values. The
// caller later reads the agent's number from this member.
bool TFVertreterBearbeiten::Kopf_Speichern()
{
    TVertreter v = eingabe();
    // a failure is shown; the dialog stays open with what was typed
    if (!_Hinweis_Zeigen(m_dienst->_Vertreter_Speichern(v), QStringLiteral("TFVertreterBearbeiten.btnSpeichernClick")))
        return false;
    Setzen(v);
    return true;
}

// The modal result is set only when Speichern returned true. Setting it after a failure would end
// showModal and drop the input.
void TFVertreterBearbeiten::btnSpeichernClick()
{
    if (Speichern())
        setModalResult(mv::vcl::mrOk);
}

// --- the window -------------------------------------------------------------------------------

namespace {

using kundenfenster::abfrage;

} // namespace

// Adapts the list base to agents: first its texts, query and key, then the base's objects under
// this window's names, then the detail pages, and last the buttons and handlers. The aliases have
// to be set before the lines below use them, for example ta_View for the detail queries and
// qry_Vertreter for afterScroll.
TFVertreter::TFVertreter(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFVertreter"), QStringLiteral("Außendienstmitarbeiter"),
        QStringLiteral("Hier werden Außendienstmitarbeiter erfasst und verwaltet. Im linken Fensterbereich stehen Ihnen "
                       "in Listenform alle Außendienstmitarbeiter zur Auswahl. Zugeordnete Kunden und Aufträge werden "
                       "mit Auswahl der Außendienstmitarbeiter im unteren linken Fensterbereich angezeigt."));
    // The statement has no sort order of its own; it comes from Reihenfolge, by surname and then
    // first name.
    Abfrage_Setzen(QStringLiteral("Select NUMMER, NACHNAME, VORNAME, PLZ, ORT, STRASSE, TELEFON, MOBIL, EMAIL, "
                                  "FAX, PROVISIONSVEREINBARUNG, BEMERKUNG From VERTRETER"));
    Schluessel_Setzen(QStringLiteral("VERTRETER"), QStringLiteral("NUMMER"));
    resize(1000, 640);
    ta_View = ta_Liste;
    ta_View->setObjectName(QStringLiteral("ta_View"));
    ta_Schreiben->setObjectName(QStringLiteral("ta_Vertreter"));
    // The service writes in ta_Schreiben, while the list and its details read in ta_View.
    m_dienst = std::make_unique<TVertreterDienst>(ta_Schreiben);
    qry_Vertreter = qry_Liste;
    qry_Vertreter->setObjectName(QStringLiteral("qry_Vertreter"));
    ds_Vertreter = ds_Liste;
    ds_Vertreter->setObjectName(QStringLiteral("ds_Vertreter"));
    // The condition VERTRETERNR > 0 keeps customers without an agent out, even if the parameter
    // were 0. The call also sets ds_Kunden, which the grid needs further down.
    qry_Kunden = abfrage(this, "qry_Kunden", ta_View,
                         QStringLiteral("Select SUCHNAME, KUNDENNR, NAME, BEZEICHNUNG From KUNDEN Where VERTRETERNR = "
                                        ":IVERTRETERNR And VERTRETERNR > 0 Order By SUCHNAME"),
                         ds_Kunden, "ds_Kunden");
    qry_Auftraege = abfrage(this, "qry_Auftraege", ta_View,
                            QStringLiteral("Select BESTDATUM, AUFTRAGNR, BESTELLNR, KUNDENUM, NAME, NETTOSUMME From "
                                           "AUFSTAMM Where VERTRETERNR = :IVERTRETERNR And VERTRETERNR > 0 Order By "
                                           "BESTDATUM Desc"),
                            ds_Auftraege, "ds_Auftraege");

    // the list's title above it, the agent's customers and orders below
    Filterzeile_Neu()->addWidget(
        fensterbau::kopf(pnl_Filter, QStringLiteral("Übersicht über Außendienstmitarbeiter"), QString(), 24, "grp_Liste"));
    grd_Vertreter = grd_Liste;
    grd_Vertreter->setObjectName(QStringLiteral("grd_Vertreter"));
    // Editing, deleting, "Umsatz" and the detail pages all work on the one current row, so a
    // multiple selection would have no meaning here.
    grd_Vertreter->MultiSelect = false;
    Spalte(QStringLiteral("NACHNAME"), QStringLiteral("Nachname"));
    Spalte(QStringLiteral("VORNAME"), QStringLiteral("Vorname"));
    Spalte(QStringLiteral("STRASSE"), QStringLiteral("Straße"));
    Spalte(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    Spalte(QStringLiteral("ORT"), QStringLiteral("Ort"));
    Spalte(QStringLiteral("MOBIL"), QStringLiteral("Mobil"));
    Spalte(QStringLiteral("TELEFON"), QStringLiteral("Telefon"));
    Spalte(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"));
    pc_Zuordnung = benannt(new QTabWidget(this), "pc_Zuordnung");
    grd_Kunden = benannt(new mv::comp::TwowDBGrid(pc_Zuordnung), "grd_Kunden");
    _Raster_Einrichten(grd_Kunden, ds_Kunden,
                       {{QStringLiteral("KUNDENNR"), QStringLiteral("Kunde~Nummer *")},
                        {QStringLiteral("SUCHNAME"), QStringLiteral("Kunde~Suchname")},
                        {QStringLiteral("NAME"), QStringLiteral("Kunde~Name")},
                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Kunde~Bezeichnung")}});
    grd_Kunden->KeyField = QStringLiteral("KUNDENNR");
    pc_Zuordnung->addTab(grd_Kunden, QStringLiteral("Kunden"));
    grd_Auftraege = benannt(new mv::comp::TwowDBGrid(pc_Zuordnung), "grd_Auftraege");
    _Raster_Einrichten(grd_Auftraege, ds_Auftraege,
                       {{QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag~Nummer *")},
                        {QStringLiteral("BESTDATUM"), QStringLiteral("Auftrag~Datum")},
                        {QStringLiteral("BESTELLNR"), QStringLiteral("Auftrag~Bestellnummer")},
                        {QStringLiteral("KUNDENUM"), QStringLiteral("Kunde~Nummer *")},
                        {QStringLiteral("NAME"), QStringLiteral("Kunde~Suchname")},
                        {QStringLiteral("NETTOSUMME"), QStringLiteral("Summe")}});
    grd_Auftraege->KeyField = QStringLiteral("AUFTRAGNR");
    pc_Zuordnung->addTab(grd_Auftraege, QStringLiteral("Aufträge"));
    Unterbereich_Setzen(pc_Zuordnung);

    // "Neu", "Bearbeiten" (the dialog) and "Löschen" are the window's own;
    // "Umsatz" after them; no print, no export
    Action_Neu->setToolTip(QStringLiteral("Neuen Außendienstmitarbeiter anlegen"));
    Action_Aendern->setText(QStringLiteral("Bearbeiten"));
    btn_Bearbeiten = btn_Aendern;
    btn_Bearbeiten->setObjectName(QStringLiteral("btn_Bearbeiten"));
    Action_Loeschen->setToolTip(QStringLiteral("Außendienstmitarbeiter entfernen"));
    for (QAction* a : {Action_Neu, Action_Aendern})
        Aktion_Anbieten(a, true);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    btn_Umsatz = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Umsatz"), QStringLiteral("Umsatz"),
                                   QStringLiteral("Umsatz des Außendienstmitarbeiters anzeigen"));
    // Placed by the position of btn_Loeschen, not by a fixed index, so it stays next to that
    // button when the base adds others before it.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen) + 1, btn_Umsatz);

    connect(btn_Umsatz, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // Without a current agent the click does nothing; the fields read below need an open
            // query with a row.
            if (Aktuelle_Nummer() <= 0)
                return;
            _Umsatzauswertung_Oeffnen(
                QStringLiteral("Vertreter"),
                TVertreterDienst::_Anzeigename(qry_Vertreter->fieldByName(QStringLiteral("NACHNAME")).asString(),
                                               qry_Vertreter->fieldByName(QStringLiteral("VORNAME")).asString()),
                Aktuelle_Nummer());
        });
    });
    // Each change of the current row reloads customers and orders. Geladen calls the same method
    // after a load of the list, so the pages also follow a reload.
    qry_Vertreter->afterScroll = [this](mv::db::DataSet&) { _Zuordnungen_Laden(); };
    // Only a double click on the customer number opens the customer. The number is passed as text,
    // because KUNDENNR is a text column, unlike the order number below.
    grd_Kunden->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte.compare(QStringLiteral("KUNDENNR"), Qt::CaseInsensitive) == 0 && qry_Kunden->active()
            && !qry_Kunden->isEmpty())
            _Kunde_Oeffnen_Text(qry_Kunden->fieldByName(QStringLiteral("KUNDENNR")).asString());
    };
    // Two columns lead somewhere: AUFTRAGNR opens the order, KUNDENUM the customer. A double click
    // on another column, or on an empty or closed list, has no effect.
    grd_Auftraege->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
            return;
        if (spalte.compare(QStringLiteral("AUFTRAGNR"), Qt::CaseInsensitive) == 0)
            _Auftrag_Oeffnen(qry_Auftraege->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger());
        else if (spalte.compare(QStringLiteral("KUNDENUM"), Qt::CaseInsensitive) == 0)
            _Kunde_Oeffnen_Text(qry_Auftraege->fieldByName(QStringLiteral("KUNDENUM")).asString());
    };
}

TFVertreter::~TFVertreter() = default;

// The detail queries run in ta_View, the list's transaction, so they are closed before the base
// class deals with the list itself.
void TFVertreter::doClose(mv::vcl::CloseAction& action)
{
    for (mv::db::Query* q : {qry_Auftraege, qry_Kunden})
        q->close();
    TFListenfenster::doClose(action);
}

// Returns 0 for a closed or empty list. Callers test for values up to 0 and treat them as "no
// agent", so the check must stay ahead of the field access.
int TFVertreter::Aktuelle_Nummer() const
{
    if (!qry_Vertreter->active() || qry_Vertreter->isEmpty())
        return 0;
    return qry_Vertreter->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TFVertreter::_Vertreter_Laden()
{
    Aktualisieren();
}

// Closes both detail queries and opens them again for the current agent. With agent 7 both run
// with IVERTRETERNR = 7; with 0, or while ta_View is not active, both stay closed and the pages
// are empty instead of showing the previous agent's rows.
void TFVertreter::_Zuordnungen_Laden()
{
    const int nr = Aktuelle_Nummer();
    for (mv::db::Query* q : {qry_Kunden, qry_Auftraege}) {
        // The try block stands inside the loop, so an error in the customers query is reported and
        // the orders are still loaded.
        try {
            q->close();
            if (nr <= 0 || !ta_View->active())
                continue;
            q->paramByName(QStringLiteral("IVERTRETERNR")).setAsInteger(nr);
            q->open();
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung_Dataset(q, QStringLiteral("TFVertreter._Zuordnungen_Laden()"),
                                                    QStringLiteral("Fehler beim Ausführen der Abfrage (Zuordnungen)."),
                                                    QString(), &e);
        }
    }
}

// Serves both cases: 0 becomes an empty key and opens a blank dialog, any positive number loads
// that agent.
void TFVertreter::bearbeiten(int Nummer)
{
    auto* d = mv::vcl::createForm<TFVertreterBearbeiten>(this);
    d->Laden(Nummer > 0 ? QString::number(Nummer) : QString());
    const int ergebnis = d->showModal();
    // The number has to be read before free, since the dialog must not be touched afterwards. For
    // an agent just created it is the number from the save, not the 0 passed in.
    const int neu = d->Vertreter.Nummer;
    d->free();
    // Only a save reloads the list. The row is then searched by its number, because a new agent or
    // a changed name may stand at another place in the sort order.
    if (ergebnis == mv::vcl::mrOk) {
        Aktualisieren();
        if (neu > 0)
            grd_Vertreter->Locate(QStringLiteral("NUMMER"), QString::number(neu));
    }
}

void TFVertreter::Bearbeiten()
{
    Aendern();
}

void TFVertreter::Satz_Loeschen(const QString& Schluessel)
{
    // a deleted agent closes the window, as it always did
    const int nummer = Schluessel.toInt();
    // Surname and number are taken once, before the question is asked, so asking and deleting
    // refer to the same agent even if the list moves meanwhile.
    const QString nachname = qry_Vertreter->fieldByName(QStringLiteral("NACHNAME")).asString();
    const QString routine = QStringLiteral("TFVertreter.btnLoeschenClick");
    // The lambda hands the user's answer to the service as ja, so one call serves both the
    // question and the deletion.
    const TErgebnis<> r =
        _Mit_Rueckfrage([&](bool ja) { return m_dienst->_Vertreter_Loeschen(nummer, nachname, ja); }, routine);
    // a check of the assignments that failed under its own label
    const bool pruefung = r.art() == TErgebnisBasis::Fehler
                          && r.Meldung() == QStringLiteral("Fehler beim Prüfen der Zuordnungen des Außendienstmitarbeiters.");
    // The failed check is recognised by its exact message text. If the service words it
    // differently, the error is still shown, but under the label of the delete button. The window
    // closes only when _Hinweis_Zeigen returns true.
    if (_Hinweis_Zeigen(r, pruefung ? QStringLiteral("TFVertreter._Vertreter_Zuordnungen") : routine))
        close();
}
