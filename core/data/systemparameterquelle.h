#pragma once
// The parameter store as the settings loader of _dataGlobal reads it: the
// built-in default of a parameter name and the stored value (the row is
// created with the default when it is missing). The store (T_dataSystem)
// implements it; the program block hands it to _dataGlobal.
#include <QString>

class SystemParameterQuelle {
public:
    virtual ~SystemParameterQuelle() = default;
    virtual QString _Get_SystemParameter_Standardwert(const QString& name) = 0;
    // database errors are raised as mv::db::Error
    virtual QString _Get_SystemParameter(const QString& name, const QString& standard) = 0;
};
