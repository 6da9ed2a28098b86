#include "admin/rights/agdata.h"

#include <QTimer>

#include "admin/rights/appguard.h"
#include "admin/rights/rechtetext.h"

// --- TDataApplicationGuard ------------------------------------------------------

TDataApplicationGuard::TDataApplicationGuard(TApplicationGuard* component, QObject* owner)
    : QObject(owner), m_component(component)
{
    setObjectName(QStringLiteral("DataApplicationGuard"));
    const QString nr = QStringLiteral("Nummer");
    TTabUser = makeTable(QStringLiteral("TTabUser"), AppGuard_Felder_User,
                         {nr, QStringLiteral("GruppenNr"), QStringLiteral("ProgrammAendern"),
                          QStringLiteral("UserAendern")});
    TTabFormulare = makeTable(QStringLiteral("TTabFormulare"), AppGuard_Felder_Formulare, {nr});
    TTabGruppen = makeTable(QStringLiteral("TTabGruppen"), AppGuard_Felder_Gruppen, {nr, QStringLiteral("Default")});
    TTabRechte = makeTable(QStringLiteral("TTabRechte"), AppGuard_Felder_Rechte,
                           {nr, QStringLiteral("GruppenNr"), QStringLiteral("FormularNR"), QStringLiteral("Recht")});
    TTabChildRechte =
        makeTable(QStringLiteral("TTabChildRechte"), AppGuard_Felder_ChildRechte,
                  {nr, QStringLiteral("GruppenNr"), QStringLiteral("FormularNR"), QStringLiteral("Recht")});
    TimerModalForm = new QTimer(this);
    TimerModalForm->setObjectName(QStringLiteral("TimerModalForm"));
    TimerModalForm->setInterval(500);
}

TDataApplicationGuard::~TDataApplicationGuard() = default;

TApplicationGuardTable* TDataApplicationGuard::makeTable(const QString& name, const QString& fields,
                                                         const QStringList& zeroDefaults)
{
    auto* t = new TApplicationGuardTable(this);
    t->setObjectName(name);
    t->SetFieldSeperator(QLatin1Char('~'));
    t->SetDefFieldNames(fields);
    for (const QString& f : zeroDefaults)
        t->FieldByName(f)->SetDefaultValue(QStringLiteral("0"));
    t->SetAutoIncrementField(QStringLiteral("Nummer"));
    t->OnBeforeCommand = [this](TApplicationGuardTable* s, TApplicationGuardTableCommand c, bool& weiter) {
        TableBeforeCommand(s, c, weiter);
    };
    t->Open();
    return t;
}

void TDataApplicationGuard::TableBeforeCommand(TApplicationGuardTable*, TApplicationGuardTableCommand ACommand,
                                               bool&)
{
    if (!m_component || !m_component->CustomData())
        return;
    if (ACommand == TApplicationGuardTableCommand::tcPost || ACommand == TApplicationGuardTableCommand::tcDelete)
        m_component->CustomData()->SetModified(true);
}

int TDataApplicationGuard::GetFormNumber(const QString& className)
{
    if (TTabFormulare->Locate(QStringLiteral("KlassenName"), false, {className}))
        return TTabFormulare->FieldByName(QStringLiteral("Nummer"))->AsInteger();
    return -1;
}

int TDataApplicationGuard::GetFormRights(int formNumber, int groupNumber, QList<TAGFormRight>& list)
{
    list.clear();
    TTabRechte->SetFilter(QStringLiteral("FormularNr;GruppenNr"), {formNumber, groupNumber});
    for (int i = 0; i < TTabRechte->RecordCount(); ++i) {
        TTabRechte->MoveTo(i);
        list << TAGFormRight{TTabRechte->FieldByName(QStringLiteral("Komponente"))->AsString(),
                             TTabRechte->FieldByName(QStringLiteral("Recht"))->AsInteger()};
    }
    TTabRechte->ClearFilter();
    return int(list.size());
}

int TDataApplicationGuard::GetComponentRight(const QString& className, int groupNumber, const QString& componentName)
{
    const int form = GetFormNumber(className);
    if (form < 0)
        return -1;
    int recht = -1;
    TTabRechte->SetFilter(QStringLiteral("FormularNr;GruppenNr"), {form, groupNumber});
    for (int i = 0; i < TTabRechte->RecordCount(); ++i) {
        TTabRechte->MoveTo(i);
        if (TTabRechte->FieldByName(QStringLiteral("Komponente"))->AsString().compare(componentName, Qt::CaseInsensitive)
            == 0) {
            recht = TTabRechte->FieldByName(QStringLiteral("Recht"))->AsInteger();
            break;
        }
    }
    TTabRechte->ClearFilter();
    return recht;
}

void TDataApplicationGuard::CloseTables()
{
    for (TApplicationGuardTable* t : {TTabUser, TTabFormulare, TTabGruppen, TTabRechte, TTabChildRechte})
        t->Close();
}

// --- TApplicationGuardCustomData -------------------------------------------------------

bool TApplicationGuardCustomData::LoadFromText(const QString& text)
{
    return LoadFromList(_AppGuard_Zeilen(text));
}

bool TApplicationGuardCustomData::LoadFromList(const QStringList& lines)
{
    TDataApplicationGuard* d = m_component ? m_component->Data() : nullptr;
    if (!d)
        return false;
    try {
        for (QString zeile : lines) {
            if (m_component->OnDecrypteData)
                m_component->OnDecrypteData(zeile);
            const qsizetype p = zeile.indexOf(AppGuard_Trenner);
            const QString art = p < 0 ? zeile : zeile.left(p);
            const QString rest = p < 0 ? QString() : zeile.mid(p + 1);
            TApplicationGuardTable* t = nullptr;
            switch (art.isEmpty() ? QChar().unicode() : art[0].unicode()) {
            case 'C':
                t = d->TTabChildRechte;
                break;
            case 'F':
                t = d->TTabFormulare;
                break;
            case 'G':
                t = d->TTabGruppen;
                break;
            case 'R':
                t = d->TTabRechte;
                break;
            case 'U':
                t = d->TTabUser;
                break;
            default:
                return false;
            }
            t->AddRecordText(rest);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TApplicationGuardCustomData::SaveToList(QStringList& lines)
{
    lines.clear();
    TDataApplicationGuard* d = m_component ? m_component->Data() : nullptr;
    if (!d)
        return;
    const QList<QPair<QString, TApplicationGuardTable*>> tabellen = {
        {QStringLiteral("U"), d->TTabUser},       {QStringLiteral("F"), d->TTabFormulare},
        {QStringLiteral("G"), d->TTabGruppen},    {QStringLiteral("C"), d->TTabChildRechte},
        {QStringLiteral("R"), d->TTabRechte}};
    for (const auto& [art, t] : tabellen) {
        t->ClearFilter();
        t->SetFiltered(false);
        for (int i = 0; i < t->RecordCount(); ++i) {
            t->MoveTo(i);
            QString zeile = art + AppGuard_Trenner + t->CurrentRecordText();
            if (m_component->OnEncrypteData)
                m_component->OnEncrypteData(zeile);
            lines << zeile;
        }
    }
}
