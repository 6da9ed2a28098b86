/*
 * Shows tasks in two lists: those already seen in the inherited grid, the unseen ones in a grid
 * below with a query of its own. Both build on the same select and take recipient and sort from
 * the same controls, while the remaining filters narrow the upper list alone. Bedingungen and
 * Reihenfolge supply the upper query, and Geladen then loads the lower list, so one refresh covers
 * both. Actions gather task numbers with markierte, hand them to the T_dataAufg module and, on
 * success, reload through nachAenderung, which also lets the main window check its tasks.
 */
#include "communication/tasks/fenster/faufgaben.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "admin/rights/rechteverwaltung.h"
#include "communication/tasks/daten/aufgabenaenderungen.h"
#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/aufgabeoeffnen.h"
#include "communication/tasks/fenster/betreffwahl.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/hauptfensteraufgaben.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

namespace {

// both lists: the task with its type letter and the texts of its kinds
const QString kAufgabenSelect = QStringLiteral(
    "select A.*, iif(A.VONEREIGNISNR > 0, 'A', 'M') as TYP, "
    "case A.BETREFF_KZ when 1 then 'Auftrag' when 2 then 'Angebot' when 3 then 'Bestellung' when 4 then 'Anfrage' "
    "when 5 then 'Rechnung' when 6 then 'Lieferschein' when 7 then 'Allgemein' when 8 then 'Termin' "
    "when 9 then 'Fertigungsauftrag' when 10 then 'Artikel' when 11 then 'Anfrage von Kunde/Interessent' "
    "when 12 then 'Material' end as BETREFF, "
    "case A.AUFGABE_KZ when 1 then 'Erinnerung' when 2 then 'nachfragen' when 3 then 'bearbeiten' "
    "when 4 then 'prüfen' when 5 then 'überwachen' when 6 then 'sonstiges' when 7 then 'Rücksprache' end as AUFGABE "
    "from AUFGABEN A");

// Both grids take their columns from this list, so a column added here appears in each of them.
// The names must be columns of kAufgabenSelect, including the computed TYP, BETREFF and AUFGABE.
const QList<QPair<const char*, QString>> kSpalten{
    {"ART", QStringLiteral("Art")},           {"TERMIN", QStringLiteral("Termin")},
    {"ABSENDER", QStringLiteral("Absender")}, {"EMPFAENGER", QStringLiteral("Empfänger")},
    {"TYP", QStringLiteral("Typ")},           {"BETREFF", QStringLiteral("Betreff")},
    {"BETREFF_TEXT", QStringLiteral("Betreff-Text *")}, {"AUFGABE", QStringLiteral("Aufgabe")},
    {"AUFGABE_TEXT", QStringLiteral("Aufg.Text")},      {"KUNDENNAME", QStringLiteral("Kunde")}};

// the subject kinds of the filter, as the list shows them
const QList<QPair<const char*, int>> kBetreffArten{{"Allgemein", 7},    {"Anfrage", 4},      {"Angebot", 2},
                                                   {"Artikel", 10},     {"Auftrag", 1},      {"Bestellung", 3},
                                                   {"Fertigungsauftrag", 9}, {"Lieferschein", 6}, {"Rechnung", 5},
                                                   {"Termin", 8}};

// the period of a menu code: from and to (both days included)
QPair<QDate, QDate> zeitraum(int code, const QDate& heute)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. On Wednesday the 14th this gives 14 + 1 -
    // 3, Monday the 12th, so code 6 covers the 12th to the 18th and code 9 the 19th to the 25th.
    const QDate montag = heute.addDays(1 - heute.dayOfWeek());
    const QDate ersterTag(heute.year(), heute.month(), 1);
    switch (code) {
    case 1: return {heute, heute};
    case 4: return {heute.addDays(1), heute.addDays(1)};
    case 5: return {heute.addDays(2), heute.addDays(2)};
    case 6: return {montag, montag.addDays(6)};
    case 7: return {montag.addDays(-7), montag.addDays(-1)};
    case 8: return {montag.addDays(-14), montag.addDays(-8)};
    case 9: return {montag.addDays(7), montag.addDays(13)};
    // The last day is found as the day before the first of the following month, which works for
    // each month length and across the turn of the year.
    case 11: return {ersterTag, ersterTag.addMonths(1).addDays(-1)};
    case 12: return {ersterTag.addMonths(-1), ersterTag.addDays(-1)};
    case 14: return {ersterTag.addMonths(1), ersterTag.addMonths(2).addDays(-1)};
    // An unknown code yields two invalid dates, which Zeitraum_Setzen takes as a sign to leave the
    // filters alone.
    default: return {};
    }
}

// The empty first entry stands for "no filter", since Bedingungen skips an empty text. The box is
// editable, so a name that is not among the login names can be typed in.
QComboBox* namensliste(QWidget* eltern, const char* name)
{
    auto* c = fensterbau::benannt(new QComboBox(eltern), name);
    c->setEditable(true);
    c->addItem(QString());
    return c;
}

} // namespace

TFAufgaben::TFAufgaben(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFAufgaben"), QStringLiteral("Aufgaben & Termine"),
        QStringLiteral("Hier erstellen Sie eigene oder für Ihre Mitarbeiter Aufgaben & Termine. Mit dem Start werden Ihnen "
                       "die Aufgaben & Termine automatisch angezeigt. Termine, die andere Mitarbeiter für Sie erstellt "
                       "haben, erscheinen in Fensterbereich \"Neue Aufgaben & Termine\". Sobald Sie diese als \"gesehen\" "
                       "kennzeichnen, erscheinen die Termine und Aufgabe automatisch in der Hauptkategorie \"Aufgaben & "
                       "Termine\". Sind in den Aufgaben und Terminen Vertretungen hinterlegt, werden neue Aufgaben mit dem "
                       "betreffenden Vertreter angezeigt. Mit [F2] öffnen Sie die Aufgaben-Details."));
    // The fixed condition keeps the lists apart: this one takes GESEHEN = 'J', neueLaden takes
    // 'N'. Changing one side alone would show tasks twice or lose them.
    Abfrage_Setzen(kAufgabenSelect, QStringLiteral("A.GESEHEN = 'J'"));
    Schluessel_Setzen(aenderung::Aufgabe::Satzart, QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    for (const auto& [feld, titel] : kSpalten)
        Spalte(QLatin1String(feld), titel);
    Spalte(QStringLiteral("ERINNERN"), QStringLiteral("Erinnern"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    // new and changed tasks open in the task editor through the task
    // module; deleting takes the marked tasks
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);
    Aktion_Anbieten(Action_Loeschen, true);
    // The callback receives just the clicked text, so the subject's kind is read from the grid's
    // current row. BETREFF_KZ is not a visible column but comes with A.* of the select.
    Spalte_Oeffnet(QStringLiteral("BETREFF_TEXT"), [this](const QString& text) {
        Betreff_Anzeigen(grd_Liste->GetAsString(QStringLiteral("BETREFF_KZ")).toInt(), text);
    });

    // filters
    edVom = fensterbau::datumsfeld(this, "edVom");
    edVom->setDisplayFormat(QStringLiteral("dd.MM.yy"));
    Filterfeld(QStringLiteral("Vom"), edVom);
    edBis = fensterbau::datumsfeld(this, "edBis");
    edBis->setDisplayFormat(QStringLiteral("dd.MM.yy"));
    Filterfeld(QStringLiteral("Bis"), edBis);
    btnZeitraum = mv::vcl::button(pnl_Filter, QStringLiteral("btnZeitraum"), QStringLiteral("Auswahl"));
    btnZeitraum->setToolTip(
        QStringLiteral("Zeitbereich: Diese Woche - Weitere vordefinierte Zeitbereiche über Kontextmenü"));
    mnuZeitraum = new QMenu(btnZeitraum);
    for (const auto& [text, code] :
         QList<QPair<const char*, int>>{{"Heute", 1}, {"Morgen", 4}, {"Übermorgen", 5}, {"Diese Woche", 6},
                                        {"Nächste Woche", 9}, {"Letzte Woche", 7}, {"Vorletzte Woche", 8},
                                        {"Diesen Monat", 11}, {"Nächsten Monat", 14}, {"Letzten Monat", 12}}) {
        // Copied into a plain int because capturing a structured binding in a lambda is not
        // allowed before C++20. The menu action captures it by value, as it runs long after the
        // loop has ended.
        const int c = code;
        mnuZeitraum->addAction(QString::fromUtf8(text), this, [this, c] { mv::vcl::guarded([&] { Zeitraum_Setzen(c); }); });
    }
    // With this policy a right click emits the signal that opens the menu of periods, while an
    // ordinary click goes straight to code 6, the current week.
    btnZeitraum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnZeitraum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuZeitraum->popup(btnZeitraum->mapToGlobal(p)); });
    connect(btnZeitraum, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Zeitraum_Setzen(6); }); });
    Filterfeld(QString(), btnZeitraum);
    cbVon = namensliste(this, "cbVon");
    Filterfeld(QStringLiteral("Von"), cbVon);
    // the recipient stays when the filters are reset
    cbFuer = namensliste(pnl_Filter, "cbFuer");
    auto* fuer = new QLabel(QStringLiteral("Für"), pnl_Filter);
    fuer->setBuddy(cbFuer);
    // cbVon must already be in the filter bar, because indexOf would otherwise return -1 and the
    // label would land at the front. Looking up each neighbour anew gives the order cbVon, label,
    // cbFuer.
    Filterleiste()->insertWidget(Filterleiste()->indexOf(cbVon) + 1, fuer);
    Filterleiste()->insertWidget(Filterleiste()->indexOf(fuer) + 1, cbFuer);

    cbStatus = fensterbau::benannt(new QComboBox(this), "cbStatus");
    // The value X matches neither J nor N in Bedingungen, so this entry adds no condition on
    // ERLEDIGT.
    cbStatus->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbStatus->addItem(QStringLiteral("Erledigt"), QStringLiteral("J"));
    cbStatus->addItem(QStringLiteral("Nicht erledigt"), QStringLiteral("N"));
    // Index 2 is "Nicht erledigt", so done tasks stay out of the upper list until the user chooses
    // otherwise.
    cbStatus->setCurrentIndex(2);
    cbArt = fensterbau::benannt(new QComboBox(this), "cbArt");
    // The empty entry carries 0, which Bedingungen takes as "all kinds" and BtBetreffListeClick as
    // "no kind chosen yet".
    cbArt->addItem(QString(), 0);
    for (const auto& [text, wert] : kBetreffArten)
        cbArt->addItem(QLatin1String(text), wert);
    edBetreffText = fensterbau::benannt(new QLineEdit(this), "edBetreffText");
    edBetreffText->setToolTip(QStringLiteral("Auftrag-Nr, Angebots-Nr. usw. eingeben"));
    Filterfeld(QStringLiteral("Status"), cbStatus);
    Filterfeld(QStringLiteral("Art"), cbArt);
    Filterfeld(QStringLiteral("Text /\r\nBezug"), edBetreffText);
    btnBetreffListe = mv::vcl::button(pnl_Filter, QStringLiteral("btnBetreffListe"), QStringLiteral("..."),
                                      QStringLiteral("Auswahlliste"));
    connect(btnBetreffListe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtBetreffListeClick(); }); });
    Filterfeld(QString(), btnBetreffListe);
    Zuruecksetzen_Anbieten();
    // the seen list prints the highlighted or marked tasks
    Berichte_Setzen({QStringLiteral("Aufgaben1;1")});

    // the sort: ticked entries in their order, one direction
    QBoxLayout* sortierung = Filterzeile_Neu();
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung:"), this));
    cbSortTermin = fensterbau::benannt(new QCheckBox(QStringLiteral("Termin"), this), "cbSortTermin");
    cbSortBetreff = fensterbau::benannt(new QCheckBox(QStringLiteral("Betreff-Typ"), this), "cbSortBetreff");
    cbSortAufgabe = fensterbau::benannt(new QCheckBox(QStringLiteral("Aufgabe-Typ"), this), "cbSortAufgabe");
    rbAufsteigend = fensterbau::benannt(new QRadioButton(QStringLiteral("Aufsteigend"), this), "rbAufsteigend");
    rbAbsteigend = fensterbau::benannt(new QRadioButton(QStringLiteral("Absteigend"), this), "rbAbsteigend");
    rbAufsteigend->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cbSortTermin, cbSortBetreff, cbSortAufgabe, rbAufsteigend, rbAbsteigend})
        sortierung->addWidget(w);
    sortierung->addStretch();

    lblGesehen = fensterbau::benannt(new QLabel(QStringLiteral("Gesehene Aufgaben / Termine"), this), "lblGesehen");
    Filterzeile_Neu()->addWidget(lblGesehen);

    // the new tasks below, with their own reading transaction
    auto* unten = fensterbau::benannt(new QWidget(this), "pnl_Neu");
    auto* u = new QVBoxLayout(unten);
    u->setContentsMargins(0, 0, 0, 0);
    lblNeu = fensterbau::benannt(new QLabel(QStringLiteral("Neue Aufgaben / Termine"), unten), "lblNeu");
    u->addWidget(lblNeu);
    mv::db::Transaction* taNeu = fensterbau::transaktion(this, "ta_Neu");
    qryNeu = fensterbau::benannt(new mv::db::Query(this), "qryNeu");
    // The transaction is attached here, but the connection is made in FormCreate through anbinden;
    // the query must not be opened before that.
    qryNeu->setTransaction(taNeu);
    auto* dsNeu = fensterbau::benannt(new mv::db::DataSource(this), "dsNeu");
    dsNeu->setDataSet(qryNeu);
    // A copy, so that the extra columns do not reach the shared list. GESEHEN is appended for this
    // grid alone, whereas ERINNERN and ERLEDIGT are added separately to the upper grid.
    QList<QPair<const char*, QString>> spalten = kSpalten;
    spalten << QPair<const char*, QString>{"GESEHEN", QStringLiteral("Gesehen")}
            << QPair<const char*, QString>{"ERINNERN", QStringLiteral("Erinnern")}
            << QPair<const char*, QString>{"ERLEDIGT", QStringLiteral("Erledigt")};
    grdNeu = fensterbau::gitter(unten, "grdNeu", dsNeu, spalten, {QStringLiteral("NUMMER")});
    grdNeu->ReadOnly = true;
    // Several rows can be marked; markierte(true) reads these marks back when an action runs.
    grdNeu->MultiSelect = true;
    grdNeu->SetOptions(grdNeu->Options() | mv::comp::RowSelect);
    grdNeu->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { BtNeuBearbeitenClick(); }); };
    u->addWidget(grdNeu, 1);
    auto* knoepfe = new QHBoxLayout;
    u->addLayout(knoepfe);
    m_neuKnoepfe = new TKnopfzeile(this, knoepfe, unten);
    btnNeuBearbeiten = m_neuKnoepfe->Knopf("btnNeuBearbeiten", QStringLiteral("Bearbeiten"), [this] { BtNeuBearbeitenClick(); });
    btnNeuGesehen = m_neuKnoepfe->Knopf("btnNeuGesehen", QStringLiteral("Gesehen"), [this] { Markierte_Gesehen(); },
                                        QStringLiteral("Die markierten Aufgaben / Termine als gesehen kennzeichnen"));
    btnNeuErledigen = m_neuKnoepfe->Knopf("btnNeuErledigen", QStringLiteral("Erledigt"), [this] { Markierte_Erledigen(true); },
                                          QStringLiteral("Alle markierten Termine erledigen"));
    btnNeuDrucken = m_neuKnoepfe->Knopf("btnNeuDrucken", QStringLiteral("Drucken"), [this] { BtNeuDruckenClick(); },
                                        QStringLiteral("Die markierten neuen Aufgaben / Termine drucken"));
    knoepfe->addStretch();
    Unterbereich_Setzen(unten);

    // the seen list's own actions
    btnErledigen = mv::vcl::button(ip_Fuss, QStringLiteral("btnErledigen"), QStringLiteral("Erledigt"));
    btnErledigen->setToolTip(QStringLiteral("Alle markierten Termine erledigen"));
    connect(btnErledigen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Markierte_Erledigen(false); }); });
    // Positions 3 and 4 count from the buttons already in the bar, and btnVertretungen goes
    // directly behind this one. A change to the buttons in front, or to the order of the two
    // inserts, moves them.
    Knopfleiste()->insertWidget(3, btnErledigen);
    btnVertretungen =
        mv::vcl::button(ip_Fuss, QStringLiteral("btnVertretungen"), QStringLiteral("Vertretungen / Persönliche Einstellungen"));
    btnVertretungen->setToolTip(QStringLiteral("Einstellungen und Vertretungen bearbeiten"));
    connect(btnVertretungen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Formular_Oeffnen(QStringLiteral("TFAufgabenVertret"), false, this); }); });
    Knopfleiste()->insertWidget(4, btnVertretungen);
    // One action serves both grids because it works by user and not by marks. Deleting marked
    // tasks needs a separate action for each grid, since each has to say whose marks it means.
    mnuErledigtLoeschen = new QAction(QStringLiteral("Alle erledigten Termine löschen"), this);
    mnuErledigtLoeschen->setObjectName(QStringLiteral("mnuErledigtLoeschen"));
    connect(mnuErledigtLoeschen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Erledigte_Loeschen(); }); });
    auto* markiertLoeschen = new QAction(QStringLiteral("Alle markierten Termine löschen"), this);
    markiertLoeschen->setObjectName(QStringLiteral("mnuMarkierteLoeschen"));
    connect(markiertLoeschen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Markierte_Loeschen(false); }); });
    grd_Liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    grd_Liste->addActions({markiertLoeschen, mnuErledigtLoeschen});
    auto* neuMarkiertLoeschen = new QAction(QStringLiteral("Alle markierten Termine löschen"), this);
    neuMarkiertLoeschen->setObjectName(QStringLiteral("mnuNeuMarkierteLoeschen"));
    connect(neuMarkiertLoeschen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Markierte_Loeschen(true); }); });
    grdNeu->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdNeu->addActions({neuMarkiertLoeschen, mnuErledigtLoeschen});

    // The window counts itself in shared data. m_gezaehlt records that it did, so the destructor
    // takes back only what was added here, even if _dataGlobal was still null at this point.
    if (_dataGlobal) {
        ++_dataGlobal->Aufgaben_Fenster_Anzahl;
        m_gezaehlt = true;
    }
}

TFAufgaben::~TFAufgaben()
{
    if (m_gezaehlt && _dataGlobal)
        --_dataGlobal->Aufgaben_Fenster_Anzahl;
}

void TFAufgaben::FormCreate()
{
    // The lower query needs its connection before any load, and the filters need their values. The
    // base class's FormCreate is therefore called last, when all of this is in place.
    fensterbau::anbinden({qryNeu->transaction()}, {qryNeu});
    TAppGuardVerwaltung verwaltung(this);
    const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
    _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
    // After a failed read, which has been reported, both boxes simply keep their empty entry.
    const QStringList namen = anmeldenamen.wertOder({});
    for (QComboBox* c : {cbVon, cbFuer})
        c->addItems(namen);
    // On an editable box this sets the text even when the name is not among the entries, so the
    // filter on the user's own tasks also works after the names could not be read.
    cbFuer->setCurrentText(Anmeldename);
    edBis->setDate(QDate::currentDate().addDays(30));
    m_neuKnoepfe->Rechte_Merken();
    TFListenfenster::FormCreate();
}

T_dataAufg* TFAufgaben::aufgaben()
{
    return qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg")));
}

void TFAufgaben::BtFilternClick()
{
    Aktualisieren();
    // The main window may not offer this interface, in which case the pointer is null and only the
    // lists are refreshed.
    if (IHauptfensterAufgaben* haupt = _Hauptfenster_Aufgaben())
        haupt->_Aufgaben_Pruefen();
}

// Clears both dates, so that a task of the given subject is found whatever its day. Recipient,
// sender and status are left as they are and still narrow the result.
void TFAufgaben::_Betreff_Filtern(int BetreffKz, const QString& BetreffText)
{
    fensterbau::datumLeeren(edVom);
    fensterbau::datumLeeren(edBis);
    const int i = cbArt->findData(BetreffKz);
    // A kind without an entry in the filter, such as 12, falls back to the empty entry; the
    // subject text then filters alone.
    cbArt->setCurrentIndex(i < 0 ? 0 : i);
    edBetreffText->setText(BetreffText);
    BtFilternClick();
}

void TFAufgaben::BtBetreffListeClick()
{
    const int kz = cbArt->currentData().toInt();
    if (kz <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte erst einen Betreff auswählen!"), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    const QString nr = _Get_BetreffText(QString::number(kz), this);
    // An empty result, from a cancelled pick or a kind without a list, keeps the text already in
    // the filter. A picked number takes effect with the next refresh, as none is started here.
    if (!nr.isEmpty())
        edBetreffText->setText(nr);
}

void TFAufgaben::Zeitraum_Setzen(int Code)
{
    const auto [von, bis] = zeitraum(Code, QDate::currentDate());
    if (!von.isValid())
        return;
    edVom->setDate(von);
    edBis->setDate(bis);
    Aktualisieren();
}

// A filter left empty adds nothing. Each condition with a parameter must put its value into Werte
// under the same name, so the two lines of a pair have to be changed together.
void TFAufgaben::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    const auto text = [&](QComboBox* c, const char* bedingung, const char* name) {
        const QString t = c->currentText().trimmed();
        if (t.isEmpty())
            return;
        Sql << QLatin1String(bedingung);
        Werte.insert(QLatin1String(name), t);
    };
    // the user's own tasks and those of the users he deputises for
    text(cbFuer, "(A.EMPFAENGER = :FUER or A.EMPFAENGERVERTRETER = :FUER)", "FUER");
    text(cbVon, "A.ABSENDER = :VON", "VON");
    if (const QDate vom = fensterbau::datum(edVom); vom.isValid()) {
        Sql << QStringLiteral("A.TERMIN >= :VOM");
        Werte.insert(QStringLiteral("VOM"), vom.startOfDay());
    }
    // the whole "Bis" day
    if (const QDate bis = fensterbau::datum(edBis); bis.isValid()) {
        Sql << QStringLiteral("A.TERMIN < :BIS");
        // The upper bound is exclusive: with "Bis" on the 14th the condition is TERMIN < the 15th
        // at 0:00, so an appointment at 23:59 on the 14th is still included. A comparison with the
        // 14th itself would lose the whole day after midnight.
        Werte.insert(QStringLiteral("BIS"), bis.addDays(1).startOfDay());
    }
    if (const int kz = cbArt->currentData().toInt(); kz > 0) {
        Sql << QStringLiteral("A.BETREFF_KZ = :BETREFF_KZ");
        Werte.insert(QStringLiteral("BETREFF_KZ"), kz);
    }
    if (const QString t = edBetreffText->text().trimmed(); !t.isEmpty()) {
        // Compares for equality, so the complete number or text has to be entered; a part of it
        // finds nothing.
        Sql << QStringLiteral("A.BETREFF_TEXT = :BETREFF_TEXT");
        Werte.insert(QStringLiteral("BETREFF_TEXT"), t);
    }
    const QString status = cbStatus->currentData().toString();
    if (status == QLatin1String("J"))
        Sql << QStringLiteral("A.ERLEDIGT = 'J'");
    else if (status == QLatin1String("N"))
        Sql << QStringLiteral("A.ERLEDIGT = 'N'");
}

QString TFAufgaben::Reihenfolge() const
{
    const QString richtung = rbAbsteigend->isChecked() ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList teile;
    for (auto [haken, spalte] : {std::pair{cbSortTermin, "A.TERMIN"}, std::pair{cbSortBetreff, "A.BETREFF_KZ"},
                                 std::pair{cbSortAufgabe, "A.AUFGABE_KZ"}})
        if (haken->isChecked())
            teile << QLatin1String(spalte) + richtung;
    // With nothing ticked the latest date comes first, whatever direction is selected.
    if (teile.isEmpty())
        return QStringLiteral("order by A.TERMIN desc");
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

void TFAufgaben::Geladen()
{
    // an unsorted first load ticks "Termin": the next one sorts by it in the chosen direction
    if (!cbSortTermin->isChecked() && !cbSortBetreff->isChecked() && !cbSortAufgabe->isChecked())
        cbSortTermin->setChecked(true);
    const int n = grd_Liste->Count();
    lblGesehen->setText(n > 0 ? QString::number(n) + QStringLiteral(" gesehene Aufgabe(n) / Termine(e)")
                              : QStringLiteral("Gesehene Aufgaben / Termine"));
    btnErledigen->setEnabled(n > 0);
    // The lower list is loaded from here, so that each refresh of the upper one brings it along.
    neueLaden();
}

// Of the filters, only the recipient applies here. Period, status, sender and subject are left out
// on purpose of the query, so an unseen task is listed even when the upper filters would hide it.
void TFAufgaben::neueLaden()
{
    QString sql = kAufgabenSelect + QStringLiteral(" where A.GESEHEN = 'N'");
    QVariantMap werte;
    if (const QString fuer = cbFuer->currentText().trimmed(); !fuer.isEmpty()) {
        sql += QStringLiteral(" and (A.EMPFAENGER = :FUER or A.EMPFAENGERVERTRETER = :FUER)");
        werte.insert(QStringLiteral("FUER"), fuer);
    }
    sql += QLatin1Char(' ') + Reihenfolge();
    try {
        // The query is closed before its transaction is renewed, because it reads within it.
        // Parameters can be set only after the statement that names them, and open comes last.
        qryNeu->close();
        transaktionErneuern(qryNeu->transaction());
        qryNeu->setSql(sql);
        fensterbau::parameterSetzen(qryNeu, werte);
        qryNeu->open();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("BtFilternClick"),
                                        QStringLiteral("Fehler beim Ermitteln der neuen Aufgaben/Termine!"),
                                        datenzugriff::fehlerText(e), &e);
    }
    // If opening failed, the query is inactive and counts as 0 rows. The heading then returns to
    // its plain text and the buttons are disabled, so the window remains usable.
    const int n = qryNeu->active() ? grdNeu->Count() : 0;
    lblNeu->setText(n > 0 ? QString::number(n) + QStringLiteral(" neue Aufgabe(n) / Termin(e)")
                          : QStringLiteral("Neue Aufgaben / Termine"));
    // Enabling goes through m_neuKnoepfe, the button row whose rights were noted in FormCreate,
    // and not through setEnabled. Drucken is not switched here; BtNeuDruckenClick does nothing by
    // itself when there are no rows.
    for (QPushButton* b : {btnNeuBearbeiten, btnNeuGesehen, btnNeuErledigen})
        m_neuKnoepfe->Freigeben(b, n > 0);
}

// Number -1 stands for a new task, which starts with "Telefon" as its Art; other numbers name a
// stored one. The lists are refreshed after the editor returns, whatever the result was.
void TFAufgaben::oeffnen(int Nummer, const QString& Caption)
{
    T_dataAufg* a = aufgaben();
    if (!a) {
        _Bereich_Nicht_Verfuegbar(QStringLiteral("T_dataAufg"));
        return;
    }
    QVariantMap werte{{QStringLiteral("Caption"), Caption}};
    if (Nummer == -1)
        werte.insert(QStringLiteral("Art"), QStringLiteral("Telefon"));
    _Ergebnis_Zeigen(_Aufgabe_Oeffnen(*a, Nummer, werte), QStringLiteral("T_dataAufg._Aufgabe_Oeffnen()"));
    Aktualisieren();
}

void TFAufgaben::Satz_Neu()
{
    oeffnen(-1, QStringLiteral("Aufgabe/Termin neu erstellen"));
}

void TFAufgaben::Satz_Aendern(const QString& Schluessel)
{
    oeffnen(Schluessel.toInt(), QStringLiteral("Aufgabe/Termin ändern"));
}

// Opens the window that belongs to the subject's number. The check comes first, and a text it
// rejects opens nothing.
void TFAufgaben::Betreff_Anzeigen(int BetreffKz, const QString& BetreffText)
{
    if (!_Ergebnis_Zeigen(T_dataAufg::_Betreff_Pruefen(BetreffKz, BetreffText), QStringLiteral("TFAufgaben.Betreff")))
        return;
    const QString text = BetreffText.trimmed();
    // toInt gives 0 for a text that is not a number. Kinds 10 and 11 therefore use the trimmed
    // text itself, as their keys need not go through a number.
    const int nr = text.toInt();
    switch (BetreffKz) {
    case 1: _Auftrag_Oeffnen(nr); break;
    case 2: _Angebot_Oeffnen(nr); break;
    // Kinds 3 and 4 are both purchase documents and share one window. Kinds 7 and 8 name no object
    // and end in the default branch.
    case 3:
    case 4: _Bestellung_Oeffnen(nr); break;
    case 5: _Rechnung_Oeffnen(nr); break;
    case 6: _Lieferschein_Oeffnen(nr); break;
    case 9: _Lagerauftrag_Oeffnen(nr); break;
    case 10: _Artikel_Oeffnen(text, -1, -1); break;
    case 12: _Material_Oeffnen(nr); break;
    case 11:
        _Formular_Oeffnen(QStringLiteral("TFKundenAnfrage"), false, nullptr, TFormularSchluessel(text));
        break;
    default: break;
    }
}

// Reached by the button and by a double click in the grid. The double click is not tied to the
// button's state, so the empty list has to be caught here. The current row is opened, regardless
// of marks.
void TFAufgaben::BtNeuBearbeitenClick()
{
    if (!qryNeu->active() || grdNeu->Count() == 0)
        return;
    oeffnen(grdNeu->GetAsString(QStringLiteral("NUMMER")).toInt(), QStringLiteral("Aufgabe/Termin ändern"));
}

void TFAufgaben::BtNeuDruckenClick()
{
    QStringList schluessel;
    for (const int nr : markierte(true))
        schluessel << QString::number(nr);
    // The print service is asked for only when there is something to print, so an empty list ends
    // silently.
    if (schluessel.isEmpty() || !_Listendienst_Da(Listendienste().Drucken))
        return;
    Listendienste().Drucken(this, {QStringLiteral("AufgabenNeu1;1")}, schluessel);
}

// Returns the task numbers an action works on. In the lower list with tasks 11, 12 and 13, marking
// the last two gives 12 and 13; with no marks and the cursor on 11 it gives 11. An empty list
// therefore means there is no row to act on.
QList<int> TFAufgaben::markierte(bool Neue_Liste) const
{
    QList<int> l;
    if (!Neue_Liste) {
        for (const QString& k : Gewaehlte_Schluessel())
            l << k.toInt();
        return l;
    }
    for (int i = 0; i < grdNeu->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        // Marks belong to records and not to display rows, so the row index is first translated
        // into a record number. Rows without one are skipped, and reading the number by index does
        // not depend on the current row.
        const int satz = grdNeu->DataLink().RecNoOfIndex(i);
        if (satz >= 0 && grdNeu->DataLink().GetNodeByRecNo(satz, n) && n.Selected)
            l << grdNeu->GetAsStringByIndex(i, QStringLiteral("NUMMER")).toInt();
    }
    if (l.isEmpty() && qryNeu->active() && grdNeu->Count() > 0)
        l << grdNeu->GetAsString(QStringLiteral("NUMMER")).toInt();
    return l;
}

// Uses the full filter path instead of Aktualisieren, so that the main window is told about the
// change as well.
void TFAufgaben::nachAenderung()
{
    BtFilternClick();
}

// The key passed in is not used; the marked tasks decide. Their numbers are gathered once outside
// the lambda, so each call of it, with ja false or true, concerns the same tasks.
void TFAufgaben::Satz_Loeschen(const QString&)
{
    T_dataAufg* a = aufgaben();
    if (!a)
        return;
    const QList<int> nummern = markierte(false);
    const TErgebnis<int> r = _Mit_Rueckfrage([&](bool ja) { return a->_Aufgaben_Loeschen(nummern, Anmeldename, ja); },
                                             QStringLiteral("TFAufgaben.BtLoeschenClick"));
    if (_Ergebnis_Zeigen(r, QStringLiteral("TFAufgaben.BtLoeschenClick")))
        nachAenderung();
}

// The numbers are fixed before the question appears. The module receives the login name, not the
// name chosen in "Für", so the action runs for the logged-in user even while someone else's tasks
// are on display.
void TFAufgaben::Markierte_Erledigen(bool Neue_Liste)
{
    T_dataAufg* a = aufgaben();
    const QList<int> nummern = markierte(Neue_Liste);
    if (!a || nummern.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Sollen die markierten Termine für den Mitarbeiter ") + Anmeldename
                                + QStringLiteral(" erledigt werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(a->_Aufgaben_Erledigen(nummern, Anmeldename), QStringLiteral("TFAufgaben.Erledigen")))
        nachAenderung();
}

// Differs from Satz_Loeschen in asking a plain question beforehand and in calling
// _Eigene_Aufgaben_Loeschen, which gets no consent flag. It also serves both grids through
// Neue_Liste.
void TFAufgaben::Markierte_Loeschen(bool Neue_Liste)
{
    T_dataAufg* a = aufgaben();
    const QList<int> nummern = markierte(Neue_Liste);
    if (!a || nummern.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Sollen die markierten Termine für den Mitarbeiter ") + Anmeldename
                                + QStringLiteral(" gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(a->_Eigene_Aufgaben_Loeschen(nummern, Anmeldename), QStringLiteral("TFAufgaben.Loeschen")))
        nachAenderung();
}

// Neither marks nor filters are passed on, just the login name. The deletion can therefore reach
// done tasks that neither list is showing at the moment.
void TFAufgaben::Erledigte_Loeschen()
{
    T_dataAufg* a = aufgaben();
    if (!a)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Sollen alle erledigten Termine für den Mitarbeiter ") + Anmeldename
                                + QStringLiteral(" gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(a->_Erledigte_Loeschen(Anmeldename), QStringLiteral("TFAufgaben.ErledigteLoeschen")))
        nachAenderung();
}

// Runs without a question. After the reload, a task whose GESEHEN has become J is no longer
// matched by the lower query and appears above if it fits the filters there.
void TFAufgaben::Markierte_Gesehen()
{
    T_dataAufg* a = aufgaben();
    const QList<int> nummern = markierte(true);
    if (!a || nummern.isEmpty())
        return;
    if (_Ergebnis_Zeigen(a->_Aufgaben_Gesehen(nummern, Anmeldename), QStringLiteral("TFAufgaben.Gesehen")))
        nachAenderung();
}
