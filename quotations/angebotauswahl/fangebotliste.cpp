/*
 * Adapts the general list window to quotations. The constructor sets the base query, the key, the
 * columns and the filter row; Bedingungen and Reihenfolge then turn the filter controls into
 * conditions and a sort clause, and Abfrage_Bilden passes the finished statement to the SQL
 * display. An accepted row travels through Auswahl_Uebergeben into Gewaehlt, from where
 * _AngebotListe_Auswahl gives it to its caller. Changing a filter or the sort order here does not
 * read the list again; that takes Aktualisieren.
 */
#include "quotations/angebotauswahl/fangebotliste.h"

#include <QButtonGroup>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using fensterbau::benannt;

namespace {
const QString kTitelListe = QStringLiteral("Angebotsliste");
}

TFAngebotListe::TFAngebotListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAngebotListe"), kTitelListe, QStringLiteral("Wählen Sie hier ein Angebot aus."));
    Auswahl_Einrichten(false, QString(), QString(), "BtOK", "BtAbbruch");
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(900, 520);
    // Only the Qt object names change. The base class members still point to the same objects,
    // which the header also offers under these names.
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    qry_Liste->setObjectName(QStringLiteral("ibAngebot"));
    ds_Liste->setObjectName(QStringLiteral("dsAngebot"));
    grd_Liste->setObjectName(QStringLiteral("grdAngebote"));
    btn_Aktualisieren->setObjectName(QStringLiteral("BtStarten"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btn_Abbrechen->setText(QStringLiteral("Schließen"));
    // Bedingungen and Reihenfolge write their columns with the alias ags, so it must not change
    // here alone. The condition keeps numbers of 0 and below out of the list, which leaves -1 free
    // to mean no choice.
    Abfrage_Setzen(QStringLiteral("select\r\n  ags.ANGEBOTNR,\r\n  ags.NAME,\r\n  ags.BEMERKUNG,\r\n  ags.ERSTELLUNGSDATUM,\r\n"
                                  "  ags.PROJEKTNR,\r\n  ags.ANFRAGENR,\r\n  ags.USERNAME\r\nfrom ANGEBOTSTAMM ags"),
                   QStringLiteral("ags.ANGEBOTNR > 0"));
    // the key for the pick and the change notices of quotations; nothing is
    // deleted here
    Schluessel_Setzen(QStringLiteral("ANGEBOTSTAMM"), QStringLiteral("ANGEBOTNR"));
    for (QAction* a : {Action_Neu, Action_Aendern, Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    Spalte(QStringLiteral("ANGEBOTNR"), QStringLiteral("Angebots-~nummer"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("ERSTELLUNGSDATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("PROJEKTNR"), QStringLiteral("Projektnummer"));
    Spalte(QStringLiteral("ANFRAGENR"), QStringLiteral("Kundenanfrage-~nummer"));
    Spalte(QStringLiteral("USERNAME"), QStringLiteral("Anwender"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));

    // the filter row: customer, project, sort field and direction, then
    // "Aktualisieren" and the button that empties the filters
    QBoxLayout* filter = Filterleiste();
    // The button goes in first as an anchor. davor looks up its current index on each call and
    // inserts there, so the controls stand to its left in the order of the calls: with the button
    // at index 0, the first label takes 0 and the button moves to 1, where the next control goes
    // in.
    filter->addWidget(btn_Aktualisieren);
    const auto davor = [filter, this](QWidget* w) { filter->insertWidget(filter->indexOf(btn_Aktualisieren), w); };
    davor(new QLabel(QStringLiteral("Kundennummer"), pnl_Filter));
    tKundenNr = benannt(new QLineEdit(pnl_Filter), "tKundenNr");
    tKundenNr->setMaxLength(5);
    davor(tKundenNr);
    davor(new QLabel(QStringLiteral("Projektnummer%"), pnl_Filter));
    tProjektNr = benannt(new QLineEdit(pnl_Filter), "tProjektNr");
    davor(tProjektNr);
    // Radio buttons with the same parent exclude each other by default. Without the two groups all
    // four would form one set, and choosing a direction would clear the sort field.
    auto* feld = new QButtonGroup(this);
    rbn_AngebotNr = benannt(new QRadioButton(QStringLiteral("Angebotsnummer"), pnl_Filter), "rbn_AngebotNr");
    rbn_Datum = benannt(new QRadioButton(QStringLiteral("Datum"), pnl_Filter), "rbn_Datum");
    feld->addButton(rbn_AngebotNr);
    feld->addButton(rbn_Datum);
    auto* richtung = new QButtonGroup(this);
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), pnl_Filter), "rbn_SortAsc");
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), pnl_Filter), "rbn_SortDesc");
    richtung->addButton(rbn_SortAsc);
    richtung->addButton(rbn_SortDesc);
    for (QRadioButton* r : {rbn_AngebotNr, rbn_Datum, rbn_SortAsc, rbn_SortDesc})
        davor(r);
    AdvGlowFilterDelete = fensterbau::knopf(pnl_Filter, QStringLiteral("AdvGlowFilterDelete"), QStringLiteral("X"),
                                            QStringLiteral("Filter löschen"));
    filter->insertWidget(filter->indexOf(btn_Aktualisieren) + 1, AdvGlowFilterDelete);
    filter->addStretch(1);
    // The highest number comes first by default. Filter_Loeschen sets the same two buttons, so
    // change both places together.
    rbn_AngebotNr->setChecked(true);
    rbn_SortDesc->setChecked(true);
    setDefaultButton(btn_Uebernehmen);
    connect(AdvGlowFilterDelete, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
}

TFAngebotListe::~TFAngebotListe() = default;

void TFAngebotListe::FormCreate()
{
    TFListenfenster::FormCreate();
    setCaption(kTitelListe);
    Gewaehlt = -1;
}

void TFAngebotListe::_Bereich_Einstellen()
{
    Aktualisieren();
}

bool TFAngebotListe::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // When the base class builds no statement, nothing is displayed and the refusal is passed on.
    if (!TFListenfenster::Abfrage_Bilden(Sql, Werte))
        return false;
    // The displayed text still holds placeholders such as :KUNDENNR, because the values travel
    // separately in Werte.
    _SQL_Anzeigen(zQuorSQLAnzeige(), Sql);
    return true;
}

void TFAngebotListe::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // An empty field adds no condition. The key put into Werte must match the placeholder's name
    // in the condition.
    if (!tKundenNr->text().trimmed().isEmpty()) {
        Sql << QStringLiteral("(ags.KUNDENNR = :KUNDENNR)");
        Werte.insert(QStringLiteral("KUNDENNR"), tKundenNr->text().trimmed());
    }
    const QString projekt = tProjektNr->text().trimmed().toUpper();
    if (!projekt.isEmpty()) {
        // A typed % asks for a pattern search even when the setting is "N"; without _dataGlobal
        // the pattern search is the default. Input "ab1" normally becomes "AB1%" and finds AB1 and
        // AB17, while with "N" it finds AB1 alone. "a%b" becomes "A%B%" in either case.
        const bool like = projekt.contains(QLatin1Char('%')) || !_dataGlobal
                          || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
        Sql << (like ? QStringLiteral("(upper(ags.PROJEKTNR) like :PROJEKTNR)")
                     : QStringLiteral("(upper(ags.PROJEKTNR) = :PROJEKTNR)"));
        Werte.insert(QStringLiteral("PROJEKTNR"), like ? projekt + QLatin1Char('%') : projekt);
    }
}

QString TFAngebotListe::Reihenfolge() const
{
    // A column or direction can't be bound as a parameter, so the clause is put together from
    // fixed texts. Datum with Aufsteigend gives "order by ags.ERSTELLUNGSDATUM asc".
    return (rbn_Datum->isChecked() ? QStringLiteral("order by ags.ERSTELLUNGSDATUM ")
                                   : QStringLiteral("order by ags.ANGEBOTNR "))
           + (rbn_SortAsc->isChecked() ? QStringLiteral("asc") : QStringLiteral("desc"));
}

void TFAngebotListe::Auswahl_Uebergeben()
{
    // toInt turns a text that is not a number into 0, not -1.
    Gewaehlt = _Auswahl_Von(this).Nummer.trimmed().toInt();
}

// a change elsewhere reloads a list already read (not one closed or not
// yet shown)
void TFAngebotListe::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (qry_Liste->active())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

void TFAngebotListe::Geladen()
{
    // Set in both directions, so a search without hits disables the button and the next one with
    // hits enables it again.
    btn_Uebernehmen->setEnabled(grd_Liste->Count() > 0);
}

void TFAngebotListe::Filter_Loeschen()
{
    tKundenNr->clear();
    tProjektNr->clear();
    // Checking one button clears its partner through the button group. The rows on screen stay
    // until the next read.
    rbn_AngebotNr->setChecked(true);
    rbn_SortDesc->setChecked(true);
}

bool _AngebotListe_Auswahl(int& Nummer)
{
    // Set first, so that a cancelled window leaves a defined value.
    Nummer = -1;
    auto* f = mv::vcl::createForm<TFAngebotListe>(nullptr);
    const bool ok = f->showModal() == mv::vcl::mrOk;
    if (ok)
        Nummer = f->Gewaehlt;
    // The window has no owner, so it is freed here unless it has already been released. Gewaehlt
    // has to be read before this.
    if (!f->isReleased())
        f->free();
    return ok;
}
