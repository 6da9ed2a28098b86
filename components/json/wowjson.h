#pragma once
// TwowJSON: the non-visual component that holds one JSON tree (grid layouts,
// saved filters, control states, calendar settings, EDI mapping rules),
// offers path-addressed setters and getters, writes the tree as indented
// JSON text and reads it back (also the older list format).
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "components/json/jsonobject.h"

namespace mv::comp {

class TwowJSON : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowJSON")
    Q_PROPERTY(bool UseCRLF READ UseCRLF WRITE SetUseCRLF)
    Q_PROPERTY(bool UseTabs READ UseTabs WRITE SetUseTabs)
    Q_PROPERTY(bool Structur READ Structur WRITE SetStructur)
    Q_PROPERTY(bool RealJSON MEMBER RealJSON)
public:
    explicit TwowJSON(QObject* owner = nullptr);
    ~TwowJSON() override;
    Q_INVOKABLE virtual QString className() const { return QStringLiteral("TwowJSON"); }

    bool UseCRLF() const { return m_useCRLF; }
    void SetUseCRLF(bool v);
    bool UseTabs() const { return m_useTabs; }
    void SetUseTabs(bool v);
    bool Structur() const { return m_structur; }
    void SetStructur(bool v);
    bool RealJSON = true;

    // fired after every change made through the component and every load
    std::function<void(TwowJSON&)> OnChanged;

    TJSONObject& Root() { return *m_root; }
    const TJSONObject& Root() const { return *m_root; }

    // false when the text could not be read (see TJSONObject::Parse: a
    // notice was shown, the tree is empty); OnChanged fires either way
    bool LoadFromString(const QString& text);
    QString SaveToString() const;
    void SetValue(const QString& path, const QString& name, const QVariant& value);
    void PutObject(const QString& path, const QString& name, TJSONObject* object);
    void AddObject(const QString& path, const QString& name);
    QVariant GetValue(const QString& path, const QString& name) const;
    QVariant GetValueDef(const QString& path, const QString& name, const QVariant& def) const;
    TJSONObject* GetObject(const QString& path);
    bool ValueExists(const QString& path, const QString& name) const;
    int GetKind(const QString& path, const QString& name) const;

private:
    void changed();

    std::unique_ptr<TJSONObject> m_root;
    bool m_useCRLF = true;
    bool m_useTabs = false;
    bool m_structur = true;
};

// The window message that asks a data grid to show a JSON tree, as an event
// posted to the grid: the component and the short parameter (0: with a root
// row).
class TJSONToGridEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 1000);  // 2024
    TJSONToGridEvent(TwowJSON* json, int wParam) : QEvent(EventType), Json(json), WParam(wParam) {}
    QPointer<TwowJSON> Json;
    int WParam;
};

// reads a text into a tree as LoadFromString does (JSON format when the
// second character, after blanks and line ends, is a double quote); false
// when it could not be read
bool LoadJSONText(TJSONObject& root, const QString& text);

// posts the tree to the grid; the grid shows it after the caller's current work
void PostJSONToGrid(TwowJSON* json, QObject* grid);

} // namespace mv::comp
