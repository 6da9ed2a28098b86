/*
 * Builds the order list on top of TFListenfenster and turns its filter controls into searches. The
 * controls are gathered by Filter(), made into SQL and values by aufliste::Abfrage_Bilden, and run
 * through the base class's Aktualisieren; Geladen then brings colours, hint and buttons into line
 * with the rows. Two flags set around Aktualisieren tell Abfrage_Bilden what kind of read is
 * wanted: m_begrenzt a limited one, m_wiederholen the last one again. m_abfrage keeps the last
 * accepted search, so a repeat does not depend on what the controls hold by then.
 */
#include "orders/liste/aufliste.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "orders/daten/auftragsarten.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"
#include "core/forms/ergebnisanzeige.h"

using fensterbau::benannt;

namespace {
// the value of the user entry "[Alle]"
const QString kAlle = QStringLiteral(" ");
} // namespace

// Builds the window in code: the base class's set-up first, then filter row, title, columns, hint
// and signals. The combo boxes stay empty here; FormCreate fills the users and doShow the order
// kinds.
TFAufliste::TFAufliste(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAufliste"), QStringLiteral("Übersicht über Aufträge"),
                     QStringLiteral("Wählen Sie hier einen Auftrag aus. Geben Sie Filterkriterien ein und "
                                    "aktualisieren Sie die Liste mit F5."));
    // a picker when opened modally, else a window of the main menu
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Abbrechen");
    Auswahl_Nur_Modal();
    btn_Abbrechen->setText(QStringLiteral("Schließen"));
    Schluessel_Setzen(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGNR"));
    Aktion_Anbieten(Action_Loeschen, false);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 620);
    // The base class's objects get the names under which this class refers to them in its header,
    // so a search by object name finds them too.
    ta_Liste->setObjectName(QStringLiteral("IBTransView"));
    qry_Liste->setObjectName(QStringLiteral("dse_Aufstamm"));
    ds_Liste->setObjectName(QStringLiteral("ds_Aufstamm"));
    grd_Liste->setObjectName(QStringLiteral("wowGrdAuftrag"));

    auto* filterfelder = new QWidget(pnl_Filter);
    auto* filter = new QGridLayout(filterfelder);
    filter->setContentsMargins(0, 0, 0, 0);
    // Makes an edit field that takes digits or nothing. The validator only guards typing, not
    // setText, and puts no limit on the size of a number, so the query builder checks the order
    // number again.
    auto ziffern = [filterfelder](const char* name) {
        auto* e = benannt(new QLineEdit(filterfelder), name);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    edt_AuftragNr = ziffern("edt_AuftragNr");
    edKundenNr = ziffern("edKundenNr");
    edKundenNr->setMaxLength(5);
    BtKundenNr = mv::vcl::button(filterfelder, QStringLiteral("BtKundenNr"), QStringLiteral("..."),
                                 QStringLiteral("Kunden-Liste"));
    edProjektnr = benannt(new QLineEdit(filterfelder), "edProjektnr");
    edBestellnr = benannt(new QLineEdit(filterfelder), "edBestellnr");
    cbAuftragsArt = benannt(new QComboBox(filterfelder), "cbAuftragsArt");
    cbxUser = benannt(new QComboBox(filterfelder), "cbxUser");
    auto* kunde = new QHBoxLayout;
    kunde->addWidget(edKundenNr);
    kunde->addWidget(BtKundenNr);
    int spalte = 0;
    // Puts one filter into the grid: label in row 0, field in row 1, then one column further. When
    // a layout is given it is used instead of the widget, which may then be null, as for the
    // customer number with its button.
    auto feld = [&](const char* text, QWidget* w, QLayout* l = nullptr) {
        filter->addWidget(new QLabel(QString::fromUtf8(text), filterfelder), 0, spalte);
        if (l)
            filter->addLayout(l, 1, spalte++);
        else
            filter->addWidget(w, 1, spalte++);
    };
    feld("Auftrags-\r\nnummer", edt_AuftragNr);
    feld("Kunden-\r\nnummer", nullptr, kunde);
    feld("Projekt-\r\nnummer%", edProjektnr);
    feld("Bestell-\r\nnummer%", edBestellnr);
    feld("Auftragstyp", cbAuftragsArt);
    feld("Eingabe", cbxUser);
    btFilter_aktivieren->setToolTip(QStringLiteral("Datenmenge gemäß Filter aktivieren."));
    btFilter_aktivieren->setObjectName(QStringLiteral("btFilter_aktivieren"));
    btClearFilter = mv::vcl::button(pnl_Filter, QStringLiteral("btClearFilter"), QStringLiteral("X"),
                                    QStringLiteral("Filtereinstellungen zurückstellen"));
    Filterleiste()->addWidget(filterfelder);
    Filterleiste()->addWidget(btFilter_aktivieren, 0, Qt::AlignBottom);
    Filterleiste()->addWidget(btClearFilter, 0, Qt::AlignBottom);
    Filterleiste()->addStretch(1);

    // the title of the list above it
    ip_Liste = fensterbau::kopf(this, QStringLiteral("Aufträge"), QString(), 24, "ip_Liste");
    // Needs a box layout in the base window. The title goes in right behind the filter panel and
    // so ends up above the list.
    auto* haupt = qobject_cast<QBoxLayout*>(layout());
    haupt->insertWidget(haupt->indexOf(pnl_Filter) + 1, ip_Liste);
    // The column names set here are used as keys: artenFaerben reads and colours the cells through
    // "Auftragtyp".
    Spalte(QStringLiteral("AUFTRAGTYP"), QStringLiteral("Auftragstyp"))->SetName(QStringLiteral("Auftragtyp"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag"))->SetName(QStringLiteral("Auftrag"));
    Spalte(QStringLiteral("KUNDENUM"), QStringLiteral("Kunden-~nummer"))->SetName(QStringLiteral("KundeNummer"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Kunde"))->SetName(QStringLiteral("Kunde"));
    Spalte(QStringLiteral("BESTDATUM"), QStringLiteral("Eingabe-~datum"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    Spalte(QStringLiteral("BESTELLNR"), QStringLiteral("Bestell-~nummer"));
    Spalte(QStringLiteral("PROJEKTNR"), QStringLiteral("Projekt-~nummer"));
    Spalte(QStringLiteral("BEARBEITER"), QStringLiteral("Eingabe"));
    wowGrdAuftrag->installEventFilter(this);

    lbl_OptimierterFilterHinweis = benannt(
        new QLabel(QStringLiteral("Hinweis: Die Filterung der Aufträge wurde systemseitig optimiert und auf\r\nmaximal "
                                  "100 Aufträge beschränkt. Bitte geben Sie weitere Filterkriterien an."),
                   ip_Fuss),
        "lbl_OptimierterFilterHinweis");
    lbl_OptimierterFilterHinweis->setStyleSheet(QStringLiteral("color: red"));
    lbl_OptimierterFilterHinweis->setVisible(false);
    Knopfleiste()->insertWidget(0, lbl_OptimierterFilterHinweis, 1);

    connect(btClearFilter, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    // Leaving the customer list without a pick keeps the number already in the field.
    connect(BtKundenNr, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edKundenNr->setText(QString::number(k->KundenNr));
    });
    // textEdited and activated are sent for user input only. Fields set by code, such as the
    // trimming in Abfrage_Bilden, therefore do not turn the filter button red.
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        connect(e, &QLineEdit::textEdited, this, [this] { aktualisierenFarbe(true); });
    for (QComboBox* c : {cbAuftragsArt, cbxUser})
        connect(c, &QComboBox::activated, this, [this] { aktualisierenFarbe(true); });
    for (QLineEdit* e : {edKundenNr, edProjektnr, edBestellnr})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Suche_Starten(false); });
    connect(edt_AuftragNr, &QLineEdit::returnPressed, this, [this] {
        // an order number that leaves one order takes it at once
        _Suche_Starten(false);
        if (wowGrdAuftrag->Count() == 1)
            Uebernehmen();
    });
    // Both go through eventFilter: Enter in the combo box starts a search, and the order number
    // field selects its text when it gets the focus.
    cbAuftragsArt->installEventFilter(this);
    edt_AuftragNr->installEventFilter(this);
}

TFAufliste::~TFAufliste() = default;

// The users are filled before the reset because the reset selects entry 0 of that box. If the box
// of order kinds is still empty at this point, the reset leaves it at -1.
void TFAufliste::FormCreate()
{
    TFListenfenster::FormCreate();
    lbl_OptimierterFilterHinweis->setVisible(false);
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        e->clear();
    benutzerFuellen();
    Filter_Zuruecksetzen();
}

// An empty field gives 0, so 0 stands for no customer filter.
int TFAufliste::KundenNr() const
{
    return edKundenNr->text().trimmed().toInt();
}

// A number of 0 or less leaves the field alone and so does not clear an earlier filter. FormCreate
// empties the field, so a preset has to be made after it.
void TFAufliste::SetKundenNr(int Nummer)
{
    if (Nummer > 0)
        edKundenNr->setText(QString::number(Nummer));
}

void TFAufliste::benutzerFuellen()
{
    cbxUser->clear();
    // Added before anything can fail, so entry 0 exists even without _dataGlobal or after a
    // database error; Filter_Zuruecksetzen counts on it.
    cbxUser->addItem(QStringLiteral("[Alle]"), kAlle);
    if (!_dataGlobal)
        return;
    try {
        mv::db::Query q(this);
        q.setTransaction(IBTransView);
        q.setSql(QStringLiteral("Select * From APPGUARD_USER Order by NAME_ANMELDUNG"));
        IBTransView->ensureActive();
        q.open();
        // Each entry shows NAME_ANREDE and carries the user's number as data. Filter() passes on
        // the shown name, not the number. When reading fails midway, the entries added so far
        // stay.
        for (; !q.eof(); q.next())
            cbxUser->addItem(q.fieldByName(QStringLiteral("NAME_ANREDE")).asString(),
                             QString::number(q.fieldByName(QStringLiteral("NUMMER")).asInteger()));
        q.close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFAufliste.FormCreate()"),
                                    QStringLiteral("Fehler beim Ermitteln der Benutzer."), QString::fromUtf8(e.what()), &e);
    }
}

// Collects the names of the order kinds, from the lookup module if there is one, else by a query
// of its own. With neither, or after a failed query, the box still gets the blank and the two
// fixed entries that Auftragsarten_Liste adds.
void TFAufliste::auftragsartenFuellen()
{
    QStringList arten;
    if (_dataLookUp) {
        QString text;
        // The list comes back in text, one kind per line with fields parted by tabs, of which the
        // first is the name. The return value is kept on the box as a property.
        cbAuftragsArt->setProperty("mv_version", _dataLookUp->_Get_Auftragstypen_Liste(text, false, -1));
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
        for (const QString& zeile : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            arten << zeile.section(QLatin1Char('\t'), 0, 0);
    } else if (_dataGlobal) {
        try {
            mv::db::Query q(this);
            q.setTransaction(IBTransView);
            q.setSql(QStringLiteral("select a.BEZEICHNUNG from AUFTRAGSTYP a where a.NUMMER > 0 order by a.REIHENFOLGE"));
            IBTransView->ensureActive();
            q.open();
            for (; !q.eof(); q.next())
                arten << q.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
            q.close();
        } catch (const std::exception& e) {
            _Fehlermeldung(QStringLiteral("TFAufliste.FormShow()"),
                                        QStringLiteral("Fehler beim Ermitteln der Auftragstypen."),
                                        QString::fromUtf8(e.what()), &e);
        }
    }
    cbAuftragsArt->clear();
    cbAuftragsArt->addItems(aufliste::Auftragsarten_Liste(arten));
}

// The order matters: the kinds must be in the box before one can be preselected, and the selection
// must stand before the base class's doShow reads the rows with it.
void TFAufliste::doShow()
{
    auftragsartenFuellen();
    // the preset kind entry, searched from the end; none when no text matches
    const QString vorgabe = _dataGlobal && !_dataGlobal->Auftragsliste_Auftragsfilter.isEmpty()
                                ? _dataGlobal->Auftragsliste_Auftragsfilter
                                : QStringLiteral("Alle Aufträge");
    int index = -1;
    for (int i = cbAuftragsArt->count() - 1; i >= 0; --i)
        if (cbAuftragsArt->itemText(i) == vorgabe) {
            index = i;
            break;
        }
    cbAuftragsArt->setCurrentIndex(index);
    // the list reads its rows when it is shown: the limited search
    m_begrenzt = true;
    TFListenfenster::doShow();
    // Reset at once, or a later Aktualisieren that does not come through _Suche_Starten would be
    // limited as well.
    m_begrenzt = false;
    cbAuftragsArt->setToolTip(cbAuftragsArt->currentText());
    const QString fokus = _dataGlobal && !_dataGlobal->Auftrag_Liste_FocusControl.isEmpty()
                              ? _dataGlobal->Auftrag_Liste_FocusControl
                              : QStringLiteral("edt_AuftragNr");
    if (QWidget* w = T_dataGlobal::_Komponente_Suchen(this, fokus, edt_AuftragNr))
        w->setFocus();
}

aufliste::Filter TFAufliste::Filter() const
{
    aufliste::Filter f;
    f.AuftragNr = edt_AuftragNr->text();
    f.KundenNr = edKundenNr->text();
    f.ProjektNr = edProjektnr->text();
    f.BestellNr = edBestellnr->text();
    // Only index -1 counts as no kind chosen. The blank entry has an index too, so it counts as
    // chosen although its text is empty and adds no condition.
    f.ArtGewaehlt = cbAuftragsArt->currentIndex() >= 0;
    f.Auftragsart = f.ArtGewaehlt ? cbAuftragsArt->currentText() : QString();
    // "[Alle]" is recognised by its data, not by its label, and leaves Bearbeiter empty, which
    // means no condition.
    if (cbxUser->currentIndex() >= 0 && cbxUser->currentData().toString() != kAlle)
        f.Bearbeiter = cbxUser->currentText();
    return f;
}

// The flag must be set before Aktualisieren, since Abfrage_Bilden reads it in there. The disabled
// button also holds back F5, because keyDown asks whether it is enabled before it starts a search.
void TFAufliste::_Suche_Starten(bool Begrenzt)
{
    m_begrenzt = Begrenzt;
    btFilter_aktivieren->setEnabled(false);
    Aktualisieren();
    m_begrenzt = false;
    btFilter_aktivieren->setEnabled(true);
}

// Returning false gives up the search. m_abfrage is replaced only after the filter has passed its
// check and _SQL_Anzeigen has agreed, so after a refusal a repeat still reads the previous search.
bool TFAufliste::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // Comes before everything else, so a repeat neither trims nor uses filters the user is just
    // typing. A limit needs no flag here, as it is part of the kept SQL.
    if (m_wiederholen && m_abfrage) {
        // the search the list shows, read again
        Sql = m_abfrage->Sql;
        Werte = m_abfrage->Werte;
        return true;
    }
    lbl_OptimierterFilterHinweis->setVisible(false);
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        e->setText(e->text().trimmed());
    const aufliste::Abfrage a = aufliste::Abfrage_Bilden(Filter(), m_begrenzt);
    if (!a.Fehler.isEmpty()) {
        mv::vcl::messageDlg(a.Fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql))
        return false;
    m_abfrage = a;
    Sql = a.Sql;
    Werte = a.Werte;
    return true;
}

void TFAufliste::Aenderung_Gemeldet(const TAenderung&)
{
    // what another window saved shows without a new search
    wiederholen();
}

// Does nothing as long as no search has been accepted. The flag holds for this one Aktualisieren
// only; left set, it would make every later search repeat the old one.
void TFAufliste::wiederholen()
{
    if (!m_abfrage)
        return;
    m_wiederholen = true;
    Aktualisieren();
    m_wiederholen = false;
}

// Only notes that the window was left; the reading waits for doActivate. The first activation
// finds the flag unset, so opening the window does not read the list twice.
void TFAufliste::doDeactivate()
{
    TFListenfenster::doDeactivate();
    m_verlassen = true;
}

void TFAufliste::doActivate()
{
    TFListenfenster::doActivate();
    // back from another window: what was saved meanwhile, also on another
    // workstation (its notices do not reach this program), shows
    if (!m_verlassen)
        return;
    m_verlassen = false;
    if (isVisible())
        wiederholen();
}

// Brings everything that depends on the rows up to date after a read. The hint follows the kept
// search and not m_begrenzt, because a search without filters can be limited without that flag.
void TFAufliste::Geladen()
{
    artenFaerben();
    Aktion_Freigeben(Action_Uebernehmen, wowGrdAuftrag->Count() > 0);
    lbl_OptimierterFilterHinweis->setVisible(m_abfrage && m_abfrage->Begrenzt);
    aktualisierenFarbe(false);
}

void TFAufliste::artenFaerben()
{
    // the kind cells in the colours of their kind
    auto& link = wowGrdAuftrag->DataLink();
    // Goes through the records by number and not through a current row, so the highlighted order
    // stays where it is.
    for (int i = 0; i < link.RecordCount(); ++i) {
        QColor hintergrund, schrift;
        auftragsart::farben(link.GetAsStringByRecNo(i, QStringLiteral("Auftragtyp")), hintergrund, schrift);
        link.SetCellColorsByRecNo(i, QStringLiteral("Auftragtyp"),
                                  mv::comp::RGBColor(hintergrund.red(), hintergrund.green(), hintergrund.blue()),
                                  mv::comp::RGBColor(schrift.red(), schrift.green(), schrift.blue()), 0);
    }
}

// Does not start a search. Clearing by code sends no textEdited, so the button is turned red
// explicitly to show that the list no longer matches the filters.
void TFAufliste::Filter_Zuruecksetzen()
{
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        e->clear();
    cbAuftragsArt->setCurrentIndex(cbAuftragsArt->count() > 0 ? 0 : -1);
    cbxUser->setCurrentIndex(0);
    aktualisierenFarbe(true);
}

// Red means that a filter was changed and the list not yet read; an empty style sheet gives back
// the normal colour.
void TFAufliste::aktualisierenFarbe(bool rot)
{
    btFilter_aktivieren->setStyleSheet(rot ? QStringLiteral("color: red") : QString());
}

// The base class does the taking itself, either handing back the number or opening the order
// through Satz_Aendern. The result only tells whether there was a row to take.
bool TFAufliste::Uebernehmen()
{
    if (wowGrdAuftrag->Count() == 0)
        return false;
    TFListenfenster::Uebernehmen();
    return true;
}

void TFAufliste::Satz_Aendern(const QString& Schluessel)
{
    // opened as a window: the order opens in the order form
    _Auftrag_Oeffnen_Text(Schluessel);
}

// Takes back the choice, unlike Escape in keyDown, which closes and leaves it as it is.
void TFAufliste::Schliessen()
{
    Auswahl_Abbrechen();
}

// As a window of its own the form is freed on closing. A modal one keeps the action the base class
// chose, since its caller may still read the choice from it. The base class goes first so that its
// action can be replaced here.
void TFAufliste::doClose(mv::vcl::CloseAction& action)
{
    TFListenfenster::doClose(action);
    if (!isModal())
        action = mv::vcl::CloseAction::Free;
}

void TFAufliste::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        // F5 is used up even when no search may start, because one is running or the right is
        // missing; the base class does not get to see it.
        if (btFilter_aktivieren->isEnabled() && Recht_Pruefen(Action_Aktualisieren))
            _Suche_Starten(false);
        args.key = 0;
        return;
    }
    if (args.key == Qt::Key_Escape) {
        // closes without clearing the pick
        args.key = 0;
        if (isModal())
            setModalResult(mv::vcl::mrCancel);
        else
            close();
        return;
    }
    TFListenfenster::keyDown(args);
}

// Returning true keeps Enter in the grid or the combo box from being handled a second time by the
// widget or the window. The main key and the one on the number pad count alike.
bool TFAufliste::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (o == wowGrdAuftrag && enter) {
            Uebernehmen();
            return true;
        }
        if (o == cbAuftragsArt && enter) {
            _Suche_Starten(false);
            return true;
        }
    }
    // Selecting waits until the event loop runs again, since a mouse click that brings the focus
    // would place the cursor afterwards and drop the selection. With the field as context, the
    // call lapses if the field is deleted first.
    if (o == edt_AuftragNr && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edt_AuftragNr, [this] { edt_AuftragNr->selectAll(); });
    return TFListenfenster::eventFilter(o, e);
}
