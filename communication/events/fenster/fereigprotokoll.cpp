/*
 * Lists the rows of EREIGPROTOKOLL, narrowed to one triggering user on request and sorted by the
 * radio button that is set. The constructor fixes the query, key, columns and filter controls,
 * while Bedingungen and Reihenfolge derive the changing parts of the statement from those
 * controls. In administrator mode the selected rows can be deleted, after which the list is read
 * again. As long as the window exists it is counted in _dataGlobal.
 */
#include "communication/events/fenster/fereigprotokoll.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "admin/login/dataadmin.h"
#include "admin/rights/rechteverwaltung.h"
#include "communication/events/daten/dataereig.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/main/hauptwerte.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFEreigProtokoll::TFEreigProtokoll(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFEreigProtokoll"), QStringLiteral("Ereignisprotokoll"),
                     QStringLiteral("Die Einträge, die Protokoll-Reaktionen auf Ereignisse geschrieben haben."));
    Abfrage_Setzen(QStringLiteral("select P.* from EREIGPROTOKOLL P"), QStringLiteral("P.NUMMER <> 0"));
    // NUMMER identifies a row, and mnuDeleteClick converts the selected keys back to int, so the
    // key has to be a numeric column. It is hidden from the user below.
    Schluessel_Setzen(Aenderung_Ereignisprotokoll, QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("EREIGNISBEZ"), QStringLiteral("Ereignis"));
    Spalte(QStringLiteral("EREIGNISTEXT"), QStringLiteral("Text"));
    Spalte(QStringLiteral("USERNAME"), QStringLiteral("Ereignisauslöser"));

    cb_Ausloeser = new QComboBox(this);
    cb_Ausloeser->setObjectName(QStringLiteral("cb_Ausloeser"));
    // The blank first entry stands for "all users": Bedingungen adds no condition for it.
    cb_Ausloeser->addItem(QString());
    Filterfeld(QStringLiteral("Ereignis-Auslöser:"), cb_Ausloeser, true);

    rg_Sortierung = new QGroupBox(QStringLiteral(" Sortierung "), this);
    rg_Sortierung->setObjectName(QStringLiteral("rg_Sortierung"));
    auto* reihe = new QHBoxLayout(rg_Sortierung);
    const auto knopf = [&](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, rg_Sortierung);
        r->setObjectName(QLatin1String(name));
        reihe->addWidget(r);
        // Switching buttons emits toggled twice, once for the one going off and once for the one
        // going on. Reacting only to the latter gives one reload per change.
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                mv::vcl::guarded([this] { Aktualisieren(); });
        });
        return r;
    };
    rb_Datum = knopf("rb_Datum", QStringLiteral("Datum"));
    rb_Ereignis = knopf("rb_Ereignis", QStringLiteral("Ereignis"));
    rb_Ausloeser = knopf("rb_Ausloeser", QStringLiteral("Ereignis-Auslöser"));
    rb_Text = knopf("rb_Text", QStringLiteral("Text"));
    {
        // The signal is blocked because setting the default order would otherwise call
        // Aktualisieren while the constructor is still running.
        const QSignalBlocker still(rb_Datum);
        rb_Datum->setChecked(true);
    }
    Filterfeld(QString(), rg_Sortierung);

    // log rows are written by the reactions, never by hand
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, false);
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Drucken, false);
    mnuDelete = new QAction(QStringLiteral("löschen (Admin)"), this);
    mnuDelete->setObjectName(QStringLiteral("mnuDelete"));
    grd_Liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    grd_Liste->addAction(mnuDelete);
    connect(mnuDelete, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { mnuDeleteClick(); }); });

    if (_dataGlobal) {
        // m_gezaehlt records that this window was counted, so the destructor takes back only its
        // own increment, even if _dataGlobal was null here and is set later.
        ++_dataGlobal->Ereignisprotokoll_Fenster_Anzahl;
        m_gezaehlt = true;
    }
}

TFEreigProtokoll::~TFEreigProtokoll()
{
    if (m_gezaehlt && _dataGlobal)
        --_dataGlobal->Ereignisprotokoll_Fenster_Anzahl;
}

void TFEreigProtokoll::FormCreate()
{
    TAppGuardVerwaltung verwaltung(this);
    const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
    _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
    // If the names could not be read, the error has been shown and the empty list is used; the
    // window still opens, with just the blank filter entry.
    const QStringList namen = anmeldenamen.wertOder({});
    for (const QString& name : namen)
        cb_Ausloeser->addItem(name);
    TFListenfenster::FormCreate();
}

void TFEreigProtokoll::_Protokoll_Laden()
{
    Aktualisieren();
}

void TFEreigProtokoll::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    const QString ausloeser = cb_Ausloeser->currentText().trimmed();
    if (ausloeser.isEmpty())
        return;
    // Both sides are compared in upper case, so the choice "Admin" is bound as "ADMIN" and also
    // finds rows stored as "admin". The name goes in as a bound value, not as SQL text.
    Sql << QStringLiteral("upper(P.USERNAME) = :AUSLOESER");
    Werte.insert(QStringLiteral("AUSLOESER"), ausloeser.toUpper());
}

QString TFEreigProtokoll::Reihenfolge() const
{
    // The radio buttons share one parent and exclude each other, so the order of these tests does
    // not matter. Sorting by date is the fallback when none of the three others is set.
    if (rb_Ausloeser->isChecked())
        return QStringLiteral("order by P.USERNAME, P.DATUM desc, P.EREIGNISBEZ");
    if (rb_Ereignis->isChecked())
        return QStringLiteral("order by P.EREIGNISBEZ, P.DATUM desc, P.USERNAME");
    if (rb_Text->isChecked())
        return QStringLiteral("order by P.EREIGNISTEXT desc, P.USERNAME, P.DATUM desc");
    return QStringLiteral("order by P.DATUM desc");
}

void TFEreigProtokoll::Geladen()
{
    // Set again after a load, since the row count may have changed; an empty list leaves nothing
    // to delete.
    mnuDelete->setEnabled(_dataAdmin && _dataAdmin->Admin_Modus && grd_Liste->Count() > 0);
}

bool TFEreigProtokoll::mnuDeleteClick()
{
    // Checked again here because the menu entry reflects the mode only as of the last load. The
    // result is true only when rows were deleted and the list was refreshed.
    if (!_dataAdmin || !_dataAdmin->Admin_Modus)
        return false;
    QList<int> nummern;
    for (const QString& nr : Gewaehlte_Schluessel())
        nummern << nr.toInt();
    // With an empty selection the delete is not called at all. If it fails, _Ergebnis_Zeigen
    // yields false and the list stays as it is, without a reload.
    if (nummern.isEmpty()
        || !_Ergebnis_Zeigen(T_dataEreig::_Protokoll_Loeschen(ta_Schreiben, nummern), QStringLiteral("mnuDeleteclick")))
        return false;
    Aktualisieren();
    return true;
}
