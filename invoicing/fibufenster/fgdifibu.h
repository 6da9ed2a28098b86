#pragma once
// TFGDIFibu ("FiBu-Export"): builds the GDI-FiBu or Lexware records of the
// invoices its opener hands over, shows them and saves them into the
// hand-over file (fibu::GdiFibuExport does the work).
#include <QStringList>
#include <memory>

#include "core/forms/quorform_mv.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}
namespace fibu {
class GdiFibuExport;
}

class TFGDIFibu : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFGDIFibu")
public:
    explicit TFGDIFibu(QWidget* owner = nullptr);
    ~TFGDIFibu() override;

    // mode 1 supplier invoices, 2 outgoing invoices; the marked numbers;
    // the target (FIBU_EXPORT 0 or 1)
    void Einrichten(int Modus, const QStringList& Rechnungen, int Ziel);

    void btnMakeAsciiClick();
    void btnSaveAsciiClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lblTitel;
    QPlainTextEdit* mAscii;
    QPushButton* btnMakeAscii;
    QPushButton* btnSaveAscii;
    QPushButton* btnSchliessen;

private:
    std::unique_ptr<fibu::GdiFibuExport> m_export;
    QStringList m_rechnungen;
    bool m_erzeugt = false;
};
