/*
 * Builds a table editor for the rows of KALKULATIONSWERTE on top of TFStammtabelle. The
 * constructor hands the base class the query, the grid columns and the edit fields, and adds a
 * currency lookup and four buttons for moving between records. FormCreate opens the currency query
 * before the base class does its own opening work. Neu_Vorbelegen writes codes that come from the
 * static value lists, so a change to a code in a list has to be matched there.
 */
#include "admin/basisdaten/fkalkulation.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
const QString kKopftext = QStringLiteral("Hier werden die Vorgaben für die Vorkalkulation definiert. Eintragungen mit "
                                         "Erforderlich = Ja werden automatisch in eine neue Vorkalkulation übernommen.");
}

// The part after the tab is what KOSTENART holds. The text before it can be reworded, but a
// changed code no longer matches rows that are already saved.
QStringList TFKalkulationswerte::Kostenarten()
{
    return {QStringLiteral("Fertigungskosten\tFK"), QStringLiteral("Materialkosten\tMK"),
            QStringLiteral("Programmierkosten\tPK"), QStringLiteral("Rüstkosten\tRK"),
            QStringLiteral("Werkzeugkosten\tWK"),   QStringLiteral("Zusatzkosten\tZ")};
}

// The codes start at 1, so 0 is no entry here; Neu_Vorbelegen writes 1, which shows as "Plus".
QStringList TFKalkulationswerte::PlusMinus()
{
    return {QStringLiteral("Plus\t1"), QStringLiteral("Minus\t2")};
}

QStringList TFKalkulationswerte::Einheiten()
{
    return {QStringLiteral("Währung\t1"), QStringLiteral("Prozent (%)\t2")};
}

// Unlike the two lists above, this one starts at 0: "Keiner" is a real entry, and a new row gets
// it as its stored default.
QStringList TFKalkulationswerte::Bezuege()
{
    return {QStringLiteral("Keiner\t0"), QStringLiteral("Materialkosten\t1"), QStringLiteral("Fertigungskosten\t2"),
            QStringLiteral("Herstellkosten\t3"), QStringLiteral("Gesamtkosten im Hundert\t4")};
}

TFKalkulationswerte::TFKalkulationswerte(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFKalkulationswerte"), QStringLiteral("Kalkulationswerte"), kKopftext);
    Daten_Setzen(QStringLiteral("KALKULATIONSWERTE"), QStringLiteral("NUMMER"),
                 QStringLiteral("select kw.* from KALKULATIONSWERTE kw order by kw.NUMMER asc"));
    Nummer_Setzen(QStringLiteral("KALKULATIONSWERTE_NEXTNUMMER"));
    Leerlauf_Setzen(1000);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Ausführen der Abfrage (Kalkulationswerte öffnen)."));
    Neu_Frage_Setzen(QStringLiteral("Möchten Sie einen neuen Kalkulationswert definieren?"));
    Aktualisieren_Anbieten();
    AdvGlowBtn_Add->setText(QStringLiteral("Neu"));

    // Created before the fields because Nachschlagfeld below needs ds_Waehrung. The query stays
    // closed until FormCreate.
    qry_Waehrung = benannt(new mv::db::Query(this), "qry_Waehrung");
    // The lookup runs in the table's own transaction, so FormCreate makes sure that one is active
    // before it opens the query.
    qry_Waehrung->setTransaction(ta_Tabelle);
    qry_Waehrung->setSql(QStringLiteral("select NUMMER, BEZEICHNUNG from WAEHRUNG order by KZ asc"));
    ds_Waehrung = benannt(new mv::db::DataSource(this), "ds_Waehrung");
    ds_Waehrung->setDataSet(qry_Waehrung);

    Spalte(QStringLiteral("KOSTENBEZEICHNUNG"), QStringLiteral("Kostenbezeichnung"), 25);
    Spalte(QStringLiteral("KOSTENART"), QStringLiteral("Kostenart"), 8);
    Spalte(QStringLiteral("ERFORDERLICH"), QStringLiteral("Erforderlich"), 8);
    Spalte(QStringLiteral("WERT"), QStringLiteral("Wert"), 10);
    Spalte(QStringLiteral("PLUSMINUS"), QStringLiteral("Plus/Minus"), 8);
    Spalte(QStringLiteral("EINHEIT"), QStringLiteral("Einheit"), 8);
    Spalte(QStringLiteral("WAEHRUNGNR"), QStringLiteral("Währung"), 8);
    Spalte(QStringLiteral("BEZUG"), QStringLiteral("Bezug"), 8);
    Spalte(QStringLiteral("EDITIERBAR"), QStringLiteral("Änderbar"), 8);
    Spalte(QStringLiteral("ANZEIGEIMANGEBOT"), QStringLiteral("Anzeige im~Angebot"), 8);
    Spalte(QStringLiteral("STANDARDKOSTEN"), QStringLiteral("Standard-~kosten"), 8);
    Spalte(QStringLiteral("ZUSATZARTIKELNR"), QStringLiteral("Artikelnummer"), 15);

    Feld(QStringLiteral("KOSTENBEZEICHNUNG"), QStringLiteral("Kostenbezeichnung"))->setMaxLength(100);
    Auswahlfeld(QStringLiteral("KOSTENART"), QStringLiteral("Kostenart"), Kostenarten());
    Hakenfeld(QStringLiteral("ERFORDERLICH"), QStringLiteral("Erforderlich"));
    Feld(QStringLiteral("WERT"), QStringLiteral("Wert"));
    Auswahlfeld(QStringLiteral("PLUSMINUS"), QStringLiteral("Plus/Minus"), PlusMinus());
    Auswahlfeld(QStringLiteral("EINHEIT"), QStringLiteral("Einheit"), Einheiten());
    // NUMMER and BEZEICHNUNG are the two columns qry_Waehrung selects; renaming one there breaks
    // this field.
    Nachschlagfeld(QStringLiteral("WAEHRUNGNR"), QStringLiteral("Währung"), ds_Waehrung, QStringLiteral("NUMMER"),
                   QStringLiteral("BEZEICHNUNG"));
    Auswahlfeld(QStringLiteral("BEZUG"), QStringLiteral("Bezug"), Bezuege());
    Hakenfeld(QStringLiteral("EDITIERBAR"), QStringLiteral("Änderbar"));
    Hakenfeld(QStringLiteral("ANZEIGEIMANGEBOT"), QStringLiteral("Anzeige im Angebot"));
    Hakenfeld(QStringLiteral("STANDARDKOSTEN"), QStringLiteral("Standardkosten"));
    Feld(QStringLiteral("ZUSATZARTIKELNR"), QStringLiteral("Artikelnummer"))->setMaxLength(40);

    btnErster = mv::vcl::button(this, QStringLiteral("btnErster"), QStringLiteral("|<"), QStringLiteral("Erster Datensatz"));
    btnVoriger = mv::vcl::button(this, QStringLiteral("btnVoriger"), QStringLiteral("<"), QStringLiteral("Voriger Datensatz"));
    btnNaechster = mv::vcl::button(this, QStringLiteral("btnNaechster"), QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    btnLetzter = mv::vcl::button(this, QStringLiteral("btnLetzter"), QStringLiteral(">|"), QStringLiteral("Letzter Datensatz"));
    // Counts the insert position from 0, so the four buttons stand in this order ahead of whatever
    // the bar already holds.
    int platz = 0;
    // The number beside each button picks the move in the switch below: btnNaechster carries 2 and
    // ends in next(), btnLetzter carries 3 and falls into default.
    for (auto [b, schritt] : {std::pair{btnErster, 0}, std::pair{btnVoriger, 1}, std::pair{btnNaechster, 2},
                              std::pair{btnLetzter, 3}}) {
        Knopfleiste()->insertWidget(platz++, b);
        // The handler keeps its own copy of schritt, because the loop variable is gone by the time
        // a button is clicked.
        connect(b, &QPushButton::clicked, this, [this, schritt = schritt] {
            mv::vcl::guarded([this, schritt] {
                // The cursor moves only after Speichern has succeeded, so a row that cannot be
                // saved stays current. The active test comes first and spares a closed table the
                // save.
                if (!qry_Tabelle->active() || !Speichern())
                    return;
                switch (schritt) {
                case 0: qry_Tabelle->first(); break;
                case 1: qry_Tabelle->prior(); break;
                case 2: qry_Tabelle->next(); break;
                default: qry_Tabelle->last(); break;
                }
            });
        });
    }
}

// A failing currency query is reported and nothing more: the table itself is still opened, just
// without the currency lookup.
void TFKalkulationswerte::FormCreate()
{
    fensterbau::anbinden({ta_Tabelle}, {qry_Waehrung});
    try {
        // The transaction may already be running, in which case it is used as it is.
        if (!ta_Tabelle->active())
            ta_Tabelle->start();
        qry_Waehrung->open();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Waehrung, QStringLiteral("TFKalkulationswerte.FQuorForm_MVShow()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Währungen öffnen)."), &e);
    }
    // Comes last so that the lookup data is there when the base class sets up the table; it also
    // runs after a failure above.
    TFStammtabelle::FormCreate();
}

// Covers the flags and the coded columns that have a sensible start value. KOSTENART, WERT, the
// currency and the texts are left for the user.
void TFKalkulationswerte::Neu_Vorbelegen(mv::db::DataSet& Zeile)
{
    const auto setzen = [&Zeile](const char* feld, const QVariant& wert) {
        Zeile.fieldByName(QLatin1String(feld)).setValue(wert);
    };
    // "N" keeps a fresh row out of new pre-calculations until the user ticks it. EDITIERBAR is the
    // one flag that starts with "J".
    setzen("ERFORDERLICH", QStringLiteral("N"));
    setzen("PLUSMINUS", 1);
    setzen("EINHEIT", 1);
    setzen("BEZUG", 0);
    setzen("EDITIERBAR", QStringLiteral("J"));
    setzen("ANZEIGEIMANGEBOT", QStringLiteral("N"));
    setzen("STANDARDKOSTEN", QStringLiteral("N"));
}

// Any answer other than Yes, such as closing the box, keeps the row.
bool TFKalkulationswerte::Loeschen_Bestaetigen()
{
    return mv::vcl::messageDlg(QStringLiteral("Soll der aktuelle Kalkulationswert wirklich gelöscht werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}
