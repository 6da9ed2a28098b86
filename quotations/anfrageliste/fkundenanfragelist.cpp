/*
 * Builds a filtered list of customer enquiries from which one row is taken over. The constructor
 * lays out the columns and the filter row, and FormCreate fills the user filter from the database.
 * A refresh reads the current filter widgets in Abfrage_Bilden, which turns them into SQL text
 * plus bound values for the inherited list code. Geladen then decides from the result whether a
 * row can be taken. The list query and the user lookup share the transaction ta_Liste, so neither
 * may assume that it is the first to start it.
 */
#include "quotations/anfrageliste/fkundenanfragelist.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "quotations/anfrage/anfrageabfragen.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;

namespace {
const QString kTitel = QStringLiteral("Liste der Kundenanfragen");
}

TFKundenAnfrageList::TFKundenAnfrageList(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKundenAnfrageList"), kTitel,
                     QStringLiteral("Wählen Sie hier eine Kundenanfrage aus. Beachten Sie beim Filtern von "
                                    "Projektnummer oder Anfragenummer die Groß- und Kleinschreibung."));
    // "Schließen" cancels and clears the pick
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Schliessen");
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(980, 540);
    // These names match the reference members in the header letter for letter, dbGridKundAfragen
    // included, so a lookup by object name and the C++ member lead to the same part. Change both
    // together.
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    qry_Liste->setObjectName(QStringLiteral("qryKundAnfragen"));
    ds_Liste->setObjectName(QStringLiteral("dsKundAnfragen"));
    grd_Liste->setObjectName(QStringLiteral("dbGridKundAfragen"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    // the key for the pick and the change notices of enquiries; nothing is
    // deleted here
    Schluessel_Setzen(QStringLiteral("KUNDANFRAGEKOPF"), QStringLiteral("NUMMER"));
    for (QAction* a : {Action_Neu, Action_Aendern, Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Anfrage-Nr."));
    Spalte(QStringLiteral("ANFRAGEDATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kd-Nr."));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Kunde/Interessent"));
    Spalte(QStringLiteral("KUNDANFRAGENR"), QStringLiteral("Kd-Anfrage-Nr."));
    Spalte(QStringLiteral("PROJEKTNR"), QStringLiteral("Proj.-Nr."));
    Spalte(QStringLiteral("ANSPRECHPARTNER"), QStringLiteral("Ansprech."));
    Spalte(QStringLiteral("ANFRAGEBESTAETIGUNG"), QStringLiteral("bestätigt"));
    Spalte(QStringLiteral("ZUSTAENDIG"), QStringLiteral("zuständig"));

    // the filter row: customer (with the customer list), project, the
    // customer's enquiry reference and the responsible user, then
    // "Aktualisieren" and the button that empties the filters
    QBoxLayout* filter = Filterleiste();
    filter->addWidget(btn_Aktualisieren);
    // Inserts a widget directly before the refresh button, so widgets appear in the order of the
    // calls. The index is looked up on each call because every insertion moves the button: with
    // the button at 0, the first label takes 0 and the button moves to 1, where the next widget
    // goes.
    const auto davor = [filter, this](QWidget* w) { filter->insertWidget(filter->indexOf(btn_Aktualisieren), w); };
    davor(new QLabel(QStringLiteral("Kundennummer"), pnl_Filter));
    tKundenNr = benannt(new QLineEdit(pnl_Filter), "tKundenNr");
    // The pattern also accepts an empty field, which is how this filter is left unset.
    tKundenNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), tKundenNr));
    tKundenNr->setMaxLength(5);
    davor(tKundenNr);
    btn_KundenListe = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_KundenListe"), QStringLiteral("..."),
                                        QStringLiteral("Kunden-Liste"));
    davor(btn_KundenListe);
    davor(new QLabel(QStringLiteral("Projektnummer%"), pnl_Filter));
    tProjektNr = benannt(new QLineEdit(pnl_Filter), "tProjektNr");
    davor(tProjektNr);
    davor(new QLabel(QStringLiteral("Kundenanfrage-\r\nnummer%"), pnl_Filter));
    tKundeAnfrageNr = benannt(new QLineEdit(pnl_Filter), "tKundeAnfrageNr");
    davor(tKundeAnfrageNr);
    davor(new QLabel(QStringLiteral("Zuständig"), pnl_Filter));
    cbZustaendig = benannt(new QComboBox(pnl_Filter), "cbZustaendig");
    davor(cbZustaendig);
    btn_FilterLoeschen = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("X"),
                                           QStringLiteral("Filter löschen"));
    // One past the refresh button puts the clearing button to its right; the stretch added next
    // takes up the spare width, so the row stays packed to the left.
    filter->insertWidget(filter->indexOf(btn_Aktualisieren) + 1, btn_FilterLoeschen);
    filter->addStretch(1);
    setDefaultButton(btn_Uebernehmen);
    // Nothing has been read yet, so there is no row to take. Geladen enables the button once rows
    // are there.
    btn_Uebernehmen->setEnabled(false);
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    for (QLineEdit* e : {tKundenNr, tProjektNr, tKundeAnfrageNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    // An empty result leaves the customer number as it was. A chosen customer only fills the
    // field; the list is not read again until a refresh.
    connect(btn_KundenListe, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            tKundenNr->setText(QString::number(k->KundenNr));
    });
}

TFKundenAnfrageList::~TFKundenAnfrageList() = default;

void TFKundenAnfrageList::FormCreate()
{
    TFListenfenster::FormCreate();
    setCaption(kTitel);
    cbZustaendig->clear();
    // The blank entry has to stay first: it stands for "no particular user", and Filter_Loeschen
    // goes back to it by index 0.
    cbZustaendig->addItem(QString());
    try {
        mv::db::Query q;
        q.setTransaction(ta_Liste);
        fensterbau::anbinden({ta_Liste}, {&q});
        // The transaction belongs to the list as well and may already be running, so it is started
        // only when inactive.
        if (!ta_Liste->active())
            ta_Liste->start();
        // coalesce turns a null name into an empty one, so a single comparison drops both and the
        // blank entry above stays the only one.
        q.setSql(QStringLiteral("select u.USERNAME from USERDATEN u where coalesce(u.USERNAME, '') <> '' order by "
                                "u.USERNAME"));
        q.open();
        for (; !q.eof(); q.next())
            cbZustaendig->addItem(q.fieldByName(QStringLiteral("USERNAME")).asString().trimmed());
        q.close();
    } catch (const std::exception&) {
        // without the user list the filter stays empty
    }
}

void TFKundenAnfrageList::_Einstellen()
{
    Aktualisieren();
}

// Reads the widgets afresh on each call, so edits made since the last refresh take effect here.
// Sql and Werte are filled before the result of _SQL_Anzeigen is returned, whichever way that
// turns out.
bool TFKundenAnfrageList::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    TAnfragelistenFilter f;
    f.KundenNr = tKundenNr->text();
    f.ProjektNr = tProjektNr->text();
    f.KundAnfrageNr = tKundeAnfrageNr->text();
    f.Zustaendig = cbZustaendig->currentText().trimmed();
    // Only the exact value "N" switches the automatic wildcard off. An empty setting, a lower-case
    // "n" or a missing _dataGlobal all leave it on.
    const bool joker = !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    const TAnfrageAbfrage a = _Anfrageliste_Abfrage(f, joker);
    Sql = a.Sql;
    Werte = a.Werte;
    return _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
}

// a change elsewhere reloads a list already read (not one closed or not
// yet shown)
void TFKundenAnfrageList::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (qry_Liste->active())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

void TFKundenAnfrageList::Geladen()
{
    // Both conditions count: a closed query or a result without rows disables the button again,
    // for instance when a narrower filter finds nothing after an earlier hit.
    btn_Uebernehmen->setEnabled(qry_Liste->active() && grd_Liste->Count() > 0);
}

// Clearing a field does not emit returnPressed, so no reload is set off and the rows on screen
// still reflect the old filters until the next refresh.
void TFKundenAnfrageList::Filter_Loeschen()
{
    tKundenNr->clear();
    tProjektNr->clear();
    tKundeAnfrageNr->clear();
    cbZustaendig->setCurrentIndex(0);
}
