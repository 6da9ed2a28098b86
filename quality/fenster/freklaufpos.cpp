/*
 * Lists the positions of one order and hands the marked ones back as a comma-separated string of
 * record numbers. The constructor takes the order number from the window's key and sets up query,
 * columns and buttons. The overridden hooks then supply the condition and the sorting, mark a lone
 * row, refuse an empty choice and build the result.
 */
#include "quality/fenster/freklaufpos.h"

#include <QBoxLayout>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

TFReklAufpos::TFReklAufpos(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFReklAufpos"), QStringLiteral("Auftragspositionen"),
                     QStringLiteral("Markieren Sie die Auftragspositionen, die in den Reklamationsauftrag übernommen "
                                    "werden sollen (mehrere mit [Strg] oder [Umschalt])."));
    Auswahl_Einrichten(true, QString(), QStringLiteral("Der Auftrag hat keine Positionen."), "btn_Uebernehmen",
                       "btn_Abbrechen");
    setCaption(QStringLiteral("Auftragspositionen"));
    resize(900, 480);
    // toInt gives 0 for an empty or non-numeric key, so the -1 default is always overwritten here
    // and the condition then looks for order 0.
    AuftragNr = _Formularschluessel(this).Schluessel.trimmed().toInt();
    _Auswahl_Zuruecknehmen(this);
    // No where or order clause belongs here, since Bedingungen and Reihenfolge supply them.
    Abfrage_Setzen(QStringLiteral("select A.* from AUFPOS A"));
    Schluessel_Setzen(QStringLiteral("AUFPOS"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, false);
    Aktion_Anbieten(Action_Loeschen, false);
    qry_Liste->setObjectName(QStringLiteral("QAufpos"));
    grd_Liste->setObjectName(QStringLiteral("grdAufpos"));
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Pos"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Bestell-\nmenge"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikel-Bezeichnung"), 40);
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikel-Nr."));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    btn_AlleAuswaehlen = mv::vcl::button(ip_Fuss, QStringLiteral("btn_AlleAuswaehlen"), QStringLiteral("Alle auswählen"),
                                         QStringLiteral("Alle verfügbaren Lieferschein zur Übernahme markieren"));
    btn_AuswahlAufheben =
        mv::vcl::button(ip_Fuss, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"),
                        QStringLiteral("Alle markierten Lieferscheine zurücksetzen"));
    // Both inserts go to place 0, so the later one ends up leftmost: "Alle auswählen", then
    // "Auswahl aufheben".
    Knopfleiste()->insertWidget(0, btn_AuswahlAufheben);
    Knopfleiste()->insertWidget(0, btn_AlleAuswaehlen);
    connect(btn_AlleAuswaehlen, &QPushButton::clicked, this, [this] { grd_Liste->SelectAll(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { grd_Liste->SelectNone(); });
}

TFReklAufpos::~TFReklAufpos() = default;

void TFReklAufpos::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("A.AUFTRAGNR = :AUFTRAGNR");
    Werte.insert(QStringLiteral("AUFTRAGNR"), AuftragNr);
}

QString TFReklAufpos::Reihenfolge() const
{
    return QStringLiteral("order by A.AUFPOS");
}

// With two or more rows nothing is marked, so the user has to choose.
void TFReklAufpos::Geladen()
{
    // a single position is the one to take over
    if (qry_Liste->active() && qry_Liste->recordCount() == 1)
        grd_Liste->SetSelectedByIndex(0, true);
}

bool TFReklAufpos::Auswahl_Zulassen()
{
    if (!Markierte_Zeilen().isEmpty())
        return true;
    mv::vcl::messageDlg(QStringLiteral("Bitte markieren Sie zur Übernahme ein oder mehrere Auftragspositionen."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return false;
}

// NUMMER identifies the position record, while AUFPOS is just its place in the order. Marked
// records 501 and 503 give "501,503".
void TFReklAufpos::Auswahl_Uebergeben()
{
    QStringList nummern;
    for (const QVariant& z : Auswahl_Zeilen())
        nummern << z.toMap().value(QStringLiteral("NUMMER")).toString();
    _Auswahl_Geben(this, TAuswahl(nummern.join(QLatin1Char(','))));
}
