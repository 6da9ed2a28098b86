#pragma once
// TApplicationGuardTable: a small in-memory table of the rights component.
// Its records are texts of separator-joined field values (every value
// followed by the separator, "~" by default), kept in the order loaded or
// posted. A cursor with browse, insert and edit states, locate, an equality
// filter and an auto-increment field work on them; every lookup walks the
// records linearly.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TApplicationGuardTable;

// The error of a table operation (wrong state, unknown field, bad filter).
class EApplicationGuardTable : public std::runtime_error {
public:
    explicit EApplicationGuardTable(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    const QString& message() const { return m_text; }

private:
    QString m_text;
};

// command codes of the before/after events
enum class TApplicationGuardTableCommand : int {
    tcOpen = 0,
    tcClose = 3,
    tcAppend = 4,
    tcEdit = 5,
    tcCancel = 6,
    tcPost = 7,
    tcDelete = 8,
};

enum class TApplicationGuardTableState { tsInactive, tsBrowse, tsInsert, tsEdit };

using TwwTextTableDoBeforeCommand =
    std::function<void(TApplicationGuardTable* Sender, TApplicationGuardTableCommand ACommand, bool& AContinue)>;
using TwwTextTableDoAfterCommand =
    std::function<void(TApplicationGuardTable* Sender, TApplicationGuardTableCommand ACommand)>;

// One field of a table: its name, current value, default value and whether
// it was written since the last append or edit.
class TwwTextField {
public:
    TwwTextField(TApplicationGuardTable* table, const QString& name, int index)
        : m_table(table), m_name(name), m_index(index)
    {
    }

    const QString& FieldName() const { return m_name; }
    int Index() const { return m_index; }
    bool Modified() const { return m_modified; }
    const QString& DefaultValue() const { return m_default; }
    void SetDefaultValue(const QString& v) { m_default = v; }

    QString AsString() const { return m_value; }
    // needs insert or edit state; a write to the auto-increment field is
    // ignored; a value holding the table's separator raises
    void SetAsString(const QString& v);
    // 0 when the value is no integer
    int AsInteger() const;
    void SetAsInteger(int v) { SetAsString(QString::number(v)); }
    bool AsBoolean() const { return AsInteger() != 0; }
    void SetAsBoolean(bool v) { SetAsString(v ? QStringLiteral("1") : QStringLiteral("0")); }
    void Clear() { SetAsString(QString()); }

private:
    friend class TApplicationGuardTable;
    TApplicationGuardTable* m_table;
    QString m_name;
    int m_index;
    QString m_value;
    QString m_default;
    bool m_modified = false;
};

class TApplicationGuardTable : public QObject {
    Q_OBJECT
public:
    explicit TApplicationGuardTable(QObject* owner = nullptr);
    ~TApplicationGuardTable() override;

    // --- properties --------------------------------------------------------
    bool Active() const { return m_state != TApplicationGuardTableState::tsInactive; }
    void SetActive(bool on);
    QChar FieldSeperator() const { return m_sep; }
    void SetFieldSeperator(QChar c) { m_sep = c; }
    // every name followed by ";"
    QString DefFieldNames() const;
    // frees the old fields; one field per ";"-separated, trimmed name
    void SetDefFieldNames(const QString& names);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    QString AutoIncrementField() const { return m_autoInc; }
    void SetAutoIncrementField(const QString& name);
    TwwTextTableDoBeforeCommand OnBeforeCommand;
    TwwTextTableDoAfterCommand OnAfterCommand;

    TApplicationGuardTableState State() const { return m_state; }
    int FieldCount() const { return int(m_fields.size()); }
    TwwTextField* Fields(int i) const { return m_fields[size_t(i)].get(); }
    // raises "Feld "X" nicht vorhanden!" for an unknown name
    TwwTextField* FieldByName(const QString& name) const;
    TwwTextField* FindField(const QString& name) const;

    // --- commands ----------------------------------------------------------
    void Open();
    void Close();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // --- cursor ------------------------------------------------------------
    // records in the view (0 when closed)
    int RecordCount() const;
    // the current index into the view, -1 for none
    int RecNo() const { return m_current; }
    void First();
    void MoveTo(int index);
    // field names ";"-separated, one value each (integers decimal, booleans
    // "0"/"1", texts as they are)
    bool Locate(const QString& fieldNames, bool caseSensitive, const QVariantList& values);
    // the old conditions are cleared first; raises when the counts differ
    void SetFilter(const QString& fieldNames, const QVariantList& values);
    void ClearFilter();

    // --- records as texts ----------------------------------------------------
    // browse state only; no command events
    void AddRecordText(const QString& text);
    QString CurrentRecordText() const;
    // one line per view record: the named fields' values joined by the
    // separator; `indices` receives each record's view index
    void GetFieldList(const QString& fieldNames, const QString& separator, QStringList& list,
                      QList<int>* indices = nullptr);
    // the highest auto-increment value seen
    int HighestAutoIncrement() const { return m_highest; }

    // the text of the current values
    QString BuildRecordText() const;

protected:
    // raise the events; a descendant may change how
    virtual void DoBeforeCommand(TApplicationGuardTableCommand command, bool& doContinue);
    virtual void DoAfterCommand(TApplicationGuardTableCommand command);

private:
    friend class TwwTextField;
    bool before(TApplicationGuardTableCommand c);
    void after(TApplicationGuardTableCommand c) { DoAfterCommand(c); }
    void parseInto(const QString& text);
    void loadCurrent();
    void clearValues();
    bool passes() const;
    void rebuildView();
    void recomputeHighest(const QList<int>& records);
    QStringList splitNames(const QString& names) const;
    void requireEditing() const;
    int autoIncIndex() const;

    QChar m_sep = QLatin1Char('~');
    std::vector<std::unique_ptr<TwwTextField>> m_fields;
    QStringList m_store;
    QList<int> m_view;  // indices into m_store
    int m_current = -1;
    TApplicationGuardTableState m_state = TApplicationGuardTableState::tsInactive;
    int m_highest = 0;
    bool m_filtered = false;
    QList<QPair<QString, QString>> m_conditions;  // field name, upper-cased value
    QString m_autoInc;
};

// the message of Post, Cancel and field writes outside insert and edit state
inline const QString AppGuardTable_Nicht_Im_Einfuegemodus =
    QStringLiteral("Datenquelle befindet sich nicht im Einfügemodus!");
