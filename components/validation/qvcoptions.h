#pragma once
// Option objects of the validating controls (owned by their control) and
// the part every input control shares: free tag text, the label that shows
// the validation state, the validation event.
#include <QLabel>
#include <QPointer>
#include <functional>

#include "components/util/helpers.h"
#include "components/validation/qvcclasses.h"
#include "components/validation/qvcinterfaces.h"

namespace mv::comp {

enum class TStoreOption { soIndex, soValue };
enum class TqvcEditType { etAlpha, etAlphaNumeric, etNumeric, etText };

class TqvcADVOptions : public TqvPersistent {
    Q_OBJECT
public:
    using TqvPersistent::TqvPersistent;
    // the control takes part in state saving
    bool IsFilter = true;
    // edit-mode changes apply
    bool IsEditable = true;
};

class TqvcADVOptionsList : public TqvcADVOptions {
    Q_OBJECT
public:
    using TqvcADVOptions::TqvcADVOptions;
    TStoreOption StoreMode = TStoreOption::soIndex;
};

class TqvcADVOptionsDatePicker : public TqvcADVOptionsList {
    Q_OBJECT
public:
    using TqvcADVOptionsList::TqvcADVOptionsList;
    TBundesland Bundesland = TBundesland::BadenWuerttemberg;
};

class TqvcEditOptions : public TqvPersistent {
    Q_OBJECT
public:
    using TqvPersistent::TqvPersistent;
    TqvcEditType EditType = TqvcEditType::etText;
    int Decimals = 0;
    QString Suffix;
    QString Prefix;
    void Assign(const TqvcEditOptions& source)
    {
        EditType = source.EditType;
        Decimals = source.Decimals;
        Suffix = source.Suffix;
        Prefix = source.Prefix;
    }
};

// (sender, result): the control's own check; set Valid false and add text
using TqvcValidateEvent = std::function<void(QObject& sender, TqvValidateResult& result)>;

// What the five input controls share. `self` is the control.
class TqvcInputBase {
public:
    explicit TqvcInputBase(QWidget* self) : m_self(self) {}
    virtual ~TqvcInputBase() = default;

    QString TagString;
    TqvcValidateEvent OnValidate;
    QLabel* LabelObject() const { return m_label; }

protected:
    // the validation of all five controls
    void validateWith(TqvValidateResult* collector);
    void setLabel(QLabel* label) { m_label = label; }
    // black, or the system's grey text colour
    void setTextColours(bool enabled);

    QWidget* m_self;
    QPointer<QLabel> m_label;
};

// a value as the controls write it as text (numbers with a decimal comma,
// dates as "dd.mm.yyyy")
QString QvcValueText(const QVariant& value);

} // namespace mv::comp
