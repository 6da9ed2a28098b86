/*
 * Shows trace messages of the main database connection as numbered text lines. Ticking or clearing
 * a box runs flagsSetzen(), which collects the ticked kinds through Gewaehlt() and sets them on
 * both the connection and the window's own monitor. The monitor hands each message to zeile(),
 * which counts it, applies the text filter and appends it to the memo. The connection outlives the
 * window, so its trace flags are cleared on closing and again in the destructor.
 */
#include "admin/tools/fsqlmonitor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/tools/adminpruefung.h"
#include "core/data/dataglobal.h"
#include "platform/db/database.h"
#include "platform/vcl/buttons.h"

TFSqlMonitorIBX::TFSqlMonitorIBX(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSqlMonitorIBX"));
    setClassName(QStringLiteral("TFSqlMonitorIBX"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Sql-Monitor für IBX-Componenten"));
    resize(820, 560);
    // The monitor starts disabled because no box is ticked yet; flagsSetzen() enables it with the
    // first one. Its callback captures this, which holds because the window owns the monitor.
    m_monitor = std::make_unique<mv::db::TraceMonitor>();
    m_monitor->setEnabled(false);
    m_monitor->onTrace = [this](mv::db::TraceKind art, const QString& text) { zeile(art, text); };

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout();
    auto gruppe = [&](const char* name, const QString& titel) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(QLatin1String(name));
        new QVBoxLayout(g);
        oben->addWidget(g);
        return g;
    };
    // Each box is stored in m_boxen together with its kind, and Gewaehlt() knows only that list. A
    // box added without this helper would neither count there nor trigger flagsSetzen().
    auto box = [&](QGroupBox* g, const char* name, const QString& text, mv::db::TraceKind art) {
        auto* c = new QCheckBox(text, g);
        c->setObjectName(QLatin1String(name));
        g->layout()->addWidget(c);
        m_boxen.append({c, art});
        connect(c, &QCheckBox::toggled, this, [this] { flagsSetzen(); });
        return c;
    };
    using K = mv::db::TraceKind;
    QGroupBox* query = gruppe("gbQuery", QStringLiteral("IBX-Query-Aktionen"));
    cbPrepare = box(query, "cbPrepare", QStringLiteral("Prepare"), K::Prepare);
    cbExecSql = box(query, "cbExecSql", QStringLiteral("ExecSql"), K::Execute);
    cbFetch = box(query, "cbFetch", QStringLiteral("Fetch"), K::Fetch);
    QGroupBox* db = gruppe("gbDatenbank", QStringLiteral("IB X-Datenbank"));
    cbServerFehler = box(db, "cbServerFehler", QStringLiteral("Server-Fehler"), K::Error);
    cbVerbindungen = box(db, "cbVerbindungen", QStringLiteral("DB-Verbindungen"), K::Connect);
    cbTransaktionen = box(db, "cbTransaktionen", QStringLiteral("Transaktionen"), K::Transaction);
    QGroupBox* sonst = gruppe("gbSonstiges", QStringLiteral("IBX-Sonstiges"));
    cbBlob = box(sonst, "cbBlob", QStringLiteral("Blob-Aktionen"), K::Blob);
    cbDienste = box(sonst, "cbDienste", QStringLiteral("Dienste"), K::Service);
    cbSonstiges = box(sonst, "cbSonstiges", QStringLiteral("Sonstiges"), K::Misc);
    haupt->addLayout(oben);
    auto* filter = new QHBoxLayout();
    filter->addWidget(new QLabel(QStringLiteral("nur Dataset:"), this));
    edNurDataset = new QLineEdit(this);
    edNurDataset->setObjectName(QStringLiteral("edNurDataset"));
    filter->addWidget(edNurDataset, 1);
    btnClear = mv::vcl::button(this, QStringLiteral("btnClear"), QStringLiteral("clear"));
    filter->addWidget(btnClear);
    haupt->addLayout(filter);
    mmSql = new QPlainTextEdit(this);
    mmSql->setObjectName(QStringLiteral("mmSql"));
    mmSql->setReadOnly(true);
    haupt->addWidget(mmSql, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        mmSql->clear();
        Zeilennummer = 0;
    });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

// Repeats the reset of doClose() for a window that is destroyed without being closed. The flags
// belong to the shared connection and would otherwise stay set.
TFSqlMonitorIBX::~TFSqlMonitorIBX()
{
    // the connection reports nothing more to a window that is gone
    if (_dataGlobal && _dataGlobal->hauptDatenbank())
        _dataGlobal->hauptDatenbank()->setTraceFlags({});
}

void TFSqlMonitorIBX::FormCreate()
{
    _Adminbereich_Pruefen(this);
}

// Combines the ticked kinds as flags: Prepare and Fetch ticked give Prepare | Fetch, and no tick
// gives the empty set, which flagsSetzen() treats as off.
mv::db::TraceKinds TFSqlMonitorIBX::Gewaehlt() const
{
    mv::db::TraceKinds k;
    for (const auto& [c, art] : m_boxen)
        if (c->isChecked())
            k |= art;
    return k;
}

void TFSqlMonitorIBX::flagsSetzen()
{
    // The whole set is rebuilt on every toggle, so connection and monitor cannot drift apart.
    // Without a main database only the monitor is set.
    const mv::db::TraceKinds k = Gewaehlt();
    if (_dataGlobal && _dataGlobal->hauptDatenbank())
        _dataGlobal->hauptDatenbank()->setTraceFlags(k);
    m_monitor->setKinds(k);
    m_monitor->setEnabled(k != mv::db::TraceKinds());
}

void TFSqlMonitorIBX::zeile(mv::db::TraceKind art, const QString& text)
{
    // Counted before the filter, so hidden messages leave gaps: if the second of three messages
    // does not match, the memo shows 1 and 3.
    ++Zeilennummer;
    // The filter is read afresh for each message, so a change affects later lines but not those
    // already shown. Case is ignored, spaces count, and only the message text is searched, not the
    // name of its kind.
    const QString filter = edNurDataset->text().toUpper();
    if (!filter.isEmpty() && !text.toUpper().contains(filter))
        return;
    mmSql->appendPlainText(QString::number(Zeilennummer) + QStringLiteral(": ") + mv::db::traceKindName(art)
                           + QStringLiteral(": ") + text);
}

void TFSqlMonitorIBX::doClose(mv::vcl::CloseAction& action)
{
    if (_dataGlobal && _dataGlobal->hauptDatenbank())
        _dataGlobal->hauptDatenbank()->setTraceFlags({});
    m_monitor->setEnabled(false);
    // Set before the inherited doClose(), which receives the action by reference and so sees Free.
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}
