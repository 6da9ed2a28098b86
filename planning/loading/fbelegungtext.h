#pragma once
// TFBelegungText: a read-only view of a rich text of the work-centre
// loading (the operation's description, the position's production note),
// shown modally with the column's title as caption.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTextEdit;

class TFBelegungText : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBelegungText")
public:
    TFBelegungText(QWidget* owner, const QString& Titel, const QString& RTF);

    QTextEdit* reText;
    QPushButton* btnSchliessen;
};
