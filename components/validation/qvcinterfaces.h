#pragma once
// The operations through which generic code reaches a control without
// knowing its class:
//   IqvcValue         the control's value (the grid row editor reads and
//                     writes it; the month calendar offers only this part)
//   IqvcInputControl  value, edit mode, label and validation (the form
//                     handler validates every control that has it)
//   IqvcStoreState    saving and loading the control's state in a JSON
//                     object (the filter panels keep their filter controls so)
//
// A control offers an interface by deriving from it; a class that cannot
// (a control of another library) is reached through a provider registered
// with RegisterStoreStateProvider / RegisterValueProvider. Header only:
// controls of other folders implement these without linking the
// validating controls.
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QLabel;

namespace mv::comp {

class TqvValidateResult;
class TwowJSON;

class IqvcValue {
public:
    virtual ~IqvcValue() = default;
    virtual QVariant GetValue() const = 0;
    virtual void SetValue(const QVariant& value) = 0;
};

class IqvcInputControl : public IqvcValue {
public:
    virtual void SetEditMode(bool mode) = 0;
    virtual void SetLabelObject(QLabel* label) = 0;
    // validates through the control's OnValidate; a collector gathers the
    // failures (none: the control only shows its own state)
    virtual void Validate(TqvValidateResult* collector) = 0;
    virtual bool GetEditMode() const = 0;
    virtual bool GetIsEditable() const = 0;
};

// flags: SaveState / LoadState act only with bit 0 or bit 1 set (the filter
// panel passes 2) and while the control's IsFilter is true; the value is
// named `name` (the control's component name) in the object at `path`.
class IqvcStoreState {
public:
    virtual ~IqvcStoreState() = default;
    virtual bool GetIsFilter() const = 0;
    virtual void SetIsFilter(bool value) = 0;
    virtual void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) = 0;
    virtual void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) = 0;
};

// The marker of a form handler and its data operations.
class IqvFormHandlerEntry {
public:
    virtual ~IqvFormHandlerEntry() = default;
};

class IqvFormHandler {
public:
    virtual ~IqvFormHandler() = default;
    virtual int LoadData(const QVariant& value) = 0;
    virtual void CloseData() = 0;
    virtual void SaveData() = 0;
    virtual void CancelData() = 0;
    virtual bool Validate(TqvValidateResult* result) = 0;
};

// true when the flags ask for the state to be kept
inline bool StoreStateFlagsSet(int flags)
{
    return (flags & 3) != 0;
}

// --- finding the interfaces on an object ---------------------------------------

using StoreStateProvider = std::function<IqvcStoreState*(QObject*)>;
using ValueProvider = std::function<IqvcValue*(QObject*)>;

namespace detail {
inline std::vector<StoreStateProvider>& storeStateProviders()
{
    static std::vector<StoreStateProvider> list;
    return list;
}
inline std::vector<ValueProvider>& valueProviders()
{
    static std::vector<ValueProvider> list;
    return list;
}
} // namespace detail

// A provider answers for objects of a class that cannot derive from the
// interface; the returned object must live as long as the control (a child
// adapter, for example). Main thread, usually at program start.
inline void RegisterStoreStateProvider(StoreStateProvider provider)
{
    detail::storeStateProviders().push_back(std::move(provider));
}
inline void RegisterValueProvider(ValueProvider provider)
{
    detail::valueProviders().push_back(std::move(provider));
}

inline IqvcStoreState* QvcStoreStateOf(QObject* o)
{
    if (!o)
        return nullptr;
    if (auto* s = dynamic_cast<IqvcStoreState*>(o))
        return s;
    for (const auto& p : detail::storeStateProviders())
        if (IqvcStoreState* s = p(o))
            return s;
    return nullptr;
}

inline IqvcInputControl* QvcInputControlOf(QObject* o)
{
    return dynamic_cast<IqvcInputControl*>(o);
}

inline IqvcValue* QvcValueOf(QObject* o)
{
    if (!o)
        return nullptr;
    if (auto* v = dynamic_cast<IqvcValue*>(o))
        return v;
    for (const auto& p : detail::valueProviders())
        if (IqvcValue* v = p(o))
            return v;
    return nullptr;
}

} // namespace mv::comp
