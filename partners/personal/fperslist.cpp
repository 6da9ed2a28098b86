/*
 * Sets up the list window as a picker for employees and adds a surname box to its filter bar. The
 * constructor gives the base class its texts, query, key, columns and sort order. Typing runs
 * Suchen, which moves the highlight among the rows already in the grid; the query is not changed
 * and the list is not narrowed. Enter then hands the focus to the grid.
 */
#include "partners/personal/fperslist.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFPersList::TFPersList(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFPersList"), QStringLiteral("Personalliste"),
                     QStringLiteral("Wählen Sie hier einen Mitarbeiter aus. Mit Hilfe des Filters können Sie nach "
                                    "einem bestimmten Mitarbeiter suchen."));
    resize(560, 520);
    Auswahl_Einrichten(false, QString(),
                       QStringLiteral("Es werden keine Mitarbeiter in der Liste angezeigt.\r\nBitte Filter "
                                      "anpassen/löschen."),
                       "btnUebernehmen", "btn_Schliessen");
    Abfrage_Setzen(QStringLiteral("select p.PERSNR, p.NACHNAME, p.VORNAME from PERSONAL p"));
    Schluessel_Setzen(QStringLiteral("PERSONAL"), QStringLiteral("PERSNR"));
    Spalte(QStringLiteral("PERSNR"), QStringLiteral("Personal-Nr."));
    Spalte(QStringLiteral("NACHNAME"), QStringLiteral("Nachname"));
    Spalte(QStringLiteral("VORNAME"), QStringLiteral("Vorname"));
    Sortierung(QStringLiteral("Nachname"), QStringLiteral("p.NACHNAME, p.VORNAME asc"));

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_PersFilter");
    auto* f = new QHBoxLayout(filter);
    f->setContentsMargins(0, 0, 0, 0);
    edNachname = benannt(new QLineEdit(filter), "edNachname");
    f->addWidget(new QLabel(QStringLiteral("Nachname"), filter));
    f->addWidget(edNachname);
    Filterleiste()->insertWidget(0, filter, 1);
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);
    connect(edNachname, &QLineEdit::textEdited, this, [this](const QString& t) { Suchen(t); });
    connect(edNachname, &QLineEdit::returnPressed, this, [this] { grd_Liste->setFocus(); });
}

TFPersList::~TFPersList() = default;

void TFPersList::FormCreate()
{
    _Auswahl_Zuruecknehmen(this);
    TFListenfenster::FormCreate();
}

void TFPersList::Suchen(const QString& Text)
{
    // The surnames are raised to upper case as well, so " mei" becomes "MEI" and finds "Meier".
    const QString t = Text.trimmed().toUpper();
    // A surname always starts with an empty text, so without this return clearing the box would
    // jump to the first row.
    if (t.isEmpty())
        return;
    // Goes in grid order and stops at the first hit: with Maier, Meier, Meister the text "mei"
    // lands on Meier. Without a hit the highlight stays where it is.
    for (int i = 0; i < grd_Liste->Count(); ++i)
        if (grd_Liste->GetAsStringByIndex(i, QStringLiteral("NACHNAME")).toUpper().startsWith(t)) {
            // Located by PERSNR, since two employees can share a surname.
            grd_Liste->Locate(QStringLiteral("PERSNR"), grd_Liste->GetAsStringByIndex(i, QStringLiteral("PERSNR")));
            return;
        }
}
