/*
 * Lists the rows of table SPERRE and lets an administrator release one lock or all of them. The
 * constructor only configures the inherited list window: query, key, columns and two extra footer
 * buttons. Both button handlers take the same path: leave when the list is closed or empty, ask
 * for confirmation, read values from the highlighted grid row, pass them to the T_dataSperre
 * object that sperre() supplies, show its result and reload the list. No SQL in this window
 * changes a lock; that is left to T_dataSperre.
 */
#include "admin/tools/fsperre.h"

#include <QBoxLayout>
#include <QPushButton>

#include "admin/tools/adminpruefung.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/db/query.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "core/sperre/datasperre.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFSperre::TFSperre(QWidget* owner) : TFListenfenster(owner)
{
    const QString titel = QStringLiteral("Aktive Datensatzsperren in Moltrevo");
    Liste_Einrichten(QStringLiteral("TFSperre"), titel,
                     QStringLiteral("Hier werden alle in Moltrevo aktiven Daternsatzsperren angezeigt. Verwenden Sie "
                                    "die Funktionen zum Löschen von Datensatzsperren, um die jeweiligen Datensätze wieder "
                                    "zur Bearbeitung freizugeben."));
    // The alias sp is used again by Reihenfolge(), and the release handlers read five of these
    // columns from the grid by name, so renaming or dropping one here breaks them.
    Abfrage_Setzen(QStringLiteral("select sp.NUMMER, sp.SPERRE_BEREICH, sp.SPERRE_SATZNUMMER, sp.SPERRE_DATUM, "
                                  "sp.SPERRE_ANWENDER, sp.APPLICATION_HANDLE, sp.FORM_HANDLE from SPERRE sp"));
    Schluessel_Setzen(QStringLiteral("SPERRE"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("SPERRE_BEREICH"), QStringLiteral("Bereich"));
    Spalte(QStringLiteral("SPERRE_SATZNUMMER"), QStringLiteral("Satznummer"));
    for (auto [feld, titel] : {std::pair{"SPERRE_DATUM", "am"}, std::pair{"SPERRE_ANWENDER", "durch Anwender"}})
        Spalte(QLatin1String(feld), QString::fromUtf8(titel))->SetGroupTitle(QStringLiteral("Datensatz gesperrt"));
    for (auto [feld, titel] : {std::pair{"APPLICATION_HANDLE", "Programminstanz"}, std::pair{"FORM_HANDLE", "Formular"}})
        Spalte(QLatin1String(feld), QString::fromUtf8(titel))->SetGroupTitle(QStringLiteral("Identifikator (Handle)"));
    // locks are released, never deleted as rows
    Aktion_Anbieten(Action_Loeschen, false);
    btnSperreAufloesen = mv::vcl::button(ip_Fuss, QStringLiteral("btnSperreAufloesen"), QStringLiteral("Sperre auflösen"));
    btnAlleSperrenAufloesen =
        mv::vcl::button(ip_Fuss, QStringLiteral("btnAlleSperrenAufloesen"), QStringLiteral("Alle Sperren auflösen"));
    // Both buttons go in at position 0, so the one inserted last stands first: "Sperre auflösen",
    // then "Alle Sperren auflösen", then whatever the bar already held.
    Knopfleiste()->insertWidget(0, btnAlleSperrenAufloesen);
    Knopfleiste()->insertWidget(0, btnSperreAufloesen);
    connect(btnSperreAufloesen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btnSperreAufloesenClick(); }); });
    connect(btnAlleSperrenAufloesen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btnAlleSperrenAufloesenClick(); }); });
}

void TFSperre::FormCreate()
{
    // When the check fails, the inherited FormCreate is skipped, so none of its start-up work runs
    // for this window.
    if (!_Adminbereich_Pruefen(this))
        return;
    TFListenfenster::FormCreate();
}

QString TFSperre::Reihenfolge() const
{
    return QStringLiteral("order by sp.SPERRE_BEREICH asc, sp.SPERRE_DATUM desc");
}

// Prefers the lock module registered under "T_dataSperre". Without one, the window creates its own
// on first use and keeps it in m_eigene for later calls. The register is asked on every call, so a
// module registered later takes over from the window's own.
T_dataSperre* TFSperre::sperre()
{
    if (auto* s = qobject_cast<T_dataSperre*>(Formularregister().modul(QStringLiteral("T_dataSperre"))))
        return s;
    if (!m_eigene)
        m_eigene = new T_dataSperre(_dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr, this);
    return m_eigene;
}

void TFSperre::btnSperreAufloesenClick()
{
    if (!qry_Liste->active() || grd_Liste->Count() == 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Datensatzsperre wirklich auflösen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    // These five values together identify the lock and must be read before the reload, while the
    // confirmed row is still the highlighted one. toInt() turns an empty or non-numeric field into
    // 0.
    const auto wert = [this](const char* feld) { return grd_Liste->GetAsString(QLatin1String(feld)); };
    bool geloescht = false;
    _Ergebnis_Zeigen(sperre()->_Sperre_Loeschen(wert("SPERRE_BEREICH"), wert("SPERRE_SATZNUMMER").toInt(),
                                                wert("SPERRE_ANWENDER"), wert("APPLICATION_HANDLE").toInt(),
                                                wert("FORM_HANDLE").toInt(), geloescht),
                     QStringLiteral("TFSperre.btnSperreAufloesenClick"));
    // The reload follows whatever the result was, so the list shows the table's state even when
    // the lock could not be released.
    Aktualisieren();
}

void TFSperre::btnAlleSperrenAufloesenClick()
{
    if (!qry_Liste->active() || grd_Liste->Count() == 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie wirklich alle bestehenden Datensatzsperren auflösen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    bool geloescht = false;
    _Ergebnis_Zeigen(
        sperre()->_Alle_Sperren_Loeschen(T_dataSperre::Alle_Bereiche(), T_dataSperre::Alle_Anwender(),
                                         grd_Liste->GetAsString(QStringLiteral("APPLICATION_HANDLE")).toInt(),
                                         geloescht),
        QStringLiteral("TFSperre.btnAlleSperrenAufloesenClick"));
    Aktualisieren();
}
