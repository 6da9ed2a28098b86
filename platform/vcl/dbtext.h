#pragma once
// Label showing one field's display text.
#include <QLabel>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBText : public QLabel, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBText")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBText(QWidget* parent = nullptr);

private:
    void showField();
};

} // namespace mv::vcl
