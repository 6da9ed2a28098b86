#pragma once
// TFAngebot_ArtikelDlg ("Artikel anlegen / wählen"): a quotation row going
// into an order has no article number; the user either generates a new
// number (the row's article is then created in the master under it) or
// picks a master article. "Übernehmen" closes with a non-empty number only;
// Abgebrochen stays true otherwise.
#include "platform/vcl/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
}

class TFAngebot_ArtikelDlg : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAngebot_ArtikelDlg")
public:
    explicit TFAngebot_ArtikelDlg(QWidget* owner = nullptr);

    // 1 new article, 2 master article
    void _Modus_Setzen(int Modus);
    // a proposed number through the new-article dialog (by class name)
    void btn_GenerierenClick();
    // a master article from the article list
    void btn_ArtikellisteClick();
    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    QString ArtikelNr;
    bool Abgebrochen = true;
    int Modus = 0;

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* rb_Neu;
    QLineEdit* edt_NeuArtikelNr;
    QPushButton* btn_Generieren;
    QRadioButton* rb_Stamm;
    QLineEdit* edt_StammArtikelNr;
    QPushButton* btn_Artikelliste;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
