#pragma once
// TFFortschritt: the small stay-on-top progress window of long operations:
// a title, a text line, a step text and a progress bar. The user cannot
// close it; the owner of the operation frees it when done.
//
//   auto* f = mv::vcl::createForm<TFFortschritt>(owner);
//   f->SetTitel("Verteilung"); f->SetMax(n); f->show();
//   for (...) { f->SetPosition(i); f->SetSchrittText(...); mv::vcl::processMessages(); }
//   f->free();
#include "core/forms/quorform_mv.h"

class QLabel;
class QProgressBar;
namespace mv::comp {
class TInfoPanel;
}

class TFFortschritt : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFFortschritt(QWidget* owner = nullptr);

    // the close query answers with this flag (false when created)
    bool Schliessen_Erlaubt = false;

    void SetTitel(const QString& Text);
    void SetText(const QString& Text);
    void SetSchrittText(const QString& Text);
    void SetPosition(int Position);
    void SetMax(int Max);

    mv::comp::TInfoPanel* ipFortschritt;
    QLabel* lbl_FortschrittText;
    QLabel* lbl_FortschrittStep;
    QProgressBar* prb_FortschrittStep;

protected:
    bool closeQuery() override;
};
