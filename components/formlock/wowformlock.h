#pragma once
// TwowSrvFormLock: a non-visual server for locking records shown in forms.
// It keeps which record (an identifier and a data value) is held by which
// user, queues the requests of forms waiting for a record, and when one is
// free tells the waiting form through the sliding notice TFCliFormNotify
// and switches the form's controls from their locked to their editable
// state by a table of control types (TComponentTypes).
//
// The main window carries one server; at start-up the server raises
// OnUnlockAll once, 200 ms after its creation, so that locks left by an
// earlier run of this workstation can be released. The record locks of the
// business forms are the database locks of T_dataSperre (core/sperre).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;
class QWidget;

namespace mv::comp {

enum class TSperrAktion { saNone, saEnabled, saReadOnly, saVisible };

struct TComponentTypesItem {
    QString TypeName;
    TSperrAktion SperrAktion = TSperrAktion::saEnabled;
};

// The control types and what a lock does to them, sorted by TypeName
// (ordinal text order); a type not listed gets saNone.
class TComponentTypes {
public:
    TComponentTypes();  // the built-in table
    int Count() const { return int(m_items.size()); }
    const TComponentTypesItem& Items(int index) const { return m_items.at(index); }
    // adds (or replaces) a type and keeps the order; returns its position
    int Add(const QString& typeName, TSperrAktion aktion = TSperrAktion::saEnabled);
    // renames an item; the list is sorted again
    void SetTypeName(int index, const QString& typeName);
    void SetSperrAktion(int index, TSperrAktion aktion) { m_items[index].SperrAktion = aktion; }
    void Clear() { m_items.clear(); }
    // "Type - n" for an item without a name
    QString DisplayName(int index) const;
    // by bisection of the sorted names
    TSperrAktion ActionOf(const QString& typeName) const;
    int IndexOf(const QString& typeName) const;

private:
    void sort();
    QList<TComponentTypesItem> m_items;
};

class TwowCliFormLock;

class TwowSrvFormLock : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowSrvFormLock")
public:
    explicit TwowSrvFormLock(QObject* owner = nullptr);
    ~TwowSrvFormLock() override;

    QString UserID;
    // random below 100 plus 100 × the tick count's low 24 bits; a stored
    // value replaces it
    quint32 UniqueID = 0;
    TComponentTypes ComponentTypes;

    std::function<void(QObject* Sender, const QString& Identifier, const QString& DataValue, const QString& UniqueID,
                       const QString& UserID, bool& Lock, QString& LockBy)>
        OnCheckDataset;
    std::function<void(QObject* Sender, const QString& Identifier, const QString& DataValue, const QString& UniqueID,
                       const QString& UserID)>
        OnLockDataset;
    std::function<void(QObject* Sender, const QString& Identifier, const QString& DataValue, const QString& UniqueID,
                       const QString& UserID)>
        OnUnlockDataset;
    std::function<void(QObject* Sender, const QString& Identifier, const QString& DataValue, bool& IsUnlocked)>
        OnCheckLock;
    std::function<void(QObject* Sender, const QString& UniqueID, const QString& UserID)> OnUnlockAll;

    // true when the record is held by someone; otherwise it is taken for UserID
    bool CheckLock(const QString& Identifier, const QString& DataValue, QString& LockBy);
    // releases a record held in the lock list (raises OnUnlockDataset)
    void Unlock(const QString& Identifier, const QString& DataValue);
    // a form waits for the record; it is told once the record is free
    int AddRequest(const QString& Identifier, const QString& DataValue, TwowCliFormLock* Client);
    int RequestCount() const { return int(m_requests.size()); }
    const QStringList& LockList() const { return m_locks; }
    bool TimerActive() const;
    int TimerInterval() const;
    // one tick of the timer (start-up, then the queue)
    void Tick();

private:
    struct Request {
        QString text;
        QPointer<TwowCliFormLock> client;
    };
    bool isFree(const Request& r);
    void notify(const Request& r);
    QString lockKey(const QString& Identifier, const QString& DataValue) const;

    QStringList m_locks;
    QList<Request> m_requests;
    QTimer* m_timer;
    bool m_startMark = true;
    int m_nextRequest = 1;
};

// The lock object of one form: its server, its state (0 to 2 locked kinds,
// 3 editable), the components it leaves alone and per-component flags.
class TwowCliFormLock : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowCliFormLock")
public:
    explicit TwowCliFormLock(QWidget* form);

    QPointer<TwowSrvFormLock> SrvFormLock;
    QStringList Exclusions;      // component names
    // bits 0..2: the component takes part in the locked states 0..2; bit 3
    // set: it stays out of the editable state
    int DefaultFlags = 0x7;
    QHash<QString, int> ComponentFlags;
    int State() const { return m_state; }
    // switches every component of the form (and of forms it owns) to the
    // state; raises "Eigenschaft SrvFormLock nicht definiert" without a server
    void SetState(int state);
    QWidget* Form() const { return m_form; }

private:
    void apply(QObject* component, int state);
    QPointer<QWidget> m_form;
    int m_state = 3;
};

} // namespace mv::comp
