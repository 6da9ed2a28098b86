#include "components/formlock/wowformlock.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "components/formlock/wowformlock2.h"
#include "platform/vcl/components.h"

namespace mv::comp {

// --- control types -----------------------------------------------------------------------------

TComponentTypes::TComponentTypes()
{
    const struct {
        const char* name;
        TSperrAktion aktion;
    } vorgaben[] = {
        {"TBitBtn", TSperrAktion::saEnabled},        {"TButton", TSperrAktion::saEnabled},
        {"TCheckBox", TSperrAktion::saEnabled},      {"TCheckListBox", TSperrAktion::saEnabled},
        {"TComboBox", TSperrAktion::saEnabled},      {"TDateTimePicker", TSperrAktion::saEnabled},
        {"TEdit", TSperrAktion::saReadOnly},         {"TListBox", TSperrAktion::saEnabled},
        {"TListView", TSperrAktion::saEnabled},      {"TMaskEdit", TSperrAktion::saReadOnly},
        {"TMemo", TSperrAktion::saReadOnly},         {"TMenuItem", TSperrAktion::saEnabled},
        {"TMonthCalendar", TSperrAktion::saEnabled}, {"TRadioButton", TSperrAktion::saEnabled},
        {"TRadioGroup", TSperrAktion::saEnabled},    {"TRichEdit", TSperrAktion::saReadOnly},
        {"TScrollBar", TSperrAktion::saEnabled},     {"TSpeedButton", TSperrAktion::saEnabled},
        {"TStringGrid", TSperrAktion::saEnabled},    {"TTreeView", TSperrAktion::saEnabled},
        {"TUpDown", TSperrAktion::saEnabled},
    };
    for (const auto& v : vorgaben)
        m_items.append({QString::fromLatin1(v.name), v.aktion});
    sort();
}

void TComponentTypes::sort()
{
    std::stable_sort(m_items.begin(), m_items.end(), [](const TComponentTypesItem& a, const TComponentTypesItem& b) {
        return QString::compare(a.TypeName, b.TypeName, Qt::CaseSensitive) < 0;
    });
}

int TComponentTypes::Add(const QString& typeName, TSperrAktion aktion)
{
    const int vorhanden = IndexOf(typeName);
    if (vorhanden >= 0) {
        m_items[vorhanden].SperrAktion = aktion;
        return vorhanden;
    }
    m_items.append({typeName, aktion});
    sort();
    return IndexOf(typeName);
}

void TComponentTypes::SetTypeName(int index, const QString& typeName)
{
    m_items[index].TypeName = typeName;
    sort();
}

QString TComponentTypes::DisplayName(int index) const
{
    const QString n = m_items.at(index).TypeName;
    return n.isEmpty() ? QStringLiteral("Type - ") + QString::number(index) : n;
}

int TComponentTypes::IndexOf(const QString& typeName) const
{
    int lo = 0;
    int hi = int(m_items.size()) - 1;
    while (lo <= hi) {
        const int mitte = (lo + hi) / 2;
        const int c = QString::compare(m_items[mitte].TypeName, typeName, Qt::CaseSensitive);
        if (c == 0)
            return mitte;
        if (c < 0)
            lo = mitte + 1;
        else
            hi = mitte - 1;
    }
    return -1;
}

TSperrAktion TComponentTypes::ActionOf(const QString& typeName) const
{
    const int i = IndexOf(typeName);
    return i < 0 ? TSperrAktion::saNone : m_items[i].SperrAktion;
}

// --- server ----------------------------------------------------------------------------------------

TwowSrvFormLock::TwowSrvFormLock(QObject* owner) : QObject(owner)
{
    const quint64 ticks = quint64(QDeadlineTimer::current().deadline());
    UniqueID = quint32(QRandomGenerator::global()->bounded(100)) + 100u * quint32(ticks & 0xFFFFFF);
    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &TwowSrvFormLock::Tick);
    m_timer->start();
}

TwowSrvFormLock::~TwowSrvFormLock() = default;

bool TwowSrvFormLock::TimerActive() const
{
    return m_timer->isActive();
}

int TwowSrvFormLock::TimerInterval() const
{
    return m_timer->interval();
}

QString TwowSrvFormLock::lockKey(const QString& Identifier, const QString& DataValue) const
{
    return Identifier + QLatin1Char(';') + DataValue;
}

bool TwowSrvFormLock::CheckLock(const QString& Identifier, const QString& DataValue, QString& LockBy)
{
    LockBy.clear();
    if (OnCheckDataset) {
        bool lock = false;
        OnCheckDataset(this, Identifier, DataValue, QString::number(UniqueID), UserID, lock, LockBy);
        if (!lock && OnLockDataset)
            OnLockDataset(this, Identifier, DataValue, QString::number(UniqueID), UserID);
        return lock;
    }
    const QString key = lockKey(Identifier, DataValue);
    for (const QString& eintrag : m_locks) {
        if (eintrag.section(QLatin1Char('='), 0, 0) == key) {
            // the holder: the stored value, cut at its first ";"
            LockBy = eintrag.mid(key.size() + 1).section(QLatin1Char(';'), 0, 0);
            return true;
        }
    }
    m_locks << key + QLatin1Char('=') + UserID;
    return false;
}

void TwowSrvFormLock::Unlock(const QString& Identifier, const QString& DataValue)
{
    const QString key = lockKey(Identifier, DataValue);
    for (int i = 0; i < m_locks.size(); ++i) {
        if (m_locks[i].section(QLatin1Char('='), 0, 0) == key) {
            m_locks.removeAt(i);
            break;
        }
    }
    if (OnUnlockDataset)
        OnUnlockDataset(this, Identifier, DataValue, QString::number(UniqueID), UserID);
}

int TwowSrvFormLock::AddRequest(const QString& Identifier, const QString& DataValue, TwowCliFormLock* Client)
{
    const int nummer = m_nextRequest++;
    m_requests.append({QString::number(nummer) + QLatin1Char('=') + Identifier + QLatin1Char(';') + DataValue, Client});
    if (!m_timer->isActive())
        m_timer->start();
    return nummer;
}

bool TwowSrvFormLock::isFree(const Request& r)
{
    const QString rest = r.text.section(QLatin1Char('='), 1);
    const QString identifier = rest.section(QLatin1Char(';'), 0, 0);
    const QString wert = rest.section(QLatin1Char(';'), 1);
    if (OnCheckLock) {
        bool frei = false;
        OnCheckLock(this, identifier, wert, frei);
        return frei;
    }
    const QString key = lockKey(identifier, wert);
    for (const QString& eintrag : m_locks) {
        if (eintrag.section(QLatin1Char('='), 0, 0) == key)
            return false;
    }
    return true;
}

void TwowSrvFormLock::notify(const Request& r)
{
    const QString rest = r.text.section(QLatin1Char('='), 1);
    const QString identifier = rest.section(QLatin1Char(';'), 0, 0);
    const QString wert = rest.section(QLatin1Char(';'), 1);
    QString holder;
    if (CheckLock(identifier, wert, holder))
        return;
    QWidget* form = r.client ? r.client->Form() : nullptr;
    QRect flaeche(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen())
        flaeche = s->availableGeometry();
    auto* hinweis = new TFCliFormNotify(identifier + QLatin1Char(' ') + wert
                                            + QStringLiteral(" steht nun zur Bearbeitung zur Verfügung."),
                                        form, flaeche);
    hinweis->show();
    if (r.client)
        r.client->SetState(3);
}

void TwowSrvFormLock::Tick()
{
    if (m_startMark) {
        m_startMark = false;
        if (OnUnlockAll)
            OnUnlockAll(this, QString::number(UniqueID), UserID);
        m_timer->stop();
        m_timer->setInterval(1000);
        if (!m_requests.isEmpty())
            m_timer->start();
        return;
    }
    if (m_requests.isEmpty()) {
        m_timer->stop();
        return;
    }
    const Request erste = m_requests.first();
    if (isFree(erste)) {
        m_requests.removeFirst();
        notify(erste);
    }
    if (m_requests.isEmpty())
        m_timer->stop();
}

// --- client ----------------------------------------------------------------------------------------

TwowCliFormLock::TwowCliFormLock(QWidget* form) : QObject(form), m_form(form) {}

void TwowCliFormLock::SetState(int state)
{
    if (state == m_state)
        return;
    if (!SrvFormLock)
        throw std::runtime_error("Eigenschaft SrvFormLock nicht definiert");
    m_state = state;
    if (!m_form)
        return;
    QList<QObject*> wurzeln{m_form};
    // forms the form owns (windows of their own among its children)
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        if (w->isWindow())
            wurzeln << w;
    }
    for (QObject* wurzel : wurzeln) {
        for (const mv::vcl::ComponentInfo& k : mv::vcl::componentsOf(wurzel))
            apply(k.object, state);
    }
}

void TwowCliFormLock::apply(QObject* komponente, int state)
{
    if (!komponente || Exclusions.contains(komponente->objectName(), Qt::CaseInsensitive))
        return;
    const int flags = ComponentFlags.value(komponente->objectName(), DefaultFlags);
    if (state >= 0 && state <= 2) {
        if (!(flags & (1 << state)))
            return;
    } else if (state == 3) {
        if (flags & (1 << 3))
            return;
    }
    const TSperrAktion aktion = SrvFormLock->ComponentTypes.ActionOf(mv::vcl::componentClassName(komponente));
    const char* eigenschaft = nullptr;
    bool wert = false;
    switch (aktion) {
    case TSperrAktion::saEnabled:
        eigenschaft = "enabled";
        wert = state == 3;
        break;
    case TSperrAktion::saReadOnly:
        eigenschaft = "readOnly";
        wert = state != 3;
        break;
    case TSperrAktion::saVisible:
        eigenschaft = "visible";
        wert = state == 3;
        break;
    case TSperrAktion::saNone:
        return;
    }
    const int idx = komponente->metaObject()->indexOfProperty(eigenschaft);
    if (idx < 0)
        return;
    if (komponente->property(eigenschaft).toBool() != wert)
        komponente->setProperty(eigenschaft, wert);
}

} // namespace mv::comp
