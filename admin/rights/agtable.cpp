#include "admin/rights/agtable.h"

#include "admin/rights/asciivergleich.h"

namespace {

QString wertAlsText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

int alsInteger(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// --- TwwTextField -------------------------------------------------------------

void TwwTextField::SetAsString(const QString& v)
{
    m_table->requireEditing();
    if (!m_table->m_autoInc.isEmpty() && m_name.compare(m_table->m_autoInc, Qt::CaseInsensitive) == 0)
        return;
    // the separator inside a value would shift every later field of the record
    if (v.contains(m_table->m_sep))
        throw EApplicationGuardTable(QStringLiteral("Der Wert des Feldes \"") + m_name
                                     + QStringLiteral("\" darf das Trennzeichen \"") + m_table->m_sep
                                     + QStringLiteral("\" nicht enthalten."));
    m_value = v;
    m_modified = true;
}

int TwwTextField::AsInteger() const
{
    return alsInteger(m_value);
}

// --- TApplicationGuardTable --------------------------------------------------------

TApplicationGuardTable::TApplicationGuardTable(QObject* owner) : QObject(owner) {}

TApplicationGuardTable::~TApplicationGuardTable() = default;

void TApplicationGuardTable::SetActive(bool on)
{
    if (on)
        Open();
    else
        Close();
}

QString TApplicationGuardTable::DefFieldNames() const
{
    QString s;
    for (const auto& f : m_fields)
        s += f->FieldName() + QLatin1Char(';');
    return s;
}

void TApplicationGuardTable::SetDefFieldNames(const QString& names)
{
    m_fields.clear();
    int i = 0;
    for (const QString& n : names.split(QLatin1Char(';'))) {
        const QString name = n.trimmed();
        if (name.isEmpty())
            continue;
        m_fields.push_back(std::make_unique<TwwTextField>(this, name, i++));
    }
}

void TApplicationGuardTable::SetFiltered(bool on)
{
    m_filtered = on;
    rebuildView();
}

void TApplicationGuardTable::SetAutoIncrementField(const QString& name)
{
    m_autoInc = name;
    recomputeHighest(m_view);
}

TwwTextField* TApplicationGuardTable::FindField(const QString& name) const
{
    for (const auto& f : m_fields) {
        if (f->FieldName().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

TwwTextField* TApplicationGuardTable::FieldByName(const QString& name) const
{
    TwwTextField* f = FindField(name);
    if (!f)
        throw EApplicationGuardTable(QStringLiteral("Feld \"") + name + QStringLiteral("\" nicht vorhanden!"));
    return f;
}

int TApplicationGuardTable::autoIncIndex() const
{
    if (m_autoInc.isEmpty())
        return -1;
    TwwTextField* f = FindField(m_autoInc);
    return f ? f->Index() : -1;
}

// --- commands ---------------------------------------------------------------------

void TApplicationGuardTable::DoBeforeCommand(TApplicationGuardTableCommand command, bool& doContinue)
{
    if (OnBeforeCommand)
        OnBeforeCommand(this, command, doContinue);
}

void TApplicationGuardTable::DoAfterCommand(TApplicationGuardTableCommand command)
{
    if (OnAfterCommand)
        OnAfterCommand(this, command);
}

bool TApplicationGuardTable::before(TApplicationGuardTableCommand c)
{
    bool weiter = true;
    DoBeforeCommand(c, weiter);
    return weiter;
}

void TApplicationGuardTable::Open()
{
    if (!before(TApplicationGuardTableCommand::tcOpen))
        return;
    m_state = TApplicationGuardTableState::tsBrowse;
    m_view.clear();
    for (int i = 0; i < m_store.size(); ++i) {
        parseInto(m_store[i]);
        if (passes())
            m_view << i;
    }
    m_current = -1;
    clearValues();
    QList<int> alle;
    for (int i = 0; i < m_store.size(); ++i)
        alle << i;
    recomputeHighest(alle);
    after(TApplicationGuardTableCommand::tcOpen);
}

void TApplicationGuardTable::Close()
{
    if (!before(TApplicationGuardTableCommand::tcClose))
        return;
    m_store.clear();
    m_view.clear();
    m_current = -1;
    clearValues();
    m_highest = 0;
    m_state = TApplicationGuardTableState::tsInactive;
    after(TApplicationGuardTableCommand::tcClose);
}

void TApplicationGuardTable::Append()
{
    if (!before(TApplicationGuardTableCommand::tcAppend))
        return;
    if (m_state == TApplicationGuardTableState::tsBrowse) {
        for (auto& f : m_fields) {
            f->m_value = f->m_default;
            f->m_modified = false;
        }
        m_state = TApplicationGuardTableState::tsInsert;
    }
    after(TApplicationGuardTableCommand::tcAppend);
}

void TApplicationGuardTable::Edit()
{
    if (!before(TApplicationGuardTableCommand::tcEdit))
        return;
    if (m_state == TApplicationGuardTableState::tsBrowse && m_current >= 0) {
        for (auto& f : m_fields)
            f->m_modified = false;
        m_state = TApplicationGuardTableState::tsEdit;
    }
    after(TApplicationGuardTableCommand::tcEdit);
}

void TApplicationGuardTable::Post()
{
    if (!before(TApplicationGuardTableCommand::tcPost))
        return;
    requireEditing();
    if (m_state == TApplicationGuardTableState::tsInsert) {
        const int ai = autoIncIndex();
        if (ai >= 0) {
            TwwTextField* f = m_fields[size_t(ai)].get();
            if (f->m_value == f->m_default) {
                ++m_highest;
                f->m_value = QString::number(m_highest);
            }
        }
        m_store << BuildRecordText();
        if (passes()) {
            m_view << int(m_store.size()) - 1;
            m_current = int(m_view.size()) - 1;
        }
    } else {
        const int s = m_view[m_current];
        m_store[s] = BuildRecordText();
        if (!passes()) {
            m_view.removeAt(m_current);
            if (m_current >= m_view.size())
                m_current = int(m_view.size()) - 1;
            loadCurrent();
        }
    }
    m_state = TApplicationGuardTableState::tsBrowse;
    after(TApplicationGuardTableCommand::tcPost);
}

void TApplicationGuardTable::Cancel()
{
    if (!before(TApplicationGuardTableCommand::tcCancel))
        return;
    requireEditing();
    loadCurrent();
    m_state = TApplicationGuardTableState::tsBrowse;
    after(TApplicationGuardTableCommand::tcCancel);
}

void TApplicationGuardTable::Delete()
{
    if (!before(TApplicationGuardTableCommand::tcDelete))
        return;
    if (m_state == TApplicationGuardTableState::tsBrowse && m_current >= 0) {
        const int s = m_view[m_current];
        m_view.removeAt(m_current);
        m_store.removeAt(s);
        for (int& v : m_view) {
            if (v > s)
                --v;
        }
        if (m_current >= m_view.size())
            m_current = int(m_view.size()) - 1;
        loadCurrent();
    }
    after(TApplicationGuardTableCommand::tcDelete);
}

void TApplicationGuardTable::requireEditing() const
{
    if (m_state != TApplicationGuardTableState::tsInsert && m_state != TApplicationGuardTableState::tsEdit)
        throw EApplicationGuardTable(AppGuardTable_Nicht_Im_Einfuegemodus);
}

// --- cursor ---------------------------------------------------------------------------

int TApplicationGuardTable::RecordCount() const
{
    return Active() ? int(m_view.size()) : 0;
}

void TApplicationGuardTable::First()
{
    MoveTo(0);
}

void TApplicationGuardTable::MoveTo(int index)
{
    m_current = (index >= 0 && index < m_view.size()) ? index : -1;
    loadCurrent();
}

bool TApplicationGuardTable::Locate(const QString& fieldNames, bool caseSensitive, const QVariantList& values)
{
    if (m_state != TApplicationGuardTableState::tsBrowse || m_view.isEmpty())
        return false;
    const QStringList namen = splitNames(fieldNames);
    QList<TwwTextField*> felder;
    for (const QString& n : namen)
        felder << FieldByName(n);
    QString schluessel;
    for (const QVariant& v : values)
        schluessel += wertAlsText(v) + QLatin1Char('~');
    for (int i = 0; i < m_view.size(); ++i) {
        parseInto(m_store[m_view[i]]);
        QString text;
        for (TwwTextField* f : felder)
            text += f->m_value + QLatin1Char('~');
        if (caseSensitive ? text == schluessel : asciiGleichOhneGross(text, schluessel)) {
            m_current = i;
            return true;
        }
    }
    loadCurrent();
    return false;
}

void TApplicationGuardTable::SetFilter(const QString& fieldNames, const QVariantList& values)
{
    m_conditions.clear();
    const QStringList namen = splitNames(fieldNames);
    if (namen.size() != values.size())
        throw EApplicationGuardTable(QStringLiteral("Parameteranzahl ist unterschiedlich! (") + objectName()
                                     + QStringLiteral(".SetFilter"));
    for (int i = 0; i < namen.size(); ++i) {
        FieldByName(namen[i]);
        m_conditions << qMakePair(namen[i], wertAlsText(values[i]).toUpper());
    }
    if (!m_conditions.isEmpty())
        m_filtered = true;
    rebuildView();
}

void TApplicationGuardTable::ClearFilter()
{
    m_conditions.clear();
}

// --- records as texts ------------------------------------------------------------------

void TApplicationGuardTable::AddRecordText(const QString& text)
{
    if (m_state != TApplicationGuardTableState::tsBrowse)
        return;
    parseInto(text);
    const int ai = autoIncIndex();
    if (ai >= 0) {
        const int v = m_fields[size_t(ai)]->AsInteger();
        if (v > m_highest)
            m_highest = v;
    }
    m_store << BuildRecordText();
    if (passes()) {
        m_view << int(m_store.size()) - 1;
        m_current = int(m_view.size()) - 1;
    }
}

QString TApplicationGuardTable::CurrentRecordText() const
{
    if (!Active() || m_current < 0)
        return QString();
    return m_store[m_view[m_current]];
}

void TApplicationGuardTable::GetFieldList(const QString& fieldNames, const QString& separator, QStringList& list,
                                          QList<int>* indices)
{
    list.clear();
    if (indices)
        indices->clear();
    QList<TwwTextField*> felder;
    for (const QString& n : splitNames(fieldNames))
        felder << FieldByName(n);
    for (int i = 0; i < m_view.size(); ++i) {
        parseInto(m_store[m_view[i]]);
        QStringList werte;
        for (TwwTextField* f : felder)
            werte << f->m_value;
        list << werte.join(separator);
        if (indices)
            *indices << i;
    }
    loadCurrent();
}

QString TApplicationGuardTable::BuildRecordText() const
{
    QString t;
    for (const auto& f : m_fields)
        t += f->m_value + m_sep;
    return t;
}

// --- inner steps ----------------------------------------------------------------------------

void TApplicationGuardTable::parseInto(const QString& text)
{
    const QStringList teile = text.split(m_sep);
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_value = int(i) < teile.size() ? teile[int(i)] : QString();
}

void TApplicationGuardTable::loadCurrent()
{
    if (m_current >= 0 && m_current < m_view.size())
        parseInto(m_store[m_view[m_current]]);
    else
        clearValues();
}

void TApplicationGuardTable::clearValues()
{
    for (auto& f : m_fields)
        f->m_value.clear();
}

bool TApplicationGuardTable::passes() const
{
    if (!m_filtered)
        return true;
    for (const auto& c : m_conditions) {
        const TwwTextField* f = FindField(c.first);
        if (!f || f->m_value.toUpper() != c.second)
            return false;
    }
    return true;
}

void TApplicationGuardTable::rebuildView()
{
    m_view.clear();
    for (int i = 0; i < m_store.size(); ++i) {
        parseInto(m_store[i]);
        if (passes())
            m_view << i;
    }
    if (!m_filtered)
        recomputeHighest(m_view);
    m_current = m_view.isEmpty() ? -1 : 0;
    loadCurrent();
}

void TApplicationGuardTable::recomputeHighest(const QList<int>& records)
{
    m_highest = 0;
    const int ai = autoIncIndex();
    if (ai < 0)
        return;
    for (int s : records) {
        const QStringList teile = m_store[s].split(m_sep);
        const int v = ai < teile.size() ? alsInteger(teile[ai]) : 0;
        if (v > m_highest)
            m_highest = v;
    }
}

QStringList TApplicationGuardTable::splitNames(const QString& names) const
{
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'))) {
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    }
    return out;
}
