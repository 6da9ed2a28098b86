#pragma once
// The text tables of the rights component: TDataApplicationGuard holds one
// TApplicationGuardTable per line kind of the rights text and answers the
// lookups of the component; TApplicationGuardCustomData turns the rights
// text into table records and back.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "admin/rights/agtable.h"

class QTimer;
class TApplicationGuard;

// one right of a form for a group, as GetFormRights lists it
struct TAGFormRight {
    QString Komponente;
    int Recht = 0;
};

class TDataApplicationGuard : public QObject {
    Q_OBJECT
public:
    // `component` may be nullptr (then no modified flag is kept)
    explicit TDataApplicationGuard(TApplicationGuard* component, QObject* owner = nullptr);
    ~TDataApplicationGuard() override;

    TApplicationGuard* Component() const { return m_component; }

    TApplicationGuardTable* TTabUser;
    TApplicationGuardTable* TTabFormulare;
    TApplicationGuardTable* TTabGruppen;
    TApplicationGuardTable* TTabRechte;
    TApplicationGuardTable* TTabChildRechte;
    // 500 ms, disabled; its handler belongs to the component
    QTimer* TimerModalForm;

    // Nummer of the form registered under the class name (without regard to
    // case); -1 when none
    int GetFormNumber(const QString& className);
    // Komponente and Recht of every right of that form and group; the count
    int GetFormRights(int formNumber, int groupNumber, QList<TAGFormRight>& list);
    // Recht of the first right of that form and group for the component
    // (without regard to case); -1 when the form is not registered or no
    // right matches
    int GetComponentRight(const QString& className, int groupNumber, const QString& componentName);
    void CloseTables();

    // the command handler of the five tables (sets the modified flag of the
    // component's custom data on post and delete)
    void TableBeforeCommand(TApplicationGuardTable* Sender, TApplicationGuardTableCommand ACommand,
                            bool& AContinue);

private:
    TApplicationGuardTable* makeTable(const QString& name, const QString& fields, const QStringList& zeroDefaults);

    QPointer<TApplicationGuard> m_component;
};

class TApplicationGuardCustomData {
public:
    explicit TApplicationGuardCustomData(TApplicationGuard* component) : m_component(component) {}

    // splits at line breaks and loads the lines
    bool LoadFromText(const QString& text);
    // false at the first line of an unknown kind, an empty line or an error;
    // the lines before stay loaded
    bool LoadFromList(const QStringList& lines);
    // U, F, G, C and R records in that order, each as kind letter, "~" and
    // record text
    void SaveToList(QStringList& lines);

    bool Modified() const { return m_modified; }
    void SetModified(bool on) { m_modified = on; }

private:
    TApplicationGuard* m_component;
    bool m_modified = false;
};
