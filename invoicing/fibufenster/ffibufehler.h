#pragma once
// TFRechnungFibuFehler ("FiBu-Export: Probleme"): the lines of the export
// pre-check. "Exportieren" is offered only when no line blocks the run.
#include <QStringList>

#include "core/forms/quorform_mv.h"

class QPlainTextEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}

class TFRechnungFibuFehler : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechnungFibuFehler")
public:
    explicit TFRechnungFibuFehler(QWidget* owner = nullptr);
    ~TFRechnungFibuFehler() override;

    void _Set_Fehlertext(const QStringList& Zeilen);

    // Shows the lines modally; true when the user chose "Exportieren". No
    // lines: true without a window.
    static bool Pruefen(const QStringList& Zeilen, QWidget* owner = nullptr);

    mv::comp::TInfoPanel* ip_Kopf;
    QPlainTextEdit* mProbleme;
    QPushButton* btnExportieren;
    QPushButton* btnSchliessen;
};
