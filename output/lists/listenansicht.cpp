/*
 * Keeps one row per list type in an in-memory table, holding the filter text, an auto-close flag
 * and a time stamp, next to two queries with a transaction each. The public methods find or change
 * a row under an Operation guard, while a timer sweep closes queries whose stamp is over a minute
 * old. m_sweep and m_beschaeftigt keep the two apart: an operation waits for a sweep to finish,
 * and a sweep skips its tick while an operation runs. Both work with the same table cursor, so new
 * code that touches the table needs the guard too.
 */
#include "output/lists/listenansicht.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/inifile.h"

using mv::db::FieldType;

// Scope guard for the public methods. It restores the earlier busy value instead of writing false,
// so an inner operation does not release the outer one.
class Tdm_ListenAnsicht::Operation {
public:
    explicit Operation(Tdm_ListenAnsicht& dm) : m_dm(dm)
    {
        // The wait must come before the busy flag is set. A tick that finds m_beschaeftigt true
        // returns without clearing m_sweep, and this loop would then never end. Events are
        // processed meanwhile, so other slots can run inside the call.
        while (m_dm.m_sweep)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        m_vorher = m_dm.m_beschaeftigt;
        m_dm.m_beschaeftigt = true;
    }
    ~Operation() { m_dm.m_beschaeftigt = m_vorher; }

private:
    Tdm_ListenAnsicht& m_dm;
    bool m_vorher;
};

Tdm_ListenAnsicht::Tdm_ListenAnsicht(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dm_ListenAnsicht"));
    kbmMemTbl_Listen = new mv::db::MemoryDataSet(this);
    kbmMemTbl_Listen->setObjectName(QStringLiteral("kbmMemTbl_Listen"));
    kbmMemTbl_Listen->addFieldDef(QStringLiteral("NUMMER_INTERN"), FieldType::AutoInc);
    kbmMemTbl_Listen->addFieldDef(QStringLiteral("LISTEN_TYP"), FieldType::Integer);
    kbmMemTbl_Listen->addFieldDef(QStringLiteral("FILTER"), FieldType::Memo);
    kbmMemTbl_Listen->addFieldDef(QStringLiteral("AUTO_CLOSE"), FieldType::Boolean);
    kbmMemTbl_Listen->addFieldDef(QStringLiteral("ZEIT_STEMPEL"), FieldType::DateTime);
    // New rows start with AUTO_CLOSE false, so the sweep leaves them alone until _Set_AutoClose
    // turns the flag on.
    kbmMemTbl_Listen->onNewRecord = [this](mv::db::DataSet& ds) {
        // the row identity counts up like an auto-increment field
        ds.fieldByName(QStringLiteral("NUMMER_INTERN")).setAsInteger(++m_letzteNummer);
        ds.fieldByName(QStringLiteral("AUTO_CLOSE")).setAsBoolean(false);
        ds.fieldByName(QStringLiteral("ZEIT_STEMPEL")).setAsDateTime(Jetzt());
    };

    const QStringList parameter{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                QStringLiteral("nowait")};
    // Each query has its own transaction, so the sweep can end one list's transaction without
    // touching the other's. With nowait a lock conflict is reported at once instead of blocking.
    IBTrans_RechKopf = new mv::db::Transaction(this);
    IBTrans_RechKopf->setObjectName(QStringLiteral("IBTrans_RechKopf"));
    IBTrans_RechKopf->setParams(parameter);
    qry_RechKopf = new mv::db::Query(this);
    qry_RechKopf->setObjectName(QStringLiteral("qry_RechKopf"));
    qry_RechKopf->setTransaction(IBTrans_RechKopf);

    IBTrans_Angebot = new mv::db::Transaction(this);
    IBTrans_Angebot->setObjectName(QStringLiteral("IBTrans_Angebot"));
    IBTrans_Angebot->setParams(parameter);
    ibAngebot = new mv::db::Query(this);
    ibAngebot->setObjectName(QStringLiteral("ibAngebot"));
    ibAngebot->setTransaction(IBTrans_Angebot);
    ibAngebot->setSql(QStringLiteral(
        "select first(100) ags.ANGEBOTNR, ags.NAME, ags.BEMERKUNG, ags.ERSTELLUNGSDATUM, ags.PROJEKTNR, "
        "ags.ANFRAGENR, ags.USERNAME from ANGEBOTSTAMM ags order by ags.ANGEBOTNR desc"));

    if (_dataGlobal) {
        _dataGlobal->_Transaktion_DB_Setzen(IBTrans_RechKopf);
        _dataGlobal->_Transaktion_DB_Setzen(IBTrans_Angebot);
        _dataGlobal->_Dataset_DB_Setzen(qry_RechKopf);
        _dataGlobal->_Dataset_DB_Setzen(ibAngebot);
    }

    kbmMemTbl_Listen->open();
    Timer_AutoClose = new QTimer(this);
    Timer_AutoClose->setObjectName(QStringLiteral("Timer_AutoClose"));
    Timer_AutoClose->setInterval(10000);
    connect(Timer_AutoClose, &QTimer::timeout, this, [this] { Timer_AutoCloseTimer(); });
    Timer_AutoClose->start();
    // the first call waits for the first sweep
    m_sweep = true;
}

Tdm_ListenAnsicht::~Tdm_ListenAnsicht()
{
    // The timer stops first so that no sweep meets closed datasets, and the queries close before
    // their transactions are committed.
    Timer_AutoClose->stop();
    kbmMemTbl_Listen->close();
    qry_RechKopf->close();
    ibAngebot->close();
    try {
        transaktionFestschreiben(IBTrans_RechKopf);
        transaktionFestschreiben(IBTrans_Angebot);
    } catch (const std::exception&) {
        // the program ends; nothing is left to tell
    }
    if (dm_ListenAnsicht == this)
        dm_ListenAnsicht = nullptr;
}

// On success the table cursor stands on the row found; callers read and write their fields through
// that position.
bool Tdm_ListenAnsicht::sucheZeile(int ListenTyp)
{
    return kbmMemTbl_Listen->locate(QStringLiteral("LISTEN_TYP"), ListenTyp);
}

void Tdm_ListenAnsicht::_Set_ListenFilter(int ListenTyp, const QString& Filter)
{
    Operation op(*this);
    if (!sucheZeile(ListenTyp)) {
        kbmMemTbl_Listen->append();
        kbmMemTbl_Listen->fieldByName(QStringLiteral("LISTEN_TYP")).setAsInteger(ListenTyp);
    } else {
        kbmMemTbl_Listen->edit();
    }
    kbmMemTbl_Listen->fieldByName(QStringLiteral("FILTER")).setAsString(Filter);
    kbmMemTbl_Listen->post();
}

// A type without a row leaves the content of a passed Ini object unchanged.
void Tdm_ListenAnsicht::_Get_ListenFilter(int ListenTyp, mv::win::MemIniFile*& Ini)
{
    Operation op(*this);
    if (!Ini)
        Ini = new mv::win::MemIniFile();
    if (sucheZeile(ListenTyp))
        Ini->setText(kbmMemTbl_Listen->fieldByName(QStringLiteral("FILTER")).asString());
}

void Tdm_ListenAnsicht::_Set_AutoClose(int ListenTyp, bool Flag)
{
    Operation op(*this);
    if (!sucheZeile(ListenTyp))
        return;
    kbmMemTbl_Listen->edit();
    kbmMemTbl_Listen->fieldByName(QStringLiteral("AUTO_CLOSE")).setAsBoolean(Flag);
    // Clearing the flag keeps the old stamp. That has no effect, as the sweep looks at the stamp
    // only together with the flag.
    if (Flag)
        kbmMemTbl_Listen->fieldByName(QStringLiteral("ZEIT_STEMPEL")).setAsDateTime(Jetzt());
    kbmMemTbl_Listen->post();
}

// An empty Filter with Name "KUNDE" and Wert " Abc " becomes "[RECENT_FILTER]", CR LF,
// "KUNDE=Abc". The value is trimmed, the name is written as passed. A blank Filter receives the
// section line even when no pair follows.
void Tdm_ListenAnsicht::_Add_RecentFilter(const QString& Name, const QString& Wert, QString& Filter)
{
    Operation op(*this);
    if (Filter.trimmed().isEmpty())
        Filter = QStringLiteral("[RECENT_FILTER]");
    if (!Name.trimmed().isEmpty() && !Wert.trimmed().isEmpty())
        Filter += QStringLiteral("\r\n") + Name + QStringLiteral("=") + Wert.trimmed();
}

void Tdm_ListenAnsicht::Timer_AutoCloseTimer()
{
    if (m_beschaeftigt)
        return;
    m_sweep = true;
    // Stopped for the length of the sweep so that no further tick arrives during it; it is started
    // again below, also after a caught exception.
    Timer_AutoClose->stop();
    try {
        const QDateTime jetzt = Jetzt();
        kbmMemTbl_Listen->first();
        while (!kbmMemTbl_Listen->eof()) {
            const bool autoClose = kbmMemTbl_Listen->fieldByName(QStringLiteral("AUTO_CLOSE")).asBoolean();
            const QDateTime stempel = kbmMemTbl_Listen->fieldByName(QStringLiteral("ZEIT_STEMPEL")).asDateTime();
            // The comparison is strict: with a stamp of 12:00:00 a tick at 12:01:00 still keeps
            // the query open and one at 12:01:10 closes it.
            if (autoClose && stempel.addSecs(60) < jetzt) {
                const int typ = kbmMemTbl_Listen->fieldByName(QStringLiteral("LISTEN_TYP")).asInteger();
                mv::db::Query* q = typ == Rechnungsliste ? qry_RechKopf : typ == Angebotsliste ? ibAngebot : nullptr;
                mv::db::Transaction* t = typ == Rechnungsliste ? IBTrans_RechKopf : IBTrans_Angebot;
                // Types other than the two known ones have no query and are passed over, so the
                // fallback transaction is not used for them. The flag stays set after closing, but
                // later ticks find the query inactive and do nothing.
                if (q && q->active()) {
                    q->close();
                    if (_dataGlobal)
                        _dataGlobal->_Transaktion(t, 1);
                    else
                        transaktionFestschreiben(t);
                    kbmMemTbl_Listen->edit();
                    kbmMemTbl_Listen->fieldByName(QStringLiteral("FILTER")).setAsString(QString());
                    kbmMemTbl_Listen->post();
                }
            }
            kbmMemTbl_Listen->next();
        }
    } catch (const std::exception&) {
        // the sweep tries again at the next tick
    }
    Timer_AutoClose->start();
    m_sweep = false;
}
