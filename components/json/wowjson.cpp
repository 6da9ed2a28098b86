/*
 * Puts a component around one JSON tree: calls are passed to the root object, and those that alter
 * the tree or a writer option then raise OnChanged. Loading first strips the white space behind
 * the opening brace, because the character found there decides which of two formats is read. A
 * tree can also be posted to a grid as an event.
 */
#include "components/json/wowjson.h"

#include <QCoreApplication>

namespace mv::comp {

TwowJSON::TwowJSON(QObject* owner) : QObject(owner), m_root(std::make_unique<TJSONObject>()) {}

TwowJSON::~TwowJSON() = default;

void TwowJSON::changed()
{
    // Calling an empty std::function would throw, and a component without a handler is normal.
    if (OnChanged)
        OnChanged(*this);
}

void TwowJSON::SetUseCRLF(bool v) { m_useCRLF = v; changed(); }
void TwowJSON::SetUseTabs(bool v) { m_useTabs = v; changed(); }
void TwowJSON::SetStructur(bool v) { m_structur = v; changed(); }

bool LoadJSONText(TJSONObject& root, const QString& text)
{
    QString t = text;
    auto dropSecond = [&t](QChar c) {
        while (t.size() > 1 && t[1] == c)
            t.remove(1, 1);
    };
    // The order fits a usual line break: for "{", CR, LF, two blanks and a quote, the CR goes,
    // then the LF, then the indent in the last pass, leaving the quote second.
    dropSecond(u' ');
    dropSecond(u'\r');
    dropSecond(u'\n');
    dropSecond(u' ');
    return root.Parse(t, t.size() > 1 && t[1] == u'"');
}

bool TwowJSON::LoadFromString(const QString& text)
{
    const bool ok = LoadJSONText(*m_root, text);
    changed();
    return ok;
}

QString TwowJSON::SaveToString() const
{
    return m_root->WriteToString(QString(), 0, m_useCRLF, m_useTabs, m_structur, RealJSON);
}

void TwowJSON::SetValue(const QString& path, const QString& name, const QVariant& value)
{
    m_root->SetValue(path, name, value);
    changed();
}

void TwowJSON::PutObject(const QString& path, const QString& name, TJSONObject* object)
{
    m_root->PutObject(path, name, object);
    changed();
}

void TwowJSON::AddObject(const QString& path, const QString& name)
{
    m_root->AddObject(path, name, true);
    changed();
}

QVariant TwowJSON::GetValue(const QString& path, const QString& name) const
{
    return m_root->GetValue(path, name, 0);
}

QVariant TwowJSON::GetValueDef(const QString& path, const QString& name, const QVariant& def) const
{
    return m_root->GetValue(path, name, def);
}

TJSONObject* TwowJSON::GetObject(const QString& path)
{
    return m_root->GetObject(path);
}

bool TwowJSON::ValueExists(const QString& path, const QString& name) const
{
    return m_root->ValueExists(path, name);
}

int TwowJSON::GetKind(const QString& path, const QString& name) const
{
    return m_root->GetKind(path, name);
}

void PostJSONToGrid(TwowJSON* json, QObject* grid)
{
    // The event queue takes ownership of the event.
    if (grid)
        QCoreApplication::postEvent(grid, new TJSONToGridEvent(json, 0));
}

} // namespace mv::comp
