#pragma once
// Tdm_ListenAnsicht: keeps the result datasets and the last filter values of
// the two modal pick lists that are reopened again and again (the invoice
// list, type 0, and the quotation list, type 1), so that a list reopened
// within a minute shows its previous result at once and every list starts
// with the filter its user last used. A timer closes a dataset one minute
// after its list window closed.
//
// One instance for the program, created after the main window
// (dm_ListenAnsicht), living until the program ends.
#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

class QTimer;

namespace mv::db {
class MemoryDataSet;
class Query;
class Transaction;
}
namespace mv::win {
class MemIniFile;
}

class Tdm_ListenAnsicht : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "Tdm_ListenAnsicht")
public:
    // list types
    static constexpr int Rechnungsliste = 0;
    static constexpr int Angebotsliste = 1;

    explicit Tdm_ListenAnsicht(QObject* owner = nullptr);
    ~Tdm_ListenAnsicht() override;

    // finds (or appends) the row of the type and stores the filter text
    void _Set_ListenFilter(int ListenTyp, const QString& Filter);
    // the INI object (created when none is passed; the caller frees it) gets
    // the row's filter text as content when the type has a row
    void _Get_ListenFilter(int ListenTyp, mv::win::MemIniFile*& Ini);
    // AUTO_CLOSE := flag, and ZEIT_STEMPEL := now when the flag is true;
    // nothing for a type without a row
    void _Set_AutoClose(int ListenTyp, bool Flag);
    // appends "CR LF name=value" to the filter text (starting it with
    // "[RECENT_FILTER]" when blank); nothing when name or value is empty
    void _Add_RecentFilter(const QString& Name, const QString& Wert, QString& Filter);

    // the timer's sweep: closes the datasets whose list has been closed for
    // more than a minute (skipped while an operation runs)
    void Timer_AutoCloseTimer();

    bool Beschaeftigt() const { return m_beschaeftigt; }
    bool SweepLaeuft() const { return m_sweep; }
    int Letzte_RechNr = -1;

    // --- components ------------------------------------------------------
    mv::db::MemoryDataSet* kbmMemTbl_Listen;
    mv::db::Query* qry_RechKopf;
    mv::db::Transaction* IBTrans_RechKopf;
    mv::db::Query* ibAngebot;
    mv::db::Transaction* IBTrans_Angebot;
    QTimer* Timer_AutoClose;

    // the clock (tests set their own)
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

private:
    // waits while a sweep runs, then marks the module busy for the call
    class Operation;
    bool sucheZeile(int ListenTyp);

    bool m_beschaeftigt = false;
    bool m_sweep = false;
    int m_letzteNummer = 0;
};

// the program-wide instance (nullptr until created)
inline Tdm_ListenAnsicht* dm_ListenAnsicht = nullptr;
