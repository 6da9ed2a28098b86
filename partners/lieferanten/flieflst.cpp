/*
 * Sets up a picker for suppliers on top of the general list window. The constructor gives the base
 * class the query, key, columns and picker texts, then adds two filter fields whose signals call
 * Aktualisieren. Bedingungen turns the contents of those fields into SQL conditions and bound
 * values through T_dataLieferst. A supplier number handed over by the caller passes from
 * FormCreate through m_vorgabe to Geladen, which looks it up in the grid and then forgets it.
 */
#include "partners/lieferanten/flieflst.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "partners/lieferanten/datalieferst.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFLiefLst::TFLiefLst(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLiefLst"), QStringLiteral("Übersicht Lieferanten"),
                     QStringLiteral("Wählen Sie hier einen Lieferanten aus."));
    resize(720, 560);
    Auswahl_Einrichten(false, QStringLiteral("SUCHNAME"), QStringLiteral("Sie haben keinen Lieferanten ausgewählt."),
                       "btnUebernehmen", "btn_Schliessen");
    Abfrage_Setzen(QStringLiteral("select l.LIEFNR, l.SUCHNAME, l.PLZ, l.ORT, l.ABC, l.GESPERRT from LIEFERST l"));
    Schluessel_Setzen(QStringLiteral("LIEFERST"), QStringLiteral("LIEFNR"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Name des Lieferanten"));
    Spalte(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    Spalte(QStringLiteral("ORT"), QStringLiteral("Ort"));
    Spalte(QStringLiteral("ABC"), QStringLiteral("ABC"));
    // Added although it stays hidden, because the colour callback below reads the flag from the
    // grid by this column name.
    Spalte(QStringLiteral("GESPERRT"), QStringLiteral("Gesperrt"))->SetVisible(false);

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_LiefFilter");
    auto* f = new QHBoxLayout(filter);
    f->setContentsMargins(0, 0, 0, 0);
    edSuchname = benannt(new QLineEdit(filter), "edSuchname");
    edSuchkriterium = benannt(new QLineEdit(filter), "edSuchkriterium");
    btnFilterZuruecksetzen = mv::vcl::button(filter, QStringLiteral("btnFilterZuruecksetzen"),
                                             QStringLiteral("Filtereinstellungen zurücksetzen"));
    f->addWidget(new QLabel(QStringLiteral("Suchname%"), filter));
    f->addWidget(edSuchname);
    f->addWidget(new QLabel(QStringLiteral("Suchkriterien"), filter));
    f->addWidget(edSuchkriterium);
    f->addWidget(btnFilterZuruecksetzen);
    Filterleiste()->insertWidget(0, filter, 1);
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);

    // The name filter reloads at each edit, so the list narrows while the user types. The second
    // filter waits for Enter, since it compares a whole name and a half-typed one would find
    // nothing.
    connect(edSuchname, &QLineEdit::textEdited, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(edSuchkriterium, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btnFilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    // blocked suppliers on red with white text
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        // Only 'J' changes the colours; with any other value, null included, the brush and pen
        // stay as the grid passed them in.
        if (g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("GESPERRT")) == QLatin1String("J")) {
            pinsel.setColor(QColor(0xFF, 0x4A, 0x4A));
            stift.setColor(Qt::white);
        }
    };
}

TFLiefLst::~TFLiefLst() = default;

void TFLiefLst::FormCreate()
{
    _Auswahl_Zuruecknehmen(this);
    // Read before the base class's FormCreate, so that m_vorgabe is already filled should the
    // first load happen in there. Trimming makes a key of blanks count as no key.
    m_vorgabe = _Formularschluessel(this).Schluessel.trimmed();
    TFListenfenster::FormCreate();
}

void TFLiefLst::Geladen()
{
    if (m_vorgabe.isEmpty())
        return;
    grd_Liste->Locate(QStringLiteral("LIEFNR"), m_vorgabe);
    // Used once: without the clearing, each later load, such as one after a filter change, would
    // jump back to the supplier handed over.
    m_vorgabe.clear();
}

void TFLiefLst::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // the text and the source-of-supply name exclude each other: the text wins
    T_dataLieferst::_LiefLst_Bedingungen(edSuchname->text(), QString(), edSuchkriterium->text(), Sql, Werte);
}

void TFLiefLst::Filter_Zuruecksetzen()
{
    edSuchname->clear();
    edSuchkriterium->clear();
}
