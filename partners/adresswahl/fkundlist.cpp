/*
 * Lists customers and prospects for picking one, working on a table in memory that the lookup
 * module fills. The constructor builds the filter fields and that table and names zeilen as the
 * list's source of rows. A reload through _Filter_Kundenliste has zeilen refresh the table,
 * upper-case the search names, apply the condition from Filtertext and return the remaining rows
 * as maps; Geladen then sets the button. Before a customer is taken over, Auswahl_Zulassen asks
 * about locks.
 */
#include "partners/adresswahl/fkundlist.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "admin/lookup/datalookup.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Doubles the quotes so that a value cannot end the quoted text around it: O'NEIL becomes O''NEIL.
QString literal(const QString& wert)
{
    QString w = wert;
    w.replace(QLatin1Char('\''), QStringLiteral("''"));
    return w;
}

// Limits the field to digits or nothing and returns the same field, so the call can wrap its
// creation. The validator is owned by the field.
QLineEdit* nurZiffern(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

} // namespace

TFKundlist::TFKundlist(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFKundlist"), QStringLiteral("Kundenliste"),
        QStringLiteral("Übersicht und Auswahl von Interessenten oder Kunden. Geben Sie unter Suchname, Kundennummer "
                       "oder Debitorennummer einen Wert ein, um die Kundenliste nach diesen Werten zu filtern."));
    Schluessel_Setzen(QStringLiteral("KUNDEN"), QStringLiteral("KUNDENNR"));
    Auswahl_Einrichten(false, QStringLiteral("SUCHNAME"), QString(), "btn_Uebernehmen", "btn_Schliessen");
    resize(820, 560);
    grd_Kunden = grd_Liste;
    grd_Kunden->setObjectName(QStringLiteral("grd_Kunden"));
    grd_Kunden->MultiSelect = false;
    for (QAction* a : {Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    auto* filterfelder = new QWidget(pnl_Filter);
    auto* filter = new QGridLayout(filterfelder);
    filter->setContentsMargins(0, 0, 0, 0);
    edt_Suchname = benannt(new QLineEdit(filterfelder), "edt_Suchname");
    edt_Suchname->setToolTip(QStringLiteral(
        "Geben Sie hier den Suchnamen des Kunden/Interessenten an\r\n(* ist als Platzhalter erlaubt)."));
    edt_Kundennummer = nurZiffern(benannt(new QLineEdit(filterfelder), "edt_Kundennummer"));
    edt_Kundennummer->setToolTip(
        QStringLiteral("Geben Sie hier die Kundennummer an.\r\n(* ist als Platzhalter NICHT erlaubt)."));
    edt_Debitorennummer = nurZiffern(benannt(new QLineEdit(filterfelder), "edt_Debitorennummer"));
    edt_Debitorennummer->setToolTip(
        QStringLiteral("Geben Sie hier die Debitorennummer an.\r\n(* ist als Platzhalter NICHT erlaubt)."));
    cb_Art = benannt(new QComboBox(filterfelder), "cb_Art");
    // The positions matter: Filtertext reads this box and the next by index, and
    // _Filter_Kundenliste sets the kind the same way.
    cb_Art->addItems({QStringLiteral("ALLE"), QStringLiteral("Interessenten"), QStringLiteral("Kunden")});
    cb_Aktiv = benannt(new QComboBox(filterfelder), "cb_Aktiv");
    cb_Aktiv->addItems({QStringLiteral("Egal"), QStringLiteral("Ja"), QStringLiteral("Nein")});
    int spalte = 0;
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Suchname", edt_Suchname},
                           {"Kundennummer", edt_Kundennummer},
                           {"Debitorennummer", edt_Debitorennummer},
                           {"Art", cb_Art},
                           {"Aktiv", cb_Aktiv}}) {
        filter->addWidget(new QLabel(QString::fromUtf8(text), filterfelder), 0, spalte);
        // The column is counted up only here, after the label above has used the same value.
        filter->addWidget(w, 1, spalte++);
    }
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    // the window's own reset: a kind fixed by the caller stays
    btn_FilterZuruecksetzen = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_FilterZuruecksetzen"),
                                                QStringLiteral("Filtereinstellungen zurücksetzen"));
    Filterleiste()->addWidget(filterfelder);
    Filterleiste()->addWidget(btn_Aktualisieren, 0, Qt::AlignBottom);
    Filterleiste()->addWidget(btn_FilterZuruecksetzen, 0, Qt::AlignBottom);
    Filterleiste()->addStretch(1);

    MemTbl_Kunden = benannt(new mv::db::MemoryDataSet(this), "MemTbl_Kunden");
    using mv::db::FieldType;
    // The field names recur in the columns, in Filtertext and in Auswahl_Zulassen; a renamed field
    // must be changed there too.
    MemTbl_Kunden->addFieldDef(QStringLiteral("KUNDENNR"), FieldType::Integer);
    MemTbl_Kunden->addFieldDef(QStringLiteral("DEBITORNR"), FieldType::Integer);
    MemTbl_Kunden->addFieldDef(QStringLiteral("SUCHNAME"), FieldType::String, 100);
    MemTbl_Kunden->addFieldDef(QStringLiteral("ART"), FieldType::String, 20);
    MemTbl_Kunden->addFieldDef(QStringLiteral("PLZ"), FieldType::String, 10);
    MemTbl_Kunden->addFieldDef(QStringLiteral("ORT"), FieldType::String, 100);
    MemTbl_Kunden->addFieldDef(QStringLiteral("AUFTRAGSSPERRE"), FieldType::String, 1);
    MemTbl_Kunden->addFieldDef(QStringLiteral("LIEFERSPERRE"), FieldType::String, 1);
    // Has no column in the grid; it is here for the condition on the active flag.
    MemTbl_Kunden->addFieldDef(QStringLiteral("AKTIV"), FieldType::String, 1);
    Zeilen_Aus([this] { return zeilen(); });
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Suchname"));
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer"));
    Spalte(QStringLiteral("DEBITORNR"), QStringLiteral("Debitoren-~nummer"));
    Spalte(QStringLiteral("ART"), QStringLiteral("Art"));
    Spalte(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    Spalte(QStringLiteral("ORT"), QStringLiteral("Ort"));
    // the locks as check boxes ("J" checked); the list stays read-only
    Spalte(QStringLiteral("AUFTRAGSSPERRE"), QStringLiteral("Auftrags-~sperre"))
        ->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    Spalte(QStringLiteral("LIEFERSPERRE"), QStringLiteral("Liefer-~sperre"))
        ->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    grd_Kunden->installEventFilter(this);
    btn_Uebernehmen->setToolTip(QStringLiteral("gewählten Kunden / Interessenten übernehmen"));

    for (QLineEdit* e : {edt_Suchname, edt_Kundennummer, edt_Debitorennummer}) {
        // textEdited is sent for typing but not for setText, so the call below does not come back
        // here. setText moves the cursor to the end, hence the position is kept and restored;
        // otherwise typing in the middle of a text would jump.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
        connect(e, &QLineEdit::returnPressed, this, [this] {
            // The reload has already run Geladen when the button is asked, so its state tells
            // whether there are hits. With hits the focus goes to the grid, where a second Enter
            // takes the row; without, it stays in the field for another try.
            _Filter_Kundenliste(2);
            if (btn_Uebernehmen->isEnabled())
                grd_Kunden->setFocus();
        });
    }
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
}

TFKundlist::~TFKundlist() = default;

void TFKundlist::FormCreate()
{
    TFListenfenster::FormCreate();
    cb_Art->setCurrentIndex(0);
    // Set before the first load, which hands m_version to the lookup module.
    m_version = -1;
    _Filter_Kundenliste(2);
}

void TFKundlist::doShow()
{
    // the picker reads its rows as it is shown
    TFListenfenster::doShow();
    // the active flag chosen here takes effect with the next filter
    cb_Aktiv->setCurrentIndex(1);
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    // Searches the rows already loaded. On the first showing they were read while the active box
    // still stood at "Egal", so an inactive customer handed over as key can be found too.
    if (!schluessel.isEmpty() && Daten()->active())
        grd_Kunden->Locate(QStringLiteral("KUNDENNR"), schluessel);
    edt_Suchname->setFocus();
}

// Joins one condition per filled field with "and"; fields left empty add nothing. "mei" as search
// name with "Ja" as active flag gives [SUCHNAME] = 'MEI*' and [AKTIV] = 'J'. The name is
// upper-cased to fit the spelling zeilen gives the table.
QString TFKundlist::Filtertext() const
{
    QStringList zeilen;
    const QString suchname = edt_Suchname->text().trimmed();
    if (!suchname.isEmpty())
        zeilen << QStringLiteral("[SUCHNAME] = '") + literal(suchname.toUpper()) + QStringLiteral("*'");
    const QString kdnr = edt_Kundennummer->text().trimmed();
    // No star is added, unlike for the name: 47 finds customer 47 but not 4711.
    if (!kdnr.isEmpty())
        zeilen << QStringLiteral("[KUNDENNR] = '") + literal(kdnr) + QLatin1Char('\'');
    const QString debnr = edt_Debitorennummer->text().trimmed();
    if (!debnr.isEmpty())
        zeilen << QStringLiteral("[DEBITORNR] = '") + literal(debnr) + QLatin1Char('\'');
    // "ALLE" lists every row, also those without a kind
    switch (cb_Art->currentIndex()) {
    case 1: zeilen << QStringLiteral("[ART] = 'Interessent'"); break;
    case 2: zeilen << QStringLiteral("[ART] = 'Kunde'"); break;
    default: break;
    }
    switch (cb_Aktiv->currentIndex()) {
    case 1: zeilen << QStringLiteral("[AKTIV] = 'J'"); break;
    case 2: zeilen << QStringLiteral("[AKTIV] = 'N'"); break;
    default: break;
    }
    return zeilen.join(QStringLiteral(" and "));
}

// Modus 0 fixes the kind to customers (index 2) and 1 to prospects (index 1), so the two
// numberings run opposite ways. Other values leave the box alone. Nothing in this class unlocks it
// again, so a kind once fixed also holds for later calls with 2.
void TFKundlist::_Filter_Kundenliste(int Modus)
{
    if (Modus == 0 || Modus == 1) {
        cb_Art->setCurrentIndex(Modus == 0 ? 2 : 1);
        cb_Art->setEnabled(false);
    }
    Aktualisieren();
}

// A failure gives nullopt after its message, while a filter without hits gives an empty list, so
// the caller can tell the two apart.
std::optional<QList<QVariantMap>> TFKundlist::zeilen()
{
    try {
        if (_dataLookUp) {
            _dataLookUp->_Get_Kundenliste_Komplett(m_version, MemTbl_Kunden);
            // Load errors are fetched and shown, but do not end the method: the list goes on with
            // the rows the table holds.
            _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
        }
        // Without the lookup module nothing has opened the table yet; the empty one created here
        // lets the loops below run and find no rows.
        if (!MemTbl_Kunden->active())
            MemTbl_Kunden->createDataSet();
        // search names compare in any case: the copy holds them upper-cased
        const bool gefiltert = MemTbl_Kunden->filtered();
        // With the previous filter still on, the loop would miss the rows it hides, and these
        // would keep their mixed spelling when the next filter looks for them.
        MemTbl_Kunden->setFiltered(false);
        for (MemTbl_Kunden->first(); !MemTbl_Kunden->eof(); MemTbl_Kunden->next()) {
            mv::db::Field& f = MemTbl_Kunden->fieldByName(QStringLiteral("SUCHNAME"));
            const QString gross = f.asString().toUpper();
            // Rows already in upper case are not edited, so a further pass over an unchanged table
            // writes nothing.
            if (f.asString() != gross) {
                MemTbl_Kunden->edit();
                f.setAsString(gross);
                MemTbl_Kunden->post();
            }
        }
        MemTbl_Kunden->setFiltered(gefiltert);
        const QString text = Filtertext();
        // If _SQL_Anzeigen answers false, the new condition is dropped and the previous filter
        // state, restored just above, stays in force.
        if (_SQL_Anzeigen(zQuorSQLAnzeige(), QStringLiteral("-- <Filterstring für MemTable>\r\n\r\n") + text)) {
            MemTbl_Kunden->setFilter(text);
            MemTbl_Kunden->setFiltered(true);
        }
        QList<QVariantMap> zeilen;
        // Runs with the filter on, so only matching rows are copied. The maps are keyed by field
        // name, which is what the columns refer to.
        for (MemTbl_Kunden->first(); !MemTbl_Kunden->eof(); MemTbl_Kunden->next()) {
            QVariantMap z;
            for (int i = 0; i < MemTbl_Kunden->fieldCount(); ++i) {
                const mv::db::Field& f = MemTbl_Kunden->field(i);
                z.insert(f.fieldName(), f.value());
            }
            zeilen << z;
        }
        MemTbl_Kunden->first();
        return zeilen;
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKundlist._Filter_Kundenliste()"),
                                    QStringLiteral("Fehler beim Filtern der Kundenliste.\r\n")
                                        + QString::fromUtf8(e.what()),
                                    QString(), &e);
        return std::nullopt;
    }
}

void TFKundlist::Geladen()
{
    // Also decides what Enter in a filter field does next, see the constructor.
    btn_Uebernehmen->setEnabled(Daten()->active() && !Daten()->isEmpty());
    // the first row of a new filter is highlighted
    if (Daten()->active())
        Daten()->first();
}

bool TFKundlist::Uebernehmen()
{
    // Cleared first, so that a take-over that does not happen cannot return the true of an earlier
    // one.
    m_uebernommen = false;
    TFListenfenster::Uebernehmen();
    return m_uebernommen;
}

// Asks about the order lock first and the delivery lock second; a refusal ends it at once, and a
// customer with both locks needs two confirmations. Without the data module no lock is checked and
// the choice is allowed.
bool TFKundlist::Auswahl_Zulassen()
{
    const int nr = grd_Kunden->GetAsInteger(QStringLiteral("KUNDENNR"));
    if (_dataGlobal) {
        if (_dataGlobal->_Kunde_Hat_Auftragssperre(nr)
            && !_Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(nr, 0)))
            return false;
        if (_dataGlobal->_Kunde_Hat_Liefersperre(nr)
            && !_Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(nr, 1)))
            return false;
    }
    return true;
}

void TFKundlist::Schliessen()
{
    Auswahl_Abbrechen();
}

void TFKundlist::Filter_Zuruecksetzen()
{
    edt_Suchname->clear();
    edt_Kundennummer->clear();
    edt_Debitorennummer->clear();
    // A disabled box means the caller has fixed the kind, which must outlast a reset. The active
    // flag is not reset either.
    if (cb_Art->isEnabled())
        cb_Art->setCurrentIndex(0);
    _Filter_Kundenliste(2);
}

bool TFKundlist::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the grid takes the row over like the button, including the questions about locks.
    if (o == grd_Kunden && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Uebernehmen();
            return true;
        }
    }
    return TFListenfenster::eventFilter(o, e);
}
