// The status filter of the EDI lists.
#include "interfaces/edi/fenster/edistatusfilter.h"

#include <QAction>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "core/forms/fehlermeldung.h"

// Shows the statuses of one type as a list with check boxes and turns the ticked ones into a
// condition for a query. The constructor only sets up the list and its context menu; Fuellen must
// run before there is anything to tick. Each entry keeps its status number under Qt::UserRole, and
// Gewaehlt, Bedingung and Text work from there. "Aktualisieren" runs the callback handed in, so
// what a refresh does is up to the owner.
TEDI_Statusfilter::TEDI_Statusfilter(QWidget* eltern, const QString& Typ, const QList<int>& Vorgewaehlt,
                                     std::function<void()> Aktualisieren)
    : QListWidget(eltern), m_typ(Typ), m_vorgewaehlt(Vorgewaehlt)
{
    setObjectName(QStringLiteral("LV_Filter_Stati"));
    setMaximumHeight(120);
    setMaximumWidth(220);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* aktualisieren = new QAction(QStringLiteral("Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("PM_Filter_Aktualisieren"));
    aktualisieren->setShortcut(QKeySequence(Qt::Key_F5));
    connect(aktualisieren, &QAction::triggered, this, [a = std::move(Aktualisieren)] { a(); });
    auto* alle = new QAction(QStringLiteral("Alle auswählen"), this);
    alle->setObjectName(QStringLiteral("Alleauswhlen1"));
    connect(alle, &QAction::triggered, this, [this] {
        for (int i = 0; i < count(); ++i)
            item(i)->setCheckState(Qt::Checked);
    });
    addActions({aktualisieren, alle});
}

void TEDI_Statusfilter::Fuellen(mv::db::Transaction* t, const QString& Fehlertext)
{
    // Ticks set by the user are lost here; the new entries start again from the preselected
    // numbers.
    clear();
    try {
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t,
                                       QStringLiteral("select es.NUMMER, es.STATUS_NR, es.STATUS_TEXT from EDI_STATUS es "
                                                      "where es.NUMMER > 0 and es.SY_GELOESCHT = 'N' and es.STATUS_TYP "
                                                      "= :typ order by es.STATUS_NR"),
                                       {{QStringLiteral("typ"), m_typ}});
        for (q->open(); !q->eof(); q->next()) {
            // Given the list as parent, the entry is appended at once and belongs to the list.
            auto* e = new QListWidgetItem(q->fieldByName(QStringLiteral("STATUS_TEXT")).asString(), this);
            const int nr = q->fieldByName(QStringLiteral("STATUS_NR")).asInteger();
            e->setData(Qt::UserRole, nr);
            // Status 0 starts ticked even when it is not among the preselected numbers.
            e->setCheckState(nr == 0 || m_vorgewaehlt.contains(nr) ? Qt::Checked : Qt::Unchecked);
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Without the global data object the error is not shown; the list then holds just what was
        // read before it.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("_Erstelle_Liste_Stati"), Fehlertext,
                                        datenzugriff::fehlerText(e), &e);
    }
}

QList<int> TEDI_Statusfilter::Gewaehlt() const
{
    QList<int> l;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            l << item(i)->data(Qt::UserRole).toInt();
    return l;
}

// Appends to the caller's Sql and Werte. With 0 and 500 ticked and the column S it adds "S in
// (:STATUS0, :STATUS1)" and binds 0 and 500: the suffix is the position, not the status number.
// When nothing is ticked both stay untouched, and the caller has to decide what false means, as
// "in ()" would be invalid SQL.
bool TEDI_Statusfilter::Bedingung(const QString& Spalte, QStringList& Sql, QVariantMap& Werte) const
{
    const QList<int> stati = Gewaehlt();
    if (stati.isEmpty())
        return false;
    QStringList platz;
    for (int i = 0; i < stati.size(); ++i) {
        platz << QStringLiteral(":STATUS%1").arg(i);
        Werte.insert(QStringLiteral("STATUS%1").arg(i), stati.at(i));
    }
    Sql << QStringLiteral("%1 in (%2)").arg(Spalte, platz.join(QStringLiteral(", ")));
    return true;
}

QString TEDI_Statusfilter::Text(int StatusNr) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toInt() == StatusNr)
            return item(i)->text();
    return QString();
}
