#pragma once
// TFAutoHinweis ("Automatischer Hinweis"): shows one automatic notice, the
// current row of _dataGlobal->qryAutoHinweis: its title BEZ, its rich text
// and, when the notice has one, the document that can be opened. Shown
// modally by _dataGlobal->_Check_AutoHinweis_Lief / _KD / _ART / _AUFTR,
// one window per notice; Enter or Escape closes it.
#include <QPointer>

#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTextEdit;
namespace mv::db {
class DataSource;
}
namespace mv::comp {
class TInfoPanel;
}

class TFAutoHinweis : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFAutoHinweis(QWidget* owner = nullptr);

    // reads the current notice of the data source (heading, text, document)
    void Hinweis_Anzeigen();
    // shows or hides the document panel with the document's name
    void Dokument_Setzen(const QString& Dokument);

    // "Dokument öffnen": DOKUMENTPFAD with a trailing backslash + DOKUMENT
    void btn_DokumentOeffnenClick();

    mv::comp::TInfoPanel* ipKopf;
    mv::comp::TInfoPanel* ipHinweis;
    QLabel* lblBezeichnung;
    QLabel* imgHinweis;
    QTextEdit* reHinweistext;
    mv::comp::TInfoPanel* ipDokument;
    QLabel* lblDokument;
    QPushButton* btn_DokumentOeffnen;
    mv::comp::TInfoPanel* ipFuss;
    QPushButton* btn_Schliessen;
    mv::db::DataSource* dsAutoHinweis;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};

// the notice window being shown (program-wide reference)
inline QPointer<TFAutoHinweis> FAutoHinweis;
